// Shell service: handing documents, folders and addresses to the programs that open them.
#pragma once

#include <cstdint>
#include <string>

namespace trellium {

// Show commands, same numbers as the Windows SW_ values.
namespace show_command {
constexpr int kHide = 0;
constexpr int kShowNormal = 1;
}  // namespace show_command

// Special folders, same numbers as the Windows CSIDL_ values.
namespace shell_folder {
constexpr int kAppData = 0x1A;
constexpr int kProgramFiles = 0x26;
}  // namespace shell_folder

class ShellService {
 public:
  virtual ~ShellService() = default;

  // ShellExecuteA with the active window as owner: runs verb ("open") on file (a document,
  // folder, program, web address or "mailto:" link) with parameters in directory (empty: the
  // current one). Returns the raw result: above 32 on success, 32 or less on failure (no
  // associated program, missing file); nothing is shown to the user either way.
  virtual intptr_t Execute(const std::string& verb, const std::string& file,
                           const std::string& parameters, const std::string& directory,
                           int show) = 0;

  // SHGetFolderPathA of a shell_folder id, current path, as the shell gives it (no trailing
  // backslash); "" when the folder is unknown or the call fails.
  virtual std::string FolderPath(int folder) = 0;
};

}  // namespace trellium
