// Registry service: the one narrow door to the Windows registry.
#pragma once

#include <cstdint>
#include <string>

namespace trellium {

// Predefined roots the program works under.
enum class RootKey { ClassesRoot, CurrentUser, LocalMachine, Users };

// Status codes are Windows error codes so both implementations speak alike.
namespace reg_status {
constexpr long kOk = 0;
constexpr long kNotFound = 2;       // ERROR_FILE_NOT_FOUND
constexpr long kAccessDenied = 5;   // ERROR_ACCESS_DENIED
constexpr long kInvalidHandle = 6;  // ERROR_INVALID_HANDLE
constexpr long kMoreData = 234;     // ERROR_MORE_DATA
constexpr long kNoMoreItems = 259;  // ERROR_NO_MORE_ITEMS
}  // namespace reg_status

// Access masks, same bits as the Windows ones.
namespace reg_access {
constexpr uint32_t kQueryValue = 0x0001;
constexpr uint32_t kSetValue = 0x0002;
constexpr uint32_t kCreateSubKey = 0x0004;
constexpr uint32_t kEnumerateSubKeys = 0x0008;
constexpr uint32_t kNotify = 0x0010;
constexpr uint32_t kCreateLink = 0x0020;
constexpr uint32_t kReadControl = 0x00020000;
constexpr uint32_t kDelete = 0x00010000;
constexpr uint32_t kWriteDac = 0x00040000;
constexpr uint32_t kWriteOwner = 0x00080000;
constexpr uint32_t kRead = kReadControl | kQueryValue | kEnumerateSubKeys | kNotify;  // KEY_READ
constexpr uint32_t kAllAccess = 0x000F003F;  // KEY_ALL_ACCESS
// Rights that change the registry; a key that refuses writes refuses these.
constexpr uint32_t kWriteRights =
    kSetValue | kCreateSubKey | kCreateLink | kDelete | kWriteDac | kWriteOwner;
}  // namespace reg_access

// Value types, same numbers as REG_*.
namespace reg_type {
constexpr uint32_t kNone = 0;
constexpr uint32_t kString = 1;        // REG_SZ
constexpr uint32_t kExpandString = 2;  // REG_EXPAND_SZ
constexpr uint32_t kBinary = 3;        // REG_BINARY
constexpr uint32_t kDword = 4;         // REG_DWORD
constexpr uint32_t kDwordBigEndian = 5;
constexpr uint32_t kLink = 6;
constexpr uint32_t kMultiString = 7;  // REG_MULTI_SZ
constexpr uint32_t kQword = 11;
}  // namespace reg_type

using KeyHandle = std::uintptr_t;

struct KeyInfo {
  uint32_t subkey_count = 0;
  uint32_t max_subkey_name_length = 0;  // characters, without the terminator
  uint32_t value_count = 0;
  uint32_t max_value_name_length = 0;
  uint32_t max_value_data_length = 0;  // bytes
};

// Registry calls as the "A" functions make them: 8-bit names in the system code page, data as
// raw bytes. Paths are relative to a root, parts separated by backslashes; a leading or trailing
// backslash is accepted and ignored. Names compare without regard to case.
class RegistryService {
 public:
  virtual ~RegistryService() = default;

  // Opens an existing key. kNotFound when it or a parent is missing; kAccessDenied when the
  // rights asked for are refused. *key is set only on kOk.
  virtual long OpenKey(RootKey root, const std::string& path, uint32_t access, KeyHandle* key) = 0;

  // Opens a key, creating it and every missing parent. *created tells whether it was new.
  // kAccessDenied when a parent refuses the creation or the key refuses the rights.
  virtual long CreateKey(RootKey root, const std::string& path, uint32_t access, KeyHandle* key,
                         bool* created) = 0;

  // Counts and longest lengths of the open key.
  virtual long QueryInfoKey(KeyHandle key, KeyInfo* info) = 0;

  // Name of the subkey / value at index, in the registry's enumeration order.
  // kNoMoreItems past the end; kAccessDenied without enumerate / query rights.
  virtual long EnumKey(KeyHandle key, uint32_t index, std::string* name) = 0;
  virtual long EnumValue(KeyHandle key, uint32_t index, std::string* name) = 0;

  // Type and raw bytes of a value ("" is the default value). kNotFound when it is not set.
  // String data comes back as stored, terminator included when the writer put one there.
  virtual long QueryValue(KeyHandle key, const std::string& name, uint32_t* type,
                          std::string* data) = 0;

  // Writes a value; kAccessDenied when the key was not opened with kSetValue.
  virtual long SetValue(KeyHandle key, const std::string& name, uint32_t type,
                        const std::string& data) = 0;

  // Deletes a value; kNotFound when it does not exist.
  virtual long DeleteValue(KeyHandle key, const std::string& name) = 0;

  // Deletes one key that has no subkeys. kNotFound when missing, kAccessDenied when it has
  // subkeys or the parent refuses.
  virtual long DeleteKey(RootKey root, const std::string& path) = 0;

  virtual void CloseKey(KeyHandle key) = 0;
};

// Name of a root as registry scripts spell it ("HKEY_CURRENT_USER").
const char* RootKeyName(RootKey root);
// Parses a script root name; false when the text is none of the four.
bool ParseRootKeyName(const std::string& text, RootKey* root);

}  // namespace trellium
