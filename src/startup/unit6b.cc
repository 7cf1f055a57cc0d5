/*
 * Builds the OS management window: a title, a green hint and nine link labels stacked down the
 * form, each handing the shell the tool that LinkTarget pairs with its number, plus a Close
 * picture button and minimise and close pictures at the top right. LinkTarget, Link and the
 * captions array are all indexed by link - 1, so entry n of each belongs to link n, and reordering
 * one without the others mismatches caption and tool. Every mouse-move handler ends up with
 * WndImageMouseMove, which resets all three picture buttons.
 */
#include "startup/unit6b.h"

#include "platform/shell.h"

namespace trellium {

// Out-of-range numbers (0, 10, negatives) give an empty string rather than reading past the table.
const char* TForm6b::LinkTarget(int link) {
  static const char* const kTargets[9] = {"compmgmt.msc", "perfmon.msc",  "devmgmt.msc",
                                          "diskmgmt.msc", "msconfig.exe", "dxdiag.exe",
                                          "lusrmgr.msc",  "services.msc", "eventvwr.msc"};
  return link >= 1 && link <= 9 ? kTargets[link - 1] : "";
}

// Built on each call from the member labels; returns nullptr outside 1 to 9, so callers must stay
// in that range before dereferencing.
vcl::Label* TForm6b::Link(int link) {
  vcl::Label* links[9] = {&Label01, &Label02, &Label03, &Label04, &Label05,
                          &Label06, &Label07, &Label08, &Label09};
  return link >= 1 && link <= 9 ? links[link - 1] : nullptr;
}

TForm6b::TForm6b(UiContext& ui) : vcl::Form("TForm6b"), ui_(ui) {
  SetClientSize(350, 366);
  SetPosition(vcl::FormPosition::MainFormCenter);
  SetColor(vcl::colors::kWindowBackground);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  const LanguageCatalogue& t = ui.texts();
  PlaceTitle(ActionLabel, t.Text("Actions", "Action5b", "OS management"));
  // Only the French catalogue gets the title font set to 10; other languages keep whatever
  // PlaceTitle set.
  if (ui.app->language == kLanguageFrench) ActionLabel.SetFontSize(10);

  ActionHint.SetBounds(88, 40, 240, 60);
  ActionHint.SetFontStyle(true);
  ActionHint.SetFontColor(vcl::colors::kGreen);
  ActionHint.SetAlignment(vcl::Alignment::Center);
  ActionHint.SetLayout(vcl::VerticalAlignment::Center);
  ActionHint.SetWordWrap(true);
  ActionHint.SetCaption(
      t.Text("OSManagement", "Hint", "Use built-in Windows utilities to manage your system!"));

  // Order must match kTargets: caption n is shown on the label whose click starts target n.
  const std::string captions[9] = {t.Text("OSManagement", "Action1", "Computer management"),
                                   t.Text("OSManagement", "Action2", "System performance"),
                                   t.Text("OSManagement", "Action3", "Device management"),
                                   t.Text("OSManagement", "Action4", "Drives management"),
                                   t.Text("OSManagement", "Action5", "Startup management"),
                                   t.Text("OSManagement", "Action6", "Multimedia management"),
                                   t.Text("OSManagement", "Action7", "Users management"),
                                   t.Text("OSManagement", "Action8", "Services management"),
                                   t.Text("OSManagement", "Action9", "Events management")};
  // Counts from 1 because Link and LabelClick take the link number, not an index; Link never
  // returns nullptr in this range.
  for (int link = 1; link <= 9; ++link) {
    vcl::Label* label = Link(link);
    // Rows are 20 pixels apart from y 112: link 1 sits at 112, link 5 at 192, link 9 at 272, above
    // the Close button at 318.
    label->SetBounds(116, 112 + (link - 1) * 20, 200, 14);
    label->SetFontStyle(true, true);
    label->SetFontColor(vcl::colors::kNavy);
    label->SetCursor(vcl::Cursor::Hand);
    label->SetAutoSize(true);
    label->SetCaption(captions[link - 1]);
    // link is captured by value so each label keeps its own number after the loop variable is
    // gone.
    label->OnClick = [this, link] { LabelClick(link); };
  }

  PlacePictureButton(close_, 112, 318);
  // Fetched once and used both for the Close button and for the close picture, so both show the
  // same text.
  const std::string close_text = t.Text("Buttons", "Close", "Close");
  SetButtonCaption(close_, close_text);
  BindClick(close_, [this] { Button1Click(); });
  BindMouseMove(close_, [this] { Button1MouseMove(); });
  PlaceSystemPicture(minimize_picture_, 250, 0, 42, 18, t.Text("Buttons", "Minimize", "Minimize"));
  PlaceSystemPicture(close_picture_, 300, 0, 42, 18, close_text);
  BindClick(minimize_picture_, [this] { SystemButton1Click(); });
  // The close picture shares Button1Click with the Close button, so both just close the form.
  BindClick(close_picture_, [this] { Button1Click(); });
  BindMouseMove(minimize_picture_, [this] { SystemButton1MouseMove(); });
  BindMouseMove(close_picture_, [this] { SystemButton2MouseMove(); });

  // Above the first link less 8, left of the minimise picture less 8.
  SetDragLineAt(104);
  SetDragLimit(&SystemButton1A, -8);
  CloseOnEscape(*this);
}

void TForm6b::LabelClick(int link) {
  // The window stays open after launching; a number outside 1 to 9 passes an empty target.
  ui_.platform.shell->Execute("open", LinkTarget(link), "", "", show_command::kShowNormal);
}

void TForm6b::Button1MouseMove() {
  HoverPictureButton(close_, [this] { WndImageMouseMove(); });
}

void TForm6b::SystemButton1MouseMove() {
  HoverPictureButton(minimize_picture_, [this] { WndImageMouseMove(); });
}

void TForm6b::SystemButton2MouseMove() {
  HoverPictureButton(close_picture_, [this] { WndImageMouseMove(); });
}

// Moving over the background clears the hover look of every picture button, whichever one was last
// entered.
void TForm6b::WndImageMouseMove() {
  ResetPictureButton(close_);
  ResetPictureButton(minimize_picture_);
  ResetPictureButton(close_picture_);
}

}  // namespace trellium
