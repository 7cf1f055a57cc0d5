#include "fixture_drive.h"

#include "platform/file_system.h"

namespace trellium {

bool PrepareFixtureDrive(TestMachine& machine) {
  return machine.platform().files->FolderExists("D:\\");
}

}  // namespace trellium
