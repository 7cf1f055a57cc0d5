#include <windows.h>

#include <string>

#include "platform/win32/win32_platform.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &data);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search, &data));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

class Win32TestMachine : public TestMachine {
 public:
  ~Win32TestMachine() override {
    if (!scratch_.empty()) RemoveTree(scratch_);
  }
  Platform platform() override { return machine_.platform(); }
  bool is_real() const override { return true; }
  bool RestrictAccess(RootKey, const std::string&, uint32_t) override { return false; }
  std::string ScratchFolder() override {
    if (scratch_.empty()) {
      char temp[MAX_PATH];
      GetTempPathA(sizeof(temp), temp);
      scratch_ = std::string(temp) + "trellium-scratch-" + std::to_string(GetCurrentProcessId());
      RemoveTree(scratch_);
      CreateDirectoryA(scratch_.c_str(), nullptr);
    }
    return scratch_;
  }

 private:
  Win32Machine machine_;
  std::string scratch_;
};

}  // namespace

std::unique_ptr<TestMachine> TestMachine::Create() { return std::make_unique<Win32TestMachine>(); }

std::string SourceRoot() {
  // The repository is reached through the unix path, which Wine's "Z:" would map; tests run in
  // a prefix without Z:, so the test driver passes the folder as a DOS path when needed.
  const char* root = getenv("TRELLIUM_SOURCE_ROOT_DOS");
  return root ? root : "";
}

}  // namespace trellium
