// Under Wine: a registry link key that points back at its own parent must not send the history
// walks round in a circle. The walks give up at the registry's depth limit; the looping tree is
// not taken for empty, and a dead value in it is removed once.
#include <windows.h>

#include <gtest/gtest.h>

#include <sddl.h>

#include <string>
#include <vector>

#include "app/registry_access.h"
#include "cleanup/registry_history.h"
#include "platform/win32/win32_platform.h"

namespace trellium {
namespace {

// Returns the current user's SID as text, or an empty string if the token cannot be opened or
// GetTokenInformation fails. The 512-byte buffer is fixed, so a TOKEN_USER larger than that also
// gives an empty string. The token handle is closed only on the path where it was opened.
std::wstring CurrentUserSid() {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return L"";
  std::vector<char> buffer(512);
  DWORD size = 0;
  std::wstring result;
  if (GetTokenInformation(token, TokenUser, buffer.data(), buffer.size(), &size)) {
    LPWSTR text = nullptr;
    if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
      result = text;
      LocalFree(text);
    }
  }
  CloseHandle(token);
  return result;
}

class RegistryLinkLoopTest : public ::testing::Test {
 protected:
  // RemoveLoop runs first so that a tree left by an earlier, interrupted run does not make the
  // link creation below fail. The steps build a key holding one REG_SZ value, then a link key Self
  // under it.
  void SetUp() override {
    RemoveLoop();
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\TrelliumLoop", 0,
                                             nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    // sizeof takes in the terminating NUL, so the stored REG_SZ data is null-terminated.
    const char dead[] = "C:\\Gone\\x.exe";
    RegSetValueExA(key, "p", 0, REG_SZ, reinterpret_cast<const BYTE*>(dead), sizeof(dead));
    RegCloseKey(key);
    HKEY link;
    // REG_OPTION_CREATE_LINK together with KEY_CREATE_LINK makes Self a symbolic link key rather
    // than an ordinary subkey. Its target only exists once SymbolicLinkValue is written below.
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\TrelliumLoop\\Self", 0, nullptr,
                              REG_OPTION_CREATE_LINK, KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr,
                              &link, nullptr));
    // The link target has to be the native path under \Registry\User\<SID>, because
    // HKEY_CURRENT_USER names are not understood there. Pointing it at TrelliumLoop makes Self,
    // Self\Self and so on each resolve back to the parent.
    const std::wstring target =
        L"\\Registry\\User\\" + CurrentUserSid() + L"\\Software\\TrelliumLoop";
    // REG_LINK data is the byte length of the wide string without a terminating NUL, hence size()
    // times sizeof(wchar_t).
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK,
                                            reinterpret_cast<const BYTE*>(target.c_str()),
                                            static_cast<DWORD>(target.size() * sizeof(wchar_t))));
    RegCloseKey(link);
  }
  void TearDown() override { RemoveLoop(); }

  // REG_OPTION_OPEN_LINK opens the link key itself instead of following it to the parent, and
  // NtDeleteKey removes it through that handle. Only then can RegDeleteKeyA remove the parent,
  // since it refuses a key that still has subkeys. If ntdll has no NtDeleteKey or the link is
  // absent, only the parent delete is attempted.
  static void RemoveLoop() {
    using NtDeleteKeyFn = LONG(WINAPI*)(HANDLE);
    auto nt_delete_key = reinterpret_cast<NtDeleteKeyFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtDeleteKey")));
    HKEY link;
    if (nt_delete_key &&
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\TrelliumLoop\\Self", REG_OPTION_OPEN_LINK,
                      KEY_ALL_ACCESS, &link) == ERROR_SUCCESS) {
      nt_delete_key(link);
      RegCloseKey(link);
    }
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\TrelliumLoop");
  }

  Win32Machine machine_;
};

TEST_F(RegistryLinkLoopTest, WalksThroughALinkToItsOwnParentEnd) {
  const Platform platform = machine_.platform();
  std::string undo_folder;
  {
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    undo_folder =
        std::string(temp) + "trellium-loop-" + std::to_string(GetCurrentProcessId()) + "\\";
  }
  // The undo run is started before the history walks are built on it, so removed values have
  // somewhere to be saved.
  UndoRun run(platform, &undo_folder, undo_folder);
  run.Start();
  PathResolver resolver(platform);
  std::vector<std::string> listed;
  // Only the third host callback is used by the test; it collects each line the walk reports.
  RegistryHistory history(
      platform, resolver, &run,
      RegistryHistory::Host{[] {}, [] { return true; },
                            [&](const std::string& line) { listed.push_back(line); }});
  // The link leads back into its parent, level after level.
  RegistryAccess registry(platform.registry);
  // Reading p two link levels down proves the loop is in place before the walks run.
  ASSERT_TRUE(
      registry.ValueExists(RootKey::CurrentUser, "Software\\TrelliumLoop\\Self\\Self", "p"));
  // The looping tree holds a value, so it must not be reported empty even though the walk gives up
  // at the depth limit.
  EXPECT_FALSE(history.IsEmptyTree("\\SOFTWARE\\TrelliumLoop\\"));
  history.CleanApplicationsHistory(RootKey::CurrentUser, "\\SOFTWARE\\TrelliumLoop\\");
  // The dead value is reachable at every level through the link, yet it is listed exactly once,
  // under its real path and upper-cased.
  ASSERT_EQ(1u, listed.size());
  EXPECT_EQ("[HKCU]\\SOFTWARE\\TrelliumLoop\\p=C:\\GONE\\X.EXE", listed[0]);
  // The undo file and folder are removed by hand; TearDown only clears the registry.
  DeleteFileA(run.files().UndoPath().c_str());
  RemoveDirectoryA(undo_folder.c_str());
}

}  // namespace
}  // namespace trellium
