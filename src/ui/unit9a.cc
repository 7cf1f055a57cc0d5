/*
 * Lays out the About window in code when it is constructed: a title, the product name, a notice, a
 * translated version line, two caption-and-link rows and a Close picture button. The link labels
 * take their text from the UiContext. Clicking one hands either the home page or a mailto: address
 * built from the support address to the platform shell. The background image's mouse-move handler
 * undoes the hover look of the Close button.
 */
#include "ui/unit9a.h"

#include "platform/shell.h"

namespace trellium {
namespace {

void PlaceLink(vcl::Label& label, int left, int top, const std::string& text,
               const std::string& hint) {
  // The 160-wide box only gives the starting place; with auto-size on, the width then follows the
  // caption, which is set last.
  label.SetBounds(left, top, 160, 14);
  label.SetFontColor(vcl::colors::kBlue);
  label.SetFontStyle(false, true);
  label.SetCursor(vcl::Cursor::Hand);
  label.SetHint(hint);
  label.SetAutoSize(true);
  label.SetCaption(text);
}

// A caption whose right edge stays at `right`.
void PlaceRightAligned(vcl::Label& label, int right, int top, const std::string& text) {
  label.SetBounds(right - 100, top, 100, 14);
  label.SetAlignment(vcl::Alignment::Right);
  label.SetAutoSize(true);
  label.SetCaption(text);
}

}  // namespace

TForm9a::TForm9a(UiContext& ui) : vcl::Form("TForm9a"), ui_(ui) {
  SetClientSize(340, 280);
  SetPosition(vcl::FormPosition::MainFormCenter);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  const LanguageCatalogue& t = ui.texts();
  PlaceTitle(ActionLabel, t.Text("About", "About", "About"));

  vcl::Font name_font;
  name_font.height = 16;
  name_font.bold = true;
  name_font.color = vcl::colors::kNavy;
  ProgramLabel.SetFont(name_font);
  // The width is 340 - 2 * 128 = 84, so the centred name sits on x = 170, the middle of the client
  // area.
  ProgramLabel.SetBounds(128, 34, client_width() - 2 * 128, 20);
  ProgramLabel.SetAlignment(vcl::Alignment::Center);
  ProgramLabel.SetCaption(kApplicationTitle);

  NoticeLabel.SetBounds(56, 64, 240, 14);
  NoticeLabel.SetAutoSize(true);
  NoticeLabel.SetCaption("Copyright \xA9 Ostvane. All rights reserved.");

  VersionLabel.SetBounds(128, 84, 105, 14);
  VersionLabel.SetAlignment(vcl::Alignment::Center);
  VersionLabel.SetCaption(t.Text("About", "Version", "Version") + ": " + kProgramVersion);

  // The captions' right edges at 150 and 147 leave a gap before the links, which start at x = 160.
  PlaceRightAligned(HomePageLabel1, 150, 184, t.Text("About", "Homepage", "Homepage") + ":");
  PlaceRightAligned(SupportLabel1, 147, 204, t.Text("About", "Support", "Support") + ":");
  // The two hints are fixed English texts.
  PlaceLink(HomePageLabel2, 160, 184, ui.home_page, "Visit to homepage");
  PlaceLink(SupportLabel2, 160, 204, ui.support_address, "Send letter to support");
  HomePageLabel2.OnClick = [this] { HomePageLabel2Click(); };
  SupportLabel2.OnClick = [this] { SupportLabel2Click(); };

  PictureButton close{&Button1A, &Button1B, &Button1Label};
  PlacePictureButton(close, 110, 232);
  SetButtonCaption(close, t.Text("Buttons", "Close", "Close"));
  BindClick(close, [this] { Button1Click(); });
  BindMouseMove(close, [this] { Button1MouseMove(); });

  SetDragLine(&VersionLabel);
  CloseOnEscape(*this);
}

void TForm9a::HomePageLabel2Click() {
  // When the platform has no shell, the click does nothing.
  if (ui_.platform.shell) {
    ui_.platform.shell->Execute("open", ui_.home_page, "", "", show_command::kShowNormal);
  }
}

void TForm9a::SupportLabel2Click() {
  if (ui_.platform.shell) {
    // The mailto: prefix makes the shell open a new message to the support address in the default
    // mail handler.
    ui_.platform.shell->Execute("open", "mailto:" + ui_.support_address, "", "",
                                show_command::kShowNormal);
  }
}

void TForm9a::Button1MouseMove() {
  // The hover look set here is undone by WndImageMouseMove, which the background image calls on
  // mouse move, so the button returns to its plain look once the pointer leaves it.
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm9a::WndImageMouseMove() { ResetPictureButton({&Button1A, &Button1B, &Button1Label}); }

}  // namespace trellium
