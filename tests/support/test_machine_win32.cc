/*
 * Supplies the test machine used under Wine, whose tests run against the real Win32Machine. The
 * scratch folder lies under the temp directory; it is created on the first request and deleted
 * with all its contents when the machine is destroyed. RestrictAccess replaces a registry key's
 * DACL with a single entry for Everyone. SourceRoot reads the repository's DOS path from the
 * environment.
 */
#include <windows.h>

#include <aclapi.h>

#include <string>

#include "platform/win32/win32_platform.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

// Results of the deletes go unchecked, and RemoveDirectoryA removes only empty folders, so a
// folder holding a file that could not be deleted stays.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &data);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = data.cFileName;
      // Skipping these entries keeps the recursion from descending into the folder itself or its
      // parent.
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        // A read-only attribute would make DeleteFileA fail, so the attributes are reset first.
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
    // The tree is removed only if ScratchFolder was called at least once.
    if (!scratch_.empty()) RemoveTree(scratch_);
  }
  Platform platform() override { return machine_.platform(); }
  bool is_real() const override { return true; }
  // Wine enforces key security: a protected DACL that grants Everyone only these rights.
  bool RestrictAccess(RootKey root, const std::string& path, uint32_t granted) override {
    // Any root other than the three named ones maps to HKEY_CLASSES_ROOT.
    HKEY parent = root == RootKey::CurrentUser    ? HKEY_CURRENT_USER
                  : root == RootKey::LocalMachine ? HKEY_LOCAL_MACHINE
                  : root == RootKey::Users        ? HKEY_USERS
                                                  : HKEY_CLASSES_ROOT;
    HKEY key;
    // Replacing the DACL needs only these two rights; a key that is missing or cannot be opened
    // gives false.
    if (RegOpenKeyExA(parent, path.c_str(), 0, READ_CONTROL | WRITE_DAC, &key) != ERROR_SUCCESS) {
      return false;
    }
    EXPLICIT_ACCESSA entry = {};
    entry.grfAccessPermissions = granted;
    // SET_ACCESS with no existing ACL builds a new ACL that holds only this entry.
    entry.grfAccessMode = SET_ACCESS;
    entry.grfInheritance = NO_INHERITANCE;
    entry.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    entry.Trustee.ptstrName = const_cast<char*>("EVERYONE");
    PACL acl = nullptr;
    // The protected flag blocks inheritance from the parent key, so Everyone keeps only the
    // granted rights; both calls must succeed for the result to be true.
    bool ok = SetEntriesInAclA(1, &entry, nullptr, &acl) == ERROR_SUCCESS &&
              SetSecurityInfo(key, SE_REGISTRY_KEY,
                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, acl, nullptr) == ERROR_SUCCESS;
    // SetEntriesInAclA allocates the ACL with LocalAlloc, so it is freed whether or not it was
    // applied.
    if (acl) LocalFree(acl);
    RegCloseKey(key);
    return ok;
  }
  std::string ScratchFolder() override {
    if (scratch_.empty()) {
      char temp[MAX_PATH];
      GetTempPathA(sizeof(temp), temp);
      // The process id keeps concurrent test processes apart, and the temp path is appended to
      // directly because it ends in a backslash.
      scratch_ = std::string(temp) + "trellium-scratch-" + std::to_string(GetCurrentProcessId());
      // A folder left by an earlier process with the same id is removed first, so the scratch
      // folder starts empty.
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
  // When the variable is unset the root is empty, and paths built from it start with a backslash.
  return root ? root : "";
}

}  // namespace trellium
