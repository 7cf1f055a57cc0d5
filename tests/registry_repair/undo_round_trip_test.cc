// The promise that matters: whatever the program removes, importing its undo file puts back
// exactly (type and bytes). Natively against the in-memory editor, under Wine against the real
// regedit.exe; the removals themselves go through the fix file, as the repair applies them.
#include <gtest/gtest.h>

#include <cstring>

#include "app/registry_access.h"
#include "app/registry_editor.h"
#include "platform/file_system.h"
#include "registry_repair/registry_dump.h"
#include "registry_repair/repair_run.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

const std::string kBase = "Software\\TrelliumTest\\RoundTrip";

std::string Dword(uint32_t number) {
  std::string data(4, '\0');
  std::memcpy(&data[0], &number, 4);
  return data;
}

std::string Bytes(size_t count) {
  std::string data;
  for (size_t i = 0; i < count; ++i) data.push_back(static_cast<char>(i * 7));
  return data;
}

struct Value {
  std::string name;
  uint32_t type;
  std::string data;
};

// Every kind of value the repair and the cleaners delete.
const std::vector<Value>& AllKindsOfValues() {
  static const std::vector<Value> values = {
      {"", reg_type::kString, std::string("default\0", 8)},
      {"plain", reg_type::kString, std::string("C:\\Program Files\\x.exe\0", 23)},
      {"quote\"back\\slash", reg_type::kString, std::string("a\"b\\c\0", 6)},
      {"empty", reg_type::kString, std::string("\0", 1)},
      {"line breaks", reg_type::kString, std::string("a\r\nb\rc\nd\0", 9)},
      {"nul inside", reg_type::kString, std::string("a\0b\0", 4)},
      {"caf\xe9 \x80", reg_type::kString, std::string("\x80\xe9\xff\0", 4)},
      {"expand", reg_type::kExpandString, std::string("%SystemRoot%\\x.dll\0", 19)},
      {"multi", reg_type::kMultiString, std::string("a\0b c\0\0", 7)},
      {"dword0", reg_type::kDword, Dword(0)},
      {"dwordmax", reg_type::kDword, Dword(0xFFFFFFFFu)},
      {"dwordmin", reg_type::kDword, Dword(0x80000000u)},
      {"dword3", reg_type::kDword, std::string("\x01\x02\x03", 3)},
      {"bin0", reg_type::kBinary, ""},
      {"bin1", reg_type::kBinary, std::string(1, '\0')},
      {"binlong", reg_type::kBinary, Bytes(300)},
      {"qword", reg_type::kQword, Bytes(8)},
      {"none", reg_type::kNone, std::string("\x01\x02", 2)},
      {"none0", reg_type::kNone, ""},
      {"custom", 0x1234, std::string("\x05", 1)},
  };
  return values;
}

class UndoRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = TestMachine::Create();
    platform_ = machine_->platform();
    access_ = std::make_unique<RegistryAccess>(platform_.registry);
    access_->DeleteKey(RootKey::CurrentUser, kBase);
    program_folder_ = machine_->ScratchFolder() + "\\";
    undo_folder_ = program_folder_ + "AppData\\Trellium\\Undo\\";
  }
  void TearDown() override { access_->DeleteKey(RootKey::CurrentUser, kBase); }

  void Put(const std::string& key, const Value& value) {
    KeyHandle handle;
    bool created;
    ASSERT_EQ(reg_status::kOk,
              platform_.registry->CreateKey(RootKey::CurrentUser, kBase + "\\" + key,
                                            reg_access::kAllAccess, &handle, &created));
    ASSERT_EQ(reg_status::kOk,
              platform_.registry->SetValue(handle, value.name, value.type, value.data));
    platform_.registry->CloseKey(handle);
  }
  std::string Dump() { return DumpTree(platform_.registry, RootKey::CurrentUser, kBase); }
  bool Exists(const std::string& path) { return platform_.files->Exists(path); }

  std::unique_ptr<TestMachine> machine_;
  Platform platform_;
  std::unique_ptr<RegistryAccess> access_;
  std::string program_folder_;
  std::string undo_folder_;
};

TEST_F(UndoRoundTripTest, EverythingTheRepairRemovesComesBackExactly) {
  for (const Value& value : AllKindsOfValues()) Put("Values", value);
  // Key trees removed whole: nested keys, names with brackets, trailing blanks and the code
  // page's letters, and values of the kinds the editor's export carries.
  for (const Value& value : AllKindsOfValues()) {
    if (value.name != "nul inside" && value.name != "dword3") Put("Keys\\Tree\\Sub\\Deeper", value);
  }
  Put("Keys\\Tree", {"", reg_type::kString, std::string("top\0", 4)});
  Put("Keys\\Tree\\Empty Sub", {"x", reg_type::kDword, Dword(1)});
  Put("Keys\\Odd]name[", {"v", reg_type::kString, std::string("1\0", 2)});
  Put("Keys\\Trailing blank ", {"v", reg_type::kString, std::string("2\0", 2)});
  Put("Keys\\Caf\xe9\\Sous-cl\xe9", {"\xe9t\xe9", reg_type::kString, std::string("\x80\0", 2)});
  const std::string before = Dump();

  RegistryRepairRun run(platform_, &undo_folder_, program_folder_);
  run.Start();
  for (const Value& value : AllKindsOfValues()) {
    EXPECT_TRUE(run.RemoveValue(RootKey::CurrentUser, "\\" + kBase + "\\Values", value.name))
        << value.name;
  }
  for (const char* key : {"Tree", "Odd]name[", "Trailing blank ", "Caf\xe9"}) {
    EXPECT_TRUE(run.RemoveKey(RootKey::CurrentUser, "\\" + kBase + "\\Keys\\" + key)) << key;
  }
  EXPECT_EQ(RepairOutcome::kApplied, run.Apply({"Errors fixed: 24"}));
  EXPECT_TRUE(Exists(run.undo_run().files().UndoPath()));
  EXPECT_TRUE(Exists(run.undo_run().files().LogPath()));
  EXPECT_TRUE(Exists(run.undo_run().files().FixPath()));
  EXPECT_FALSE(Exists(run.undo_run().files().ExportPath()));
  EXPECT_EQ("[]\n[Keys]\n[Values]\n", Dump());

  RegistryEditor editor(platform_.registry_editor);
  EXPECT_EQ(EditorRun::kFinished, editor.ImportUndo(run.undo_run().files().UndoPath()));
  EXPECT_EQ(before, Dump());

  run.DeleteFixFile();
  EXPECT_FALSE(Exists(run.undo_run().files().FixPath()));
}

TEST_F(UndoRoundTripTest, WhatCannotBeSavedOrScriptedSafelyIsNotRemoved) {
  Put("Victim", {"v", reg_type::kString, std::string("keep me\0", 8)});
  // A value name planted to close its record and delete another key on the next line.
  const std::string planted = "x\"=-\r\n[-HKEY_CURRENT_USER\\" + kBase + "\\Victim]\r\n\"y";
  Put("Run", {planted, reg_type::kString, std::string("C:\\gone.exe\0", 12)});
  Put("Run", {"line\nbreak", reg_type::kString, std::string("C:\\gone.exe\0", 12)});
  // A key whose tree holds a name the editor's export writes across two lines.
  Put("Trees\\Broken\\sub\nkey", {"v", reg_type::kString, std::string("1\0", 2)});
  // A key whose export loses data: a string with a NUL inside.
  Put("Trees\\Lossy", {"v", reg_type::kString, std::string("a\0b\0", 4)});
  // A key name with a quotation mark cannot be passed to the editor for its export.
  Put("Trees\\Quote\"d", {"v", reg_type::kString, std::string("1\0", 2)});
  Put("Trees\\Fine", {"v", reg_type::kString, std::string("1\0", 2)});
  const std::string before = Dump();

  RegistryRepairRun run(platform_, &undo_folder_, program_folder_);
  run.Start();
  const std::string run_key = "\\" + kBase + "\\Run";
  EXPECT_FALSE(run.RemoveValue(RootKey::CurrentUser, run_key, planted));
  EXPECT_FALSE(run.RemoveValue(RootKey::CurrentUser, run_key, "line\nbreak"));
  EXPECT_FALSE(run.RemoveValue(RootKey::CurrentUser, run_key, "missing"));
  EXPECT_FALSE(run.RemoveKey(RootKey::CurrentUser, "\\" + kBase + "\\Trees\\Broken"));
  EXPECT_FALSE(run.RemoveKey(RootKey::CurrentUser, "\\" + kBase + "\\Trees\\Lossy"));
  EXPECT_FALSE(run.RemoveKey(RootKey::CurrentUser, "\\" + kBase + "\\Trees\\Quote\"d"));
  EXPECT_FALSE(run.RemoveKey(RootKey::CurrentUser, "\\" + kBase + "\\Trees\\Missing"));
  // Nothing of the refused findings is left in either file in the making.
  EXPECT_EQ(2u, run.undo_run().undo().size());
  EXPECT_EQ(2u, run.fix().size());

  EXPECT_TRUE(run.RemoveKey(RootKey::CurrentUser, "\\" + kBase + "\\Trees\\Fine"));
  EXPECT_EQ(RepairOutcome::kApplied, run.Apply({"x"}));
  std::string expected = before;
  const std::string fine = "[Trees\\Fine]\n  \"v\" type=1: 31 00\n";
  ASSERT_NE(std::string::npos, expected.find(fine));
  expected.erase(expected.find(fine), fine.size());
  EXPECT_EQ(expected, Dump());
}

TEST_F(UndoRoundTripTest, CleanersSaveThenDeleteThroughTheRegistry) {
  // The history cleaners' road: save into the undo buffer, then delete directly, only when the
  // save succeeded.
  for (const Value& value : AllKindsOfValues()) Put("History", value);
  Put("History\\Dialogs\\Open", {"a", reg_type::kString, std::string("C:\\x.txt\0", 9)});
  const std::string before = Dump();

  UndoRun run(platform_, &undo_folder_, program_folder_);
  run.Start();
  for (const Value& value : AllKindsOfValues()) {
    ASSERT_EQ(BackupResult::kSaved,
              run.SaveValue(RootKey::CurrentUser, "\\" + kBase + "\\History", value.name));
    access_->DeleteValue(RootKey::CurrentUser, kBase + "\\History", value.name);
  }
  ASSERT_EQ(BackupResult::kSaved,
            run.SaveKey(RootKey::CurrentUser, "\\" + kBase + "\\History\\Dialogs", kEditorWaitMs));
  access_->DeleteKey(RootKey::CurrentUser, kBase + "\\History\\Dialogs");
  EXPECT_EQ(BackupResult::kMissing,
            run.SaveKey(RootKey::CurrentUser, "\\" + kBase + "\\History\\Dialogs", kEditorWaitMs));
  ASSERT_TRUE(run.SaveUndoFile());
  ASSERT_TRUE(run.SaveLogFile({"removed"}));
  EXPECT_EQ("[]\n[History]\n", Dump());

  RegistryEditor editor(platform_.registry_editor);
  EXPECT_EQ(EditorRun::kFinished, editor.ImportUndo(run.files().UndoPath()));
  EXPECT_EQ(before, Dump());
}

}  // namespace
}  // namespace trellium
