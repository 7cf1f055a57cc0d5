// The in-memory shell: records every request and answers as the test says.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace trellium {

struct ShellRequest {
  std::string verb;
  std::string file;
  std::string parameters;
  std::string directory;
  int show = 0;
};

class MemoryShell : public ShellService {
 public:
  intptr_t Execute(const std::string& verb, const std::string& file, const std::string& parameters,
                   const std::string& directory, int show) override {
    requests.push_back({verb, file, parameters, directory, show});
    return execute_result;
  }
  std::string FolderPath(int folder) override {
    auto it = folders.find(folder);
    return it == folders.end() ? std::string() : it->second;
  }

  std::vector<ShellRequest> requests;
  intptr_t execute_result = 42;  // what ShellExecuteA gives on success
  std::map<int, std::string> folders = {
      {shell_folder::kAppData, "C:\\Documents and Settings\\User\\Application Data"},
      {shell_folder::kProgramFiles, "C:\\Program Files"}};
};

}  // namespace trellium
