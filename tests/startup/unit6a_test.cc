// The startup and uninstall window, its Add dialog and the OS management launcher on the
// in-memory machine.
#include "startup/unit6a.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "app/registry_access.h"
#include "startup/unit6b.h"
#include "startup/unit6c.h"
#include "support/ui_fixture.h"

namespace trellium {
namespace {

using vcl::user::Click;
using vcl::user::PressKey;
using vcl::user::SelectItem;
using Lines = std::vector<std::string>;

const std::string kUserStartup = "C:\\Docs\\Joe\\Start Menu\\Programs\\Startup";
const std::string kCommonStartup = "C:\\Docs\\All Users\\Start Menu\\Programs\\Startup";
const std::string kMsConfig = "SOFTWARE\\Microsoft\\Shared Tools\\MSConfig\\startupreg";
const std::string kUserRunLine =
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]";
const std::string kAllRunLine =
    "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]";

class TForm6aTest : public ::testing::Test {
 protected:
  TForm6aTest()
      : machine_(fixture_.machine), binding_(fixture_.binding), registry_(&machine_.registry) {
    machine_.machine_info.user_name = "Joe";
    registry_.WriteString(RootKey::CurrentUser, kStartupShellFoldersKey, "Startup", kUserStartup);
    registry_.WriteString(RootKey::LocalMachine, kStartupShellFoldersKey, "Common Startup",
                          kCommonStartup);
    machine_.files.CreateFolders(kUserStartup);
    machine_.files.CreateFolders(kCommonStartup);
    machine_.shell_objects.PlantIcon("shell32.dll", 2);
    fixture_.app.os_major_version = 5;
  }

  TForm6a& Form() {
    if (!form_) form_ = std::make_unique<TForm6a>(fixture_.ui);
    return *form_;
  }
  // Opens the window and runs the script once it shows; the binding closes it afterwards.
  void Open(std::function<void(TForm6a&)> script = nullptr) {
    binding_.WhenShown("TForm6a", [this, script](vcl::Form&) {
      if (script) script(Form());
    });
    Form().ShowModal();
  }
  static Lines Rows(const vcl::ListView& list) {
    Lines rows;
    for (const vcl::ListItem& item : list.items()) {
      std::string row = item.caption;
      for (const std::string& sub : item.sub_items) row += "|" + sub;
      rows.push_back(row);
    }
    return rows;
  }
  // Where the icon of row i was extracted from: "file,index", "" without one.
  std::string IconOf(const vcl::ListView& list, int row) {
    const int index = list.Item(row).image_index;
    if (index < 0) return "";
    return IconSource(Form().images().at(index).icon);
  }
  std::string IconSource(uintptr_t token) {
    if (!token) return "";
    auto source = machine_.shell_objects.IconSource(token);
    return source.first + "," + std::to_string(source.second);
  }
  void AddFile(const std::string& path) { ASSERT_TRUE(machine_.files.AddFile(path, "MZ")) << path; }
  std::string File(const std::string& path) {
    std::string bytes;
    return machine_.files.ReadWholeFile(path, &bytes) ? bytes : "<missing>";
  }
  // An undo file as 8-bit text (it is UTF-16LE with a byte-order mark).
  std::string UndoText(const std::string& path) {
    std::string bytes;
    if (!machine_.files.ReadWholeFile(path, &bytes)) return "<missing>";
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
    std::u16string wide;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      wide.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                           static_cast<uint8_t>(bytes[i + 1]) << 8));
    return machine_.code_page.FromUtf16(wide);
  }
  std::string Undo() { return fixture_.app.undo_folder; }
  void AnswerYes() { binding_.WhenShownClick("TForm11b", "Button1A"); }
  void AnswerNo() { binding_.WhenShownClick("TForm11b", "Button2A"); }
  // The information box texts shown, in order.
  Lines Reports() {
    Lines texts;
    for (const vcl::ModalShowing& showing : binding_.showings())
      if (showing.form_class == "TForm11a") texts.push_back(showing.Text("InfoLabel"));
    return texts;
  }

  UiFixture fixture_;
  MemoryMachine& machine_;
  vcl::ScriptedBinding& binding_;
  RegistryAccess registry_;
  std::unique_ptr<TForm6a> form_;
};

TEST_F(TForm6aTest, StartupRowsComeInSourceOrderWithTheirCaptionsAndIcons) {
  // A French file: all-users rows of the common folder and of MSConfig take its text, the
  // machine's Run key keeps the fixed English caption.
  const std::string french = "C:\\Program Files\\Trellium\\Languages\\French.lng";
  AddFile(french);
  machine_.files.WriteWholeFile(french, "[StartupManager]\r\nAllUsers=Tous les utilisateurs\r\n");
  fixture_.app.catalogue.Open(&machine_.profile, french);
  fixture_.app.language = kLanguageFrench;

  registry_.WriteString(RootKey::CurrentUser, kRunKey, "", "c:\\default.exe");
  registry_.WriteString(RootKey::CurrentUser, kRunKey, "Alpha",
                        "c:\\Program Files\\App\\app.exe /min");
  AddFile(kUserStartup + "\\Tool.lnk");
  machine_.shell_objects.PlantShortcut(kUserStartup + "\\Tool.lnk", "C:\\Tools\\tool.exe");
  AddFile("C:\\Tools\\tool.exe");
  machine_.shell_objects.PlantIcon("C:\\Tools\\tool.exe", 0);
  AddFile(kUserStartup + "\\Broken.lnk");  // no target can be read
  machine_.files.CreateFolders(kUserStartup + "\\Folder.lnk");
  registry_.WriteString(RootKey::LocalMachine, kRunKey, "Beta", "beta.exe");
  AddFile(kCommonStartup + "\\Shared.lnk");
  machine_.shell_objects.PlantShortcut(kCommonStartup + "\\Shared.lnk", "%WINDIR%\\shared.exe");
  registry_.WriteString(RootKey::LocalMachine, kMsConfig + "\\mine", "item", "Mine");
  registry_.WriteString(RootKey::LocalMachine, kMsConfig + "\\mine", "command", "mine.exe");
  registry_.WriteString(RootKey::LocalMachine, kMsConfig + "\\mine", "hkey", "hkcu");
  registry_.CreateKey(RootKey::LocalMachine, kMsConfig + "\\empty");

  struct Case {
    uint32_t os_major;
    Lines rows;
  };
  // Value names keep their case; texts read as values come upper-cased; shortcuts in folder
  // order.
  const Lines common = {"Joe|Alpha|C:\\PROGRAM FILES\\APP\\APP.EXE /MIN", "Joe|Broken.lnk|",
                        "Joe|Tool.lnk|C:\\Tools\\tool.exe", "All users|Beta|BETA.EXE",
                        "Tous les utilisateurs|Shared.lnk|%WINDIR%\\shared.exe"};
  Lines with_records = common;
  // Subkeys come in name order; a record without values still gives a row.
  with_records.push_back("Tous les utilisateurs||");
  with_records.push_back("Joe|MINE|MINE.EXE");
  for (const Case& c : {Case{5, common}, Case{6, with_records}, Case{10, common}}) {
    fixture_.app.os_major_version = c.os_major;
    form_.reset();
    Open();
    EXPECT_EQ(c.rows, Rows(Form().Panel1List)) << c.os_major;
    EXPECT_EQ("Tous les utilisateurs", Form().context().all_users_text);
  }
  // Icons: the target's own, the shell32 fallback for a text that names no file, none for the
  // unreadable shortcut.
  EXPECT_EQ("SHELL32.DLL,2", IconOf(Form().Panel1List, 0));
  EXPECT_EQ("", IconOf(Form().Panel1List, 1));
  EXPECT_EQ("C:\\TOOLS\\TOOL.EXE,0", IconOf(Form().Panel1List, 2));
  EXPECT_EQ(0, Form().Panel1List.item_index());
  EXPECT_EQ((std::vector<StartupSource>{StartupSource::kUserRun, StartupSource::kUserFolder,
                                        StartupSource::kUserFolder, StartupSource::kAllUsersRun,
                                        StartupSource::kCommonFolder}),
            [&] {
              std::vector<StartupSource> sources;
              for (const StartupEntry& row : Form().startup_rows()) sources.push_back(row.source);
              return sources;
            }());
}

TEST_F(TForm6aTest, DetailPaneShowsVersionStringsOrUnknown) {
  AddFile("C:\\Tools\\tool.exe");
  MemoryShellObjects::VersionResource resource;
  resource.language = 0x0409;
  resource.code_page = 0x04B0;
  const std::string prefix = "\\StringFileInfo\\040904B0\\";
  resource.strings = {{prefix + "CompanyName", "Tool Makers"},
                      {prefix + "ProductVersion", "2.5.1"},
                      {prefix + "LegalTradeMarks", "not shown"},
                      {prefix + "Comments", "Keeps things tidy"}};
  machine_.shell_objects.PlantVersion("C:\\Tools\\tool.exe", resource);
  machine_.shell_objects.PlantIcon("C:\\Tools\\tool.exe", 0);
  AddFile(kUserStartup + "\\Tool.lnk");
  machine_.shell_objects.PlantShortcut(kUserStartup + "\\Tool.lnk", "C:\\Tools\\tool.exe");
  AddFile(kUserStartup + "\\Broken.lnk");
  // A Run value whose command names no file, but whose name is a file of the System folder.
  AddFile("C:\\WINDOWS\\System32\\SYSHELPER.EXE");
  machine_.shell_objects.PlantIcon("C:\\WINDOWS\\System32\\SYSHELPER.EXE", 0);
  registry_.WriteString(RootKey::CurrentUser, kRunKey, "syshelper.exe", "gone\\syshelper.exe");

  std::map<std::string, Lines> seen;  // file -> icon, producer, version, description
  Open([&](TForm6a& form) {
    for (int row = 0; row < form.Panel1List.ItemCount(); ++row) {
      SelectItem(form.Panel1List, row);
      seen[form.Panel1List.Item(row).sub_items[0]] = {
          IconSource(form.Panel1Image.picture().icon), form.Panel1Label1b.caption(),
          form.Panel1Label2b.caption(), form.Panel1Label3b.caption()};
    }
  });
  EXPECT_EQ((Lines{"C:\\WINDOWS\\SYSTEM32\\SYSHELPER.EXE,0", "Unknown", "Unknown", "Unknown"}),
            seen["syshelper.exe"]);
  EXPECT_EQ((Lines{"C:\\TOOLS\\TOOL.EXE,0", "Tool Makers", "2.5.1", "Keeps things tidy"}),
            seen["Tool.lnk"]);
  EXPECT_EQ((Lines{"SHELL32.DLL,2", "Unknown", "Unknown", "Unknown"}), seen["Broken.lnk"]);
  EXPECT_EQ(3u, seen.size());
}

TEST_F(TForm6aTest, AddWritesTheChosenRunKeyOnlyOnApply) {
  struct Case {
    const char* name;
    std::string answer;  // of the open-file dialog; "" cancels
    std::function<void(vcl::Form&)> dialog;
    std::string fix;  // "" when nothing may be written
    RootKey root;
  };
  auto apply_for = [](bool all) {
    return [all](vcl::Form& f) {
      auto& dialog = static_cast<TForm6c&>(f);
      if (all) Click(dialog.Check2);
      Click(dialog.Button1Label);
    };
  };
  const std::string chosen = "C:\\Tools\\my.tool.exe";
  const std::string value_line = "\"my\"=\"C:\\\\Tools\\\\my.tool.exe\"";
  const std::vector<Case> cases = {
      {"only for me", chosen, apply_for(false),
       "REGEDIT4\r\n\r\n" + kUserRunLine + "\r\n" + value_line + "\r\n", RootKey::CurrentUser},
      {"for all users", chosen, apply_for(true),
       "REGEDIT4\r\n\r\n" + kAllRunLine + "\r\n" + value_line + "\r\n", RootKey::LocalMachine},
      {"close", chosen, [](vcl::Form& f) { Click(static_cast<TForm6c&>(f).Button2Label); }, "",
       RootKey::CurrentUser},
      {"esc on a radio button", chosen,
       [](vcl::Form& f) {
         auto& dialog = static_cast<TForm6c&>(f);
         Click(dialog.Check2);
         dialog.Check2.SetFocus();
         PressKey(dialog, vcl::keys::kEscape);
       },
       "", RootKey::CurrentUser},
      {"cancelled file dialog", "", nullptr, "", RootKey::CurrentUser},
  };
  for (const Case& c : cases) {
    machine_.files.RemoveFile(Undo() + "tmp.reg");
    for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine})
      registry_.DeleteValue(root, kRunKey, "my");
    machine_.shell.open_file_answers = {c.answer};
    const size_t before = binding_.showings().size();
    if (c.dialog) binding_.WhenShown("TForm6c", c.dialog);
    form_.reset();
    Open([](TForm6a& form) { Click(form.Panel1Button1Label); });

    Lines shown;
    for (size_t i = before; i < binding_.showings().size(); ++i)
      shown.push_back(binding_.showings()[i].form_class);
    const bool added = !c.fix.empty();
    EXPECT_EQ(added ? c.fix : "<missing>", File(Undo() + "tmp.reg")) << c.name;
    EXPECT_EQ(added ? "C:\\TOOLS\\MY.TOOL.EXE" : "", registry_.ReadString(c.root, kRunKey, "my"))
        << c.name;
    const std::string caption = c.root == RootKey::CurrentUser ? "Joe" : "All users";
    const Lines rows = Rows(Form().Panel1List);
    EXPECT_EQ(added, std::find(rows.begin(), rows.end(), caption + "|my|C:\\TOOLS\\MY.TOOL.EXE") !=
                         rows.end())
        << c.name;
    Lines expected_shown = {"TForm6a"};
    if (c.dialog) expected_shown.push_back("TForm6c");
    if (added) expected_shown.push_back("TForm11a");
    EXPECT_EQ(expected_shown, shown) << c.name;
    if (added)
      EXPECT_EQ("Program added to startup list!", binding_.showings().back().Text("InfoLabel"));
    EXPECT_FALSE(machine_.files.Exists(Undo() + "Trellium_Undo_1.reg")) << c.name;
  }
  ASSERT_FALSE(machine_.shell.open_file_requests.empty());
  EXPECT_EQ("Executable files|*.exe;*.com;*.bat|All files|*.*",
            machine_.shell.open_file_requests[0].title);
  EXPECT_EQ("C:\\Program Files\\", machine_.shell.open_file_requests[0].initial_folder);
}

TEST_F(TForm6aTest, AddRefusesAPathAScriptCannotCarry) {
  machine_.shell.open_file_answers = {"C:\\Tools\\bad\nname.exe"};
  binding_.WhenShownClick("TForm6c", "Button1A");
  Open([](TForm6a& form) { Click(form.Panel1Button1Label); });
  EXPECT_EQ("<missing>", File(Undo() + "tmp.reg"));
  EXPECT_EQ(Lines{"This program cannot be added safely to the startup list."}, Reports());
}

}  // namespace
}  // namespace trellium
