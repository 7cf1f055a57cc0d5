#include "platform/win32/win32_shell.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace trellium {

intptr_t Win32Shell::Execute(const std::string& verb, const std::string& file,
                             const std::string& parameters, const std::string& directory,
                             int show) {
  HINSTANCE result = ShellExecuteA(GetActiveWindow(), verb.empty() ? nullptr : verb.c_str(),
                                   file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                                   directory.empty() ? nullptr : directory.c_str(), show);
  return reinterpret_cast<intptr_t>(result);
}

}  // namespace trellium
