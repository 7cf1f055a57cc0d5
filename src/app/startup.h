// The program's spine: entry checks, settings, the program and undo folders.
#pragma once

#include <cstdint>
#include <string>

#include "app/language_catalogue.h"
#include "app/registry_access.h"
#include "platform/platform.h"

namespace trellium {

constexpr const char* kSettingsKey = "SOFTWARE\\Ostvane\\Trellium";
constexpr const char* kMutexName = "Trellium";
constexpr const char* kApplicationTitle = "Trellium";
constexpr const char* kCompatibilityLayersKey =
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
constexpr const char* kRunAsAdminLayers = "RUNASADMIN ELEVATECREATEPROCESS";
constexpr const char* kShellFoldersKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr int kLanguageFrench = 4;

// Values fixed during start-up and read by every window afterwards.
struct AppState {
  std::string program_folder;  // current directory at start, trailing backslash
  std::string undo_folder;     // upper-cased AppData + "Trellium\Undo\"
  uint32_t os_major_version = 0;
  int32_t language = 0;
  std::string language_file_name;
  LanguageCatalogue catalogue;
};

enum class StartupVerdict { Proceed, NotNtFamily, AlreadyRunning, NotAdministrator };

// True when HKEY_LOCAL_MACHINE\SOFTWARE opens with full access.
bool IsAdministrator(RegistryAccess& registry);

// Entry checks in order: NT family, the single-instance mutex (created when free), administrator.
// A failed check shows its fixed English message box and the program must end.
StartupVerdict RunStartupChecks(const Platform& platform);

// "French.lng" for language 4, else "English.lng".
std::string LanguageFileName(int32_t language);

// The settings part of creating the main window: OS version, compatibility-layer entry,
// folders, language file and catalogue. Shared boxes and texts are the window's own business.
void PrepareSettings(const Platform& platform, AppState* state);

// Last step of main window creation: Wizard = true when the setting is missing.
void EnsureWizardSetting(RegistryAccess& registry);

// Read on every activation of the main window: whether the quick analysis wizard opens.
bool WizardWanted(RegistryAccess& registry);

}  // namespace trellium
