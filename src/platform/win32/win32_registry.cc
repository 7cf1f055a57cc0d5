/*
 * Maps the RegistryService calls onto the ANSI registry API. Root keys become the predefined
 * HKEYs, paths lose any leading backslashes, and open keys travel as KeyHandle values that are the
 * HKEY itself. Every method returns the Win32 status unchanged, ERROR_SUCCESS being 0, and writes
 * its out parameters only on success. A key from OpenKey or CreateKey stays open until CloseKey is
 * called on it.
 */
#include <windows.h>

#include "platform/win32/win32_platform.h"

namespace trellium {
namespace {

HKEY RootHandle(RootKey root) {
  switch (root) {
    case RootKey::ClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RootKey::CurrentUser:
      return HKEY_CURRENT_USER;
    case RootKey::LocalMachine:
      return HKEY_LOCAL_MACHINE;
    case RootKey::Users:
      return HKEY_USERS;
  }
  // An unlisted root yields a null HKEY, and the registry call then reports the error.
  return nullptr;
}

// The registry functions want no leading backslash.
const char* Relative(const std::string& path) {
  // For \Software\X it points at Software\X inside path, so the pointer is valid only as long as
  // path is.
  const char* p = path.c_str();
  while (*p == '\\') ++p;
  return p;
}

HKEY AsHkey(KeyHandle key) { return reinterpret_cast<HKEY>(key); }

}  // namespace

long Win32Registry::OpenKey(RootKey root, const std::string& path, uint32_t access,
                            KeyHandle* key) {
  HKEY opened = nullptr;
  LONG status = RegOpenKeyExA(RootHandle(root), Relative(path), 0, access, &opened);
  if (status == ERROR_SUCCESS) *key = reinterpret_cast<KeyHandle>(opened);
  return status;
}

long Win32Registry::CreateKey(RootKey root, const std::string& path, uint32_t access,
                              KeyHandle* key, bool* created) {
  HKEY opened = nullptr;
  DWORD disposition = 0;
  LONG status = RegCreateKeyExA(RootHandle(root), Relative(path), 0, nullptr,
                                REG_OPTION_NON_VOLATILE, access, nullptr, &opened, &disposition);
  if (status == ERROR_SUCCESS) {
    *key = reinterpret_cast<KeyHandle>(opened);
    // created may be null; an existing key that was merely opened gives false.
    if (created) *created = disposition == REG_CREATED_NEW_KEY;
  }
  return status;
}

long Win32Registry::QueryInfoKey(KeyHandle key, KeyInfo* info) {
  DWORD subkeys = 0, max_subkey = 0, values = 0, max_value_name = 0, max_data = 0;
  LONG status = RegQueryInfoKeyA(AsHkey(key), nullptr, nullptr, nullptr, &subkeys, &max_subkey,
                                 nullptr, &values, &max_value_name, &max_data, nullptr, nullptr);
  if (status == ERROR_SUCCESS) {
    info->subkey_count = subkeys;
    info->max_subkey_name_length = max_subkey;
    info->value_count = values;
    info->max_value_name_length = max_value_name;
    info->max_value_data_length = max_data;
  }
  return status;
}

long Win32Registry::EnumKey(KeyHandle key, uint32_t index, std::string* name) {
  char buffer[512];  // key names are at most 255 characters
  // length goes in as the buffer size and comes back as the name length without its terminator.
  DWORD length = sizeof(buffer);
  LONG status =
      RegEnumKeyExA(AsHkey(key), index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
  if (status == ERROR_SUCCESS) name->assign(buffer, length);
  return status;
}

long Win32Registry::EnumValue(KeyHandle key, uint32_t index, std::string* name) {
  std::string buffer(16384, '\0');  // value names are at most 16383 characters
  DWORD length = static_cast<DWORD>(buffer.size());
  LONG status =
      RegEnumValueA(AsHkey(key), index, &buffer[0], &length, nullptr, nullptr, nullptr, nullptr);
  if (status == ERROR_SUCCESS) name->assign(buffer.data(), length);
  return status;
}

long Win32Registry::QueryValue(KeyHandle key, const std::string& name, uint32_t* type,
                               std::string* data) {
  DWORD value_type = 0;
  DWORD size = 0;
  // This first call has no buffer, so it only learns the type and the size in bytes; when data is
  // null the method stops here.
  LONG status = RegQueryValueExA(AsHkey(key), name.c_str(), nullptr, &value_type, nullptr, &size);
  // The size of a string read through the "A" call can grow between the two calls; retry.
  for (int attempt = 0; status == ERROR_SUCCESS && data && attempt < 4; ++attempt) {
    std::string buffer(size, '\0');
    DWORD got = size;
    status = RegQueryValueExA(AsHkey(key), name.c_str(), nullptr, &value_type,
                              reinterpret_cast<BYTE*>(&buffer[0]), &got);
    if (status == ERROR_MORE_DATA) {
      // got now holds the size the value needs, so the next pass allocates that much.
      size = got;
      status = ERROR_SUCCESS;
      continue;
    }
    if (status == ERROR_SUCCESS) {
      // The size read back may be smaller than the buffer; string values keep any terminator the
      // registry stored.
      buffer.resize(got);
      *data = std::move(buffer);
    }
    break;
  }
  if (status == ERROR_SUCCESS && type) *type = value_type;
  return status;
}

long Win32Registry::SetValue(KeyHandle key, const std::string& name, uint32_t type,
                             const std::string& data) {
  // The bytes of data are stored as they are, so a string type needs its terminator inside data if
  // one is wanted.
  return RegSetValueExA(AsHkey(key), name.c_str(), 0, type,
                        reinterpret_cast<const BYTE*>(data.data()),
                        static_cast<DWORD>(data.size()));
}

long Win32Registry::DeleteValue(KeyHandle key, const std::string& name) {
  return RegDeleteValueA(AsHkey(key), name.c_str());
}

long Win32Registry::DeleteKey(RootKey root, const std::string& path) {
  return RegDeleteKeyA(RootHandle(root), Relative(path));
}

void Win32Registry::CloseKey(KeyHandle key) { RegCloseKey(AsHkey(key)); }

}  // namespace trellium
