// What every window reaches: the platform services, the start-up values, the two shared boxes,
// the other windows and the maker's addresses.
#pragma once

#include <string>

#include "app/startup.h"
#include "platform/platform.h"

namespace trellium {

class TForm11a;
class TForm11b;
class ToolWindows;

struct UiContext {
  Platform platform;
  AppState* app = nullptr;          // folders, OS version, language setting, catalogue
  TForm11a* info_box = nullptr;     // the information box, alive while the main window is
  TForm11b* confirm_box = nullptr;  // the confirmation box, the same
  ToolWindows* tools = nullptr;     // opens the tool windows
  std::string home_page;            // build setting TRELLIUM_HOME_PAGE
  std::string support_address;      // build setting TRELLIUM_SUPPORT_ADDRESS (an e-mail address)

  const LanguageCatalogue& texts() const { return app->catalogue; }
};

// The maker's addresses the build was configured with.
std::string BuiltHomePage();
std::string BuiltSupportAddress();

// The information box with this message; returns when the user closed it.
void ShowInformation(UiContext& ui, const std::string& message);
// The confirmation box with this question; true only when the user clicked Yes.
bool AskConfirmation(UiContext& ui, const std::string& question);

}  // namespace trellium
