// The wizard's quick analysis: three counts by simpler rules than the full tools, enough to tell
// the user which tool is worth opening. Reads only; nothing is changed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/registry_access.h"
#include "platform/platform.h"
#include "registry_repair/path_resolution.h"

namespace trellium {

constexpr uint32_t kTempCountEnough = 100;  // no further folders are entered from here on

class QuickAnalysis {
 public:
  // handle_messages runs before every item (may be empty).
  QuickAnalysis(const Platform& platform, const PathResolver& resolver,
                std::function<void()> handle_messages);

  // Extension keys of HKEY_CLASSES_ROOT naming a class key that does not exist, and SharedDLLs
  // values naming a file that does not exist.
  void ScanRegistryErrors();
  // The Run values of root: the default value counts at once, every other by the startup test.
  void ScanStartup(RootKey root);
  // The MSConfig startup records of HKEY_LOCAL_MACHINE, by the startup test of their command.
  void ScanVistaStartup();
  // Files below folder (trailing backslash) other than desktop.ini and index.dat. Once the count
  // reaches kTempCountEnough no further folder is entered; folders that are reparse points are
  // never entered. An empty folder text counts nothing.
  void ScanTempIEDir(const std::string& folder);

  uint32_t registry_errors() const { return registry_errors_; }
  uint32_t startup_errors() const { return startup_errors_; }
  uint32_t temp_files() const { return temp_files_; }

 private:
  bool FileExists(const std::string& path);
  void TestStartupCommand(const std::string& command);
  void HandleMessages() {
    if (handle_messages_) handle_messages_();
  }

  Platform platform_;
  const PathResolver& resolver_;
  std::function<void()> handle_messages_;
  RegistryAccess registry_;
  uint32_t registry_errors_ = 0;
  uint32_t startup_errors_ = 0;
  uint32_t temp_files_ = 0;
};

// A count as the wizard shows it: "0" for none; "<more> n" when shown behind the word "More".
std::string CountText(uint32_t count, bool behind_more, const std::string& more);

}  // namespace trellium
