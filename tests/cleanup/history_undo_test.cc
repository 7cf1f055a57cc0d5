// "Clean registry" on a seeded machine, then its undo from the Options window: afterwards the
// registry's exports are what they were before. Runs on the in-memory machine and, under Wine,
// on the real registry with the real regedit.exe.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/registry_access.h"
#include "app/registry_editor.h"
#include "cleanup/unit3b.h"
#include "platform/file_system.h"
#include "registry_repair/key_export.h"
#include "registry_repair/unit10.h"
#include "support/test_machine.h"
#include "ui/shared_boxes.h"
#include "vcl/scripted/scripted_binding.h"

namespace trellium {
namespace {

using vcl::user::Click;
using Lines = std::vector<std::string>;

// Runs each test on a fresh TestMachine whose scratch folder serves as the program folder and,
// under Undo\, as the undo folder. It gives the forms a UiContext carrying the platform, the app
// state and the two shared boxes. The destructor deletes the test's own keys in both roots, so a
// run on the real registry leaves them gone.
class HistoryUndoTest : public ::testing::Test {
 protected:
  HistoryUndoTest() : machine_(TestMachine::Create()) {
    platform_ = machine_->platform();
    scratch_ = machine_->ScratchFolder() + "\\";
    app_.program_folder = scratch_;
    app_.undo_folder = scratch_ + "Undo\\";
    // The undo folder exists before any form is shown, so the cleaning run has a place for its
    // undo and log files.
    platform_.files->CreateFolders(app_.undo_folder);
    ui_.platform = platform_;
    ui_.app = &app_;
    info_box_ = std::make_unique<TForm11a>(ui_);
    confirm_box_ = std::make_unique<TForm11b>(ui_);
    ui_.info_box = info_box_.get();
    ui_.confirm_box = confirm_box_.get();
  }
  ~HistoryUndoTest() override {
    RegistryAccess registry(platform_.registry);
    for (const char* key : {"Software\\TrelliumHistoryEmpty", "Software\\TrelliumHistoryVendor",
                            "Software\\Microsoft\\Office\\TrelliumTest"}) {
      registry.DeleteKey(RootKey::CurrentUser, key);
    }
    registry.DeleteKey(RootKey::LocalMachine, "SOFTWARE\\TrelliumHistoryVendor");
  }

  // Imports a REGEDIT4 script through the registry editor.
  void Import(const std::string& script) {
    const std::string path = scratch_ + "seed.reg";
    ASSERT_TRUE(platform_.files->WriteWholeFile(path, "REGEDIT4\r\n\r\n" + script));
    RegistryEditor(platform_.registry_editor).Import(path);
    platform_.files->RemoveFile(path);
  }
  // The registry editor's export of a key, as bytes.
  std::string Export(const std::string& key_name) {
    const std::string path = scratch_ + "export.reg";
    // The old file is removed first, so a failed export yields an empty string rather than the
    // previous export's bytes.
    platform_.files->RemoveFile(path);
    RootKey root = RootKey::CurrentUser;
    // The name splits at its first backslash: HKEY_LOCAL_MACHINE\SOFTWARE gives root name
    // HKEY_LOCAL_MACHINE and key SOFTWARE. A root name that does not parse leaves CurrentUser.
    const size_t slash = key_name.find('\\');
    ParseRootKeyName(key_name.substr(0, slash), &root);
    RegistryEditor(platform_.registry_editor)
        .Export(path, root, key_name.substr(slash + 1), kEditorWaitMs * 6);
    std::string bytes;
    platform_.files->ReadWholeFile(path, &bytes);
    platform_.files->RemoveFile(path);
    return bytes;
  }
  // An export with each key's values in name order. Wine's regedit writes them sorted, Windows
  // in the order they were set, and an undo sets them again at the end of their key: the
  // registry is the same when these agree.
  std::u16string Canonical(const std::string& export_bytes) {
    std::vector<std::u16string> entries;
    std::u16string result;
    auto flush = [&] {
      std::sort(entries.begin(), entries.end());
      for (const std::u16string& entry : entries) result += entry + u"\n";
      entries.clear();
    };
    bool continued = false;
    for (const std::u16string& line : ExportedLines(export_bytes, platform_.code_page)) {
      if (continued) {
        entries.back() += line;
      } else if (!line.empty() && line[0] == u'[') {
        flush();
        result += line + u"\n";
      } else if (!line.empty()) {
        entries.push_back(line);
      }
      continued = !line.empty() && line.back() == u'\\';
    }
    flush();
    return result;
  }
  bool ValueExists(RootKey root, const std::string& key, const std::string& name) {
    return RegistryAccess(platform_.registry).ValueExists(root, key, name);
  }

  // Forms are matched by class name in WhenShown, and showings() keeps what was shown; the test
  // reads it at the end for the last box's label.
  vcl::ScriptedBinding binding_;
  std::unique_ptr<TestMachine> machine_;
  Platform platform_;
  std::string scratch_;
  AppState app_;
  UiContext ui_;
  std::unique_ptr<TForm11a> info_box_;
  std::unique_ptr<TForm11b> confirm_box_;
};

TEST_F(HistoryUndoTest, CleanRegistryIsUndoneFromTheOptionsWindow) {
  // An existing file, so the vendor value naming it is kept. Its path goes into the script with
  // each backslash doubled, as REGEDIT4 strings need: C:\T\alive.txt becomes C:\\T\\alive.txt.
  const std::string alive = scratch_ + "alive.txt";
  ASSERT_TRUE(platform_.files->WriteWholeFile(alive, "x"));
  std::string alive_quoted;
  for (char c : alive) {
    if (c == '\\') alive_quoted += '\\';
    alive_quoted += c;
  }
  // One seed covers each walk: an empty tree, Office recent-file and search values, the dialog
  // history, typed URLs, a WinRAR list, vendor values naming a missing file, an existing file and
  // a short path, and a machine-wide vendor key.
  Import(
      "[HKEY_CURRENT_USER\\Software\\TrelliumHistoryEmpty\\A\\B]\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\TrelliumTest\\Word\\File Name MRU]\r\n"
      "\"Value\"=\"C:\\\\Docs\\\\a \\\"q\\\".doc\"\r\n\"Max\"=dword:0000000a\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\TrelliumTest\\Outlook\\Last Query]\r\n"
      "\"LastSearchText\"=\"budget\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\"
      "OpenSaveMRU\\txt]\r\n\"a\"=\"C:\\\\x.txt\"\r\n\"MRUList\"=\"a\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\TypedURLs]\r\n"
      "\"url1\"=\"http://example.org/\"\r\n\"url2\"=hex:01,02\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\WinRAR\\ArcHistory]\r\n\"0\"=\"C:\\\\a.rar\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\TrelliumHistoryVendor\\Editor]\r\n"
      "\"Last\"=hex(2):43,3a,5c,47,6f,6e,65,5c,78,2e,65,78,65,00\r\n"
      "\"Keep\"=\"" +
      alive_quoted +
      "\"\r\n"
      "\"Short\"=\"C:\\\\PROGRA~1\\\\Gone\\\\y.exe\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TrelliumHistoryVendor]\r\n"
      "\"Path\"=\"Archive at C:\\\\x\"\r\n\"List\"=hex(7):43,3a,5c,7a,00,00\r\n\r\n");
  ASSERT_TRUE(ValueExists(RootKey::CurrentUser, "Software\\TrelliumHistoryVendor\\Editor", "Last"));

  const std::u16string user_before = Canonical(Export("HKEY_CURRENT_USER\\Software"));
  const std::u16string machine_before = Canonical(Export("HKEY_LOCAL_MACHINE\\SOFTWARE"));
  // A non-trivial snapshot, so the equality after the undo cannot hold merely because both exports
  // are empty.
  ASSERT_GT(user_before.size(), 100u);

  Lines cleaned;
  {
    TForm3b cleaner(ui_);
    // The handler clicks the clean button once the form is shown. cleaned() is read inside the
    // block, so the cleaner is gone before the Options window opens.
    binding_.WhenShown("TForm3b", [&](vcl::Form&) { Click(cleaner.Button1Label); });
    cleaner.ShowModal();
    cleaned = cleaner.cleaned();
  }
  // Each line must appear somewhere in the cleaned list, in any order. Data after "=" is
  // upper-cased for the recent lists and the missing file, while the HKLM line keeps its case.
  for (const std::string& line :
       {std::string("[HKCU]\\SOFTWARE\\TrelliumHistoryEmpty"),
        std::string("[HKCU]\\SOFTWARE\\Microsoft\\Office\\TrelliumTest\\Outlook\\Last "
                    "Query\\LastSearchText"),
        std::string(
            "[HKCU]\\SOFTWARE\\Microsoft\\Office\\TrelliumTest\\Word\\File Name MRU\\Value"),
        std::string("[HKCU]\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\"
                    "OpenSaveMRU"),
        std::string("[HKCU]\\SOFTWARE\\Microsoft\\Internet Explorer\\TypedURLs\\url1="
                    "HTTP://EXAMPLE.ORG/"),
        std::string("[HKCU]\\SOFTWARE\\WinRAR\\ArcHistory\\0=C:\\A.RAR"),
        std::string("[HKCU]\\SOFTWARE\\TrelliumHistoryVendor\\Editor\\Last=C:\\GONE\\X.EXE"),
        std::string("[HKLM]\\SOFTWARE\\TrelliumHistoryVendor\\Path=Archive at C:\\x")}) {
    EXPECT_NE(cleaned.end(), std::find(cleaned.begin(), cleaned.end(), line)) << line;
  }
  // Only the value naming a missing file goes; the existing file, the short path and the
  // multi-string stay.
  EXPECT_FALSE(
      ValueExists(RootKey::CurrentUser, "Software\\TrelliumHistoryVendor\\Editor", "Last"));
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, "Software\\TrelliumHistoryVendor\\Editor", "Keep"));
  EXPECT_TRUE(
      ValueExists(RootKey::CurrentUser, "Software\\TrelliumHistoryVendor\\Editor", "Short"));
  EXPECT_TRUE(ValueExists(RootKey::LocalMachine, "SOFTWARE\\TrelliumHistoryVendor", "List"));
  EXPECT_FALSE(RegistryAccess(platform_.registry)
                   .KeyExists(RootKey::CurrentUser, "Software\\TrelliumHistoryEmpty"));
  // The clean must change the export, or the final equality would prove nothing about the undo.
  EXPECT_TRUE(user_before != Canonical(Export("HKEY_CURRENT_USER\\Software")));

  {
    TForm10 options(ui_);
    binding_.WhenShown("TForm10", [&](vcl::Form&) {
      // These checks run while the Options window is up: exactly one log file is listed, with the
      // same lines as the clean. Then the undo button is clicked.
      EXPECT_EQ((Lines{"Trellium_Log_1.txt"}), options.FileBox.items());
      EXPECT_EQ(cleaned, options.InfoList.lines());
      Click(options.Button1Label);
    });
    options.ShowModal();
  }
  // After the undo, its files stay in the undo folder, and both hives export the same as before,
  // up to value order.
  EXPECT_EQ("Undo performed!", binding_.showings().back().Text("InfoLabel"));
  EXPECT_TRUE(platform_.files->Exists(app_.undo_folder + "Trellium_Undo_1.reg"));
  EXPECT_TRUE(platform_.files->Exists(app_.undo_folder + "Trellium_Log_1.txt"));
  EXPECT_TRUE(user_before == Canonical(Export("HKEY_CURRENT_USER\\Software")));
  EXPECT_TRUE(machine_before == Canonical(Export("HKEY_LOCAL_MACHINE\\SOFTWARE")));
}

}  // namespace
}  // namespace trellium
