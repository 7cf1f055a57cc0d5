// Add and Delete of startup entries: the exact scripts, undo and log files, and the refusals.
#include <gtest/gtest.h>

#include "app/registry_access.h"
#include "platform/code_page.h"
#include "platform/memory/memory_machine.h"
#include "registry_repair/undo_buffer.h"
#include "registry_repair/undo_run.h"
#include "startup/startup_commands.h"

namespace trellium {
namespace {

// The undo folder is shared by run_ and AddStartupEntry, so tmp.reg, Trellium_Undo_N.reg and
// Trellium_Log_N.txt all land here.
const std::string kUndo = "C:\\PROGRAM\\UNDO\\";
const std::string kUserRunLine =
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]";
const std::string kAllRunLine =
    "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]";

class StartupCommandsTest : public ::testing::Test {
 protected:
  // undo_folder_ is declared before run_, so its initializer has run by the time run_ takes its
  // address. registry_ is used to set up and inspect values directly.
  StartupCommandsTest()
      : registry_(&machine_.registry), run_(machine_.platform(), &undo_folder_, "C:\\PROGRAM\\") {
    context_.user_startup = "C:\\ME\\STARTUP\\";
    context_.common_startup = "C:\\ALL\\STARTUP\\";
  }
  std::string File(const std::string& path) {
    std::string bytes;
    // The "<missing>" marker makes a missing file fail a comparison visibly, instead of matching
    // empty content.
    return machine_.files.ReadWholeFile(path, &bytes) ? bytes : "<missing>";
  }
  std::string Undo(const std::vector<std::string>& lines) {
    UndoBuffer buffer;
    // Expected undo bytes are built the way the code writes them: each line goes through the code
    // page to UTF-16 and into an UndoBuffer. A trailing "" gives the empty line after a record.
    for (const std::string& line : lines) buffer.Append(machine_.code_page.ToUtf16(line));
    return buffer.Encode();
  }
  DeleteOutcome Delete(const StartupEntry& row) {
    // The fixed prefix passed here opens the log line, followed by "name = command".
    return DeleteStartupEntry(machine_.platform(), &run_, context_, row,
                              "Deleted autostartup value");
  }

  MemoryMachine machine_;
  RegistryAccess registry_;
  std::string undo_folder_ = kUndo;
  UndoRun run_;
  StartupContext context_;
};

TEST_F(StartupCommandsTest, ValueNameIsTheFileNameCutAtItsFirstDot) {
  EXPECT_EQ("my", StartupValueName("C:\\Tools\\my.tool.exe"));
  // The cut happens at the first dot of the file name only: the dot in the folder a.b is ignored,
  // and a name without a dot is kept whole.
  EXPECT_EQ("plain", StartupValueName("C:\\a.b\\plain"));
}

TEST_F(StartupCommandsTest, AddWritesTheExactFixFileAndImportsIt) {
  struct Case {
    bool all_users;
    const char* path;
    std::string key_line;
    const char* value_line;
  };
  const std::vector<Case> cases = {
      {false, "C:\\Tools\\my.tool.exe", kUserRunLine, "\"my\"=\"C:\\\\Tools\\\\my.tool.exe\""},
      {true, "C:\\Tools\\my.tool.exe", kAllRunLine, "\"my\"=\"C:\\\\Tools\\\\my.tool.exe\""},
      // Unlike the old rule, percent signs do not leave backslashes single: the value comes back
      // exactly as chosen.
      {false, "C:\\100%\\x.exe", kUserRunLine, "\"x\"=\"C:\\\\100%\\\\x.exe\""},
      // A quotation mark in a path cannot close the data early.
      {false, "C:\\a\"b.exe", kUserRunLine, "\"a\\\"b\"=\"C:\\\\a\\\"b.exe\""},
  };
  // All cases rewrite the same tmp.reg, so each check reads the script of the current case only.
  for (const Case& c : cases) {
    ASSERT_TRUE(AddStartupEntry(machine_.platform(), kUndo, c.all_users, c.path));
    EXPECT_EQ("REGEDIT4\r\n\r\n" + c.key_line + "\r\n" + c.value_line + "\r\n",
              File(kUndo + "tmp.reg"));
    const RootKey root = c.all_users ? RootKey::LocalMachine : RootKey::CurrentUser;
    std::string name = StartupValueName(c.path);
    // The Run value reads back as the upper-cased path.
    EXPECT_EQ(UpperAscii(c.path), registry_.ReadString(root, kRunKey, name)) << c.path;
  }
  // Add writes no undo file, so no numbered undo file exists afterwards.
  EXPECT_FALSE(machine_.files.Exists(kUndo + "Trellium_Undo_1.reg"));
}

TEST_F(StartupCommandsTest, AddRefusesALineBreakInThePath) {
  // A CR LF would let the path start a new .reg line, such as a key deletion. It is refused before
  // tmp.reg is written.
  EXPECT_FALSE(
      AddStartupEntry(machine_.platform(), kUndo, false, "C:\\a\r\n[-HKEY_CURRENT_USER\\x]"));
  EXPECT_FALSE(machine_.files.Exists(kUndo + "tmp.reg"));
}

TEST_F(StartupCommandsTest, DeleteRunValueSavesTheValueAsStored) {
  registry_.WriteString(RootKey::CurrentUser, kRunKey, "App \"q\"", "c:\\App\\app.exe /min");
  registry_.WriteString(RootKey::CurrentUser, kRunKey, "Other", "c:\\o.exe");
  // The row holds the displayed, upper-cased command. The undo file saves the value as stored in
  // the registry, while the log uses the row's text.
  const StartupEntry row{"me", "App \"q\"", "C:\\APP\\APP.EXE /MIN", StartupSource::kUserRun};
  EXPECT_EQ(DeleteOutcome::kDeleted, Delete(row));

  EXPECT_EQ(Undo({kUserRunLine, "\"App \\\"q\\\"\"=\"c:\\\\App\\\\app.exe /min\"", ""}),
            File(kUndo + "Trellium_Undo_1.reg"));
  EXPECT_EQ("Deleted autostartup value App \"q\" = C:\\APP\\APP.EXE /MIN\r\n",
            File(kUndo + "Trellium_Log_1.txt"));
  // "=-" is .reg syntax for deleting the value. The quotes in the name are escaped, so only App
  // "q" is removed and Other stays.
  EXPECT_EQ("REGEDIT4\r\n\r\n" + kUserRunLine + "\r\n\"App \\\"q\\\"\"=-\r\n",
            File(kUndo + "tmp.reg"));
  EXPECT_FALSE(registry_.ValueExists(RootKey::CurrentUser, kRunKey, "App \"q\""));
  EXPECT_TRUE(registry_.ValueExists(RootKey::CurrentUser, kRunKey, "Other"));
}

TEST_F(StartupCommandsTest, DeleteMachineRunValueUsesTheMachineKey) {
  registry_.WriteString(RootKey::LocalMachine, kRunKey, "M", "c:\\m.exe");
  EXPECT_EQ(DeleteOutcome::kDeleted,
            Delete({"All users", "M", "C:\\M.EXE", StartupSource::kAllUsersRun}));
  EXPECT_EQ("REGEDIT4\r\n\r\n" + kAllRunLine + "\r\n\"M\"=-\r\n", File(kUndo + "tmp.reg"));
  EXPECT_FALSE(registry_.ValueExists(RootKey::LocalMachine, kRunKey, "M"));
}

TEST_F(StartupCommandsTest, DeleteShortcutRemovesTheFileAndSavesARunValue) {
  for (bool all_users : {false, true}) {
    const std::string folder = all_users ? context_.common_startup : context_.user_startup;
    machine_.files.AddFile(folder + "App.lnk", "link");
    const StartupEntry row{"x", "App.lnk", "C:\\App\\a.exe",
                           all_users ? StartupSource::kCommonFolder : StartupSource::kUserFolder};
    EXPECT_EQ(DeleteOutcome::kDeleted, Delete(row));
    const std::string n = all_users ? "2" : "1";
    EXPECT_EQ(
        Undo({all_users ? kAllRunLine : kUserRunLine, "\"App.lnk\"=\"C:\\\\App\\\\a.exe\"", ""}),
        File(kUndo + "Trellium_Undo_" + n + ".reg"));
    // tmp.reg holds only the header, because the shortcut is removed as a file. Its target is
    // saved as a Run value so that an undo can restore the entry.
    EXPECT_EQ("REGEDIT4\r\n\r\n", File(kUndo + "tmp.reg"));
    EXPECT_FALSE(machine_.files.Exists(folder + "App.lnk"));
  }
}

TEST_F(StartupCommandsTest, DeleteMsConfigRecordExportsBeforeRemoving) {
  const std::string key = std::string(kMsConfigKey) + "\\HELPER";
  registry_.WriteString(RootKey::LocalMachine, key, "item", "Helper");
  EXPECT_EQ(DeleteOutcome::kDeleted, Delete({"me", "HELPER", "", StartupSource::kMsConfig}));
  EXPECT_FALSE(registry_.KeyExists(RootKey::LocalMachine, key));
  EXPECT_NE(std::string::npos, File(kUndo + "tmp.reg")
                                   .find("[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared "
                                         "Tools\\MSConfig\\startupreg\\HELPER]"));
  // The undo file differs from an empty buffer, so the exported record was saved before the key
  // was removed.
  EXPECT_NE(File(kUndo + "Trellium_Undo_1.reg"), Undo({}));
}

TEST_F(StartupCommandsTest, NothingSavedOrUnsafeMeansNothingDeletedAndNoFiles) {
  registry_.WriteString(RootKey::LocalMachine, std::string(kMsConfigKey) + "\\rec", "item",
                        "Other");
  registry_.WriteString(RootKey::LocalMachine, std::string(kMsConfigKey) + "\\a", "item", "x");
  registry_.WriteString(RootKey::CurrentUser, kRunKey, "ok", "c:\\o.exe");
  struct Case {
    StartupEntry row;
    DeleteOutcome outcome;
  };
  const std::vector<Case> cases = {
      // The item text names no record key: the export saves nothing.
      {{"me", "OTHER", "", StartupSource::kMsConfig}, DeleteOutcome::kNotSaved},
      // An item climbing out of its record key.
      {{"me", "A\\..", "", StartupSource::kMsConfig}, DeleteOutcome::kRefused},
      {{"me", "rec\\", "", StartupSource::kMsConfig}, DeleteOutcome::kRefused},
      {{"me", "gone", "", StartupSource::kUserRun}, DeleteOutcome::kNotSaved},
      {{"me", "ok\r\n[-HKEY_CURRENT_USER\\Software]", "", StartupSource::kUserRun},
       DeleteOutcome::kRefused},
      {{"me", "x.lnk", "C:\\a\r\n[-HKEY_CURRENT_USER\\Software]", StartupSource::kUserFolder},
       DeleteOutcome::kRefused},
      {{"me", "..\\x.lnk", "", StartupSource::kUserFolder}, DeleteOutcome::kRefused},
  };
  // x.lnk really exists, so the "..\x.lnk" case is refused for its path and not because the file
  // is missing.
  machine_.files.AddFile(context_.user_startup + "x.lnk", "link");
  for (const Case& c : cases) {
    EXPECT_EQ(c.outcome, Delete(c.row)) << c.row.file;
    // Neither kNotSaved nor kRefused writes an undo or log file, and no numbered file appears.
    EXPECT_FALSE(machine_.files.Exists(kUndo + "Trellium_Undo_1.reg")) << c.row.file;
    EXPECT_FALSE(machine_.files.Exists(kUndo + "Trellium_Log_1.txt")) << c.row.file;
  }
  // Every record, value and shortcut is still present, so no refused or unsaved case deleted
  // anything.
  EXPECT_TRUE(registry_.KeyExists(RootKey::LocalMachine, std::string(kMsConfigKey) + "\\rec"));
  EXPECT_TRUE(registry_.KeyExists(RootKey::LocalMachine, std::string(kMsConfigKey) + "\\a"));
  EXPECT_TRUE(registry_.ValueExists(RootKey::CurrentUser, kRunKey, "ok"));
  EXPECT_TRUE(machine_.files.Exists(context_.user_startup + "x.lnk"));
}

}  // namespace
}  // namespace trellium
