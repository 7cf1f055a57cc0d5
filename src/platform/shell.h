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
constexpr int kInternetCache = 0x20;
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

  // SHFileOperationA, FO_DELETE of this one file, owned by the active window, with FOF_SILENT,
  // FOF_NOCONFIRMATION, FOF_ALLOWUNDO and FOF_NOERRORUI (0x0454): the file goes to the Recycle
  // Bin without any dialog, read-only files too. True when the operation returns 0; false when
  // the file is missing or in use. False, the file kept, when SHQueryRecycleBinA finds no Recycle
  // Bin for it: the shell would delete it outright.
  virtual bool RecycleFile(const std::string& path) = 0;

  // SHBrowseForFolderA owned by the active window: rooted at the desktop, with this title and
  // status text, opening on initial_folder when the desktop can parse it. True when the user
  // chose a folder that has a file-system path, which is put in *chosen (no trailing backslash
  // except on a drive root); false on cancel or a virtual folder, *chosen then unchanged.
  virtual bool BrowseForFolder(const std::string& title, const std::string& initial_folder,
                               std::string* chosen) = 0;

  // ExtractIconA of the icon at index in file (an icon, program or library; a bare name such as
  // "shell32.dll" is looked for where the system looks for libraries, a relative path below the
  // current folder). Returns the icon's handle, or 0 when the file is missing or has no icon at
  // that index. The caller gives every non-zero handle back through DestroyFileIcon.
  virtual uintptr_t ExtractFileIcon(const std::string& file, int index) = 0;
  // DestroyIcon of a handle ExtractFileIcon gave; 0 is ignored.
  virtual void DestroyFileIcon(uintptr_t icon) = 0;
  // GetOpenFileNameA owned by the active window: filter in the form
  // "Executable files|*.exe;*.com;*.bat|All files|*.*", opening in initial_folder, for an
  // existing file. True with the full path in *chosen when the user picked one; false on cancel
  // (or a dialog failure), *chosen then unchanged.
  virtual bool OpenFile(const std::string& filter, const std::string& initial_folder,
                        std::string* chosen) = 0;
};

}  // namespace trellium
