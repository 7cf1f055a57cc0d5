// One-shot registry operations: each opens one key, does one thing and closes it again.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/registry_service.h"

namespace trellium {

// The two failures that reach callers: a boolean read of a value that is not a number, and a
// refused write to a key that did open.
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ValueKind { String, ExpandString, Number, Binary, Other };

class RegistryAccess {
 public:
  explicit RegistryAccess(RegistryService* service) : service_(service) {}

  // Fill the list with the key's subkey / value names in enumeration order and return the count.
  // The key is opened with full access; one that does not open lists as empty.
  int ListSubkeys(RootKey root, const std::string& key, std::vector<std::string>* names);
  int ListValues(RootKey root, const std::string& key, std::vector<std::string>* names);

  // Text of a string or expandable string, letters a to z upper-cased; "" otherwise.
  std::string ReadString(RootKey root, const std::string& key, const std::string& name);
  // A REG_DWORD as a signed number; 0 otherwise.
  int32_t ReadInteger(RootKey root, const std::string& key, const std::string& name);
  // False when missing; throws RegistryError when the value is not a REG_DWORD.
  bool ReadBool(RootKey root, const std::string& key, const std::string& name);
  // The path hidden in a binary value (bytes below 32 dropped, cut at the drive letter); "".
  std::string ReadBinaryAsText(RootKey root, const std::string& key, const std::string& name);

  // Writes into the key, creating it and its parents. Nothing happens when the key can neither
  // be opened nor created; throws RegistryError when the write itself is refused.
  void WriteString(RootKey root, const std::string& key, const std::string& name,
                   const std::string& text);
  void WriteInteger(RootKey root, const std::string& key, const std::string& name, int32_t number);
  void WriteBool(RootKey root, const std::string& key, const std::string& name, bool flag);

  // True when the key opens for querying and enumerating.
  bool KeyExists(RootKey root, const std::string& key);
  bool HasSubkeys(RootKey root, const std::string& key);
  bool ValueExists(RootKey root, const std::string& key, const std::string& name);
  // Deletes the key with its whole tree, depth first; whether the last deletion succeeded.
  bool DeleteKey(RootKey root, const std::string& key);
  // Creates a missing key with its parents; false when it already exists or creation failed.
  bool CreateKey(RootKey root, const std::string& key);
  bool DeleteValue(RootKey root, const std::string& key, const std::string& name);
  // True when the key opens with full access, i.e. whatever is found there can be deleted.
  bool HasFullAccess(RootKey root, const std::string& key);

  // Lower-level reads on a key the caller opened: a missing value is Other, size 0, "".
  ValueKind GetValueKind(KeyHandle key, const std::string& name);
  uint32_t GetDataSize(KeyHandle key, const std::string& name);
  std::string ReadBinaryData(KeyHandle key, const std::string& name);

  // Opens for reading with the narrowing fallbacks: KEY_READ, query and enumerate, query alone.
  bool OpenRead(RootKey root, const std::string& key, KeyHandle* handle);

  RegistryService* service() const { return service_; }

 private:
  int ListNames(RootKey root, const std::string& key, bool values, std::vector<std::string>* names);
  bool DeleteTree(RootKey root, const std::string& key);
  void Write(RootKey root, const std::string& key, const std::string& name, uint32_t type,
             const std::string& data);

  RegistryService* service_;
};

// A path without its leading and trailing backslashes, as the service wants it.
std::string NormalizeKeyPath(const std::string& key);

}  // namespace trellium
