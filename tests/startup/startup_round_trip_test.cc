// Add a program for the current user, delete it, import the undo file: the value is back
// exactly. Natively on the in-memory editor, under Wine with the real regedit.exe.
#include <gtest/gtest.h>

#include "app/registry_access.h"
#include "app/registry_editor.h"
#include "platform/code_page.h"
#include "platform/registry_service.h"
#include "registry_repair/undo_run.h"
#include "startup/startup_commands.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

// Name of the value written in the current user's Run key. The test deletes it at the end, so a
// real registry is left as found.
const char* const kName = "TrelliumStartupTest";

// Returns the raw data of kName in the user Run key and sets *type. A missing key gives "<no key>"
// and a missing value gives "<missing>". The key is closed on both success and failure of the
// query.
std::string RawValue(RegistryService* registry, uint32_t* type) {
  KeyHandle key;
  if (registry->OpenKey(RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                        reg_access::kRead, &key) != reg_status::kOk)
    return "<no key>";
  std::string data;
  const long status = registry->QueryValue(key, kName, type, &data);
  registry->CloseKey(key);
  return status == reg_status::kOk ? data : "<missing>";
}

TEST(StartupRoundTripTest, AddDeleteUndoRestoresTheValueExactly) {
  auto machine = TestMachine::Create();
  const Platform platform = machine->platform();
  RegistryAccess registry(platform.registry);
  const std::string program_folder = machine->ScratchFolder() + "\\";
  std::string undo_folder = program_folder + "Undo\\";
  // The quotation marks and the percent sign make the path exercise escaping in the exported undo
  // file, not just plain text.
  const std::string chosen = "C:\\Program Files\\Odd \"x\" 100%\\" + std::string(kName) + ".exe";

  ASSERT_TRUE(AddStartupEntry(platform, undo_folder, false, chosen));
  uint32_t type = 0;
  const std::string added = RawValue(platform.registry, &type);
  // The stored data includes its terminating NUL. The restored value is later compared with this
  // same string, so any change of bytes or type fails.
  EXPECT_EQ(chosen + std::string(1, '\0'), added);
  EXPECT_EQ(reg_type::kString, type);

  UndoRun run(platform, &undo_folder, program_folder);
  StartupContext context;
  // The row carries the location upper-cased, as the list shows it. The undo file must still
  // restore the value as stored, in its own case.
  const StartupEntry row{"me", kName, UpperAscii(chosen), StartupSource::kUserRun};
  ASSERT_EQ(DeleteOutcome::kDeleted,
            DeleteStartupEntry(platform, &run, context, row, "Deleted autostartup value"));
  EXPECT_EQ("<missing>", RawValue(platform.registry, &type));

  RegistryEditor editor(platform.registry_editor);
  // Imports the undo file written by the deletion through the registry editor.
  EXPECT_EQ(EditorRun::kFinished, editor.ImportUndo(run.files().UndoPath()));
  EXPECT_EQ(added, RawValue(platform.registry, &type));
  EXPECT_EQ(reg_type::kString, type);
  // Removes the restored value so the Run key is left as before the test.
  registry.DeleteValue(RootKey::CurrentUser, kRunKey, kName);
}

}  // namespace
}  // namespace trellium
