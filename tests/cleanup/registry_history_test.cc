// The registry history walks on the in-memory machine: what each removes, what it keeps, the
// lines it lists, and that nothing is removed whose undo record could not be written.
#include "cleanup/registry_history.h"

#include <gtest/gtest.h>

#include "app/registry_access.h"
#include "platform/memory/memory_machine.h"
#include "registry_repair/undo_buffer.h"

namespace trellium {
namespace {

using Lines = std::vector<std::string>;

class RegistryHistoryTest : public ::testing::Test {
 protected:
  RegistryHistoryTest()
      : undo_folder_("C:\\Undo\\"),
        resolver_(
            FolderSet{"C:\\WINDOWS\\", "C:\\Program Files\\", "C:\\Documents and Settings\\User\\"},
            &machine_.code_page, &machine_.files),
        run_(machine_.platform(), &undo_folder_, "C:\\Program\\"),
        history_(
            machine_.platform(), resolver_, &run_,
            RegistryHistory::Host{[this] { HandleMessages(); }, [this] { return running_; },
                                  [this](const std::string& line) { listed_.push_back(line); }}) {
    // The undo folder is created and the run started before any walk, in the body once run_
    // exists.
    machine_.files.CreateFolders("C:\\Undo\\");
    run_.Start();
  }

  // Counts every pump; on the pump numbered stop_at_pump_ the run stops, so a test can choose the
  // exact point where a walk is interrupted. The default of -1 never matches.
  void HandleMessages() {
    ++pumps_;
    if (stop_at_pump_ == pumps_) running_ = false;
  }
  // Imports straight through the memory registry editor, without a script file.
  void Reg(const std::string& records) {
    machine_.registry_editor.Import("REGEDIT4\r\n\r\n" + records);
  }
  bool KeyExists(RootKey root, const std::string& path) {
    return RegistryAccess(&machine_.registry).KeyExists(root, path);
  }
  bool ValueExists(RootKey root, const std::string& path, const std::string& name) {
    return RegistryAccess(&machine_.registry).ValueExists(root, path, name);
  }
  // Joins the undo buffer's lines with newlines, for searching for one record; UndoFileWritten
  // looks for the file on disk instead.
  std::u16string UndoText() const {
    std::u16string text;
    for (const std::u16string& line : run_.undo().lines()) text += line + u"\n";
    return text;
  }
  bool UndoFileWritten() { return machine_.files.Exists(run_.files().UndoPath()); }

  MemoryMachine machine_;
  std::string undo_folder_;
  PathResolver resolver_;
  UndoRun run_;
  RegistryHistory history_;
  Lines listed_;
  bool running_ = true;
  int pumps_ = 0;
  int stop_at_pump_ = -1;
};

// Hollow holds only empty subkeys and Bare holds nothing, so both go, listed in name order. Deep
// has a value three levels down and Top a default value with an empty name, so both stay. The undo
// text holds the deepest key, Hollow\A\B, whose import recreates the chain above it.
TEST_F(RegistryHistoryTest, SweepRemovesTreesWithoutAnyValueAndKeepsTheRest) {
  Reg("[HKEY_CURRENT_USER\\Software\\Hollow\\A\\B]\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Hollow\\C]\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Bare]\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Deep\\A\\B\\C]\r\n\"x\"=\"1\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Top]\r\n@=\"default\"\r\n\r\n");
  history_.SweepEmptySoftwareKeys();
  EXPECT_EQ((Lines{"[HKCU]\\SOFTWARE\\Bare", "[HKCU]\\SOFTWARE\\Hollow"}), listed_);
  EXPECT_FALSE(KeyExists(RootKey::CurrentUser, "Software\\Hollow"));
  EXPECT_FALSE(KeyExists(RootKey::CurrentUser, "Software\\Bare"));
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, "Software\\Deep\\A\\B\\C", "x"));
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, "Software\\Top", ""));
  const std::u16string undo = UndoText();
  EXPECT_NE(std::u16string::npos, undo.find(u"[HKEY_CURRENT_USER\\SOFTWARE\\Hollow\\A\\B]"));
  EXPECT_NE(std::u16string::npos, undo.find(u"[HKEY_CURRENT_USER\\SOFTWARE\\Bare]"));
  EXPECT_TRUE(UndoFileWritten());
}

TEST_F(RegistryHistoryTest, AStopInsideTheEmptinessTestLeavesThatKey) {
  Reg("[HKEY_CURRENT_USER\\Software\\Hollow\\A\\B]\r\n\r\n");
  // Pump 1: the sweep's own before Hollow; 2: the test at Hollow; 3: before its subkey A.
  stop_at_pump_ = 3;
  // The stop falls inside the check of Hollow, so Hollow is not judged empty: nothing is listed,
  // removed or recorded.
  history_.SweepEmptySoftwareKeys();
  EXPECT_TRUE(listed_.empty());
  EXPECT_TRUE(KeyExists(RootKey::CurrentUser, "Software\\Hollow\\A\\B"));
  EXPECT_FALSE(run_.undo().HasRecords());
}

TEST_F(RegistryHistoryTest, ATreeThatCannotBeReadWholeIsNotEmpty) {
  Reg("[HKEY_CURRENT_USER\\Software\\Guarded\\Inner]\r\n\"secret\"=\"1\"\r\n\r\n");
  // Access 0 makes the inner key unreadable, and the sweep must then treat the whole Guarded tree
  // as holding something. Access is restored only to check the value.
  ASSERT_TRUE(
      machine_.registry.RestrictAccess(RootKey::CurrentUser, "Software\\Guarded\\Inner", 0));
  history_.SweepEmptySoftwareKeys();
  EXPECT_TRUE(listed_.empty());
  machine_.registry.RestrictAccess(RootKey::CurrentUser, "Software\\Guarded\\Inner",
                                   reg_access::kAllAccess);
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, "Software\\Guarded\\Inner", "secret"));
}

TEST_F(RegistryHistoryTest, AKeyWhoseExportFailsIsKeptAndNotListed) {
  Reg("[HKEY_CURRENT_USER\\Software\\Hollow\\A]\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\"
      "OpenSaveMRU\\txt]\r\n\"a\"=\"C:\\\\x.txt\"\r\n\r\n");
  // With no registry editor, the exports for the undo fail; both walks then keep their keys, list
  // nothing and write no undo file.
  machine_.registry_editor.available = false;
  history_.SweepEmptySoftwareKeys();
  history_.CleanDialogHistory();
  EXPECT_TRUE(listed_.empty());
  EXPECT_TRUE(KeyExists(RootKey::CurrentUser, "Software\\Hollow\\A"));
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, std::string(kDialogHistoryKey) + "\\txt", "a"));
  EXPECT_FALSE(run_.undo().HasRecords());
  EXPECT_FALSE(UndoFileWritten());
}

TEST_F(RegistryHistoryTest, OfficeWalkTakesRecentFilesAndSearchesAtAnyDepth) {
  Reg("[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Word\\File Name MRU]\r\n"
      "\"Value\"=\"c:\\\\docs\\\\a.doc\"\r\n\"Other\"=\"kept\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Excel\\Recent File Name MRU List]\r\n"
      "\"Value\"=dword:00000001\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Outlook\\Last Query]\r\n"
      "\"LastSearchText\"=\"budget\"\r\n\"Value\"=\"kept\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Common\\Open]\r\n"
      "\"Value\"=\"kept\"\r\n\r\n");
  // Under the Office key, Value is taken from File Name MRU and Recent File Name MRU List keys
  // whatever its type, and LastSearchText from Last Query. Other values in those keys, and Value
  // elsewhere, stay. With kNameOnly, each line ends at the value name, and lines come in key name
  // order.
  history_.CleanOfficeReg(kOfficeKey, RegistryHistory::OfficeLines::kNameOnly);
  EXPECT_EQ(
      (Lines{"[HKCU]\\SOFTWARE\\Microsoft\\Office\\11.0\\Excel\\Recent File Name MRU List\\Value",
             "[HKCU]\\SOFTWARE\\Microsoft\\Office\\11.0\\Outlook\\Last Query\\LastSearchText",
             "[HKCU]\\SOFTWARE\\Microsoft\\Office\\11.0\\Word\\File Name MRU\\Value"}),
      listed_);
  const std::string office = "Software\\Microsoft\\Office\\11.0\\";
  EXPECT_FALSE(ValueExists(RootKey::CurrentUser, office + "Word\\File Name MRU", "Value"));
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, office + "Word\\File Name MRU", "Other"));
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, office + "Outlook\\Last Query", "Value"));
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, office + "Common\\Open", "Value"));
  // The undo record keeps the string as stored, in lower case and escaped.
  EXPECT_NE(std::u16string::npos, UndoText().find(u"\"Value\"=\"c:\\\\docs\\\\a.doc\""));
}

TEST_F(RegistryHistoryTest, OfficeLinesOfSecureYourWorkCarryTheUpperCasedData) {
  Reg("[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\12.0\\Word\\File MRU\\File Name MRU]\r\n"
      "\"Value\"=\"c:\\\\docs\\\\a.doc\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\12.0\\Word\\Last Query]\r\n"
      "\"LastSearchText\"=hex:01,02\r\n\r\n");
  // kWithData appends "=" and the data upper-cased, while binary data leaves nothing after "=". A
  // File Name MRU key nested under File MRU is found too.
  history_.CleanOfficeReg(kOfficeKey, RegistryHistory::OfficeLines::kWithData);
  EXPECT_EQ(
      (Lines{"[HKCU]\\SOFTWARE\\Microsoft\\Office\\12.0\\Word\\File MRU\\File Name MRU\\Value="
             "C:\\DOCS\\A.DOC",
             "[HKCU]\\SOFTWARE\\Microsoft\\Office\\12.0\\Word\\Last Query\\LastSearchText="}),
      listed_);
}

TEST_F(RegistryHistoryTest, DialogHistoryIsSavedDeletedAndCreatedAgainEmpty) {
  Reg("[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\"
      "OpenSaveMRU]\r\n\"MRUList\"=\"a\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\"
      "OpenSaveMRU\\txt]\r\n\"a\"=\"C:\\\\x.txt\"\r\n\r\n");
  // The whole key is saved, deleted and made again with no subkeys or values, giving one line for
  // the key itself.
  history_.CleanDialogHistory();
  EXPECT_EQ((Lines{std::string("[HKCU]") + kDialogHistoryKey}), listed_);
  EXPECT_TRUE(KeyExists(RootKey::CurrentUser, kDialogHistoryKey));
  std::vector<std::string> names;
  RegistryAccess registry(&machine_.registry);
  EXPECT_EQ(0, registry.ListSubkeys(RootKey::CurrentUser, kDialogHistoryKey, &names));
  EXPECT_EQ(0, registry.ListValues(RootKey::CurrentUser, kDialogHistoryKey, &names));
  EXPECT_NE(std::u16string::npos, UndoText().find(u"\"a\"=\"C:\\\\x.txt\""));
}

TEST_F(RegistryHistoryTest, AMissingDialogHistoryIsListedButSavesNothing) {
  // With no key to save, the line is still listed, but no record is made.
  history_.CleanDialogHistory();
  EXPECT_EQ((Lines{std::string("[HKCU]") + kDialogHistoryKey}), listed_);
  EXPECT_FALSE(run_.undo().HasRecords());
}

TEST_F(RegistryHistoryTest, RecentListsLoseOnlyNonEmptyStrings) {
  Reg("[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\TypedURLs]\r\n"
      "\"url1\"=\"http://example.org/\"\r\n\"url2\"=\"\"\r\n\"url3\"=dword:00000005\r\n"
      "\"url4\"=hex:41,42\r\n\"url5\"=hex(2):43,3a,5c,00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\WinRAR\\ArcHistory]\r\n\"0\"=\"C:\\\\a.rar\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\WinRAR\\Other]\r\n\"0\"=\"C:\\\\b.rar\"\r\n\r\n");
  // Only string values with data go: url1 and the expandable url5. The empty string, the dword and
  // the binary url4 stay, as does WinRAR\Other, which lies outside the walked keys.
  history_.CleanRecentLists();
  EXPECT_EQ(
      (Lines{"[HKCU]\\SOFTWARE\\Microsoft\\Internet Explorer\\TypedURLs\\url1=HTTP://EXAMPLE.ORG/",
             "[HKCU]\\SOFTWARE\\Microsoft\\Internet Explorer\\TypedURLs\\url5=C:\\",
             "[HKCU]\\SOFTWARE\\WinRAR\\ArcHistory\\0=C:\\A.RAR"}),
      listed_);
  const std::string typed = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
  for (const char* kept : {"url2", "url3", "url4"}) {
    EXPECT_TRUE(ValueExists(RootKey::CurrentUser, typed, kept)) << kept;
  }
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, "Software\\WinRAR\\Other", "0"));
}

TEST_F(RegistryHistoryTest, AValueThatCannotBeWrittenIntoTheUndoFileStays) {
  Reg("[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\TypedURLs]\r\n"
      "\"url1\"=\"http://example.org/\"\r\n\r\n");
  // A name with a line break cannot stand in a script record.
  KeyHandle key;
  bool created;
  machine_.registry.CreateKey(RootKey::CurrentUser,
                              "Software\\Microsoft\\Internet Explorer\\TypedURLs",
                              reg_access::kAllAccess, &key, &created);
  // The data is two bytes: x and a terminating zero.
  machine_.registry.SetValue(key, "url\r\n2", reg_type::kString, std::string("x\0", 2));
  machine_.registry.CloseKey(key);
  // Only the unrecordable value stays; url1 in the same key is still removed, so the check is made
  // per value.
  history_.CleanTempReg(kRecentListKeys[4]);
  EXPECT_EQ(
      (Lines{
          "[HKCU]\\SOFTWARE\\Microsoft\\Internet Explorer\\TypedURLs\\url1=HTTP://EXAMPLE.ORG/"}),
      listed_);
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, "Software\\Microsoft\\Internet Explorer\\TypedURLs",
                          "url\r\n2"));
}

TEST_F(RegistryHistoryTest, NothingIsRemovedWhenTheUndoFileCannotBeWritten) {
  Reg("[HKEY_CURRENT_USER\\Software\\WinRAR\\ArcHistory]\r\n\"0\"=\"C:\\\\a.rar\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Hollow]\r\n\r\n");
  // Both the undo folder and the program folder it falls back to are files.
  machine_.files.AddFile("C:\\Blocked", "x");
  machine_.files.AddFile("C:\\Program", "x");
  std::string nowhere = "C:\\Blocked\\";
  // A separate run and history over the blocked folder, with a host that pumps nothing and never
  // stops.
  UndoRun run(machine_.platform(), &nowhere, "C:\\Program\\");
  run.Start();
  RegistryHistory history(
      machine_.platform(), resolver_, &run,
      RegistryHistory::Host{[] {}, [] { return true; },
                            [this](const std::string& line) { listed_.push_back(line); }});
  history.CleanRecentLists();
  history.SweepEmptySoftwareKeys();
  EXPECT_TRUE(listed_.empty());
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, "Software\\WinRAR\\ArcHistory", "0"));
  EXPECT_TRUE(KeyExists(RootKey::CurrentUser, "Software\\Hollow"));
  EXPECT_FALSE(run.undo().HasRecords());
}

// One value under a vendor's key per case: its data, and whether the walk removes it.
struct ApplicationCase {
  // The string as stored in the registry, before script escaping.
  const char* data;
  const char* listed;  // the line's text after "=", or nullptr when the value stays
};

// The files and folder added first decide which cases count as present. Each case becomes value vN
// for its index N under Vendor\Tool.
TEST_F(RegistryHistoryTest, ApplicationsHistoryRemovesValuesNamingFilesThatAreGone) {
  machine_.files.AddFile("C:\\Apps\\real.exe", "x");
  machine_.files.AddFile("C:\\WINDOWS\\System32\\helper.dll", "x");
  machine_.files.CreateFolders("C:\\Data\\Kept");
  // The cases show the walk's rules. A quoted path with arguments is listed by the path alone,
  // upper-cased. A present file or folder stays, with or without its trailing backslash, as does a
  // missing file whose name is in System32. Short names with a tilde, names with $, strings too
  // short, and strings with no colon and backslash also stay.
  const ApplicationCase cases[] = {
      {"\"C:\\Gone\\app.exe\" /min", "C:\\GONE\\APP.EXE"},
      {"C:\\Apps\\real.exe", nullptr},
      {"C:\\Data\\Kept", nullptr},
      {"C:\\Data\\Kept\\", nullptr},
      {"D:\\Elsewhere\\helper.dll", nullptr},  // found by name in System32
      {"Archive at C:\\Apps\\real.exe", "Archive at C:\\Apps\\real.exe"},  // "A": no test
      {"app at C:\\Apps\\real.exe", nullptr},                              // lower-case a is tested
      {"C:\\PROGRA~1\\Gone\\x.exe", nullptr},
      {"C:\\Gone\\$x.exe", nullptr},
      {"C:\\G", nullptr},        // too short
      {"Gone.exe /x", nullptr},  // no colon and backslash
      {"c:\\gone\\doc.txt", "C:\\GONE\\DOC.TXT"},
  };
  std::string records = "[HKEY_CURRENT_USER\\Software\\Vendor\\Tool]\r\n";
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    std::string data;
    // Each backslash and double quote gets a backslash before it: the data "C:\Gone\app.exe" /min,
    // with its quotes, is written \"C:\\Gone\\app.exe\" /min.
    for (const char* c = cases[i].data; *c; ++c) {
      if (*c == '\\' || *c == '"') data += '\\';
      data += *c;
    }
    records += "\"v" + std::to_string(i) + "\"=\"" + data + "\"\r\n";
  }
  Reg(records + "\r\n");
  history_.CleanApplicationsHistory(RootKey::CurrentUser, kSoftwareKey);
  Lines expected;
  // Expected lines are built in case order, so the walk must list v0, v5 and v11 in that order
  // rather than in name order.
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    const bool removed = cases[i].listed != nullptr;
    EXPECT_EQ(!removed,
              ValueExists(RootKey::CurrentUser, "Software\\Vendor\\Tool", "v" + std::to_string(i)))
        << cases[i].data;
    if (removed) {
      expected.push_back("[HKCU]\\SOFTWARE\\Vendor\\Tool\\v" + std::to_string(i) + "=" +
                         cases[i].listed);
    }
  }
  EXPECT_EQ(expected, listed_);
}

// Keys whose names contain Microsoft in any case, or Classes, are skipped at any depth and in both
// roots. Only the HKLM vendor value is listed, and the dword n beside it stays.
TEST_F(RegistryHistoryTest, ApplicationsHistoryNeverEntersMicrosoftOrClassesBranches) {
  Reg("[HKEY_CURRENT_USER\\Software\\Vendor\\MICROSOFT "
      "Add-in]\r\n\"p\"=\"C:\\\\Gone\\\\a.exe\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Vendor\\MyClasses\\x]\r\n\"p\"=\"C:\\\\Gone\\\\b.exe\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Classes\\x]\r\n\"p\"=\"C:\\\\Gone\\\\c.exe\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Tool]\r\n\"p\"=\"C:\\\\Gone\\\\d.exe\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Tool]\r\n"
      "\"p\"=hex(2):43,3a,5c,47,6f,6e,65,5c,65,2e,65,78,65,00\r\n"
      "\"n\"=dword:00000001\r\n\r\n");
  history_.CleanApplicationsHistory(RootKey::CurrentUser, kSoftwareKey);
  history_.CleanApplicationsHistory(RootKey::LocalMachine, kSoftwareKey);
  EXPECT_EQ((Lines{"[HKLM]\\SOFTWARE\\Vendor\\Tool\\p=C:\\GONE\\E.EXE"}), listed_);
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, "Software\\Vendor\\MICROSOFT Add-in", "p"));
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, "Software\\Vendor\\MyClasses\\x", "p"));
  EXPECT_TRUE(ValueExists(RootKey::CurrentUser, "Software\\Classes\\x", "p"));
  EXPECT_TRUE(ValueExists(RootKey::LocalMachine, "SOFTWARE\\Microsoft\\Tool", "p"));
  // The undo record brings the expandable string back with its type.
  EXPECT_NE(std::u16string::npos, UndoText().find(u"\"p\"=hex(2):"));
}

TEST_F(RegistryHistoryTest, ApplicationsHistoryStopsWhenTheRunIsStopped) {
  Reg("[HKEY_CURRENT_USER\\Software\\Vendor]\r\n\"a\"=\"C:\\\\Gone\\\\a.exe\"\r\n"
      "\"b\"=\"C:\\\\Gone\\\\b.exe\"\r\n\r\n");
  // Pump 1 is the walk's at \SOFTWARE\, 2 before Vendor, 3 at Vendor, 4 before value a.
  stop_at_pump_ = 4;
  history_.CleanApplicationsHistory(RootKey::CurrentUser, kSoftwareKey);
  // The stop comes before value a, so neither value is listed.
  EXPECT_TRUE(listed_.empty());
}

}  // namespace
}  // namespace trellium
