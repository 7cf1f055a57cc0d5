#include "fixture_drive.h"

#include "oracle.h"
#include "platform/file_system.h"
#include "platform/memory/memory_raw_volume.h"

namespace trellium {

bool PrepareFixtureDrive(TestMachine& machine) {
  Platform platform = machine.platform();
  // Assumes the machine's raw volume service is a MemoryRawVolume.
  auto* volumes = static_cast<MemoryRawVolume*>(platform.raw_volume);
  volumes->Map('D', FixtureRoot() + "/" + kFlowVariant + ".img");
  return platform.files->CreateFolders("D:\\");
}

}  // namespace trellium
