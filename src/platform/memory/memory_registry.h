// An in-memory registry with the behaviour of a Windows hive.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/registry_service.h"

namespace trellium {

// Subkeys enumerate sorted without regard to case, as a hive keeps them; values enumerate in the
// order they were created; names compare without regard to case. HKEY_CLASSES_ROOT is a view of
// HKEY_LOCAL_MACHINE\SOFTWARE\Classes and HKEY_CURRENT_USER of one user's key under HKEY_USERS.
// Tests can restrict the rights a key grants to mimic keys a user may read but not change.
class MemoryRegistry : public RegistryService {
 public:
  static constexpr const char* kCurrentUserSid = "S-1-5-21-1004336348-1177238915-682003330-1000";

  MemoryRegistry();
  ~MemoryRegistry() override;

  long OpenKey(RootKey root, const std::string& path, uint32_t access, KeyHandle* key) override;
  long CreateKey(RootKey root, const std::string& path, uint32_t access, KeyHandle* key,
                 bool* created) override;
  long QueryInfoKey(KeyHandle key, KeyInfo* info) override;
  long EnumKey(KeyHandle key, uint32_t index, std::string* name) override;
  long EnumValue(KeyHandle key, uint32_t index, std::string* name) override;
  long QueryValue(KeyHandle key, const std::string& name, uint32_t* type,
                  std::string* data) override;
  long SetValue(KeyHandle key, const std::string& name, uint32_t type,
                const std::string& data) override;
  long DeleteValue(KeyHandle key, const std::string& name) override;
  long DeleteKey(RootKey root, const std::string& path) override;
  void CloseKey(KeyHandle key) override;

  // Test controls: the rights an existing key grants (reg_access bits); false when missing.
  bool RestrictAccess(RootKey root, const std::string& path, uint32_t granted);
  // Number of keys still open; tests use it to prove that nothing leaks a handle.
  size_t OpenHandleCount() const { return handles_.size(); }
  // Counts every service call, for the benchmarks' cost per operation.
  uint64_t CallCount() const { return calls_; }

 private:
  struct Node;
  struct Value {
    std::string name;
    uint32_t type;
    std::string data;
  };
  struct OpenKeyState {
    std::shared_ptr<Node> node;
    uint32_t access;
  };

  std::shared_ptr<Node> RootShared(RootKey root) const;
  // Walks the path from a root; nullptr when any part is missing.
  std::shared_ptr<Node> Find(RootKey root, const std::string& path) const;
  OpenKeyState* Handle(KeyHandle key);
  KeyHandle AddHandle(std::shared_ptr<Node> node, uint32_t access);
  static std::vector<std::string> SplitPath(const std::string& path);
  static std::string FoldCase(const std::string& name);

  std::shared_ptr<Node> local_machine_;
  std::shared_ptr<Node> users_;
  std::shared_ptr<Node> classes_root_;
  std::shared_ptr<Node> current_user_;
  std::unordered_map<KeyHandle, OpenKeyState> handles_;
  KeyHandle next_handle_ = 0x100;
  uint64_t calls_ = 0;
};

}  // namespace trellium
