#include "platform/win32/win32_shell.h"

#include <windows.h>
// After windows.h, which they need.
#include <objbase.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <vector>

namespace trellium {

intptr_t Win32Shell::Execute(const std::string& verb, const std::string& file,
                             const std::string& parameters, const std::string& directory,
                             int show) {
  HINSTANCE result = ShellExecuteA(GetActiveWindow(), verb.empty() ? nullptr : verb.c_str(),
                                   file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                                   directory.empty() ? nullptr : directory.c_str(), show);
  return reinterpret_cast<intptr_t>(result);
}

bool Win32Shell::RecycleFile(const std::string& path) {
  // Without a Recycle Bin for the file's drive the shell would delete the file outright (Wine
  // does so when it has no trash folder): keep the file instead.
  SHQUERYRBINFO bin = {};
  bin.cbSize = sizeof(bin);
  if (FAILED(SHQueryRecycleBinA(path.c_str(), &bin))) return false;
  // The list of names ends with an empty name: the path, its NUL and one more.
  std::vector<char> from(path.begin(), path.end());
  from.push_back('\0');
  from.push_back('\0');
  SHFILEOPSTRUCTA operation = {};
  operation.hwnd = GetActiveWindow();
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.data();
  operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI;  // 0x0454
  return SHFileOperationA(&operation) == 0;
}

namespace {

// Selects the starting folder once the browser reports it is ready.
int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM, LPARAM data) {
  if (message != BFFM_INITIALIZED || !data) return 0;
  const std::string& initial = *reinterpret_cast<const std::string*>(data);
  if (initial.empty()) return 0;
  IShellFolder* desktop = nullptr;
  if (FAILED(SHGetDesktopFolder(&desktop))) return 0;
  int length = MultiByteToWideChar(CP_ACP, 0, initial.c_str(), -1, nullptr, 0);
  std::vector<wchar_t> wide(length > 0 ? length : 1);
  MultiByteToWideChar(CP_ACP, 0, initial.c_str(), -1, wide.data(), length);
  LPITEMIDLIST item = nullptr;
  if (SUCCEEDED(desktop->ParseDisplayName(window, nullptr, wide.data(), nullptr, &item, nullptr)) &&
      item) {
    SendMessageA(window, BFFM_SETSELECTIONA, FALSE, reinterpret_cast<LPARAM>(item));
    CoTaskMemFree(item);
  }
  desktop->Release();
  return 0;
}

}  // namespace

bool Win32Shell::BrowseForFolder(const std::string& title, const std::string& initial_folder,
                                 std::string* chosen) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  char display_name[MAX_PATH] = "";
  BROWSEINFOA info = {};
  info.hwndOwner = GetActiveWindow();
  info.pidlRoot = nullptr;  // the desktop
  info.pszDisplayName = display_name;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_STATUSTEXT;
  info.lpfn = BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(&initial_folder);
  bool picked = false;
  if (LPITEMIDLIST item = SHBrowseForFolderA(&info)) {
    char path[MAX_PATH] = "";
    // Virtual folders (the Control Panel, printers) have no path: they count as cancel.
    if (SHGetPathFromIDListA(item, path) && path[0]) {
      *chosen = path;
      picked = true;
    }
    CoTaskMemFree(item);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return picked;
}

uintptr_t Win32Shell::ExtractFileIcon(const std::string& file, int index) {
  HICON icon = ExtractIconA(GetModuleHandleA(nullptr), file.c_str(), static_cast<UINT>(index));
  // 1 means the file is no program, library or icon file: no icon either.
  const uintptr_t handle = reinterpret_cast<uintptr_t>(icon);
  return handle == 1 ? 0 : handle;
}

void Win32Shell::DestroyFileIcon(uintptr_t icon) {
  if (icon != 0) DestroyIcon(reinterpret_cast<HICON>(icon));
}

bool Win32Shell::OpenFile(const std::string& filter, const std::string& initial_folder,
                          std::string* chosen) {
  // The filter's pairs are separated by '|'; the dialog wants NULs and a double NUL at the end.
  std::vector<char> pairs(filter.begin(), filter.end());
  for (char& c : pairs)
    if (c == '|') c = '\0';
  pairs.push_back('\0');
  pairs.push_back('\0');
  char file[MAX_PATH] = "";
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpstrFilter = pairs.data();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrInitialDir = initial_folder.empty() ? nullptr : initial_folder.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
  if (!GetOpenFileNameA(&dialog) || file[0] == '\0') return false;
  *chosen = file;
  return true;
}

}  // namespace trellium
