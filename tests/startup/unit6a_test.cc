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

// Startup folders as stored in the shell-folder values, without a trailing backslash. The fixture
// creates both on the in-memory file system.
const std::string kUserStartup = "C:\\Docs\\Joe\\Start Menu\\Programs\\Startup";
const std::string kCommonStartup = "C:\\Docs\\All Users\\Start Menu\\Programs\\Startup";
const std::string kMsConfig = "SOFTWARE\\Microsoft\\Shared Tools\\MSConfig\\startupreg";
// Section headers of the two Run keys as they appear in exported registry text.
const std::string kUserRunLine =
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]";
const std::string kAllRunLine =
    "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]";

// Shared setup for the window tests: user Joe, both Startup folders present, a shell32.dll icon at
// index 2 for fallbacks, and major version 5. Each test builds the window through Form() and
// drives it through Open().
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
    // The window is created on first use. Tests call form_.reset() between cases so the next Open
    // builds a fresh window that reads the registry again.
    if (!form_) form_ = std::make_unique<TForm6a>(fixture_.ui);
    return *form_;
  }
  // Opens the window and runs the script once it shows; the binding closes it afterwards.
  void Open(std::function<void(TForm6a&)> script = nullptr) {
    // The handler runs once the window is shown; the binding then closes the window, so ShowModal
    // returns.
    binding_.WhenShown("TForm6a", [this, script](vcl::Form&) {
      if (script) script(Form());
    });
    Form().ShowModal();
  }
  // Flattens each list item to its caption followed by its sub items, joined by "|", for example
  // "Joe|Alpha|C:\...".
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
    // A negative image index means the row has no icon; otherwise it indexes the window's image
    // list.
    const int index = list.Item(row).image_index;
    if (index < 0) return "";
    return IconSource(Form().images().at(index).icon);
  }
  std::string IconSource(uintptr_t token) {
    // A zero token means no icon. Otherwise the in-memory shell objects give the file and index it
    // was extracted from, for example "SHELL32.DLL,2".
    if (!token) return "";
    auto source = machine_.shell_objects.IconSource(token);
    return source.first + "," + std::to_string(source.second);
  }
  void AddFile(const std::string& path) { ASSERT_TRUE(machine_.files.AddFile(path, "MZ")) << path; }
  // Returns "<missing>" for an absent file, so an expected text never has to be empty to mean
  // absence.
  std::string File(const std::string& path) {
    std::string bytes;
    return machine_.files.ReadWholeFile(path, &bytes) ? bytes : "<missing>";
  }
  // An undo file as 8-bit text (it is UTF-16LE with a byte-order mark).
  std::string UndoText(const std::string& path) {
    std::string bytes;
    if (!machine_.files.ReadWholeFile(path, &bytes)) return "<missing>";
    // The first two bytes must be the UTF-16LE byte-order mark.
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
    std::u16string wide;
    // Each pair is low byte then high byte: the bytes 0x41 0x00 give 'A'. A trailing odd byte is
    // ignored.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      wide.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                           static_cast<uint8_t>(bytes[i + 1]) << 8));
    return machine_.code_page.FromUtf16(wide);
  }
  std::string Undo() { return fixture_.app.undo_folder; }
  // Both answers are registered before the window opens, because the confirmation box is shown
  // modally from inside the script.
  void AnswerYes() { binding_.WhenShownClick("TForm11b", "Button1A"); }
  void AnswerNo() { binding_.WhenShownClick("TForm11b", "Button2A"); }
  // The information box texts shown, in order.
  Lines Reports() {
    Lines texts;
    // Only information boxes are collected; confirmation questions (TForm11b) are not.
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
  // The language file exists and holds the French all-users text. Opening it in the catalogue and
  // choosing French makes the window use that text.
  AddFile(french);
  machine_.files.WriteWholeFile(french, "[StartupManager]\r\nAllUsers=Tous les utilisateurs\r\n");
  fixture_.app.catalogue.Open(&machine_.profile, french);
  fixture_.app.language = kLanguageFrench;

  // The unnamed default value gives no row.
  registry_.WriteString(RootKey::CurrentUser, kRunKey, "", "c:\\default.exe");
  registry_.WriteString(RootKey::CurrentUser, kRunKey, "Alpha",
                        "c:\\Program Files\\App\\app.exe /min");
  AddFile(kUserStartup + "\\Tool.lnk");
  machine_.shell_objects.PlantShortcut(kUserStartup + "\\Tool.lnk", "C:\\Tools\\tool.exe");
  AddFile("C:\\Tools\\tool.exe");
  machine_.shell_objects.PlantIcon("C:\\Tools\\tool.exe", 0);
  // Broken.lnk has no planted target. Folder.lnk is created as a folder and gives no row.
  AddFile(kUserStartup + "\\Broken.lnk");  // no target can be read
  machine_.files.CreateFolders(kUserStartup + "\\Folder.lnk");
  registry_.WriteString(RootKey::LocalMachine, kRunKey, "Beta", "beta.exe");
  AddFile(kCommonStartup + "\\Shared.lnk");
  // The shortcut's target keeps its environment variable unexpanded and in its own case.
  machine_.shell_objects.PlantShortcut(kCommonStartup + "\\Shared.lnk", "%WINDIR%\\shared.exe");
  registry_.WriteString(RootKey::LocalMachine, kMsConfig + "\\mine", "item", "Mine");
  registry_.WriteString(RootKey::LocalMachine, kMsConfig + "\\mine", "command", "mine.exe");
  // The lower-case "hkcu" still makes the record a current-user row, captioned Joe.
  registry_.WriteString(RootKey::LocalMachine, kMsConfig + "\\mine", "hkey", "hkcu");
  // A record key without values still lists, with the all-users text and empty file and location.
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
  // The two MSConfig rows come only at major version 6, after the five common rows; "empty" sorts
  // before "mine".
  Lines with_records = common;
  // Subkeys come in name order; a record without values still gives a row.
  with_records.push_back("Tous les utilisateurs||");
  with_records.push_back("Joe|MINE|MINE.EXE");
  for (const Case& c : {Case{5, common}, Case{6, with_records}, Case{10, common}}) {
    fixture_.app.os_major_version = c.os_major;
    // A fresh window per version, because the version is read when the list is built.
    form_.reset();
    Open();
    EXPECT_EQ(c.rows, Rows(Form().Panel1List)) << c.os_major;
    // The all-users text comes from the language file, whatever the version.
    EXPECT_EQ("Tous les utilisateurs", Form().context().all_users_text);
  }
  // Icons: the target's own, the shell32 fallback for a text that names no file, none for the
  // unreadable shortcut.
  EXPECT_EQ("SHELL32.DLL,2", IconOf(Form().Panel1List, 0));
  EXPECT_EQ("", IconOf(Form().Panel1List, 1));
  EXPECT_EQ("C:\\TOOLS\\TOOL.EXE,0", IconOf(Form().Panel1List, 2));
  // The first row is selected once the list is built.
  EXPECT_EQ(0, Form().Panel1List.item_index());
  // After the last case (version 10) startup_rows holds the five common rows, whose sources follow
  // the list's order.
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
  // Version strings are keyed under the resource's own translation, "040904B0" for this language
  // and code page.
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
  // The command's file does not exist, so the icon comes from the System-folder file named like
  // the value. No version resource is planted for it, so its texts stay Unknown.
  registry_.WriteString(RootKey::CurrentUser, kRunKey, "syshelper.exe", "gone\\syshelper.exe");

  std::map<std::string, Lines> seen;  // file -> icon, producer, version, description
  Open([&](TForm6a& form) {
    for (int row = 0; row < form.Panel1List.ItemCount(); ++row) {
      SelectItem(form.Panel1List, row);
      // Keyed by File text, each with the pane icon's source and the three pane texts.
      seen[form.Panel1List.Item(row).sub_items[0]] = {
          IconSource(form.Panel1Image.picture().icon), form.Panel1Label1b.caption(),
          form.Panel1Label2b.caption(), form.Panel1Label3b.caption()};
    }
  });
  EXPECT_EQ((Lines{"C:\\WINDOWS\\SYSTEM32\\SYSHELPER.EXE,0", "Unknown", "Unknown", "Unknown"}),
            seen["syshelper.exe"]);
  EXPECT_EQ((Lines{"C:\\TOOLS\\TOOL.EXE,0", "Tool Makers", "2.5.1", "Keeps things tidy"}),
            seen["Tool.lnk"]);
  // The unreadable shortcut has no target to read, so the pane shows the shell32 fallback icon and
  // Unknown texts.
  EXPECT_EQ((Lines{"SHELL32.DLL,2", "Unknown", "Unknown", "Unknown"}), seen["Broken.lnk"]);
  // Only three rows exist: the Run value and the two shortcuts.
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
  // Builds a dialog script. Check2 makes the entry all-users, and Button1Label applies.
  auto apply_for = [](bool all) {
    return [all](vcl::Form& f) {
      auto& dialog = static_cast<TForm6c&>(f);
      if (all) Click(dialog.Check2);
      Click(dialog.Button1Label);
    };
  };
  const std::string chosen = "C:\\Tools\\my.tool.exe";
  // The value name is the chosen file's name before its first dot ("my.tool.exe" gives "my").
  // Backslashes are doubled in the .reg text.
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
    // Each case starts with no tmp.reg and no "my" value in either root.
    machine_.files.RemoveFile(Undo() + "tmp.reg");
    for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine})
      registry_.DeleteValue(root, kRunKey, "my");
    machine_.shell.open_file_answers = {c.answer};
    // Only showings from this case are compared, counted from here on.
    const size_t before = binding_.showings().size();
    if (c.dialog) binding_.WhenShown("TForm6c", c.dialog);
    form_.reset();
    Open([](TForm6a& form) { Click(form.Panel1Button1Label); });

    Lines shown;
    for (size_t i = before; i < binding_.showings().size(); ++i)
      shown.push_back(binding_.showings()[i].form_class);
    const bool added = !c.fix.empty();
    // The REGEDIT4 script that adds the value is written to tmp.reg only when Apply is clicked.
    EXPECT_EQ(added ? c.fix : "<missing>", File(Undo() + "tmp.reg")) << c.name;
    // The value is read back through ReadString, which upper-cases it; it is empty where nothing
    // was written.
    EXPECT_EQ(added ? "C:\\TOOLS\\MY.TOOL.EXE" : "", registry_.ReadString(c.root, kRunKey, "my"))
        << c.name;
    const std::string caption = c.root == RootKey::CurrentUser ? "Joe" : "All users";
    const Lines rows = Rows(Form().Panel1List);
    // An added entry appears in the rebuilt list, captioned Joe for the current user or "All
    // users" for the machine.
    EXPECT_EQ(added, std::find(rows.begin(), rows.end(), caption + "|my|C:\\TOOLS\\MY.TOOL.EXE") !=
                         rows.end())
        << c.name;
    Lines expected_shown = {"TForm6a"};
    if (c.dialog) expected_shown.push_back("TForm6c");
    // A successful Add ends with one information box.
    if (added) expected_shown.push_back("TForm11a");
    EXPECT_EQ(expected_shown, shown) << c.name;
    if (added)
      EXPECT_EQ("Program added to startup list!", binding_.showings().back().Text("InfoLabel"));
    // Adding writes no numbered undo file.
    EXPECT_FALSE(machine_.files.Exists(Undo() + "Trellium_Undo_1.reg")) << c.name;
  }
  ASSERT_FALSE(machine_.shell.open_file_requests.empty());
  // The file dialog request carries the filter text as its title and starts in Program Files.
  EXPECT_EQ("Executable files|*.exe;*.com;*.bat|All files|*.*",
            machine_.shell.open_file_requests[0].title);
  EXPECT_EQ("C:\\Program Files\\", machine_.shell.open_file_requests[0].initial_folder);
}

TEST_F(TForm6aTest, AddRefusesAPathAScriptCannotCarry) {
  // A newline cannot be carried inside the added entry, so Apply is refused with one report and no
  // tmp.reg.
  machine_.shell.open_file_answers = {"C:\\Tools\\bad\nname.exe"};
  binding_.WhenShownClick("TForm6c", "Button1A");
  Open([](TForm6a& form) { Click(form.Panel1Button1Label); });
  EXPECT_EQ("<missing>", File(Undo() + "tmp.reg"));
  EXPECT_EQ(Lines{"This program cannot be added safely to the startup list."}, Reports());
}

TEST_F(TForm6aTest, DeleteSavesEachSourceItsOwnWayThenRemovesIt) {
  // Version 6, so the MSConfig record is listed and can be deleted.
  fixture_.app.os_major_version = 6;
  struct Case {
    const char* file;  // the row to delete, by its File text
    std::string undo;  // the undo file as text
    std::string fix;   // tmp.reg
    std::string log;
    std::function<bool()> gone;
  };
  registry_.WriteString(RootKey::CurrentUser, kRunKey, "Alpha", "C:\\App\\alpha.exe");
  registry_.WriteString(RootKey::LocalMachine, kRunKey, "Beta", "%ProgramFiles%\\beta.exe");
  AddFile(kUserStartup + "\\Tool.lnk");
  machine_.shell_objects.PlantShortcut(kUserStartup + "\\Tool.lnk", "C:\\Tools\\tool.exe");
  AddFile(kCommonStartup + "\\Broken.lnk");
  registry_.WriteString(RootKey::LocalMachine, kMsConfig + "\\Rec", "item", "Rec");
  registry_.WriteString(RootKey::LocalMachine, kMsConfig + "\\Rec", "command", "rec.exe /x");
  // Undo files use the version 5.00 header (UTF-16 text, read through UndoText); tmp.reg uses
  // REGEDIT4.
  const std::string header = "Windows Registry Editor Version 5.00\r\n\r\n";
  const std::string fix_header = "REGEDIT4\r\n\r\n";
  // For a Run value, the undo file holds its stored data and tmp.reg removes it with "=-".
  const std::vector<Case> cases = {
      {"Alpha", header + kUserRunLine + "\r\n\"Alpha\"=\"C:\\\\App\\\\alpha.exe\"\r\n\r\n",
       fix_header + kUserRunLine + "\r\n\"Alpha\"=-\r\n",
       "Deleted autostartup value Alpha = C:\\APP\\ALPHA.EXE\r\n",
       [&] { return !registry_.ValueExists(RootKey::CurrentUser, kRunKey, "Alpha"); }},
      // The stored text comes back as stored (a single backslash, its own case), not as listed.
      {"Beta", header + kAllRunLine + "\r\n\"Beta\"=\"%ProgramFiles%\\\\beta.exe\"\r\n\r\n",
       fix_header + kAllRunLine + "\r\n\"Beta\"=-\r\n",
       "Deleted autostartup value Beta = %PROGRAMFILES%\\BETA.EXE\r\n",
       [&] { return !registry_.ValueExists(RootKey::LocalMachine, kRunKey, "Beta"); }},
      {"Tool.lnk", header + kUserRunLine + "\r\n\"Tool.lnk\"=\"C:\\\\Tools\\\\tool.exe\"\r\n\r\n",
       fix_header, "Deleted autostartup value Tool.lnk = C:\\Tools\\tool.exe\r\n",
       [&] { return !machine_.files.Exists(kUserStartup + "\\Tool.lnk"); }},
      {"Broken.lnk", header + kAllRunLine + "\r\n\"Broken.lnk\"=\"\"\r\n\r\n", fix_header,
       "Deleted autostartup value Broken.lnk = \r\n",
       [&] { return !machine_.files.Exists(kCommonStartup + "\\Broken.lnk"); }},
      // The record is addressed by its upper-cased item, so the export names it so.
      {"REC",
       header + "[HKEY_LOCAL_MACHINE\\" + kMsConfig + "\\REC]\r\n\"item\"=\"Rec\"\r\n" +
           "\"command\"=\"rec.exe /x\"\r\n\r\n",
       fix_header + "[-HKEY_LOCAL_MACHINE\\" + kMsConfig + "\\REC]\r\n",
       "Deleted autostartup value REC = REC.EXE /X\r\n",
       [&] { return !registry_.KeyExists(RootKey::LocalMachine, kMsConfig + "\\Rec"); }},
  };
  // Each deletion writes the next numbered undo file and log, so case n checks files numbered n.
  int number = 0;
  for (const Case& c : cases) {
    ++number;
    form_.reset();
    // Answered Yes before the window opens, so the confirmation inside the script is accepted.
    AnswerYes();
    Open([&](TForm6a& form) {
      for (int row = 0; row < form.Panel1List.ItemCount(); ++row)
        if (form.Panel1List.Item(row).sub_items[0] == c.file) SelectItem(form.Panel1List, row);
      Click(form.Panel1Button2Label);
    });
    const std::string n = std::to_string(number);
    EXPECT_EQ(c.undo, UndoText(Undo() + "Trellium_Undo_" + n + ".reg")) << c.file;
    EXPECT_EQ(c.fix, File(Undo() + "tmp.reg")) << c.file;
    EXPECT_EQ(c.log, File(Undo() + "Trellium_Log_" + n + ".txt")) << c.file;
    EXPECT_TRUE(c.gone()) << c.file;
    // The deleted entry no longer appears in the rebuilt list.
    for (const std::string& row : Rows(Form().Panel1List))
      EXPECT_EQ(std::string::npos, row.find("|" + std::string(c.file) + "|")) << c.file;
    EXPECT_EQ("The program removed from startup list!", Reports().back()) << c.file;
  }
  // Every report of the run is the success text, with no error box in between.
  EXPECT_EQ(Lines(cases.size(), "The program removed from startup list!"), Reports());
}

TEST_F(TForm6aTest, DeleteLeavesEverythingWhenRefusedUnsavedOrAnsweredNo) {
  fixture_.app.os_major_version = 6;
  registry_.WriteString(RootKey::CurrentUser, kRunKey, "Alpha", "C:\\App\\alpha.exe");
  // A record whose item names another key: it cannot address its own record.
  registry_.WriteString(RootKey::LocalMachine, kMsConfig + "\\Odd", "item", "..\\..\\Run");
  registry_.WriteString(RootKey::LocalMachine, kMsConfig + "\\Rec", "item", "Rec");
  struct Case {
    const char* file;
    bool yes;
    bool editor_available;
    Lines reports;
  };
  // Answering No stops before anything is saved. The odd record is refused as unaddressable. With
  // the editor unavailable, Rec cannot be saved and is kept.
  const std::vector<Case> cases = {
      {"Alpha", false, true, {}},
      {"..\\..\\RUN", true, true, {"This entry cannot be removed safely: nothing was deleted."}},
      {"REC", true, false, {"The entry could not be saved for undo: nothing was deleted."}},
  };
  for (const Case& c : cases) {
    // The editor's availability decides whether the export for undo succeeds.
    machine_.registry_editor.available = c.editor_available;
    const size_t before = Reports().size();
    form_.reset();
    c.yes ? AnswerYes() : AnswerNo();
    Open([&](TForm6a& form) {
      for (int row = 0; row < form.Panel1List.ItemCount(); ++row)
        if (form.Panel1List.Item(row).sub_items[0] == c.file) SelectItem(form.Panel1List, row);
      Click(form.Panel1Button2Label);
    });
    const Lines reports = Reports();
    EXPECT_EQ(c.reports, Lines(reports.begin() + before, reports.end())) << c.file;
    // Alpha and both MSConfig records are still listed after every case.
    EXPECT_EQ(3, Form().Panel1List.ItemCount()) << c.file;
    // No numbered undo or log file was written in any case.
    EXPECT_TRUE(machine_.files.List(Undo(), "Trellium_*").empty()) << c.file;
  }
  EXPECT_TRUE(registry_.ValueExists(RootKey::CurrentUser, kRunKey, "Alpha"));
  EXPECT_TRUE(registry_.KeyExists(RootKey::LocalMachine, kMsConfig + "\\Rec"));
  EXPECT_TRUE(registry_.KeyExists(RootKey::LocalMachine, kMsConfig + "\\Odd"));
}

TEST_F(TForm6aTest, WhileTheListIsBuiltSectionLinksCommandsAndClosingAreRefused) {
  for (const char* name : {"One", "Two", "Three"})
    registry_.WriteString(RootKey::CurrentUser, kRunKey, name, "x.exe");
  registry_.WriteString(RootKey::LocalMachine, std::string(kUninstallKey) + "\\App", "DisplayName",
                        "App");
  bool busy_seen = false;
  Open([&](TForm6a& form) {
    // Runs at the first message pump. That pump happens while the list requested by the TopLabel1
    // click below is being built, so the window is busy and each click must be ignored.
    binding_.AtPump(1, [&] {
      busy_seen = form.busy();
      // Close, the uninstall-section link and Delete, each clicked while busy.
      Click(form.Panel1Button3Label);
      Click(form.TopLabel2);
      Click(form.Panel1Button2Label);
    });
    Click(form.TopLabel1);
  });
  EXPECT_TRUE(busy_seen);
  EXPECT_FALSE(Form().busy());
  // The binding had to close the window itself, so the Close click did nothing.
  EXPECT_TRUE(binding_.showings()[0].closed_by_binding);  // the Close click did not close it
  EXPECT_EQ(0, Form().Panel2List.ItemCount());            // nor did the link switch sections
  EXPECT_EQ(3, Form().Panel1List.ItemCount());
  EXPECT_EQ(Lines{"TForm6a"}, binding_.ShownClasses());  // no Delete question
}

// Window tests that work in the uninstall section, with records written under kUninstallKey in the
// local machine root.
class UninstallSectionTest : public TForm6aTest {
 protected:
  void Put(const std::string& subkey, const std::string& name, const std::string& text) {
    registry_.WriteString(RootKey::LocalMachine, Record(subkey), name, text);
  }
  static std::string Record(const std::string& subkey) {
    return std::string(kUninstallKey) + "\\" + subkey;
  }
  // Opens the window, switches to the uninstall section and runs the script there.
  void OpenUninstall(std::function<void(TForm6a&)> script = nullptr) {
    Open([script](TForm6a& form) {
      Click(form.TopLabel2);
      if (script) script(form);
    });
  }
};

TEST_F(UninstallSectionTest, RowsDetailsIconsAndTheHomePageLink) {
  Put("App", "DisplayName", "Foo Player");
  Put("App", "UninstallString", "C:\\Prog\\uninst.exe");
  Put("App", "Publisher", "Maker");
  Put("App", "DisplayVersion", "1.0");
  Put("App", "URLInfoAbout", "http://a.example/");
  Put("App", "URLUpdateInfo", "http://b.example/");
  AddFile("C:\\Prog\\uninst.exe");
  machine_.shell_objects.PlantIcon("C:\\Prog\\uninst.exe", 0);
  // A braced subkey name keeps this record out of the list.
  Put("{1234-5678}", "DisplayName", "Hidden by its braced name");
  Put("Msi", "DisplayName", "Msi App");
  // The command line resolves to MSIEXEC.EXE, which exists only in the System folder; its icon is
  // taken from there.
  Put("Msi", "UninstallString", "MsiExec.exe /X{1234-5678}");
  AddFile("C:\\WINDOWS\\System32\\MSIEXEC.EXE");
  machine_.shell_objects.PlantIcon("C:\\WINDOWS\\System32\\MSIEXEC.EXE", 0);
  Put("Quiet", "DisplayName", "Quiet");
  // The quiet string is listed in place of UninstallString.
  Put("Quiet", "QuietUninstallString", "q.exe /s");
  Put("Quiet", "UninstallString", "q.exe");
  // One startup row, so the count after switching back shows the startup list was rebuilt.
  registry_.WriteString(RootKey::CurrentUser, kRunKey, "One", "x.exe");

  Lines pane_icons;
  Lines pane_texts;
  int startup_rows_back = -1;
  OpenUninstall([&](TForm6a& form) {
    for (int row = 0; row < form.Panel2List.ItemCount(); ++row) {
      SelectItem(form.Panel2List, row);
      pane_icons.push_back(IconSource(form.Panel2Image.picture().icon));
      pane_texts.push_back(form.Panel2Label1b.caption() + "|" + form.Panel2Label2b.caption() + "|" +
                           form.Panel2Label3b.caption());
    }
    SelectItem(form.Panel2List, 0);
    // Clicking the homepage label opens its text through the shell.
    Click(form.Panel2Label3b);
    EXPECT_EQ(0, form.Panel1List.ItemCount());  // the shared icons went with the section
    // The image list now holds one icon for each of the three uninstall rows.
    EXPECT_EQ(3, form.images().count());
    Click(form.TopLabel1);
    startup_rows_back = form.Panel1List.ItemCount();
  });
  EXPECT_EQ((Lines{"App", "Msi", "Quiet"}), [&] {
    Lines subkeys;
    for (const UninstallRow& row : Form().uninstall_rows()) subkeys.push_back(row.subkey);
    return subkeys;
  }());
  // Each row shows the upper-cased display name and uninstall text; the Quiet row shows its quiet
  // string.
  EXPECT_EQ((Lines{"FOO PLAYER|C:\\PROG\\UNINST.EXE", "MSI APP|MSIEXEC.EXE /X{1234-5678}",
                   "QUIET|Q.EXE /S"}),
            Rows(Form().Panel2List));
  EXPECT_EQ("C:\\PROG\\UNINST.EXE,0", IconOf(Form().Panel2List, 0));
  // A command line is resolved to its file; one found only by name in the System folder.
  EXPECT_EQ(
      (Lines{"C:\\PROG\\UNINST.EXE,0", "C:\\WINDOWS\\SYSTEM32\\MSIEXEC.EXE,0", "SHELL32.DLL,2"}),
      pane_icons);
  // Only App has producer, version and homepage; the other two rows show empty texts.
  EXPECT_EQ((Lines{"MAKER|1.0|HTTP://B.EXAMPLE/", "||", "||"}), pane_texts);
  // The homepage click is the only shell request: selecting rows and listing start nothing.
  ASSERT_EQ(1u, machine_.shell.requests.size());
  EXPECT_EQ("open", machine_.shell.requests[0].verb);
  EXPECT_EQ("HTTP://B.EXAMPLE/", machine_.shell.requests[0].file);
  EXPECT_EQ(show_command::kShowNormal, machine_.shell.requests[0].show);
  EXPECT_EQ(1, startup_rows_back);
}

TEST_F(UninstallSectionTest, UninstallOpensTheStringOrFallsBackToAddRemovePrograms) {
  Put("Msi", "DisplayName", "Msi App");
  Put("Msi", "UninstallString", "MsiExec.exe /X{1234-5678}");
  struct Case {
    bool yes;
    intptr_t shell_result;
    Lines requests;  // verb|file
  };
  // Result 42 opens the uninstall string only. Results 2 and 32 add appwiz.cpl. Answering No
  // starts nothing.
  const std::vector<Case> cases = {
      {true, 42, {"open|MSIEXEC.EXE /X{1234-5678}"}},
      {true, 2, {"open|MSIEXEC.EXE /X{1234-5678}", "|appwiz.cpl"}},
      {true, 32, {"open|MSIEXEC.EXE /X{1234-5678}", "|appwiz.cpl"}},
      {false, 2, {}},
  };
  for (const Case& c : cases) {
    machine_.shell.requests.clear();
    machine_.shell.execute_result = c.shell_result;
    form_.reset();
    c.yes ? AnswerYes() : AnswerNo();
    OpenUninstall([](TForm6a& form) { Click(form.Panel2Button1Label); });
    Lines requests;
    for (const ShellRequest& request : machine_.shell.requests)
      requests.push_back(request.verb + "|" + request.file);
    EXPECT_EQ(c.requests, requests) << c.shell_result;
    // The question is asked in every case, whichever way it is answered.
    EXPECT_EQ("Are you sure to uninstall the program?",
              binding_.showings().back().Text("InfoLabel"));
  }
}

TEST_F(UninstallSectionTest, DeleteExportsTheRecordThenRemovesIt) {
  Put("Gone App", "DisplayName", "Gone App");
  Put("Gone App", "UninstallString", "C:\\Gone\\uninst.exe");
  // The number 100 is exported as dword:00000064, its value in eight hex digits.
  registry_.WriteInteger(RootKey::LocalMachine, Record("Gone App"), "EstimatedSize", 100);
  Put("Gone App\\Sub", "Extra", "kept in the undo file");
  Put("Other", "DisplayName", "Other");
  AnswerYes();
  // No row is selected by the script; the record deleted is Gone App, the first in name order.
  OpenUninstall([](TForm6a& form) { Click(form.Panel2Button2Label); });

  const std::string key = "HKEY_LOCAL_MACHINE\\" + Record("Gone App");
  EXPECT_EQ("Windows Registry Editor Version 5.00\r\n\r\n[" + key +
                "]\r\n\"DisplayName\"=\"Gone App\"\r\n"
                "\"UninstallString\"=\"C:\\\\Gone\\\\uninst.exe\"\r\n"
                "\"EstimatedSize\"=dword:00000064\r\n\r\n[" +
                key + "\\Sub]\r\n\"Extra\"=\"kept in the undo file\"\r\n\r\n",
            UndoText(Undo() + "Trellium_Undo_1.reg"));
  // tmp.reg removes the record's key, and with it the Sub key.
  EXPECT_EQ("REGEDIT4\r\n\r\n[-" + key + "]\r\n", File(Undo() + "tmp.reg"));
  EXPECT_EQ("Deleted uninstall key Gone App\r\n", File(Undo() + "Trellium_Log_1.txt"));
  EXPECT_FALSE(registry_.KeyExists(RootKey::LocalMachine, Record("Gone App")));
  // Only Other remains, with "?" for its missing uninstall string.
  EXPECT_EQ(Lines{"OTHER|?"}, Rows(Form().Panel2List));
  EXPECT_EQ(
      (Lines{"Are you sure to delete this key?", "The program removed from uninstall list!"}),
      (Lines{binding_.showings()[1].Text("InfoLabel"), binding_.showings()[2].Text("InfoLabel")}));
}

TEST_F(UninstallSectionTest, DeleteKeepsARecordItCouldNotSaveOrAddress) {
  Put("App", "DisplayName", "App");
  struct Case {
    const char* subkey;
    bool editor_available;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"App", false, "The entry could not be saved for undo: nothing was deleted."},
      // A name the editor's command line cannot carry between quotation marks.
      {"Bad\"Name", true, "This entry cannot be removed safely: nothing was deleted."},
  };
  for (const Case& c : cases) {
    // Adds the case's record next to App, listed under the text "Listed".
    Put(c.subkey, "DisplayName", "Listed");
    machine_.registry_editor.available = c.editor_available;
    form_.reset();
    AnswerYes();
    OpenUninstall([&](TForm6a& form) {
      for (int row = 0; row < form.Panel2List.ItemCount(); ++row)
        if (form.uninstall_rows()[row].subkey == c.subkey) SelectItem(form.Panel2List, row);
      Click(form.Panel2Button2Label);
    });
    EXPECT_EQ(c.report, Reports().back()) << c.subkey;
    EXPECT_TRUE(registry_.KeyExists(RootKey::LocalMachine, Record(c.subkey))) << c.subkey;
    // Neither case wrote numbered files or tmp.reg, and the record still exists.
    EXPECT_TRUE(machine_.files.List(Undo(), "Trellium_*").empty()) << c.subkey;
    EXPECT_EQ("<missing>", File(Undo() + "tmp.reg")) << c.subkey;
  }
}

TEST(TForm6bTest, EachLinkStartsItsOwnToolAndNothingElseDoes) {
  UiFixture fixture;
  TForm6b form(fixture.ui);
  const Lines targets = {"compmgmt.msc", "perfmon.msc",  "devmgmt.msc",
                         "diskmgmt.msc", "msconfig.exe", "dxdiag.exe",
                         "lusrmgr.msc",  "services.msc", "eventvwr.msc"};
  const Lines captions = {"Computer management", "System performance",  "Device management",
                          "Drives management",   "Startup management",  "Multimedia management",
                          "Users management",    "Services management", "Events management"};
  fixture.binding.WhenShown("TForm6b", [&](vcl::Form&) {
    // A click on the background starts nothing.
    vcl::user::ClickAt(form, {20, 200});  // the background, left of the links
    for (int link = 1; link <= 9; ++link) Click(*form.Link(link));
    // Link 3 clicked again starts devmgmt.msc a second time.
    Click(*form.Link(3));
    // Esc closes the launcher itself, so the binding does not have to.
    PressKey(form, vcl::keys::kEscape);
  });
  form.ShowModal();
  Lines started;
  for (const ShellRequest& request : fixture.machine.shell.requests) {
    EXPECT_EQ("open", request.verb);
    EXPECT_EQ("", request.parameters);
    EXPECT_EQ(show_command::kShowNormal, request.show);
    started.push_back(request.file);
  }
  Lines expected = targets;
  expected.push_back("devmgmt.msc");
  EXPECT_EQ(expected, started);
  for (int link = 1; link <= 9; ++link) {
    EXPECT_EQ(captions[link - 1], form.Link(link)->caption());
    // Links are 20 pixels apart from 112: link 1 at 112, link 9 at 272.
    EXPECT_EQ(112 + (link - 1) * 20, form.Link(link)->top());
  }
  EXPECT_FALSE(fixture.binding.showings()[0].closed_by_binding);  // Esc closed it
  EXPECT_EQ("OS management", form.ActionLabel.caption());
}

TEST(TForm6bTest, FrenchTitleIsDrawnSmaller) {
  for (int language : {1, kLanguageFrench}) {
    UiFixture fixture;
    fixture.app.language = language;
    TForm6b form(fixture.ui);
    // The French title is drawn at size 10; other languages get 12.
    EXPECT_EQ(language == kLanguageFrench ? 10 : 12, form.ActionLabel.font().size) << language;
  }
}

TEST(StartupWindowsTest, DragStripsEndAtTheirLinksAndBeforeTheTitlePictures) {
  UiFixture fixture;
  TForm6a manager(fixture.ui);
  TForm6b launcher(fixture.ui);
  TForm6c dialog(fixture.ui);
  struct Case {
    vcl::Form* form;
    vcl::Point client;
    int answer;
  };
  const std::vector<Case> cases = {
      {&manager, {20, 115}, vcl::hit::kCaption},   // just above the section links
      {&manager, {20, 116}, vcl::hit::kClient},    // on them
      {&manager, {431, 10}, vcl::hit::kCaption},   // left of the minimise picture less 8
      {&manager, {432, 10}, vcl::hit::kClient},    // at that limit
      {&launcher, {20, 103}, vcl::hit::kCaption},  // above the first link less 8
      {&launcher, {20, 104}, vcl::hit::kClient},
      {&launcher, {242, 10}, vcl::hit::kClient},  // minimise picture at 250, less 8
      {&launcher, {241, 10}, vcl::hit::kCaption},
      {&dialog, {330, 49}, vcl::hit::kCaption},  // the top 50 pixels, the whole width
      {&dialog, {330, 50}, vcl::hit::kClient},
  };
  for (const Case& c : cases) {
    // The hit test gets a screen point and the default answer kClient. Points inside a form's drag
    // strip answer kCaption, so the window can be dragged there.
    EXPECT_EQ(c.answer, c.form->WMNCHitTest(c.form->ClientToScreen(c.client), vcl::hit::kClient))
        << c.form->class_name() << " " << c.client.x << "," << c.client.y;
  }
}

TEST(StartupWindowsTest, PopupItemsRunTheSectionCommandsWithFixedEnglishCaptions) {
  UiFixture fixture;
  RegistryAccess registry(&fixture.machine.registry);
  registry.WriteString(RootKey::CurrentUser, kRunKey, "Alpha", "a.exe");
  registry.WriteString(RootKey::LocalMachine, std::string(kUninstallKey) + "\\App", "DisplayName",
                       "App");
  TForm6a form(fixture.ui);
  EXPECT_EQ((Lines{"Add software", "Delete software from startup"}),
            (Lines{form.AddSoftware.caption, form.DeleteSoftware.caption}));
  EXPECT_EQ((Lines{"Uninstall software", "Delete record from uninstall section"}),
            (Lines{form.UninstallSoftware.caption, form.DeleteRecord.caption}));
  // Each list has its own popup menu.
  EXPECT_EQ(&form.PopupMenu1, form.Panel1List.popup_menu());
  EXPECT_EQ(&form.PopupMenu2, form.Panel2List.popup_menu());
  fixture.binding.WhenShown("TForm6a", [&](vcl::Form&) {
    vcl::user::ChooseMenuItem(form.DeleteSoftware);  // asks; the box closes as No
    // The uninstall question that follows is also unanswered and closes as No, so nothing is run.
    Click(form.TopLabel2);
    vcl::user::ChooseMenuItem(form.UninstallSoftware);
    vcl::user::ChooseMenuItem(form.DeleteRecord);
  });
  form.ShowModal();
  Lines questions;
  for (const vcl::ModalShowing& showing : fixture.binding.showings())
    if (showing.form_class == "TForm11b") questions.push_back(showing.Text("InfoLabel"));
  // The three questions appear in the order the items were chosen, each with its section's text.
  EXPECT_EQ((Lines{"Are you sure to delete program from startup list?",
                   "Are you sure to uninstall the program?", "Are you sure to delete this key?"}),
            questions);
}

}  // namespace
}  // namespace trellium
