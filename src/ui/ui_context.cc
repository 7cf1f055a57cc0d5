/*
 * Supplies the maker's addresses fixed at build time and the two shared message helpers. Each
 * helper puts its text into the caption of the box published in the UiContext and shows that box
 * modally. Each does nothing when no box is published.
 */
#include "ui/ui_context.h"

#include "ui/unit11a.h"
#include "ui/unit11b.h"

#ifndef TRELLIUM_HOME_PAGE
// A definition given at build time replaces this default; the same holds for the support address
// below.
#define TRELLIUM_HOME_PAGE "https://www.trellium.example/"
#endif
#ifndef TRELLIUM_SUPPORT_ADDRESS
#define TRELLIUM_SUPPORT_ADDRESS "support@trellium.example"
#endif

namespace trellium {

std::string BuiltHomePage() { return TRELLIUM_HOME_PAGE; }
std::string BuiltSupportAddress() { return TRELLIUM_SUPPORT_ADDRESS; }

void ShowInformation(UiContext& ui, const std::string& message) {
  if (!ui.info_box) return;
  ui.info_box->InfoLabel.SetCaption(message);
  ui.info_box->ShowModal();
}

bool AskConfirmation(UiContext& ui, const std::string& question) {
  // With no confirmation box published, the question counts as declined.
  if (!ui.confirm_box) return false;
  ui.confirm_box->InfoLabel.SetCaption(question);
  ui.confirm_box->ShowModal();
  return ui.confirm_box->answer();
}

}  // namespace trellium
