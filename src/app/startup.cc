/*
 * Checks whether the program may run and reads the settings every window uses afterwards.
 * RunStartupChecks makes three checks in order: Windows family, the single-instance mutex, then
 * full access to HKEY_LOCAL_MACHINE\SOFTWARE. It stops at the first check that fails.
 * PrepareSettings fills AppState from the OS version, the current directory, AppData and the
 * stored language, and it opens the language catalogue. EnsureWizardSetting and WizardWanted share
 * the Wizard value under kSettingsKey.
 */
#include "app/startup.h"

#include "platform/file_system.h"
#include "platform/system_services.h"

namespace trellium {
namespace {

void Warn(const Platform& platform, const char* text) {
  platform.system->ShowMessageBox(text, "Warning", message_box::kOk | message_box::kIconError);
}

std::string WithTrailingBackslash(std::string path) {
  // Adds a backslash only when one is missing, so "C:\Prog" becomes "C:\Prog\" and "C:\Prog\" is
  // unchanged. Empty text becomes "\".
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

}  // namespace

bool IsAdministrator(RegistryAccess& registry) {
  return registry.HasFullAccess(RootKey::LocalMachine, "\\SOFTWARE");
}

StartupVerdict RunStartupChecks(const Platform& platform) {
  if (!platform.system->GetVersion().nt_family) {
    Warn(platform, "Program run under Windows 2000 or later!");
    return StartupVerdict::NotNtFamily;
  }
  // The mutex is created only after this test finds the name free, so a second start sees it and
  // ends with AlreadyRunning.
  if (platform.system->MutexExists(kMutexName)) {
    Warn(platform, "Program already running!");
    return StartupVerdict::AlreadyRunning;
  }
  platform.system->CreateNamedMutex(kMutexName);
  RegistryAccess registry(platform.registry);
  if (!IsAdministrator(registry)) {
    Warn(platform, "You must be administrator on this computer!");
    return StartupVerdict::NotAdministrator;
  }
  return StartupVerdict::Proceed;
}

std::string LanguageFileName(int32_t language) {
  return language == kLanguageFrench ? "French.lng" : "English.lng";
}

void PrepareSettings(const Platform& platform, AppState* state) {
  RegistryAccess registry(platform.registry);

  const OsVersion version = platform.system->GetVersion();
  // A failed version query gives 0, which keeps the compatibility-layer branch below from running.
  state->os_major_version = version.ok ? version.major : 0;

  // Only major versions above 5 get the entry: 6 does, 5 does not.
  if (state->os_major_version > 5) {
    const std::string program_file = platform.system->ProgramFilePath();
    // The entry is written only when no value exists for the program's path, so existing data is
    // never overwritten.
    if (!registry.ValueExists(RootKey::CurrentUser, kCompatibilityLayersKey, program_file)) {
      try {
        registry.WriteString(RootKey::CurrentUser, kCompatibilityLayersKey, program_file,
                             kRunAsAdminLayers);
      } catch (const RegistryError&) {
        // Running without the entry only means no elevation prompt next time.
      }
    }
  }

  state->program_folder = WithTrailingBackslash(platform.files->CurrentDirectory());
  const std::string app_data =
      registry.ReadString(RootKey::CurrentUser, kShellFoldersKey, "AppData");
  // An empty AppData text still gives a folder name, "\Trellium\Undo\".
  state->undo_folder = WithTrailingBackslash(app_data) + "Trellium\\Undo\\";
  if (!platform.files->FolderExists(state->undo_folder)) {
    platform.files->CreateFolders(state->undo_folder);
  }

  state->language = registry.ReadInteger(RootKey::CurrentUser, kSettingsKey, "Language");
  // Only language 4 selects French. Any other stored number gives English.
  state->language_file_name = LanguageFileName(state->language);
  state->catalogue.Open(platform.profile,
                        state->program_folder + "Languages\\" + state->language_file_name);
}

void EnsureWizardSetting(RegistryAccess& registry) {
  // Written only when missing, so a stored false is never switched back on.
  if (!registry.ValueExists(RootKey::CurrentUser, kSettingsKey, "Wizard")) {
    try {
      registry.WriteBool(RootKey::CurrentUser, kSettingsKey, "Wizard", true);
    } catch (const RegistryError&) {
      // The wizard simply stays off when the setting cannot be written.
    }
  }
}

bool WizardWanted(RegistryAccess& registry) {
  return registry.ReadBool(RootKey::CurrentUser, kSettingsKey, "Wizard");
}

}  // namespace trellium
