// The registry repair on a whole machine, with the demo machine's seed: Analyze finds exactly the
// seeded findings; Fix removes exactly them and nothing else; the undo file brings everything
// back. Built in both trees: natively on the memory machine, under Wine on the real registry and
// regedit.exe (whose own fresh findings are fixed first and put back at the end).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/language_catalogue.h"
#include "app/registry_editor.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/registry_script.h"
#include "platform/system_services.h"
#include "registry_repair/log_file.h"
#include "registry_repair/repair_areas.h"
#include "registry_repair/scan_loop.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

using Lines = std::vector<std::string>;
using registry_script::Step;

// key path -> value name -> (type, bytes), names folded to one case.
using Values = std::map<std::string, std::pair<uint32_t, std::string>>;
using Snapshot = std::map<std::string, Values>;

const char kSeedFolder[] = "tools\\demo\\seed.d\\";
const char kSeedName[] = "20-registry-findings";

std::string Upper(std::string text) { return UpperAscii(std::move(text)); }

std::string Guid(int n) {
  char text[48];
  std::snprintf(text, sizeof(text), "{7E11D000-0000-4000-8000-%012X}", n);
  return text;
}

// What Analyze must find for the seed, area by area (compared sorted: Wine enumerates values
// sorted, the memory machine in insertion order).
std::vector<Lines> ExpectedFindings() {
  return {
      {"Invalid handler: .trlgone", "Invalid handler: .trlnoprog"},
      {"File not found: TRLEMPTY.EXE", "File not found: TRLGONE.EXE",
       "File not found: TRLNOFOLDER.EXE"},
      {"Program does not exist: C:\\TRELLIUMDEMO\\GONE\\APP.EXE",
       "Program does not exist: C:\\TRELLIUMDEMO\\GONE\\LIB.DLL"},
      {"Library does not exist: C:\\TrelliumDemo\\Gone\\shared.dll"},
      // The missing server twice: HKEY_CLASSES_ROOT is the machine's classes.
      {"File not found: SERVER.DLL", "File not found: SERVER.DLL", "Invalid CLSID: " + Guid(2),
       "Invalid CLSID: " + Guid(0xDEAD), "Invalid icon: ICON.DLL", "Invalid command: OPEN.EXE",
       "Invalid command: EDIT.EXE"},
      {"Invalid TypeLib: " + Guid(0x201), "Invalid TypeLib: " + Guid(0x3FF),
       "Invalid CLSID: " + Guid(0xDEAD), "Invalid TypeLib: " + Guid(0x301),
       "Help file does not exist: [HCKR]\\Typelib\\" + Guid(0x302) + "\\1.0\\HELPDIR="},
      {"Startup file does not exist: C:\\TRELLIUMDEMO\\GONE\\STARTUP.EXE",
       "Startup file does not exist: C:\\TRELLIUMDEMO\\GONE\\USER.EXE",
       "Startup file does not exist: C:\\Program Files\\TRELLIUMDEMO\\GONE\\EXP.EXE",
       "Startup file does not exist: C:\\TRELLIUMDEMO\\GONE\\MSCONFIG.EXE"},
      {"Invalid uninstall path: TrlDemoHollow", "Invalid uninstall path: TrlDemoNoCommand",
       "Invalid uninstall path: TrlDemoGone", "Invalid uninstall path: TrlDemoNoCache",
       "Invalid uninstall path: C:\\TrelliumDemo\\Gone\\"},
      {"Font file does not exist: TRLDEMOGONE.TTF",
       "Font file does not exist: C:\\TRELLIUMDEMO\\FONTS\\MOVED.TTF"},
      {"Sound file does not exist: C:\\TRELLIUMDEMO\\GONE\\GONE.WAV",
       "Sound file does not exist: TrlDemoSilent"},
      {"Help file does not exist: C:\\TRELLIUMDEMO\\GONE\\TRLDEMOGONE.HLP",
       "Help file does not exist: C:\\TRELLIUMDEMO\\GONE\\TRLDEMOGONE.CHM"},
  };
}

// What Fix must change, and nothing else: "-[key]" a key gone with its tree, "-key|value" a
// value gone, "~key|value" a value changed.
std::set<std::string> ExpectedChanges() {
  const std::string c = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\";
  const std::string cv = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\";
  const std::string u = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\";
  const std::string sounds = "HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\";
  std::set<std::string> changes = {
      "-[" + c + ".trlgone]",
      "-[" + u + "Explorer\\FileExts\\.trlnoprog]",
      "-[" + cv + "App Paths\\TRLGONE.EXE]",
      "-[" + cv + "App Paths\\TRLEMPTY.EXE]",
      "-[" + cv + "App Paths\\TRLNOFOLDER.EXE]",
      "-[" + c + "Applications\\trlgone.exe]",
      "-[" + c + "Applications\\trlbare.exe]",
      "-" + cv + "SharedDLLs|C:\\TrelliumDemo\\Gone\\shared.dll",
      "-[" + c + "CLSID\\" + Guid(1) + "\\InprocServer32]",
      "-[" + c + "CLSID\\" + Guid(2) + "]",
      "-[" + c + "TrlDemo.BadClass]",
      "-[" + c + "TrlDemo.BadIcon\\DefaultIcon]",
      "-[" + c + "TrlDemo.BadCommand\\shell\\open\\command]",
      "-[" + c + "TrlDemo.BadCommand\\shell\\edit\\command]",
      "-[" + c + "Interface\\" + Guid(0x201) + "]",
      "-[" + c + "Interface\\" + Guid(0x202) + "]",
      "-[" + c + "Interface\\" + Guid(0x203) + "\\ProxyStubClsid32]",
      "-[" + c + "TypeLib\\" + Guid(0x301) + "]",
      "-[" + c + "TypeLib\\" + Guid(0x302) + "\\1.0\\HELPDIR]",
      "-" + cv + "Run|TrlDemoGone",
      "-" + u + "Run|TrlDemoUserGone",
      "-" + u + "Run|TrlDemoExpand",
      "-[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSConfig\\startupreg\\TrlDemoGone]",
      "-[" + cv + "Uninstall\\TrlDemoNoCommand]",
      "-[" + cv + "Uninstall\\TrlDemoHollow]",
      "-[" + cv + "App Management\\ARPCache\\TrlDemoGone]",
      "-[" + cv + "App Management\\ARPCache\\TrlDemoNoCache]",
      "-" + cv + "Installer\\Folders|C:\\TrelliumDemo\\Gone\\",
      "-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts|"
      "TrlDemo Gone (TrueType)",
      "-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts|"
      "TrlDemo Moved (TrueType)",
      "-[" + sounds + "TrlDemoSilent]",
      "~" + sounds + "TrlDemoCurrentGone\\.Current|",
      "-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\Help|trldemogone.hlp",
      "-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\HTML Help|trldemogone.chm",
  };
  std::set<std::string> folded;
  for (const std::string& change : changes) folded.insert(Upper(change));
  return folded;
}

// One Analyze of all eleven areas, and what Fix needs afterwards.
struct Analysis {
  std::unique_ptr<RegistryRepairRun> run;
  std::vector<Lines> findings;
  size_t total = 0;
};

class RepairEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = TestMachine::Create();
    platform_ = machine_->platform();
    scratch_ = machine_->ScratchFolder() + "\\";
    undo_folder_ = scratch_ + "Undo\\";
  }

  // A file of the repository.
  std::string RepoFile(const std::string& relative) {
    std::string bytes;
    if (machine_->is_real()) {
      platform_.files->ReadWholeFile(SourceRoot() + "\\" + relative, &bytes);
      return bytes;
    }
    std::string path = SourceRoot() + "/" + relative;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  Analysis Analyze() {
    Analysis analysis;
    analysis.run = std::make_unique<RegistryRepairRun>(platform_, &undo_folder_, scratch_);
    analysis.run->Start();
    const PathResolver resolver(platform_);
    RegistryScan scan(platform_, texts_, resolver, analysis.run.get(),
                      platform_.system->GetVersion().major, {});
    scan.set_scanning(true);
    for (int k = 1; k <= kAreaCount; ++k) RunAreaChecks(scan, k, nullptr);
    analysis.findings = scan.AllErrors();
    analysis.total = scan.TotalErrors();
    return analysis;
  }

  RepairOutcome Fix(Analysis& analysis) {
    return analysis.run->Apply(RepairLogLines(analysis.findings, "Errors fixed"));
  }

  void Import(const std::string& script_path) {
    ASSERT_EQ(EditorRun::kFinished,
              RegistryEditor(platform_.registry_editor).Import(script_path, 60000));
  }

  // The registry editor's export of every key the repair reads or changes.
  Snapshot Export() {
    Snapshot snapshot;
    const std::pair<RootKey, const char*> keys[] = {{RootKey::LocalMachine, "SOFTWARE"},
                                                    {RootKey::CurrentUser, "Software"},
                                                    {RootKey::CurrentUser, "AppEvents"}};
    const std::string file = scratch_ + "snapshot.reg";
    CodePage* code_page = platform_.code_page;
    for (const auto& key : keys) {
      platform_.files->RemoveFile(file);
      RegistryEditor(platform_.registry_editor).Export(file, key.first, key.second, 120000);
      std::string bytes;
      if (!platform_.files->ReadWholeFile(file, &bytes)) continue;
      std::string current;
      for (const Step& step : registry_script::Parse(bytes, code_page)) {
        if (step.kind == Step::kOpenKey) {
          current = Upper(code_page->FromUtf16(step.root) + "\\" + code_page->FromUtf16(step.path));
          // Wine links parts of the 32-bit view to their 64-bit twins: the same keys again.
          if (current.find("\\WOW6432NODE") != std::string::npos) current.clear();
          if (!current.empty()) snapshot[current];
        } else if (step.kind == Step::kSetValue && !current.empty()) {
          snapshot[current][Upper(code_page->FromUtf16(step.name))] = {step.type, step.data};
        }
      }
    }
    platform_.files->RemoveFile(file);
    return snapshot;
  }

  // The changes from before to after, in the form of ExpectedChanges ("+" for additions).
  static std::set<std::string> Changes(const Snapshot& before, const Snapshot& after) {
    std::set<std::string> changes;
    for (const auto& key : before) {
      auto kept = after.find(key.first);
      if (kept == after.end()) {
        const std::string parent = key.first.substr(0, key.first.rfind('\\'));
        if (after.count(parent)) changes.insert("-[" + key.first + "]");
        continue;
      }
      for (const auto& value : key.second) {
        auto now = kept->second.find(value.first);
        if (now == kept->second.end()) {
          changes.insert("-" + key.first + "|" + value.first);
        } else if (now->second != value.second) {
          changes.insert("~" + key.first + "|" + value.first);
        }
      }
      for (const auto& value : kept->second) {
        if (!key.second.count(value.first)) changes.insert("+" + key.first + "|" + value.first);
      }
    }
    for (const auto& key : after) {
      if (!before.count(key.first)) changes.insert("+[" + key.first + "]");
    }
    return changes;
  }

  // The seed as the demo machine gets it: its files, then its registry script.
  void Seed(std::vector<std::string>* files) {
    std::istringstream list(RepoFile(std::string(kSeedFolder) + kSeedName + ".files"));
    std::string line;
    while (std::getline(list, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      platform_.files->CreateFolders(line.substr(0, line.rfind('\\')));
      ASSERT_TRUE(platform_.files->WriteWholeFile(line, "Trellium demo file\r\n")) << line;
      files->push_back(line);
    }
    const std::string script = scratch_ + "seed.reg";
    platform_.files->WriteWholeFile(script,
                                    RepoFile(std::string(kSeedFolder) + kSeedName + ".reg"));
    Import(script);
  }

  // Removes what the seed added: every key it made (with its tree) and every value it set in a
  // key that was there before.
  void Unseed(const Snapshot& before_seed) {
    CodePage* code_page = platform_.code_page;
    RegistryAccess registry(platform_.registry);
    std::string key;
    RootKey root = RootKey::LocalMachine;
    for (const Step& step : registry_script::Parse(
             RepoFile(std::string(kSeedFolder) + kSeedName + ".reg"), code_page)) {
      if (step.kind == Step::kOpenKey) {
        ParseRootKeyName(code_page->FromUtf16(step.root), &root);
        key = code_page->FromUtf16(step.path);
        // HKEY_CLASSES_ROOT lives in the machine's classes.
        std::string full = code_page->FromUtf16(step.root) + "\\" + key;
        if (root == RootKey::ClassesRoot) full = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\" + key;
        // The topmost part of the path that the seed made.
        std::string made;
        for (size_t at = full.find('\\'); at != std::string::npos; at = full.find('\\', at + 1)) {
          const std::string part = full.substr(0, at);
          if (part.find('\\') != std::string::npos && !before_seed.count(Upper(part))) {
            made = part;
            break;
          }
        }
        if (made.empty() && !before_seed.count(Upper(full))) made = full;
        if (!made.empty()) {
          RootKey made_root;
          ParseRootKeyName(made.substr(0, made.find('\\')), &made_root);
          registry.DeleteKey(made_root, made.substr(made.find('\\') + 1));
        }
      } else if (step.kind == Step::kSetValue) {
        registry.DeleteValue(root, key, code_page->FromUtf16(step.name));
      }
    }
  }

  std::unique_ptr<TestMachine> machine_;
  Platform platform_;
  LanguageCatalogue texts_;
  std::string scratch_;
  std::string undo_folder_;
};

std::vector<Lines> Sorted(std::vector<Lines> lists) {
  for (Lines& list : lists) std::sort(list.begin(), list.end());
  return lists;
}

TEST_F(RepairEndToEndTest, AnalyzeFindsTheSeedFixRemovesExactlyThatAndUndoPutsItBack) {
  const Snapshot pristine = Export();
  ASSERT_FALSE(pristine.empty());

  // A fresh machine's own findings go first (Wine has some), so that only the seed's remain.
  Analysis baseline = Analyze();
  std::string baseline_undo;
  if (baseline.total > 0) {
    for (const Lines& area : baseline.findings) {
      for (const std::string& line : area) std::printf("fresh machine: %s\n", line.c_str());
    }
    ASSERT_TRUE(RepairTookEffect(Fix(baseline)));
    baseline_undo = baseline.run->undo_run().files().UndoPath();
    EXPECT_EQ(0u, Analyze().total);
  }
  const Snapshot before_seed = Export();

  std::vector<std::string> files;
  Seed(&files);
  Analysis analysis = Analyze();
  EXPECT_EQ(Sorted(ExpectedFindings()), Sorted(analysis.findings));

  const Snapshot before = Export();
  ASSERT_EQ(RepairOutcome::kApplied, Fix(analysis));
  const Snapshot after = Export();
  EXPECT_EQ(ExpectedChanges(), Changes(before, after));
  EXPECT_EQ(0u, Analyze().total);

  // The undo file, imported as the undo manager does, restores the registry exactly.
  Import(analysis.run->undo_run().files().UndoPath());
  EXPECT_EQ(std::set<std::string>(), Changes(before, Export()));

  // Leave the machine as it was found.
  Unseed(before_seed);
  for (const std::string& file : files) platform_.files->RemoveFile(file);
  if (!baseline_undo.empty()) Import(baseline_undo);
  EXPECT_EQ(std::set<std::string>(), Changes(pristine, Export()));
}

}  // namespace
}  // namespace trellium
