// The uninstall list's filters, its details, the uninstaller fallback and record deletion.
#include <gtest/gtest.h>

#include "app/registry_access.h"
#include "app/registry_editor.h"
#include "platform/memory/memory_machine.h"
#include "registry_repair/undo_run.h"
#include "startup/uninstall_list.h"

namespace trellium {
namespace {

// Writes uninstall records under kUninstallKey in the local machine root of an in-memory registry.
class UninstallListTest : public ::testing::Test {
 protected:
  UninstallListTest() : registry_(&machine_.registry) {}
  void Put(const std::string& subkey, const std::string& name, const std::string& text) {
    registry_.WriteString(RootKey::LocalMachine, std::string(kUninstallKey) + "\\" + subkey, name,
                          text);
  }
  void PutNumber(const std::string& subkey, const std::string& name, int32_t number) {
    registry_.WriteInteger(RootKey::LocalMachine, std::string(kUninstallKey) + "\\" + subkey, name,
                           number);
  }
  MemoryMachine machine_;
  RegistryAccess registry_;
};

// Plants records that the list must drop next to ones it keeps, then reads subkey, upper-cased
// program name and uninstall text from each row.
TEST_F(UninstallListTest, FiltersAndUninstallStringsInRegistryOrder) {
  // A subkey name in braces is dropped; "Open{" has only one brace and is listed.
  Put("{1234}", "DisplayName", "Braced key");
  Put("Open{", "DisplayName", "Half brace is fine");
  // A record without DisplayName is dropped, even with an uninstall string.
  Put("NoName", "UninstallString", "x.exe");
  // A DisplayName containing braces is dropped.
  Put("BracedName", "DisplayName", "App {x}");
  Put("NoRemove", "DisplayName", "No remove");
  // NoRemove as the number 1 drops the record.
  PutNumber("NoRemove", "NoRemove", 1);
  Put("System", "DisplayName", "System");
  // SystemComponent as the number 1 drops the record. The same "1" written as text does not, so
  // SystemText is listed.
  PutNumber("System", "SystemComponent", 1);
  Put("SystemText", "DisplayName", "System as text");
  Put("SystemText", "SystemComponent", "1");
  Put("Both", "DisplayName", "Foo Player");
  Put("Both", "UninstallString", "c:\\foo\\uninst.exe");
  // When both are present the quiet string is taken; a record with neither shows "?".
  Put("Both", "QuietUninstallString", "c:\\foo\\uninst.exe /quiet");
  Put("Plain", "DisplayName", "Plain");
  Put("Plain", "UninstallString", "c:\\p.exe");

  std::vector<std::string> got;
  for (const UninstallRow& row : GetUninstallList(&registry_))
    got.push_back(row.subkey + "|" + row.program + "|" + row.uninstall_string);
  // The memory registry enumerates subkeys in name order, as the real one does.
  EXPECT_EQ((std::vector<std::string>{"Both|FOO PLAYER|C:\\FOO\\UNINST.EXE /QUIET",
                                      "Open{|HALF BRACE IS FINE|?", "Plain|PLAIN|C:\\P.EXE",
                                      "SystemText|SYSTEM AS TEXT|?"}),
            got);
}

// Values are read in registry order and each matching name overwrites its field. Both URLInfoAbout
// and URLUpdateInfo set the homepage, and the later one wins.
TEST_F(UninstallListTest, DetailsMatchedByNameInOrder) {
  Put("App", "Publisher", "Maker");
  Put("App", "DisplayVersion", "1.0");
  PutNumber("App", "VersionMajor", 1);
  Put("App", "URLInfoAbout", "http://a");
  Put("App", "URLUpdateInfo", "http://b");
  const UninstallDetails details = GetUninstallDetails(&registry_, "App");
  EXPECT_EQ("MAKER", details.producer);
  EXPECT_EQ("", details.version);  // the later number empties it
  EXPECT_EQ("HTTP://B", details.homepage);
}

// A shell result above 32 counts as success: one request. A result of 32 or less adds a second
// request that opens appwiz.cpl with an empty verb. The cases 42, 32 and 2 check both sides of
// that limit.
TEST_F(UninstallListTest, UninstallFallsBackOnAResultOf32OrLess) {
  for (intptr_t result : {42, 32, 2}) {
    machine_.shell.requests.clear();
    machine_.shell.execute_result = result;
    RunUninstaller(machine_.platform(), "MSIEXEC.EXE /X{123}");
    ASSERT_EQ(result > 32 ? 1u : 2u, machine_.shell.requests.size());
    EXPECT_EQ("open", machine_.shell.requests[0].verb);
    EXPECT_EQ("MSIEXEC.EXE /X{123}", machine_.shell.requests[0].file);
    if (result <= 32) {
      EXPECT_EQ("", machine_.shell.requests[1].verb);
      EXPECT_EQ("appwiz.cpl", machine_.shell.requests[1].file);
    }
  }
}

TEST_F(UninstallListTest, RecordDeletionSavesLogsAndRemoves) {
  Put("Gone", "DisplayName", "Gone app");
  Put("Gone\\Sub", "x", "y");
  Put("Stays", "DisplayName", "Stays");
  // The undo folder is passed by pointer alongside the program folder.
  std::string undo_folder = "C:\\P\\UNDO\\";
  UndoRun run(machine_.platform(), &undo_folder, "C:\\P\\");
  // The record's nested subkey is deleted with it, and its sibling Stays is untouched.
  EXPECT_EQ(RecordOutcome::kDeleted,
            DeleteUninstallRecord(machine_.platform(), &run, "Gone", "Deleted uninstall key"));
  EXPECT_FALSE(registry_.KeyExists(RootKey::LocalMachine, std::string(kUninstallKey) + "\\Gone"));
  EXPECT_TRUE(registry_.KeyExists(RootKey::LocalMachine, std::string(kUninstallKey) + "\\Stays"));
  std::string log;
  ASSERT_TRUE(machine_.files.ReadWholeFile(undo_folder + "Trellium_Log_1.txt", &log));
  // The log line is the message followed by the subkey name and CRLF.
  EXPECT_EQ("Deleted uninstall key Gone\r\n", log);
  std::string fix;
  // tmp.reg is the REGEDIT4 script whose "[-...]" line removes the whole key.
  ASSERT_TRUE(machine_.files.ReadWholeFile(undo_folder + "tmp.reg", &fix));
  EXPECT_EQ("REGEDIT4\r\n\r\n[-HKEY_LOCAL_MACHINE\\" + std::string(kUninstallKey) + "\\Gone]\r\n",
            fix);

  // The undo file brings the whole record back.
  RegistryEditor editor(machine_.platform().registry_editor);
  EXPECT_EQ(EditorRun::kFinished, editor.ImportUndo(undo_folder + "Trellium_Undo_1.reg"));
  // ReadString upper-cases text, so the restored "y" reads back as "Y".
  EXPECT_EQ("Y", registry_.ReadString(RootKey::LocalMachine,
                                      std::string(kUninstallKey) + "\\Gone\\Sub", "x"));

  // Nothing exported: nothing deleted, no files.
  EXPECT_EQ(RecordOutcome::kNotSaved,
            DeleteUninstallRecord(machine_.platform(), &run, "Missing", "Deleted uninstall key"));
  // A subkey containing ".." is refused before any file is written.
  EXPECT_EQ(RecordOutcome::kRefused,
            DeleteUninstallRecord(machine_.platform(), &run, "Stays\\..", "Deleted uninstall key"));
  // Neither refused call used undo number 2, so neither file exists and Stays is still present.
  EXPECT_FALSE(machine_.files.Exists(undo_folder + "Trellium_Undo_2.reg"));
  EXPECT_FALSE(machine_.files.Exists(undo_folder + "Trellium_Log_2.txt"));
  EXPECT_TRUE(registry_.KeyExists(RootKey::LocalMachine, std::string(kUninstallKey) + "\\Stays"));
}

}  // namespace
}  // namespace trellium
