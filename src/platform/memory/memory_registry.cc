/*
 * Models hives as a tree of Nodes held through shared_ptr. An open handle maps a counted KeyHandle
 * to a node plus the access it asked for. Paths split on backslashes, and each part is looked up
 * by its case-folded name. A key's granted bits gate opening and creating, while the handle's
 * requested bits gate value and enumeration calls. Every service call counts toward CallCount;
 * RestrictAccess does not.
 */
#include "platform/memory/memory_registry.h"

#include "platform/memory/cp1252.h"

namespace trellium {

// A key's display name keeps the case it was created with, while the map keys under its parent are
// folded.
struct MemoryRegistry::Node {
  std::string name;
  Node* parent = nullptr;
  bool deleted = false;
  // OpenKey and CreateKey refuse any requested bit outside these rights, and CreateKey needs
  // kCreateSubKey here before it can add a child.
  uint32_t granted = reg_access::kAllAccess;
  // Keyed by the case-folded name, which also gives the hive's sorted enumeration order.
  std::map<std::string, std::shared_ptr<Node>> subkeys;
  std::vector<Value> values;
  // Enumeration by index walks the map; remember the last position so a full walk stays linear.
  mutable std::map<std::string, std::shared_ptr<Node>>::const_iterator cursor;
  // UINT32_MAX marks the cursor unset; each insert or erase in subkeys must reset it, because it
  // shifts the indices the cursor counts.
  mutable uint32_t cursor_index = UINT32_MAX;

  Value* FindValue(const std::string& folded) {
    for (Value& v : values) {
      if (FoldCase(v.name) == folded) return &v;
    }
    return nullptr;
  }
};

MemoryRegistry::MemoryRegistry()
    : local_machine_(std::make_shared<Node>()), users_(std::make_shared<Node>()) {
  local_machine_->name = "HKEY_LOCAL_MACHINE";
  users_->name = "HKEY_USERS";
  KeyHandle key;
  bool created;
  CreateKey(RootKey::LocalMachine, "SOFTWARE\\Classes", reg_access::kAllAccess, &key, &created);
  CloseKey(key);
  // The view roots are the very nodes under the hives, so a change through HKEY_CLASSES_ROOT shows
  // under HKEY_LOCAL_MACHINE\SOFTWARE\Classes and the reverse.
  classes_root_ = Find(RootKey::LocalMachine, "SOFTWARE\\Classes");
  CreateKey(RootKey::Users, ".DEFAULT", reg_access::kAllAccess, &key, &created);
  CloseKey(key);
  CreateKey(RootKey::Users, std::string(kCurrentUserSid) + "\\Software", reg_access::kAllAccess,
            &key, &created);
  CloseKey(key);
  // HKEY_CURRENT_USER is the SID key itself, one level above the Software key created with it.
  current_user_ = Find(RootKey::Users, kCurrentUserSid);
  calls_ = 0;
}

MemoryRegistry::~MemoryRegistry() = default;

std::string MemoryRegistry::FoldCase(const std::string& name) { return cp1252::Upper(name); }

std::vector<std::string> MemoryRegistry::SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::shared_ptr<MemoryRegistry::Node> MemoryRegistry::RootShared(RootKey root) const {
  switch (root) {
    case RootKey::ClassesRoot:
      return classes_root_;
    case RootKey::CurrentUser:
      return current_user_;
    case RootKey::LocalMachine:
      return local_machine_;
    case RootKey::Users:
      return users_;
  }
  return nullptr;
}

std::shared_ptr<MemoryRegistry::Node> MemoryRegistry::Find(RootKey root,
                                                           const std::string& path) const {
  std::shared_ptr<Node> node = RootShared(root);
  for (const std::string& part : SplitPath(path)) {
    if (!node) return nullptr;
    auto it = node->subkeys.find(FoldCase(part));
    if (it == node->subkeys.end()) return nullptr;
    node = it->second;
  }
  return node;
}

KeyHandle MemoryRegistry::AddHandle(std::shared_ptr<Node> node, uint32_t access) {
  KeyHandle key = next_handle_++;
  handles_[key] = OpenKeyState{std::move(node), access};
  return key;
}

MemoryRegistry::OpenKeyState* MemoryRegistry::Handle(KeyHandle key) {
  auto it = handles_.find(key);
  if (it == handles_.end()) return nullptr;
  return &it->second;
}

long MemoryRegistry::OpenKey(RootKey root, const std::string& path, uint32_t access,
                             KeyHandle* key) {
  ++calls_;
  std::shared_ptr<Node> node = Find(root, path);
  if (!node) return reg_status::kNotFound;
  // The request is refused if it holds even one bit the key does not grant; a request of 0 always
  // passes.
  if ((access & ~node->granted) != 0) return reg_status::kAccessDenied;
  *key = AddHandle(std::move(node), access);
  return reg_status::kOk;
}

// Walks the path like Find but adds each missing part as it goes. Parts already present need no
// rights, so an existing key opens even under a parent without kCreateSubKey.
long MemoryRegistry::CreateKey(RootKey root, const std::string& path, uint32_t access,
                               KeyHandle* key, bool* created) {
  ++calls_;
  std::shared_ptr<Node> node = RootShared(root);
  bool made = false;
  for (const std::string& part : SplitPath(path)) {
    if (!node) return reg_status::kNotFound;
    const std::string folded = FoldCase(part);
    auto it = node->subkeys.find(folded);
    if (it != node->subkeys.end()) {
      node = it->second;
      continue;
    }
    // A refusal here keeps the parts created in earlier iterations.
    if ((node->granted & reg_access::kCreateSubKey) == 0) return reg_status::kAccessDenied;
    auto child = std::make_shared<Node>();
    child->name = part;
    child->parent = node.get();
    node->subkeys.emplace(folded, child);
    // The parent's subkey indices shift with the new entry, so its enumeration cursor restarts.
    node->cursor_index = UINT32_MAX;
    node = child;
    made = true;
  }
  if (!node) return reg_status::kNotFound;
  if ((access & ~node->granted) != 0) return reg_status::kAccessDenied;
  *key = AddHandle(std::move(node), access);
  // True only when the last key is new; once one part is created, every later part is new too.
  if (created) *created = made;
  return reg_status::kOk;
}

long MemoryRegistry::QueryInfoKey(KeyHandle key, KeyInfo* info) {
  ++calls_;
  OpenKeyState* state = Handle(key);
  // No access check is made, and a handle to a deleted key answers kInvalidHandle although it is
  // still in the table.
  if (!state || state->node->deleted) return reg_status::kInvalidHandle;
  const Node& node = *state->node;
  *info = KeyInfo();
  info->subkey_count = static_cast<uint32_t>(node.subkeys.size());
  for (const auto& entry : node.subkeys) {
    info->max_subkey_name_length =
        std::max<uint32_t>(info->max_subkey_name_length, entry.second->name.size());
  }
  info->value_count = static_cast<uint32_t>(node.values.size());
  for (const Value& v : node.values) {
    info->max_value_name_length = std::max<uint32_t>(info->max_value_name_length, v.name.size());
    info->max_value_data_length = std::max<uint32_t>(info->max_value_data_length, v.data.size());
  }
  return reg_status::kOk;
}

long MemoryRegistry::EnumKey(KeyHandle key, uint32_t index, std::string* name) {
  ++calls_;
  OpenKeyState* state = Handle(key);
  if (!state || state->node->deleted) return reg_status::kInvalidHandle;
  if ((state->access & reg_access::kEnumerateSubKeys) == 0) return reg_status::kAccessDenied;
  const Node& node = *state->node;
  if (index >= node.subkeys.size()) return reg_status::kNoMoreItems;
  // The cursor is shared by every handle on the node. Walking 0, 1, 2 moves it one step per call,
  // while asking for 1 after 2 restarts it from begin.
  if (node.cursor_index == UINT32_MAX || index < node.cursor_index) {
    node.cursor = node.subkeys.begin();
    node.cursor_index = 0;
  }
  while (node.cursor_index < index) {
    ++node.cursor;
    ++node.cursor_index;
  }
  *name = node.cursor->second->name;
  return reg_status::kOk;
}

long MemoryRegistry::EnumValue(KeyHandle key, uint32_t index, std::string* name) {
  ++calls_;
  OpenKeyState* state = Handle(key);
  if (!state || state->node->deleted) return reg_status::kInvalidHandle;
  if ((state->access & reg_access::kQueryValue) == 0) return reg_status::kAccessDenied;
  // Values keep insertion order, so deleting one shifts the indices of the later ones down by one.
  if (index >= state->node->values.size()) return reg_status::kNoMoreItems;
  *name = state->node->values[index].name;
  return reg_status::kOk;
}

long MemoryRegistry::QueryValue(KeyHandle key, const std::string& name, uint32_t* type,
                                std::string* data) {
  ++calls_;
  OpenKeyState* state = Handle(key);
  if (!state || state->node->deleted) return reg_status::kInvalidHandle;
  if ((state->access & reg_access::kQueryValue) == 0) return reg_status::kAccessDenied;
  Value* value = state->node->FindValue(FoldCase(name));
  if (!value) return reg_status::kNotFound;
  if (type) *type = value->type;
  if (data) *data = value->data;
  return reg_status::kOk;
}

long MemoryRegistry::SetValue(KeyHandle key, const std::string& name, uint32_t type,
                              const std::string& data) {
  ++calls_;
  OpenKeyState* state = Handle(key);
  if (!state || state->node->deleted) return reg_status::kInvalidHandle;
  if ((state->access & reg_access::kSetValue) == 0) return reg_status::kAccessDenied;
  Value* value = state->node->FindValue(FoldCase(name));
  if (value) {
    value->type = type;
    value->data = data;
  } else {
    // A new value keeps its name as given; an existing value keeps its original spelling and only
    // changes type and data.
    state->node->values.push_back(Value{name, type, data});
  }
  return reg_status::kOk;
}

long MemoryRegistry::DeleteValue(KeyHandle key, const std::string& name) {
  ++calls_;
  OpenKeyState* state = Handle(key);
  if (!state || state->node->deleted) return reg_status::kInvalidHandle;
  if ((state->access & reg_access::kSetValue) == 0) return reg_status::kAccessDenied;
  auto& values = state->node->values;
  const std::string folded = FoldCase(name);
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (FoldCase(it->name) == folded) {
      values.erase(it);
      return reg_status::kOk;
    }
  }
  return reg_status::kNotFound;
}

long MemoryRegistry::DeleteKey(RootKey root, const std::string& path) {
  ++calls_;
  // Checked before the lookup, so a path of only backslashes is refused as well.
  if (SplitPath(path).empty()) return reg_status::kAccessDenied;  // a root is never deleted
  std::shared_ptr<Node> node = Find(root, path);
  if (!node) return reg_status::kNotFound;
  // Only a childless key may go, so callers must delete from the leaves up; the two view roots are
  // protected because RootShared hands them out as roots.
  if ((node->granted & reg_access::kDelete) == 0 || !node->subkeys.empty() ||
      node == classes_root_ || node == current_user_) {
    return reg_status::kAccessDenied;
  }
  Node* parent = node->parent;
  // Handles still open on the key keep the node alive after the parent drops it; the flag makes
  // them answer kInvalidHandle.
  node->deleted = true;
  parent->subkeys.erase(FoldCase(node->name));
  parent->cursor_index = UINT32_MAX;
  return reg_status::kOk;
}

void MemoryRegistry::CloseKey(KeyHandle key) {
  ++calls_;
  handles_.erase(key);
}

// Changes only this key: its subkeys keep their own grants, and handles already open keep their
// access.
bool MemoryRegistry::RestrictAccess(RootKey root, const std::string& path, uint32_t granted) {
  std::shared_ptr<Node> node = Find(root, path);
  if (!node) return false;
  node->granted = granted;
  return true;
}

}  // namespace trellium
