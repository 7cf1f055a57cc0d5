/*
 * Supplies the native test machine, where every test runs on its own in-memory MemoryMachine.
 * SourceRoot finds the repository through an environment variable, falling back to the compiled-in
 * path.
 */
#include <cstdlib>

#include "platform/memory/memory_machine.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

class MemoryTestMachine : public TestMachine {
 public:
  Platform platform() override { return machine_.platform(); }
  bool is_real() const override { return false; }
  bool RestrictAccess(RootKey root, const std::string& path, uint32_t granted) override {
    return machine_.registry.RestrictAccess(root, path, granted);
  }
  std::string ScratchFolder() override {
    // The folder is created again on each call. The name is fixed, but each machine keeps its own
    // memory, so tests never share its contents.
    machine_.files.CreateFolders("C:\\scratch");
    return "C:\\scratch";
  }

 private:
  MemoryMachine machine_;
};

}  // namespace

std::unique_ptr<TestMachine> TestMachine::Create() { return std::make_unique<MemoryTestMachine>(); }

std::string SourceRoot() {
  const char* root = std::getenv("TRELLIUM_SOURCE_ROOT");
  // The environment variable overrides the path fixed at build time.
  return root ? root : TRELLIUM_SOURCE_ROOT;
}

}  // namespace trellium
