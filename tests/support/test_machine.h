// The machine a differential test runs on: the in-memory one natively, the real one under Wine.
// The same test source builds into both trees and must pass on both.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/registry_service.h"

namespace trellium {

class TestMachine {
 public:
  static std::unique_ptr<TestMachine> Create();
  virtual ~TestMachine() = default;

  virtual Platform platform() = 0;
  // True under Wine, where the services are the real ones.
  virtual bool is_real() const = 0;

  // Limits the rights an existing key grants to everyone (Wine enforces key security, so both
  // machines can); false when the key cannot be changed.
  virtual bool RestrictAccess(RootKey root, const std::string& path, uint32_t granted) = 0;

  // An empty folder of this machine for the test's files, removed with the machine.
  virtual std::string ScratchFolder() = 0;
};

// Where the repository lies, for tests that read its data files (language files, corpora).
std::string SourceRoot();

}  // namespace trellium
