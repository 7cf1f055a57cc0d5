/*
 * Turns RegistryService calls into one-shot operations: each public method trims the key path,
 * opens or creates one key, does one query or change, and closes the key through ScopedKey on
 * every way out, exceptions included. Reads open through OpenRead's narrowing access attempts and
 * turn any failure into an empty, zero or false result; ReadBool and Write throw RegistryError
 * instead. Deleting a key recurses depth first through DeleteTree. The handle-based reads at the
 * end work on a key the caller opened and leave closing it to the caller.
 */
#include "app/registry_access.h"

#include <cstring>

#include "platform/code_page.h"

namespace trellium {
namespace {

// Closes the key when the operation returns, whichever way it leaves.
class ScopedKey {
 public:
  // Holds at most one handle; Open and Create record success in open_, so the destructor closes
  // only a handle that really opened.
  explicit ScopedKey(RegistryService* service) : service_(service) {}
  ~ScopedKey() {
    if (open_) service_->CloseKey(handle_);
  }
  // Copying is deleted so that two objects can never close the same handle twice.
  ScopedKey(const ScopedKey&) = delete;
  ScopedKey& operator=(const ScopedKey&) = delete;
  bool Open(RootKey root, const std::string& key, uint32_t access) {
    open_ = service_->OpenKey(root, key, access, &handle_) == reg_status::kOk;
    return open_;
  }
  bool Create(RootKey root, const std::string& key, uint32_t access) {
    bool created = false;
    // The created flag is discarded: opening an existing key counts as success just like creating
    // a new one.
    open_ = service_->CreateKey(root, key, access, &handle_, &created) == reg_status::kOk;
    return open_;
  }
  // Takes ownership of a handle opened elsewhere, here by OpenRead, so that it is closed on
  // return.
  void Adopt(KeyHandle handle) {
    handle_ = handle;
    open_ = true;
  }
  KeyHandle get() const { return handle_; }

 private:
  RegistryService* service_;
  KeyHandle handle_ = 0;
  bool open_ = false;
};

// Cuts stored string data at its first NUL, so "abc\0" gives "abc"; data with no NUL is returned
// whole.
std::string UpToTerminator(const std::string& data) {
  const size_t nul = data.find('\0');
  return nul == std::string::npos ? data : data.substr(0, nul);
}

}  // namespace

// For example "\\Software\\X\\" gives "Software\\X"; an empty path or one made only of backslashes
// gives "".
std::string NormalizeKeyPath(const std::string& key) {
  size_t begin = 0, end = key.size();
  while (begin < end && key[begin] == '\\') ++begin;
  while (end > begin && key[end - 1] == '\\') --end;
  return key.substr(begin, end - begin);
}

bool RegistryAccess::OpenRead(RootKey root, const std::string& key, KeyHandle* handle) {
  const std::string path = NormalizeKeyPath(key);
  // Tries from the widest access to the narrowest; only access-denied moves on to the next, while
  // any other failure, such as a missing key, stops at once.
  for (uint32_t access :
       {reg_access::kRead, reg_access::kQueryValue | reg_access::kEnumerateSubKeys,
        reg_access::kQueryValue}) {
    const long status = service_->OpenKey(root, path, access, handle);
    if (status == reg_status::kOk) return true;
    if (status != reg_status::kAccessDenied) return false;
  }
  return false;
}

int RegistryAccess::ListNames(RootKey root, const std::string& key, bool values,
                              std::vector<std::string>* names) {
  names->clear();
  ScopedKey handle(service_);
  // Full access is asked for here, so a key that refuses writing lists as empty even if it could
  // be read.
  if (!handle.Open(root, NormalizeKeyPath(key), reg_access::kAllAccess)) return 0;
  KeyInfo info;
  if (service_->QueryInfoKey(handle.get(), &info) != reg_status::kOk) return 0;
  const uint32_t count = values ? info.value_count : info.subkey_count;
  names->reserve(count);
  std::string name;
  for (uint32_t index = 0; index < count; ++index) {
    const long status = values ? service_->EnumValue(handle.get(), index, &name)
                               : service_->EnumKey(handle.get(), index, &name);
    if (status != reg_status::kOk) break;  // the key changed under us: keep what we have
    names->push_back(name);
  }
  // This can be fewer than the count queried when enumeration stopped early.
  return static_cast<int>(names->size());
}

int RegistryAccess::ListSubkeys(RootKey root, const std::string& key,
                                std::vector<std::string>* names) {
  return ListNames(root, key, false, names);
}

int RegistryAccess::ListValues(RootKey root, const std::string& key,
                               std::vector<std::string>* names) {
  return ListNames(root, key, true, names);
}

std::string RegistryAccess::ReadString(RootKey root, const std::string& key,
                                       const std::string& name) {
  KeyHandle opened;
  if (!OpenRead(root, key, &opened)) return std::string();
  ScopedKey handle(service_);
  handle.Adopt(opened);
  uint32_t type = 0;
  std::string data;
  if (service_->QueryValue(handle.get(), name, &type, &data) != reg_status::kOk) return "";
  if (type != reg_type::kString && type != reg_type::kExpandString) return "";
  // The data is cut at its terminator before upper-casing, so stored "c:\\x\0" yields "C:\\X".
  return UpperAscii(UpToTerminator(data));
}

int32_t RegistryAccess::ReadInteger(RootKey root, const std::string& key, const std::string& name) {
  KeyHandle opened;
  if (!OpenRead(root, key, &opened)) return 0;
  ScopedKey handle(service_);
  handle.Adopt(opened);
  uint32_t type = 0;
  std::string data;
  if (service_->QueryValue(handle.get(), name, &type, &data) != reg_status::kOk) return 0;
  // Data shorter than 4 bytes gives 0 rather than a read past its end; beyond 4 bytes, only the
  // first four are used.
  if (type != reg_type::kDword || data.size() < 4) return 0;
  int32_t number;
  std::memcpy(&number, data.data(), 4);
  return number;
}

bool RegistryAccess::ReadBool(RootKey root, const std::string& key, const std::string& name) {
  KeyHandle opened;
  if (!OpenRead(root, key, &opened)) return false;
  ScopedKey handle(service_);
  handle.Adopt(opened);
  uint32_t type = 0;
  std::string data;
  if (service_->QueryValue(handle.get(), name, &type, &data) != reg_status::kOk) return false;
  // Unlike ReadInteger, a wrong type throws instead of giving a default, while a missing value or
  // a key that does not open still gives false.
  if (type != reg_type::kDword || data.size() < 4) {
    throw RegistryError("Invalid data type for '" + name + "'");
  }
  int32_t number;
  std::memcpy(&number, data.data(), 4);
  return number != 0;
}

std::string RegistryAccess::ReadBinaryAsText(RootKey root, const std::string& key,
                                             const std::string& name) {
  KeyHandle opened;
  if (!OpenRead(root, key, &opened)) return std::string();
  ScopedKey handle(service_);
  handle.Adopt(opened);
  uint32_t type = 0;
  std::string data;
  if (service_->QueryValue(handle.get(), name, &type, &data) != reg_status::kOk) return "";
  if (type != reg_type::kBinary || data.empty()) return "";
  std::string text;
  text.reserve(data.size());
  // Dropping bytes below 32 also drops the NULs, so bytes 'C',0,':',0,'\\',0,'x',0 become "C:\\x".
  for (unsigned char byte : data) {
    if (byte >= 32) text.push_back(static_cast<char>(byte));
  }
  if (text.empty()) return text;
  // The path starts one character before the first ":\\", at the drive letter: "junkC:\\dir" gives
  // "C:\\dir"; text with ":\\" at its very start is returned whole.
  const size_t colon = text.find(":\\");
  if (colon == std::string::npos) return std::string();
  if (colon == 0) return text;
  return text.substr(colon - 1);
}

void RegistryAccess::Write(RootKey root, const std::string& key, const std::string& name,
                           uint32_t type, const std::string& data) {
  ScopedKey handle(service_);
  if (!handle.Create(root, NormalizeKeyPath(key), reg_access::kAllAccess)) return;
  if (service_->SetValue(handle.get(), name, type, data) != reg_status::kOk) {
    throw RegistryError("Failed to set data for '" + name + "'");
  }
}

void RegistryAccess::WriteString(RootKey root, const std::string& key, const std::string& name,
                                 const std::string& text) {
  // The terminating NUL is stored with the text, which UpToTerminator strips again on reading.
  Write(root, key, name, reg_type::kString, text + '\0');
}

void RegistryAccess::WriteInteger(RootKey root, const std::string& key, const std::string& name,
                                  int32_t number) {
  // Four bytes in host byte order, the mirror of what ReadInteger copies out.
  std::string data(4, '\0');
  std::memcpy(&data[0], &number, 4);
  Write(root, key, name, reg_type::kDword, data);
}

void RegistryAccess::WriteBool(RootKey root, const std::string& key, const std::string& name,
                               bool flag) {
  // Stored as DWORD 1 or 0, so ReadBool and ReadInteger can both read it back.
  WriteInteger(root, key, name, flag ? 1 : 0);
}

bool RegistryAccess::KeyExists(RootKey root, const std::string& key) {
  ScopedKey handle(service_);
  // Narrower than full access, so a key that is visible but not writable still exists.
  return handle.Open(root, NormalizeKeyPath(key),
                     reg_access::kQueryValue | reg_access::kEnumerateSubKeys);
}

bool RegistryAccess::HasSubkeys(RootKey root, const std::string& key) {
  ScopedKey handle(service_);
  if (!handle.Open(root, NormalizeKeyPath(key), reg_access::kRead)) return false;
  KeyInfo info;
  return service_->QueryInfoKey(handle.get(), &info) == reg_status::kOk && info.subkey_count > 0;
}

bool RegistryAccess::ValueExists(RootKey root, const std::string& key, const std::string& name) {
  ScopedKey handle(service_);
  if (!handle.Open(root, NormalizeKeyPath(key), reg_access::kRead)) return false;
  return service_->QueryValue(handle.get(), name, nullptr, nullptr) == reg_status::kOk;
}

bool RegistryAccess::DeleteTree(RootKey root, const std::string& path) {
  {
    // The scope closes this handle before the key itself is deleted below.
    ScopedKey handle(service_);
    if (handle.Open(root, path, reg_access::kAllAccess)) {
      KeyInfo info;
      if (service_->QueryInfoKey(handle.get(), &info) == reg_status::kOk) {
        std::string child;
        // Counts down from the last index, so deleting a child never shifts the indices still to
        // be visited.
        for (uint32_t index = info.subkey_count; index-- > 0;) {
          if (service_->EnumKey(handle.get(), index, &child) == reg_status::kOk) {
            // A child's failure is not checked; only the final deletion of this key decides the
            // result.
            DeleteTree(root, path + "\\" + child);
          }
        }
      }
    }
  }
  return service_->DeleteKey(root, path) == reg_status::kOk;
}

bool RegistryAccess::DeleteKey(RootKey root, const std::string& key) {
  const std::string path = NormalizeKeyPath(key);
  // An empty path is refused, so a whole root is never deleted.
  if (path.empty() || !KeyExists(root, path)) return false;
  return DeleteTree(root, path);
}

bool RegistryAccess::CreateKey(RootKey root, const std::string& key) {
  const std::string path = NormalizeKeyPath(key);
  // An existing key gives false even though Create would open it successfully.
  if (KeyExists(root, path)) return false;
  ScopedKey handle(service_);
  return handle.Create(root, path, reg_access::kAllAccess);
}

bool RegistryAccess::DeleteValue(RootKey root, const std::string& key, const std::string& name) {
  ScopedKey handle(service_);
  if (!handle.Open(root, NormalizeKeyPath(key), reg_access::kAllAccess)) return false;
  // A missing value gives false without any delete attempt.
  if (service_->QueryValue(handle.get(), name, nullptr, nullptr) != reg_status::kOk) return false;
  return service_->DeleteValue(handle.get(), name) == reg_status::kOk;
}

bool RegistryAccess::HasFullAccess(RootKey root, const std::string& key) {
  ScopedKey handle(service_);
  return handle.Open(root, NormalizeKeyPath(key), reg_access::kAllAccess);
}

ValueKind RegistryAccess::GetValueKind(KeyHandle key, const std::string& name) {
  uint32_t type = 0;
  // A failed query also maps to Other, so a missing value and an unknown type look the same to
  // callers.
  if (service_->QueryValue(key, name, &type, nullptr) != reg_status::kOk) return ValueKind::Other;
  switch (type) {
    case reg_type::kString:
      return ValueKind::String;
    case reg_type::kExpandString:
      return ValueKind::ExpandString;
    case reg_type::kDword:
      return ValueKind::Number;
    case reg_type::kBinary:
      return ValueKind::Binary;
    default:
      return ValueKind::Other;
  }
}

uint32_t RegistryAccess::GetDataSize(KeyHandle key, const std::string& name) {
  std::string data;
  if (service_->QueryValue(key, name, nullptr, &data) != reg_status::kOk) return 0;
  return static_cast<uint32_t>(data.size());
}

std::string RegistryAccess::ReadBinaryData(KeyHandle key, const std::string& name) {
  std::string data;
  if (service_->QueryValue(key, name, nullptr, &data) != reg_status::kOk) return std::string();
  return data;
}

}  // namespace trellium
