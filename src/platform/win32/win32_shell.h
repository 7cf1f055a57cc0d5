// The real shell service. This header stays free of <windows.h>.
#pragma once

#include "platform/shell.h"

namespace trellium {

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
};

}  // namespace trellium
