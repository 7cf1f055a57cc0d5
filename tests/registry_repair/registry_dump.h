// A registry tree as canonical text, so two machines' registries can be compared line by line:
// keys in name order, each followed by its values in name order with type and bytes as the
// 8-bit calls read them. Names print their non-ASCII bytes as \xNN.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/registry_service.h"

namespace trellium {

inline std::string PrintableName(const std::string& text) {
  std::string out;
  char code[8];
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      std::snprintf(code, sizeof(code), "\\x%02X", c);
      out += code;
    }
  }
  return out;
}

inline std::string FoldForSort(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

inline void DumpKey(RegistryService* registry, RootKey root, const std::string& path,
                    const std::string& shown, std::string* out) {
  KeyHandle key;
  if (registry->OpenKey(root, path, reg_access::kRead, &key) != reg_status::kOk) {
    *out += "[" + shown + "] unreadable\n";
    return;
  }
  *out += "[" + shown + "]\n";
  std::vector<std::string> names;
  std::string name;
  for (uint32_t i = 0; registry->EnumValue(key, i, &name) == reg_status::kOk; ++i) {
    names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return FoldForSort(a) < FoldForSort(b);
  });
  for (const std::string& value : names) {
    uint32_t type = 0;
    std::string data;
    registry->QueryValue(key, value, &type, &data);
    char head[32];
    std::snprintf(head, sizeof(head), " type=%u:", type);
    *out += "  \"" + PrintableName(value) + "\"" + head;
    for (unsigned char byte : data) {
      char hex[4];
      std::snprintf(hex, sizeof(hex), " %02x", byte);
      *out += hex;
    }
    *out += "\n";
  }
  std::vector<std::string> subkeys;
  for (uint32_t i = 0; registry->EnumKey(key, i, &name) == reg_status::kOk; ++i) {
    subkeys.push_back(name);
  }
  registry->CloseKey(key);
  std::sort(subkeys.begin(), subkeys.end(), [](const std::string& a, const std::string& b) {
    return FoldForSort(a) < FoldForSort(b);
  });
  for (const std::string& subkey : subkeys) {
    DumpKey(registry, root, path + "\\" + subkey,
            (shown.empty() ? "" : shown + "\\") + PrintableName(subkey), out);
  }
}

// The tree below root\path; "" when the key does not exist.
inline std::string DumpTree(RegistryService* registry, RootKey root, const std::string& path) {
  KeyHandle key;
  if (registry->OpenKey(root, path, reg_access::kRead, &key) != reg_status::kOk) return "";
  registry->CloseKey(key);
  std::string out;
  DumpKey(registry, root, path, "", &out);
  return out;
}

}  // namespace trellium
