/*
 * Builds the cleaning-test extras on real Windows. RecycledPaths binds to the Recycle Bin through
 * the desktop folder, enumerates its items including hidden ones, and joins each item's
 * deleted-from column to its name. Every object obtained is released whether or not the chain got
 * through. A held file is a read handle sharing only reads, so other programs' deletes fail until
 * it is destroyed. The bin's absence and the linked folder come from environment variables set by
 * the test driver.
 */
#include <windows.h>
// After windows.h, which they need.
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cstdlib>

#include "cleanup/machine_extras.h"

namespace trellium {
namespace {

class Win32HeldFile : public HeldFile {
 public:
  // If the open fails, the handle is INVALID_HANDLE_VALUE, nothing is held, and the destructor
  // skips the close.
  explicit Win32HeldFile(const std::string& path)
      : handle_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~Win32HeldFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

 private:
  HANDLE handle_;
};

std::string Column(IShellFolder2* folder, LPCITEMIDLIST item, UINT column) {
  SHELLDETAILS details = {};
  // The buffer starts empty, so a failed GetDetailsOf gives "".
  char text[MAX_PATH] = "";
  if (SUCCEEDED(folder->GetDetailsOf(item, column, &details))) {
    StrRetToBufA(&details.str, item, text, sizeof(text));
  }
  return text;
}

}  // namespace

std::vector<std::string> RecycledPaths(TestMachine&) {
  std::vector<std::string> paths;
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IShellFolder* desktop = nullptr;
  LPITEMIDLIST bin = nullptr;
  IShellFolder2* folder = nullptr;
  IEnumIDList* items = nullptr;
  if (SUCCEEDED(SHGetDesktopFolder(&desktop)) &&
      SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &bin)) &&
      SUCCEEDED(desktop->BindToObject(bin, nullptr, IID_IShellFolder2,
                                      reinterpret_cast<void**>(&folder))) &&
      folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
                          &items) == S_OK) {
    LPITEMIDLIST item = nullptr;
    ULONG got = 0;
    // Column 0 is the name, column 1 the folder it was deleted from.
    while (items->Next(1, &item, &got) == S_OK) {
      paths.push_back(Column(folder, item, 1) + "\\" + Column(folder, item, 0));
      CoTaskMemFree(item);
    }
  }
  if (items) items->Release();
  if (folder) folder->Release();
  if (bin) CoTaskMemFree(bin);
  if (desktop) desktop->Release();
  // COM is uninitialized only when this call's CoInitializeEx succeeded, S_FALSE included, which
  // keeps the two calls balanced.
  if (SUCCEEDED(com)) CoUninitialize();
  return paths;
}

bool RecycleBinAbsent(TestMachine&) { return getenv("TRELLIUM_NO_RECYCLE_BIN") != nullptr; }

std::unique_ptr<HeldFile> HoldOpen(TestMachine&, const std::string& path) {
  return std::make_unique<Win32HeldFile>(path);
}

std::string FolderWithOutsideLink(TestMachine&) {
  const char* folder = getenv("TRELLIUM_LINK_TEST_FOLDER");
  return folder ? folder : "";
}

}  // namespace trellium
