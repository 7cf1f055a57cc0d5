// What the repair asks of the registry editor and the files, on the in-memory machine where
// every run, wait and pause is recorded, and where the editor can be made to fail.
#include "registry_repair/repair_run.h"

#include <gtest/gtest.h>

#include "app/language_catalogue.h"
#include "app/registry_access.h"
#include "platform/memory/memory_machine.h"

namespace trellium {
namespace {

// Each test builds its own RegistryRepairRun on a fresh in-memory machine; SetUp gives it one
// target for each kind of change the run schedules: a key to remove, a value to remove and a
// default value to replace.
class RepairRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegistryAccess access(&machine_.registry);
    access.WriteString(RootKey::ClassesRoot, "\\.abc", "", "abcfile");
    access.WriteInteger(RootKey::LocalMachine, "\\SOFTWARE\\Shared", "C:\\gone.dll", 1);
    access.WriteString(RootKey::CurrentUser, "\\E\\.Current", "", "C:\\gone.wav");
  }

  MemoryMachine machine_;
  // Passed to the run by pointer; every file the run writes (tmp.reg, Trellium.reg, the numbered
  // undo and log) is looked for by full path in this folder.
  std::string undo_folder_ = "C:\\Users\\U\\AppData\\Trellium\\Undo\\";
  const std::string program_folder_ = "C:\\Program Files\\Trellium\\";
};

TEST_F(RepairRunTest, EditorIsAskedWithTheExactParametersAndWaits) {
  RegistryRepairRun run(machine_.platform(), &undo_folder_, program_folder_);
  run.Start();
  ASSERT_TRUE(run.RemoveKey(RootKey::ClassesRoot, "\\.abc"));
  ASSERT_TRUE(run.RemoveValue(RootKey::LocalMachine, "\\SOFTWARE\\Shared\\", "C:\\gone.dll"));
  ASSERT_TRUE(run.ReplaceDefaultValue(RootKey::CurrentUser, "\\E\\.Current", "C:\\X.WAV"));
  EXPECT_EQ(RepairOutcome::kApplied,
            run.Apply({"Invalid handler: .abc", "", "", "Errors fixed: 3"}));

  // Only RemoveKey needs the editor, to export the key first; removing or replacing a value adds
  // no run, so the one export and the final import make two.
  ASSERT_EQ(2u, machine_.registry_editor.runs.size());
  EXPECT_EQ(" /s /e \"" + undo_folder_ + "tmp.reg\" \"HKEY_CLASSES_ROOT\\.abc\"",
            machine_.registry_editor.runs[0].parameters);
  // The export is awaited without limit, while the import below is capped at 10000 ms and followed
  // by a 500 ms pause that the machine records.
  EXPECT_EQ(kWaitWithoutLimit, machine_.registry_editor.runs[0].wait_ms);
  EXPECT_EQ(" /s \"" + undo_folder_ + "Trellium.reg\"",
            machine_.registry_editor.runs[1].parameters);
  EXPECT_EQ(10000u, machine_.registry_editor.runs[1].wait_ms);
  EXPECT_EQ(500u, machine_.system.paused_ms);

  std::string fix;
  ASSERT_TRUE(machine_.files.ReadWholeFile(undo_folder_ + "Trellium.reg", &fix));
  // REGEDIT4 header, then one section per change, each closed by a blank line: "[-key]" deletes a
  // tree, "name"=- deletes a value and @= sets the default, with backslashes inside quotes
  // doubled; the value's key keeps the trailing backslash it was given.
  EXPECT_EQ(
      "REGEDIT4\r\n\r\n"
      "[-HKEY_CLASSES_ROOT\\.abc]\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Shared\\]\r\n\"C:\\\\gone.dll\"=-\r\n\r\n"
      "[HKEY_CURRENT_USER\\E\\.Current]\r\n@=\"C:\\\\X.WAV\"\r\n\r\n",
      fix);
  std::string log;
  ASSERT_TRUE(machine_.files.ReadWholeFile(undo_folder_ + "Trellium_Log_1.txt", &log));
  // Each of the four log lines is followed by CRLF, so the two empty entries become two blank
  // lines.
  EXPECT_EQ("Invalid handler: .abc\r\n\r\n\r\nErrors fixed: 3\r\n", log);
  RegistryAccess access(&machine_.registry);
  EXPECT_FALSE(access.KeyExists(RootKey::ClassesRoot, "\\.abc"));
  EXPECT_FALSE(access.ValueExists(RootKey::LocalMachine, "\\SOFTWARE\\Shared", "C:\\gone.dll"));
  EXPECT_EQ("C:\\X.WAV", access.ReadString(RootKey::CurrentUser, "\\E\\.Current", ""));
}

TEST_F(RepairRunTest, AnEditorThatCannotStartIsReportedAndLeavesNoFiles) {
  machine_.registry_editor.available = false;
  RegistryRepairRun run(machine_.platform(), &undo_folder_, program_folder_);
  run.Start();
  // Without an editor no key can be exported, so no key is scheduled for deletion.
  EXPECT_FALSE(run.RemoveKey(RootKey::ClassesRoot, "\\.abc"));
  // A value removal needs no export, so it is still accepted; the missing editor only shows at
  // Apply.
  ASSERT_TRUE(run.RemoveValue(RootKey::LocalMachine, "\\SOFTWARE\\Shared", "C:\\gone.dll"));
  const RepairOutcome outcome = run.Apply({"x"});
  EXPECT_EQ(RepairOutcome::kEditorNotStarted, outcome);
  EXPECT_FALSE(RepairTookEffect(outcome));
  EXPECT_FALSE(machine_.files.Exists(undo_folder_ + "Trellium_Undo_1.reg"));
  EXPECT_FALSE(machine_.files.Exists(undo_folder_ + "Trellium_Log_1.txt"));
  RegistryAccess access(&machine_.registry);
  EXPECT_TRUE(access.ValueExists(RootKey::LocalMachine, "\\SOFTWARE\\Shared", "C:\\gone.dll"));

  LanguageCatalogue texts;
  EXPECT_EQ("The registry editor could not be started. Nothing was changed.",
            RepairReport(outcome, texts, 1));
  // The count comes from the caller, not from the outcome; kStillRunning is reported the same way
  // as kApplied.
  EXPECT_EQ("Errors fixed: 4", RepairReport(RepairOutcome::kApplied, texts, 4));
  EXPECT_EQ("Errors fixed: 4", RepairReport(RepairOutcome::kStillRunning, texts, 4));
}

TEST_F(RepairRunTest, NothingIsImportedWhenTheUndoFileCannotBeWritten) {
  RegistryRepairRun run(machine_.platform(), &undo_folder_, program_folder_);
  run.Start();
  ASSERT_TRUE(run.RemoveValue(RootKey::LocalMachine, "\\SOFTWARE\\Shared", "C:\\gone.dll"));
  // Something holds the file the undo is to be saved in.
  ASSERT_TRUE(machine_.files.AddFile(undo_folder_ + "Trellium_Undo_1.reg", "held"));
  ASSERT_TRUE(machine_.files.SetLocked(undo_folder_ + "Trellium_Undo_1.reg", true));
  // The undo file is written before any import: when it cannot be saved, Apply returns with no
  // editor run and no log.
  EXPECT_EQ(RepairOutcome::kUndoNotSaved, run.Apply({"x"}));
  EXPECT_TRUE(machine_.registry_editor.runs.empty());
  EXPECT_FALSE(machine_.files.Exists(undo_folder_ + "Trellium_Log_1.txt"));
  RegistryAccess access(&machine_.registry);
  EXPECT_TRUE(access.ValueExists(RootKey::LocalMachine, "\\SOFTWARE\\Shared", "C:\\gone.dll"));
}

TEST_F(RepairRunTest, AnOldExportFileNeverPassesForANewExport) {
  RegistryRepairRun run(machine_.platform(), &undo_folder_, program_folder_);
  run.Start();
  const std::string export_file = undo_folder_ + "tmp.reg";
  // A left-over export that cannot be removed: the export cannot be trusted, nothing removed.
  ASSERT_TRUE(machine_.files.AddFile(export_file, "\xFF\xFEstale"));
  ASSERT_TRUE(machine_.files.SetLocked(export_file, true));
  EXPECT_FALSE(run.RemoveKey(RootKey::ClassesRoot, "\\.abc"));
  EXPECT_TRUE(machine_.registry_editor.runs.empty());
  // One that can be removed is removed before the editor runs.
  ASSERT_TRUE(machine_.files.SetLocked(export_file, false));
  EXPECT_TRUE(run.RemoveKey(RootKey::ClassesRoot, "\\.abc"));
  EXPECT_FALSE(machine_.files.Exists(export_file));
}

TEST_F(RepairRunTest, StartingAgainEmptiesBothFilesInTheMaking) {
  RegistryRepairRun run(machine_.platform(), &undo_folder_, program_folder_);
  run.Start();
  ASSERT_TRUE(run.RemoveValue(RootKey::LocalMachine, "\\SOFTWARE\\Shared", "C:\\gone.dll"));
  // A Mark records the undo and fix line counts; Rollback cuts both lists back to them, dropping
  // what the RemoveKey after it added.
  const RegistryRepairRun::Mark mark = run.mark();
  ASSERT_TRUE(run.RemoveKey(RootKey::ClassesRoot, "\\.abc"));
  run.Rollback(mark);
  EXPECT_EQ(mark.undo_lines, run.undo_run().undo().size());
  EXPECT_EQ(mark.fix_lines, run.fix().size());
  // A second Start empties both lists down to two lines each, and the undo file number stays 1.
  run.Start();
  EXPECT_EQ(2u, run.undo_run().undo().size());
  EXPECT_EQ(2u, run.fix().size());
  EXPECT_EQ(1, run.undo_run().files().number);
}

}  // namespace
}  // namespace trellium
