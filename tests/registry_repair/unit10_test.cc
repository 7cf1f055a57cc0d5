// The undo manager: the pairing rule, the file box and log view, Apply, Delete, opening and
// emptying the undo folder; and a cleaning undone through it.
#include "registry_repair/unit10.h"

#include <gtest/gtest.h>

#include "app/registry_access.h"
#include "cleanup/unit3b.h"
#include "registry_repair/registry_dump.h"
#include "support/ui_fixture.h"

namespace trellium {
namespace {

using vcl::user::Click;
using Lines = std::vector<std::string>;

// The pairing replaces "txt" with "reg" and then "log" with "Undo", matching without regard to
// case but always writing the replacements in that fixed case. Traced: "txtlog.txt" becomes
// "reglog.reg" (both txt occurrences) and then "regUndo.reg". "TRELLIUM_LOG_3.TXT" becomes
// "TRELLIUM_Undo_3.reg".
TEST(PairedUndoNameTest, ReplacesTxtThenLogWithoutRegardToCase) {
  const struct {
    const char* log;
    const char* undo;
  } cases[] = {
      {"Trellium_Log_7.txt", "Trellium_Undo_7.reg"},
      {"Trellium_Log_12.txt", "Trellium_Undo_12.reg"},
      {"TRELLIUM_LOG_3.TXT", "TRELLIUM_Undo_3.reg"},
      {"catalog.txt", "cataUndo.reg"},
      {"notes.txt", "notes.reg"},
      {"txtlog.txt", "regUndo.reg"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.undo, PairedUndoName(c.log)) << c.log;
}

// Case does not matter, an undo number must be all digits and not empty, and a numbered log must
// end in .txt. The executable, readme and language file are never treated as run files.
TEST(IsRunFileNameTest, KnowsOnlyTheProgramsOwnFiles) {
  for (const char* name :
       {"Trellium_Undo_1.reg", "trellium_log_20.TXT", "Trellium.reg", "tmp.reg"}) {
    EXPECT_TRUE(IsRunFileName(name)) << name;
  }
  for (const char* name : {"Trellium.exe", "Trellium_Undo_.reg", "Trellium_Undo_1a.reg",
                           "Trellium_Log_1.reg", "readme.txt", "English.lng"}) {
    EXPECT_FALSE(IsRunFileName(name)) << name;
  }
}

// CRLF, a lone CR and a lone LF each end one line; a final break adds no empty last line, and an
// empty text gives no lines.
TEST(SplitLinesTest, SplitsAtAnyLineBreak) {
  EXPECT_EQ((Lines{"a", "", "b", "c"}), SplitLines("a\r\n\r\nb\nc\r\n"));
  EXPECT_EQ((Lines{"a", "b"}), SplitLines("a\rb"));
  EXPECT_TRUE(SplitLines("").empty());
}

class UndoManagerTest : public ::testing::Test {
 protected:
  // The undo folder exists but is empty; each test adds files to it or points the app at another
  // folder.
  UndoManagerTest() {
    fixture_.app.undo_folder = "C:\\Undo\\";
    machine().files.CreateFolders("C:\\Undo\\");
  }
  MemoryMachine& machine() { return fixture_.machine; }
  vcl::ScriptedBinding& binding() { return fixture_.binding; }
  // The script runs once the modal form is shown, so checks and clicks inside it happen while the
  // window is live, before ShowModal returns.
  void WithWindow(const std::function<void(TForm10&)>& script) {
    TForm10 form(fixture_.ui);
    binding().WhenShown("TForm10", [&](vcl::Form&) { script(form); });
    form.ShowModal();
  }
  bool Exists(const std::string& path) { return machine().files.Exists(path); }
  void Add(const std::string& name, const std::string& bytes) {
    machine().files.AddFile("C:\\Undo\\" + name, bytes);
  }
  // The file box, log view, Apply, Delete and clean controls follow whether there are logs, while
  // Label2 (open folder) and Button3Label stay enabled in every state.
  static void ExpectControlsEnabled(TForm10& form, bool enabled) {
    EXPECT_EQ(enabled, form.FileBox.enabled());
    EXPECT_EQ(enabled, form.Button1Label.enabled());
    EXPECT_EQ(enabled, form.Button1A.enabled());
    EXPECT_EQ(enabled, form.Button2Label.enabled());
    EXPECT_EQ(enabled, form.Label1.enabled());
    EXPECT_EQ(enabled, form.Label3.enabled());
    EXPECT_TRUE(form.Label2.enabled());
    EXPECT_TRUE(form.Button3Label.enabled());
  }

  UiFixture fixture_;
};

// A version 5 script as the undo files are: UTF-16LE with its byte-order mark.
std::string Utf16Script(const std::string& text) {
  // Only ASCII is widened correctly; each character is followed by a zero byte after the FF FE
  // mark.
  std::string bytes = "\xFF\xFE";
  for (char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

const std::string kUndoScript = Utf16Script(
    "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n\"v\"=\"1\"\r\n\r\n");

// An undo file without a log does not count: the list stays empty. Label3 must sit 8 pixels right
// of Label2's right edge.
TEST_F(UndoManagerTest, AFolderWithoutLogsDisablesAllButOpeningTheFolder) {
  Add("Trellium_Undo_1.reg", kUndoScript);
  WithWindow([&](TForm10& form) {
    EXPECT_EQ("Options", form.ActionLabel.caption());
    EXPECT_EQ(form.Label2.left() + form.Label2.width() + 8, form.Label3.left());
    EXPECT_TRUE(form.FileBox.items().empty());
    ExpectControlsEnabled(form, false);
    Click(form.Label2);
  });
  ASSERT_EQ(1u, machine().shell.requests.size());
  EXPECT_EQ("open", machine().shell.requests[0].verb);
  EXPECT_EQ("C:\\Undo\\", machine().shell.requests[0].file);
  EXPECT_EQ(show_command::kShowNormal, machine().shell.requests[0].show);
}

TEST_F(UndoManagerTest, AMissingUndoFolderIsReported) {
  fixture_.app.undo_folder = "C:\\Nowhere\\";
  WithWindow([&](TForm10& form) {
    Click(form.Label2);
    // Clicking a disabled control must change nothing, so only the "not found" message from Label2
    // is shown.
    Click(form.Label3);  // disabled, and nothing to empty
  });
  EXPECT_TRUE(machine().shell.requests.empty());
  EXPECT_EQ((Lines{"TForm10", "TForm11a"}), binding().ShownClasses());
  EXPECT_EQ("Undo folder not found!", binding().showings()[1].Text("InfoLabel"));
}

TEST_F(UndoManagerTest, ShowsTheSelectedLogAndFileNotFoundForOneThatVanished) {
  Add("Trellium_Log_1.txt", "first\r\nsecond\r\n\r\nErrors fixed: 2\r\n");
  Add("Trellium_Log_2.txt", "other\r\n");
  WithWindow([&](TForm10& form) {
    EXPECT_EQ((Lines{"Trellium_Log_1.txt", "Trellium_Log_2.txt"}), form.FileBox.items());
    EXPECT_EQ(0, form.FileBox.item_index());
    EXPECT_EQ((Lines{"first", "second", "", "Errors fixed: 2"}), form.InfoList.lines());
    ExpectControlsEnabled(form, true);
    // The log is removed after the list was filled, so choosing it must read the file afresh and
    // show the "File not found" text instead of stale lines.
    machine().files.RemoveFile("C:\\Undo\\Trellium_Log_2.txt");
    vcl::user::ChooseItem(form.FileBox, 1);
    EXPECT_EQ((Lines{"File not found"}), form.InfoList.lines());
  });
}

TEST_F(UndoManagerTest, ApplyImportsThePairedUndoFileClosesAndKeepsBothFiles) {
  Add("Trellium_Log_4.txt", "[HKCU]\\X\r\n");
  Add("Trellium_Undo_4.reg", kUndoScript);
  bool open_after = true;
  WithWindow([&](TForm10& form) {
    Click(form.Button1Label);
    open_after = false;
  });
  ASSERT_EQ(1u, machine().registry_editor.runs.size());
  // A silent /s import of the paired undo file, waiting up to 10000 ms for the editor to finish.
  EXPECT_EQ(" /s  \"C:\\Undo\\Trellium_Undo_4.reg\"", machine().registry_editor.runs[0].parameters);
  EXPECT_EQ(10000u, machine().registry_editor.runs[0].wait_ms);
  EXPECT_EQ("1", RegistryAccess(&machine().registry).ReadString(RootKey::CurrentUser, "X", "v"));
  EXPECT_TRUE(Exists("C:\\Undo\\Trellium_Log_4.txt"));
  EXPECT_TRUE(Exists("C:\\Undo\\Trellium_Undo_4.reg"));
  EXPECT_EQ((Lines{"TForm10", "TForm11a"}), binding().ShownClasses());
  EXPECT_EQ("Undo performed!", binding().showings()[1].Text("InfoLabel"));
  // false here means the form closed itself after the import, rather than being closed by the test
  // binding once the script ended.
  EXPECT_FALSE(binding().showings()[0].closed_by_binding);
}

TEST_F(UndoManagerTest, ApplyWithoutItsUndoFileReportsAndStaysOpen) {
  Add("Trellium_Log_5.txt", "line\r\n");
  WithWindow([&](TForm10& form) { Click(form.Button1Label); });
  EXPECT_TRUE(machine().registry_editor.runs.empty());
  EXPECT_EQ((Lines{"TForm10", "TForm11a"}), binding().ShownClasses());
  EXPECT_EQ("File not found", binding().showings()[1].Text("InfoLabel"));
  // The binding had to close the form, so a missing undo file leaves the manager open.
  EXPECT_TRUE(binding().showings()[0].closed_by_binding);
}

TEST_F(UndoManagerTest, ApplyWhenTheEditorCannotStartSaysNothingWasRestored) {
  Add("Trellium_Log_1.txt", "line\r\n");
  Add("Trellium_Undo_1.reg", kUndoScript);
  machine().registry_editor.available = false;
  WithWindow([&](TForm10& form) { Click(form.Button1Label); });
  EXPECT_EQ("The registry editor could not be started. Nothing was restored.",
            binding().showings()[1].Text("InfoLabel"));
  EXPECT_TRUE(binding().showings()[0].closed_by_binding);
}

TEST_F(UndoManagerTest, DeleteRemovesTheLogAndItsUndoFileAfterAYes) {
  Add("Trellium_Log_1.txt", "one\r\n");
  Add("Trellium_Undo_1.reg", kUndoScript);
  Add("Trellium_Log_2.txt", "two\r\n");
  // The three answers are used in order: the first confirmation gets No, the next two get Yes.
  binding().WhenShownClick("TForm11b", "Button2A");  // No: nothing happens
  binding().WhenShownClick("TForm11b", "Button1A");
  binding().WhenShownClick("TForm11b", "Button1A");
  WithWindow([&](TForm10& form) {
    Click(form.Button2Label);
    EXPECT_TRUE(Exists("C:\\Undo\\Trellium_Log_1.txt"));
    Click(form.Button2Label);
    EXPECT_FALSE(Exists("C:\\Undo\\Trellium_Log_1.txt"));
    EXPECT_FALSE(Exists("C:\\Undo\\Trellium_Undo_1.reg"));
    EXPECT_EQ((Lines{"Trellium_Log_2.txt"}), form.FileBox.items());
    EXPECT_EQ((Lines{"two"}), form.InfoList.lines());
    Click(form.Button2Label);  // the last log: the controls go
    EXPECT_TRUE(form.FileBox.items().empty());
    ExpectControlsEnabled(form, false);
  });
  // Each Yes is followed by a TForm11a message; the No shows nothing more. Index 1 is the first
  // confirmation and index 3 the first message.
  EXPECT_EQ((Lines{"TForm10", "TForm11b", "TForm11b", "TForm11a", "TForm11b", "TForm11a"}),
            binding().ShownClasses());
  EXPECT_EQ("Delete undo file?", binding().showings()[1].Text("InfoLabel"));
  EXPECT_EQ("Undo file deleted!", binding().showings()[3].Text("InfoLabel"));
}

TEST_F(UndoManagerTest, CleanUndoFolderRemovesEveryFileButNotFolders) {
  Add("Trellium_Log_1.txt", "one\r\n");
  Add("Trellium_Undo_1.reg", kUndoScript);
  Add("stray.bin", "x");
  machine().files.CreateFolders("C:\\Undo\\Sub");
  binding().WhenShownClick("TForm11b", "Button1A");
  WithWindow([&](TForm10& form) {
    Click(form.Label3);
    ExpectControlsEnabled(form, false);
  });
  // Every file goes, including one that is neither a log nor an undo file, but the subfolder
  // stays.
  const std::vector<FoundFile> left = machine().files.List("C:\\Undo\\", "*.*");
  ASSERT_EQ(1u, left.size());
  EXPECT_EQ("Sub", left[0].name);
  EXPECT_EQ("Clean undo folder?", binding().showings()[1].Text("InfoLabel"));
  EXPECT_EQ("Undo folder cleaned!", binding().showings()[2].Text("InfoLabel"));
}

TEST_F(UndoManagerTest, CleaningTheProgramFolderStandingInForTheUndoFolderSparesTheProgram) {
  fixture_.app.undo_folder = fixture_.app.program_folder;
  const std::string folder = fixture_.app.program_folder;
  machine().files.AddFile(folder + "Trellium.exe", "MZ");
  machine().files.AddFile(folder + "Trellium_Log_1.txt", "one\r\n");
  machine().files.AddFile(folder + "Trellium_Undo_1.reg", kUndoScript);
  binding().WhenShownClick("TForm11b", "Button1A");
  WithWindow([&](TForm10& form) { Click(form.Label3); });
  // When the program folder stands in for the undo folder, cleaning must keep the executable while
  // the log and undo files go.
  EXPECT_TRUE(Exists(folder + "Trellium.exe"));
  EXPECT_FALSE(Exists(folder + "Trellium_Log_1.txt"));
  EXPECT_FALSE(Exists(folder + "Trellium_Undo_1.reg"));
}

TEST_F(UndoManagerTest, ACleaningIsUndoneToTheSameRegistry) {
  // The hive branch is cleared first so the dump starts from the imported script alone.
  RegistryAccess(&machine().registry).DeleteKey(RootKey::CurrentUser, "Software\\Microsoft");
  machine().registry_editor.Import(
      "REGEDIT4\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Hollow\\Inner]\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Word\\File Name MRU]\r\n"
      "\"Value\"=\"C:\\\\Docs\\\\a \\\"quoted\\\".doc\"\r\n\"Max\"=dword:0000000a\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\"
      "OpenSaveMRU\\txt]\r\n\"a\"=\"C:\\\\x.txt\"\r\n\"MRUList\"=\"a\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\TypedURLs]\r\n"
      "\"url1\"=\"http://example.org/\"\r\n\"url2\"=hex:01,02\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Vendor]\r\n\"Last\"=hex(2):43,3a,5c,47,5c,78,2e,65,78,65,"
      "00\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n\"Path\"=\"Archive at C:\\\\x\"\r\n\r\n");
  const std::string user_before = DumpTree(&machine().registry, RootKey::CurrentUser, "Software");
  const std::string machine_before =
      DumpTree(&machine().registry, RootKey::LocalMachine, "SOFTWARE");
  {
    TForm3b cleaner(fixture_.ui);
    binding().WhenShown("TForm3b", [&](vcl::Form&) { Click(cleaner.Button1Label); });
    cleaner.ShowModal();
    // The cleaner must report six cleaned entries from the imported data.
    EXPECT_EQ(6u, cleaner.cleaned().size());
  }
  // This check proves the cleaning changed the user hive, so the equality after the undo is not
  // trivially true.
  EXPECT_NE(user_before, DumpTree(&machine().registry, RootKey::CurrentUser, "Software"));
  WithWindow([&](TForm10& form) {
    EXPECT_EQ((Lines{"Trellium_Log_1.txt"}), form.FileBox.items());
    Click(form.Button1Label);
  });
  EXPECT_EQ(user_before, DumpTree(&machine().registry, RootKey::CurrentUser, "Software"));
  // The local machine branch must come out of the cleaning and the undo exactly as it went in.
  EXPECT_EQ(machine_before, DumpTree(&machine().registry, RootKey::LocalMachine, "SOFTWARE"));
}

}  // namespace
}  // namespace trellium
