/*
 * Backs the profile, code page and system services with ANSI Win32 calls. Strings cross in the
 * ANSI code page, and the path and environment lookups grow their buffers until the answer fits.
 */
#include <windows.h>

#include <vector>

#include "platform/win32/win32_platform.h"

namespace trellium {

std::string Win32ProfileReader::GetString(const std::string& path, const std::string& section,
                                          const std::string& key, const std::string& default_text) {
  char buffer[2048];
  DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), default_text.c_str(),
                                          buffer, sizeof(buffer), path.c_str());
  // length excludes the terminator; values longer than 2047 characters come back cut short.
  return std::string(buffer, length);
}

std::u16string Win32CodePage::ToUtf16(const std::string& text) {
  if (text.empty()) return std::u16string();
  int length =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  // The first call measures and the second converts into the sized string; no terminator is added.
  std::u16string out(length, u'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                      reinterpret_cast<wchar_t*>(&out[0]), length);
  return out;
}

std::string Win32CodePage::FromUtf16(const std::u16string& text) {
  if (text.empty()) return std::string();
  const wchar_t* wide = reinterpret_cast<const wchar_t*>(text.data());
  int length = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
  std::string out(length, '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(text.size()), &out[0], length, nullptr,
                      nullptr);
  return out;
}

std::string Win32CodePage::UpperLocale(const std::string& text) {
  std::string out = text;
  // CharUpperBuffA takes an explicit length, so embedded NULs do not end the conversion.
  if (!out.empty()) CharUpperBuffA(&out[0], static_cast<DWORD>(out.size()));
  return out;
}

OsVersion Win32SystemServices::GetVersion() {
  OsVersion version;
  OSVERSIONINFOA info;
  ZeroMemory(&info, sizeof(info));
  info.dwOSVersionInfoSize = sizeof(info);  // 148 bytes
  // On failure the OsVersion is returned as constructed, without ok being set.
  if (!GetVersionExA(&info)) return version;
  version.ok = true;
  version.nt_family = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
  version.major = info.dwMajorVersion;
  version.minor = info.dwMinorVersion;
  version.build = info.dwBuildNumber;
  return version;
}

std::string Win32SystemServices::ProgramFilePath() {
  std::vector<char> buffer(MAX_PATH);
  while (true) {
    DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::string();
    // A result equal to the buffer size means the path was cut short, so the buffer doubles, from
    // 260 to 520, and the call repeats.
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

bool Win32SystemServices::MutexExists(const std::string& name) {
  HANDLE mutex = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str());
  // Any failure to open, not only absence, reads as no mutex.
  if (!mutex) return false;
  CloseHandle(mutex);
  return true;
}

// CreateMutexA also succeeds when the name already exists, returning that same mutex.
bool Win32SystemServices::CreateNamedMutex(const std::string& name) {
  // Deliberately never closed: the lock lasts as long as the process.
  return CreateMutexA(nullptr, FALSE, name.c_str()) != nullptr;
}

void Win32SystemServices::ShowMessageBox(const std::string& text, const std::string& caption,
                                         uint32_t flags) {
  MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), flags);
}

std::string Win32SystemServices::EnvironmentVariable(const std::string& name) {
  std::vector<char> buffer(MAX_PATH);
  while (true) {
    SetLastError(ERROR_SUCCESS);
    DWORD length =
        GetEnvironmentVariableA(name.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::string();
    if (length < buffer.size()) return std::string(buffer.data(), length);
    // For example, a 300-character value first returns 301; after resizing, the second call
    // returns 300, and that fits.
    buffer.resize(length);  // the size needed, terminator included
  }
}

}  // namespace trellium
