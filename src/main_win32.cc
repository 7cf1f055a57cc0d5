// Program entry on Windows: start-up checks, then the main window and the message loop.
#include <windows.h>

#include <exception>

#include "app/registry_access.h"
#include "app/startup.h"
#include "platform/win32/win32_platform.h"

namespace {

const char kMainWindowClass[] = "TrelliumMainWindow";

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCHITTEST: {
      // The whole window drags by its top strip until the real skin arrives.
      LRESULT hit = DefWindowProcA(window, message, wparam, lparam);
      POINT point = {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      ScreenToClient(window, &point);
      return hit == HTCLIENT && point.y < 30 ? HTCAPTION : hit;
    }
    case WM_KEYDOWN:
      if (wparam == VK_ESCAPE) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  trellium::Win32Machine machine;
  const trellium::Platform platform = machine.platform();
  try {
    if (trellium::RunStartupChecks(platform) != trellium::StartupVerdict::Proceed) return 1;

    trellium::AppState state;
    trellium::PrepareSettings(platform, &state);
    trellium::RegistryAccess registry(platform.registry);
    trellium::EnsureWizardSetting(registry);

    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = MainWindowProc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class.hbrBackground = CreateSolidBrush(RGB(0x2B, 0x4C, 0x7E));
    window_class.lpszClassName = kMainWindowClass;
    RegisterClassA(&window_class);
    const int width = 640, height = 480;
    HWND window = CreateWindowExA(
        WS_EX_APPWINDOW, kMainWindowClass, trellium::kApplicationTitle, WS_POPUP | WS_VISIBLE,
        (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
        width, height, nullptr, nullptr, instance, nullptr);
    if (!window) return 2;
    ShowWindow(window, show);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  } catch (const std::exception& error) {
    MessageBoxA(nullptr, error.what(), trellium::kApplicationTitle, MB_OK | MB_ICONERROR);
  }
  return 0;
}
