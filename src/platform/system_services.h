// Operating-system queries and the process start-up services.
#pragma once

#include <cstdint>
#include <string>

namespace trellium {

struct OsVersion {
  bool ok = false;         // false when the version query failed
  bool nt_family = false;  // VER_PLATFORM_WIN32_NT
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
};

namespace message_box {
constexpr uint32_t kOk = 0x0;
constexpr uint32_t kIconError = 0x10;
}  // namespace message_box

class SystemServices {
 public:
  virtual ~SystemServices() = default;

  // GetVersionExA with the 148-byte structure.
  virtual OsVersion GetVersion() = 0;

  // Full path of the running program file.
  virtual std::string ProgramFilePath() = 0;

  // True when a mutex of that name already exists (another process made it).
  virtual bool MutexExists(const std::string& name) = 0;
  // Creates an unowned named mutex held until the process ends. False on failure.
  virtual bool CreateNamedMutex(const std::string& name) = 0;

  // A plain system message box owned by the active window.
  virtual void ShowMessageBox(const std::string& text, const std::string& caption,
                              uint32_t flags) = 0;
};

}  // namespace trellium
