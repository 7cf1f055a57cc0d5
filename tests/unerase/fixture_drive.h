// Drive D: of a test machine as the fixture volume v512_4096: natively the in-memory machine maps
// it, under Wine the test fixture linked the prefix's d: and d:: (tests/unerase/wine-drive.sh).
#pragma once

#include "support/test_machine.h"

namespace trellium {

constexpr const char* kFlowVariant = "v512_4096";

// False when the drive cannot be prepared (fixtures missing).
bool PrepareFixtureDrive(TestMachine& machine);

}  // namespace trellium
