// Program entry on Windows: start-up checks, then the main window and the message loop.
#include <windows.h>

#include <exception>

#include "app/registry_access.h"
#include "app/startup.h"
#include "platform/win32/win32_platform.h"
#include "ui/tool_windows.h"
#include "ui/ui_context.h"
#include "ui/unit1a.h"
#include "vcl/application.h"
#include "vcl/win32/win32_binding.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  trellium::Win32Machine machine;
  const trellium::Platform platform = machine.platform();
  try {
    if (trellium::RunStartupChecks(platform) != trellium::StartupVerdict::Proceed) return 1;

    trellium::vcl::Win32Binding binding(instance);
    trellium::vcl::App().SetTitle(trellium::kApplicationTitle);
    trellium::AppState state;
    trellium::PrepareSettings(platform, &state);
    trellium::ToolWindows tools;
    trellium::RegisterToolWindows(&tools);
    trellium::UiContext ui;
    ui.platform = platform;
    ui.app = &state;
    ui.tools = &tools;
    ui.home_page = trellium::BuiltHomePage();
    ui.support_address = trellium::BuiltSupportAddress();
    // Creating the main window loads its texts and makes the shared boxes and the chooser.
    trellium::TForm1a main_window(ui);
    trellium::RegistryAccess registry(platform.registry);
    trellium::EnsureWizardSetting(registry);
    trellium::vcl::App().Run(main_window);
  } catch (const std::exception& error) {
    MessageBoxA(nullptr, error.what(), trellium::kApplicationTitle, MB_OK | MB_ICONERROR);
  }
  return 0;
}
