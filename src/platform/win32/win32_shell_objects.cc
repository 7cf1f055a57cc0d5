/*
 * Reads the shell metadata of files: the target of a shortcut through the shell link COM object,
 * and the translation and version strings from a file's version resource, which a helper loads
 * whole before each query. Each use of COM initializes the thread's apartment and undoes that only
 * when the initialization succeeded.
 */
#include <windows.h>
// After windows.h, which they need.
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <winver.h>

#include <vector>

#include "platform/win32/win32_shell.h"

namespace trellium {
namespace {

// The whole version resource of a file; empty when it has none or it cannot be read.
std::vector<char> VersionResource(const std::string& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  // A size of 0 means the file has no version resource or could not be read.
  if (size == 0) return {};
  std::vector<char> buffer(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, buffer.data())) return {};
  return buffer;
}

}  // namespace

bool Win32ShellObjects::ReadShortcutTarget(const std::string& path, std::string* target) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool read = false;
  IShellLinkA* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
      std::vector<wchar_t> wide(length > 0 ? length : 1, L'\0');
      MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length);
      // Only S_OK counts; any other result leaves target untouched.
      if (file->Load(wide.data(), 0) == S_OK) {
        char buffer[MAX_PATH] = "";
        // SLGP_RAWPATH asks for the path as stored, without expanding environment variables.
        if (SUCCEEDED(link->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH))) {
          *target = buffer;
          read = true;
        }
      }
      file->Release();
    }
    link->Release();
  }
  // Balances CoInitializeEx: S_FALSE counts as success and needs this call too, while a failed
  // initialization must not be undone.
  if (SUCCEEDED(com)) CoUninitialize();
  return read;
}

bool Win32ShellObjects::ReadTranslation(const std::string& path, uint16_t* language,
                                        uint16_t* code_page) {
  std::vector<char> resource = VersionResource(path);
  if (resource.empty()) return false;
  void* value = nullptr;
  UINT length = 0;
  // VerQueryValueA takes a writable string, hence a char array rather than a literal.
  char sub_block[] = "\\VarFileInfo\\Translation";
  // Each translation entry is two WORDs, 4 bytes, and only the first entry is read.
  if (!VerQueryValueA(resource.data(), sub_block, &value, &length) || !value || length < 4)
    return false;
  const WORD* words = static_cast<const WORD*>(value);
  *language = words[0];
  *code_page = words[1];
  return true;
}

bool Win32ShellObjects::QueryVersionString(const std::string& path, const std::string& sub_block,
                                           std::string* text) {
  std::vector<char> resource = VersionResource(path);
  if (resource.empty()) return false;
  void* value = nullptr;
  UINT length = 0;
  // Copied for the same reason as the array in ReadTranslation: the call takes a writable string.
  std::vector<char> block(sub_block.begin(), sub_block.end());
  block.push_back('\0');
  if (!VerQueryValueA(resource.data(), block.data(), &value, &length) || !value) return false;
  // length counts characters and may include the terminating NUL; stop at the first NUL.
  const char* chars = static_cast<const char*>(value);
  std::string result;
  for (UINT i = 0; i < length && chars[i] != '\0'; ++i) result += chars[i];
  *text = result;
  return true;
}

uintptr_t Win32ShellObjects::ExtractFileIcon(const std::string& file, uint32_t index) {
  HICON icon = ExtractIconA(GetModuleHandleA(nullptr), file.c_str(), index);
  // 1 means the file is not one that holds icons.
  if (reinterpret_cast<uintptr_t>(icon) <= 1) return 0;
  return reinterpret_cast<uintptr_t>(icon);
}

void Win32ShellObjects::ReleaseIcon(uintptr_t icon) {
  if (icon > 1) DestroyIcon(reinterpret_cast<HICON>(icon));
}

}  // namespace trellium
