// The real shell service. This header stays free of <windows.h>.
#pragma once

#include "platform/shell.h"
#include "platform/shell_objects.h"

namespace trellium {

// Shell actions owned by the active window: launching, recycling, folder and file pickers, and
// icons; an icon from ExtractFileIcon goes back through DestroyFileIcon.
class Win32Shell : public ShellService {
 public:
  intptr_t Execute(const std::string& verb, const std::string& file, const std::string& parameters,
                   const std::string& directory, int show) override;
  std::string FolderPath(int folder) override;
  bool RecycleFile(const std::string& path) override;
  bool BrowseForFolder(const std::string& title, const std::string& initial_folder,
                       std::string* chosen) override;
  uintptr_t ExtractFileIcon(const std::string& file, int index) override;
  void DestroyFileIcon(uintptr_t icon) override;
  bool OpenFile(const std::string& filter, const std::string& initial_folder,
                std::string* chosen) override;
};

// Reads shortcut targets and version resources; an icon from its ExtractFileIcon, which is 0 when
// there is none, is freed with ReleaseIcon.
class Win32ShellObjects : public ShellObjectService {
 public:
  bool ReadShortcutTarget(const std::string& path, std::string* target) override;
  // language and code_page are the first pair in the file's translation table.
  bool ReadTranslation(const std::string& path, uint16_t* language, uint16_t* code_page) override;
  bool QueryVersionString(const std::string& path, const std::string& sub_block,
                          std::string* text) override;
  uintptr_t ExtractFileIcon(const std::string& file, uint32_t index) override;
  void ReleaseIcon(uintptr_t icon) override;
};

}  // namespace trellium
