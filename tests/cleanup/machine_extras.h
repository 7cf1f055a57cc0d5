// What the cleaning tests need beyond the platform services, on both machines: the Recycle
// Bin's contents, a file held open by another program, a folder that links outside.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/test_machine.h"

namespace trellium {

// Full original paths of the files the Recycle Bin holds.
std::vector<std::string> RecycledPaths(TestMachine& machine);

// Keeps the file open without sharing deletion, as a running program does, until released.
class HeldFile {
 public:
  virtual ~HeldFile() = default;
};
std::unique_ptr<HeldFile> HoldOpen(TestMachine& machine, const std::string& path);

// Takes the Recycle Bin away where the machine can; false where it cannot (under Wine the test
// driver starts the test without a trash folder and says so in TRELLIUM_NO_RECYCLE_BIN).
bool RecycleBinAbsent(TestMachine& machine);

// A folder (ending with a backslash) holding "inside.tmp" and a folder link "outside" that
// leads out of it to a folder holding "keep.tmp" and "keep.bak". "" when this machine cannot
// make one (under Wine the test driver makes it and names it in TRELLIUM_LINK_TEST_FOLDER).
std::string FolderWithOutsideLink(TestMachine& machine);

}  // namespace trellium
