// The undo, fix and log files byte for byte, the start of a run, and the value writer's records.
// Built in both trees: the registry and files are the test machine's.
#include <gtest/gtest.h>

#include <cstring>

#include "app/registry_access.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "registry_repair/fix_script.h"
#include "registry_repair/log_file.h"
#include "registry_repair/run_files.h"
#include "registry_repair/undo_buffer.h"
#include "registry_repair/value_writer.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

// Every test works under this key in the current user's hive; SetUp and TearDown both delete it,
// so a test neither sees values left by an earlier run nor leaves its own behind.
const char kBase[] = "Software\\TrelliumTest\\Scripts";

// Widens ASCII to UTF-16LE by appending a zero byte after each character, e.g. "AB" becomes 41 00
// 42 00; this is correct only for characters below 0x80, so anything else in the expected bytes is
// spelled out by hand.
std::string Wide(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

// Copies the four bytes of number in the machine's own byte order; on a little-endian machine 10
// becomes 0A 00 00 00, which the value writer must render as dword:0000000A.
std::string Dword(uint32_t number) {
  std::string data(4, '\0');
  std::memcpy(&data[0], &number, 4);
  return data;
}

class ScriptFilesTest : public ::testing::Test {
 protected:
  // The leftover key is deleted before the test, not only after it, so a run that crashed before
  // TearDown cannot change the next one. scratch_ ends with a backslash so file names can be
  // appended directly.
  void SetUp() override {
    machine_ = TestMachine::Create();
    platform_ = machine_->platform();
    access_ = std::make_unique<RegistryAccess>(platform_.registry);
    access_->DeleteKey(RootKey::CurrentUser, kBase);
    scratch_ = machine_->ScratchFolder() + "\\";
  }
  void TearDown() override { access_->DeleteKey(RootKey::CurrentUser, kBase); }

  // Creates the key when missing and stores the raw type and bytes unchanged. An ASSERT failure
  // here leaves only Put, not the calling test.
  void Put(const std::string& name, uint32_t type, const std::string& data) {
    KeyHandle key;
    bool created;
    ASSERT_EQ(reg_status::kOk,
              platform_.registry->CreateKey(RootKey::CurrentUser, kBase, reg_access::kAllAccess,
                                            &key, &created));
    ASSERT_EQ(reg_status::kOk, platform_.registry->SetValue(key, name, type, data));
    platform_.registry->CloseKey(key);
  }
  // Undo lines are UTF-16, so they are turned back into the code page before being compared with
  // 8-bit expectations.
  std::string Narrow(const std::u16string& text) { return platform_.code_page->FromUtf16(text); }
  std::string Bytes(const std::string& path) {
    std::string bytes;
    // A failed read yields a marker text rather than an empty string, so a missing file cannot
    // pass for an expected empty one.
    return platform_.files->ReadWholeFile(path, &bytes) ? bytes : "(no file)";
  }

  std::unique_ptr<TestMachine> machine_;
  Platform platform_;
  std::unique_ptr<RegistryAccess> access_;
  std::string scratch_;
};

// The run number is the lowest n with no Trellium_Undo_n.reg. Empty folder: 1. With undo files 1
// and 3 present it is 2, and an existing Trellium_Log_2.txt does not push it to 4, because only
// undo files are counted. The fix and export paths carry no number.
TEST_F(ScriptFilesTest, RunNumberIsTheFirstFreeUndoNumber) {
  const std::string folder = scratch_ + "Undo\\";
  ASSERT_TRUE(platform_.files->CreateFolders(folder));
  std::string undo_folder = folder;
  // The folder goes in by pointer because StartRunFiles may rewrite it.
  EXPECT_EQ(1, StartRunFiles(platform_.files, "C:\\Program\\", &undo_folder).number);
  ASSERT_TRUE(platform_.files->WriteWholeFile(folder + "Trellium_Undo_1.reg", "x"));
  ASSERT_TRUE(platform_.files->WriteWholeFile(folder + "Trellium_Undo_3.reg", "x"));
  ASSERT_TRUE(platform_.files->WriteWholeFile(folder + "Trellium_Log_2.txt", "old log"));
  const RunFiles run = StartRunFiles(platform_.files, "C:\\Program\\", &undo_folder);
  EXPECT_EQ(2, run.number);
  EXPECT_EQ(folder, undo_folder);
  EXPECT_EQ(folder + "Trellium_Undo_2.reg", run.UndoPath());
  EXPECT_EQ(folder + "Trellium_Log_2.txt", run.LogPath());
  EXPECT_EQ(folder + "Trellium.reg", run.FixPath());
  EXPECT_EQ(folder + "tmp.reg", run.ExportPath());
}

TEST_F(ScriptFilesTest, MissingUndoFolderIsCreatedOrReplacedByTheProgramFolder) {
  std::string undo_folder = scratch_ + "AppData\\Trellium\\Undo\\";
  RunFiles run = StartRunFiles(platform_.files, scratch_, &undo_folder);
  // The first call must create the whole nested chain, not just the last folder.
  EXPECT_TRUE(platform_.files->FolderExists(scratch_ + "AppData\\Trellium\\Undo"));
  EXPECT_EQ(scratch_ + "AppData\\Trellium\\Undo\\", run.folder);

  // A file where a folder should be: the folder cannot be made, the program folder stands in
  // from now on.
  ASSERT_TRUE(platform_.files->WriteWholeFile(scratch_ + "Blocked", "a file"));
  // The undo file numbered 1 is placed in the program folder, so the number 2 below proves
  // numbering is counted in the folder that stands in, not in the blocked one.
  ASSERT_TRUE(platform_.files->WriteWholeFile(scratch_ + "Trellium_Undo_1.reg", "x"));
  undo_folder = scratch_ + "Blocked\\Trellium\\Undo\\";
  run = StartRunFiles(platform_.files, scratch_, &undo_folder);
  EXPECT_EQ(scratch_, undo_folder);
  EXPECT_EQ(scratch_, run.folder);
  EXPECT_EQ(2, run.number);
}

// The two header lines count as records: size is 2 and HasRecords is false until something is
// appended. Every appended line, even an empty one, gets its own CRLF. Truncate(3) keeps the first
// three lines, and Reset goes back to the two header lines.
TEST_F(ScriptFilesTest, UndoFileIsUtf16WithByteOrderMarkAndCrLfAfterEveryLine) {
  UndoBuffer undo;
  EXPECT_FALSE(undo.HasRecords());
  EXPECT_EQ("\xFF\xFE" + Wide("Windows Registry Editor Version 5.00\r\n\r\n"), undo.Encode());
  undo.Append(u"[HKEY_CURRENT_USER\\X]");
  undo.Append(u"\"\u00e9\u20ac\"=\"\u4e2d\"");
  undo.Append(u"");
  EXPECT_TRUE(undo.HasRecords());
  // The three characters become the little-endian code units E9 00, AC 20 and 2D 4E. The length 20
  // is given explicitly because the literal holds NUL bytes that would otherwise end it.
  const std::string expected =
      "\xFF\xFE" + Wide("Windows Registry Editor Version 5.00\r\n\r\n") +
      Wide("[HKEY_CURRENT_USER\\X]\r\n") +
      std::string("\"\0\xE9\0\xAC\x20\"\0=\0\"\0\x2D\x4E\"\0\r\0\n\0", 20) + Wide("\r\n");
  EXPECT_EQ(expected, undo.Encode());
  ASSERT_TRUE(undo.Save(platform_.files, scratch_ + "u.reg"));
  EXPECT_EQ(expected, Bytes(scratch_ + "u.reg"));
  undo.Truncate(3);
  EXPECT_EQ(3u, undo.size());
  undo.Reset();
  EXPECT_EQ(2u, undo.size());
}

// Fix files are REGEDIT4 and 8-bit. A key path works with or without its leading backslash, a
// trailing backslash stays in the key line, and backslashes and quotes in value names and data are
// doubled or escaped. A default value is written as @, and every record is followed by a blank
// line. Bytes above 0x7F pass through unchanged.
TEST_F(ScriptFilesTest, FixFileRecordsAreEightBitWithCrLf) {
  FixScript fix;
  EXPECT_TRUE(fix.AddKeyDeletion(RootKey::ClassesRoot, "\\.abc"));
  EXPECT_TRUE(fix.AddKeyDeletion(RootKey::ClassesRoot, "CLSID\\{X}\\InprocServer32"));
  EXPECT_TRUE(fix.AddValueDeletion(RootKey::LocalMachine,
                                   "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs\\",
                                   "C:\\Gone\\a\"b.dll"));
  EXPECT_TRUE(fix.AddDefaultValueReplacement(RootKey::CurrentUser,
                                             "\\AppEvents\\Schemes\\Apps\\.Default\\E\\.Current",
                                             "C:\\WINDOWS\\MEDIA\\DING.WAV"));
  EXPECT_TRUE(fix.AddValueDeletion(RootKey::CurrentUser, "\\Caf\xe9", "na\xefve \x80"));
  const std::string expected =
      "REGEDIT4\r\n"
      "\r\n"
      "[-HKEY_CLASSES_ROOT\\.abc]\r\n"
      "\r\n"
      "[-HKEY_CLASSES_ROOT\\CLSID\\{X}\\InprocServer32]\r\n"
      "\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs\\]\r\n"
      "\"C:\\\\Gone\\\\a\\\"b.dll\"=-\r\n"
      "\r\n"
      "[HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\E\\.Current]\r\n"
      "@=\"C:\\\\WINDOWS\\\\MEDIA\\\\DING.WAV\"\r\n"
      "\r\n"
      "[HKEY_CURRENT_USER\\Caf\xe9]\r\n"
      "\"na\xefve \x80\"=-\r\n"
      "\r\n";
  EXPECT_EQ(expected, fix.Encode());
  ASSERT_TRUE(fix.Save(platform_.files, scratch_ + "Trellium.reg"));
  EXPECT_EQ(expected, Bytes(scratch_ + "Trellium.reg"));
}

TEST_F(ScriptFilesTest, FixRecordsThatCouldInjectLinesAreRefused) {
  FixScript fix;
  // The size right after construction is the header alone; every refusal below must leave it
  // unchanged.
  const size_t header = fix.size();
  // A value name planted to end its line and delete a hive on the next.
  EXPECT_FALSE(fix.AddValueDeletion(RootKey::LocalMachine, "\\SOFTWARE\\Run",
                                    "x\"=-\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n\"y"));
  EXPECT_FALSE(fix.AddValueDeletion(RootKey::LocalMachine, "\\SOFTWARE\\Run", "a\nb"));
  EXPECT_FALSE(
      fix.AddValueDeletion(RootKey::LocalMachine, "\\SOFTWARE\\Run", std::string("a\0b", 3)));
  EXPECT_FALSE(fix.AddKeyDeletion(RootKey::ClassesRoot, "\\.abc]\r\n[-HKEY_CLASSES_ROOT"));
  EXPECT_FALSE(fix.AddKeyDeletion(RootKey::ClassesRoot, "\\"));
  EXPECT_FALSE(fix.AddKeyDeletion(RootKey::ClassesRoot, ""));
  // An empty part would be collapsed by the editor into the name of another key.
  EXPECT_FALSE(fix.AddKeyDeletion(RootKey::ClassesRoot, "\\CLSID\\\\{X}"));
  EXPECT_FALSE(fix.AddKeyDeletion(RootKey::ClassesRoot, "\\\\CLSID"));
  EXPECT_FALSE(fix.AddDefaultValueReplacement(RootKey::CurrentUser, "\\E\\.Current", "a\rb"));
  EXPECT_EQ(header, fix.size());
  // Brackets, quotes and backslashes inside names are fine: the key line ends at its last
  // bracket and quoted text is escaped.
  EXPECT_TRUE(fix.AddKeyDeletion(RootKey::ClassesRoot, "\\a]b"));
  EXPECT_TRUE(fix.AddValueDeletion(RootKey::CurrentUser, "\\k", "\\\"]["));
  // After the header, line +0 is the key-deletion line, +1 its blank line, +2 the key line for \k
  // and +3 this value line. A backslash becomes two, a quote becomes \", and brackets are left as
  // they are.
  EXPECT_EQ("\"\\\\\\\"][\"=-", fix.lines()[header + 3]);
}

// Each non-empty area is followed by one blank line, an empty area adds nothing, and then one more
// blank line and "label: total" close the log. Traced: abc, xyz, blank, File not found, blank,
// blank, "Errors fixed: 3". With no areas only the blank line and a count of 0 remain. SaveLines
// ends every line, the last included, with CRLF.
TEST_F(ScriptFilesTest, LogFileListsEachAreaThenTheTotal) {
  const std::vector<std::string> lines = RepairLogLines(
      {{"Invalid handler: .abc", "Invalid handler: .xyz"}, {}, {"File not found: x"}},
      "Errors fixed");
  const std::vector<std::string> expected = {
      "Invalid handler: .abc", "Invalid handler: .xyz", "", "File not found: x", "", "",
      "Errors fixed: 3"};
  EXPECT_EQ(expected, lines);
  ASSERT_TRUE(SaveLines(platform_.files, scratch_ + "log.txt", lines));
  EXPECT_EQ(
      "Invalid handler: .abc\r\nInvalid handler: .xyz\r\n\r\nFile not found: x\r\n\r\n\r\n"
      "Errors fixed: 3\r\n",
      Bytes(scratch_ + "log.txt"));
  EXPECT_EQ((std::vector<std::string>{"", "Errors fixed: 0"}), RepairLogLines({}, "Errors fixed"));
}

// One row of the value writer table. what names the row in failure traces, line is the exact value
// line expected, and result is the BackupResult expected.
struct ValueCase {
  const char* what;
  std::string name;
  uint32_t type;
  std::string data;
  const char* line;  // the value line; nullptr: no value line
  BackupResult result;
};

// The writer's choices, traced by row. A 4-byte DWORD becomes dword: with eight uppercase hex
// digits. Binary becomes hex: with comma-separated bytes, and nothing after the colon when empty.
// A string loses its terminating NUL and is escaped. A string holding a line break is written as
// hex(1) in UTF-16, e.g. "a\r\nb\0" gives ten bytes from 61,00 to 00,00. A DWORD of the wrong
// length, a QWORD and REG_NONE keep their raw bytes under hex(4), hex(b) and hex(0).
TEST_F(ScriptFilesTest, ValueWriterWritesEachTypeSoItComesBackExactly) {
  const ValueCase cases[] = {
      {"dword max", "v", reg_type::kDword, Dword(4294967295u), "\"v\"=dword:FFFFFFFF",
       BackupResult::kSaved},
      {"dword ten", "v", reg_type::kDword, Dword(10), "\"v\"=dword:0000000A", BackupResult::kSaved},
      {"binary", "v", reg_type::kBinary, "\x01\xA0\xFF", "\"v\"=hex:01,A0,FF",
       BackupResult::kSaved},
      {"one byte", "v", reg_type::kBinary, std::string(1, '\0'), "\"v\"=hex:00",
       BackupResult::kSaved},
      {"empty binary", "v", reg_type::kBinary, "", "\"v\"=hex:", BackupResult::kSaved},
      {"path with quote", "v", reg_type::kString, std::string("C:\\A\"B\0", 7),
       "\"v\"=\"C:\\\\A\\\"B\"", BackupResult::kSaved},
      {"default value", "", reg_type::kString, std::string("text\0", 5), "@=\"text\"",
       BackupResult::kSaved},
      {"empty text", "name", reg_type::kString, std::string("\0", 1), "\"name\"=\"\"",
       BackupResult::kSaved},
      {"escaped name", "a\\\"b", reg_type::kString, std::string("1\0", 2), "\"a\\\\\\\"b\"=\"1\"",
       BackupResult::kSaved},
      {"code page text", "caf\xe9", reg_type::kString, std::string("\x80\0", 2),
       "\"caf\xe9\"=\"\x80\"", BackupResult::kSaved},
      {"line break in text", "v", reg_type::kString, std::string("a\r\nb\0", 5),
       "\"v\"=hex(1):61,00,0D,00,0A,00,62,00,00,00", BackupResult::kSaved},
      {"expandable", "v", reg_type::kExpandString, std::string("%X%\0", 4),
       "\"v\"=hex(2):25,00,58,00,25,00,00,00", BackupResult::kSaved},
      {"multi-string", "v", reg_type::kMultiString, std::string("a\0b\0\0", 5),
       "\"v\"=hex(7):61,00,00,00,62,00,00,00,00,00", BackupResult::kSaved},
      {"short dword", "v", reg_type::kDword, "\x01\x02", "\"v\"=hex(4):01,02",
       BackupResult::kSaved},
      {"qword", "v", reg_type::kQword, "\x01\x02\x03\x04\x05\x06\x07\x08",
       "\"v\"=hex(b):01,02,03,04,05,06,07,08", BackupResult::kSaved},
      {"none", "v", reg_type::kNone, "", "\"v\"=hex(0):", BackupResult::kSaved},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The key is recreated for each row, so it holds exactly one value and the record has exactly
    // one value line.
    access_->DeleteKey(RootKey::CurrentUser, kBase);
    Put(c.name, c.type, c.data);
    UndoBuffer undo;
    EXPECT_EQ(c.result,
              WriteValueRecord(platform_.registry, platform_.code_page, &undo, RootKey::CurrentUser,
                               std::string("\\") + kBase + "\\", c.name));
    // Five lines: the two header lines, the key line, the value line and the closing blank line.
    ASSERT_EQ(5u, undo.size());
    EXPECT_EQ(std::string("[HKEY_CURRENT_USER\\") + kBase + "]", Narrow(undo.lines()[2]));
    EXPECT_EQ(c.line, Narrow(undo.lines()[3]));
    EXPECT_EQ("", Narrow(undo.lines()[4]));
  }
}

TEST_F(ScriptFilesTest, ValueWriterAppendsNothingWhenTheKeyIsMissingOrTheNameUnsafe) {
  UndoBuffer undo;
  const std::string key = std::string("\\") + kBase;
  // With the key absent nothing at all is appended; the buffer keeps only its two header lines.
  EXPECT_EQ(BackupResult::kMissing, WriteValueRecord(platform_.registry, platform_.code_page, &undo,
                                                     RootKey::CurrentUser, key, "v"));
  EXPECT_EQ(2u, undo.size());

  // The key opens but the value is gone: key line and empty line only.
  Put("other", reg_type::kString, std::string("1\0", 2));
  EXPECT_EQ(BackupResult::kMissing, WriteValueRecord(platform_.registry, platform_.code_page, &undo,
                                                     RootKey::CurrentUser, key, "v"));
  ASSERT_EQ(4u, undo.size());
  EXPECT_EQ("", Narrow(undo.lines()[3]));

  // A name that cannot be written into a script is not saved, so it must not be deleted.
  Put("a\nb", reg_type::kString, std::string("1\0", 2));
  // Refusal appends nothing, not even the key line, so the size stays at the 4 reached above.
  EXPECT_EQ(BackupResult::kRefused, WriteValueRecord(platform_.registry, platform_.code_page, &undo,
                                                     RootKey::CurrentUser, key, "a\nb"));
  EXPECT_EQ(4u, undo.size());
}

}  // namespace
}  // namespace trellium
