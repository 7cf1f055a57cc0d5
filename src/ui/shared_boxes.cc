/*
 * Builds four skinned dialog windows: an information box with Ok, a confirmation box with Yes and
 * No that records a yes, an information box with a Close button and a title-strip close picture,
 * and a details window with a read-only scrolling text list. Each constructor sizes the window,
 * lays out background, title and buttons through the skin helpers, then binds clicks and mouse
 * moves. Hovering goes through HoverPictureButton, which first calls the window's
 * WndImageMouseMove to reset all its buttons, so at most one shows its hover picture at a time.
 */
#include "ui/shared_boxes.h"

#include "ui/skin.h"

namespace trellium {
namespace {

// The message label of the information and confirmation boxes.
void PlaceMessage(vcl::Label& label, int left, int top, int width, int height) {
  // Centred both ways with word wrap, so a short message sits in the middle of its box and a long
  // one breaks into lines within the width.
  label.SetBounds(left, top, width, height);
  label.SetAlignment(vcl::Alignment::Center);
  label.SetLayout(vcl::VerticalAlignment::Center);
  label.SetWordWrap(true);
}

}  // namespace

TForm11a::TForm11a(UiContext& ui) : vcl::Form("TForm11a") {
  SetClientSize(340, 200);
  SetPosition(vcl::FormPosition::MainFormCenter);
  // The background takes the client size at call time, so the 340 by 200 size must be set before
  // this call.
  PlaceBackground(*this, WndImage);
  PlaceTitle(ActionLabel, ui.texts().Text("Messages", "Information", "Information"));
  PlaceMessage(InfoLabel, 32, 56, 270, 64);
  PictureButton ok{&Button1A, &Button1B, &Button1Label};
  // Left 108 with the default width 123 centres the button: (340 - 123) / 2 is 108.5.
  PlacePictureButton(ok, 108, 140);
  SetButtonCaption(ok, ui.texts().Text("Buttons", "Ok", "Ok"));
  BindClick(ok, [this] { Button1Click(); });
  BindMouseMove(ok, [this] { Button1MouseMove(); });
  // Moving from a button onto the background runs the same reset, which returns the button to its
  // normal picture.
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  SetDragLine(&InfoLabel);
  CloseOnEscape(*this);
}

void TForm11a::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm11a::WndImageMouseMove() { ResetPictureButton({&Button1A, &Button1B, &Button1Label}); }

TForm11b::TForm11b(UiContext& ui) : vcl::Form("TForm11b") {
  SetClientSize(340, 200);
  SetPosition(vcl::FormPosition::MainFormCenter);
  PlaceBackground(*this, WndImage);
  PlaceTitle(ActionLabel, ui.texts().Text("Messages", "Confirmation", "Confirmation"));
  PlaceMessage(InfoLabel, 32, 56, 270, 64);
  PictureButton yes{&Button1A, &Button1B, &Button1Label};
  PictureButton no{&Button2A, &Button2B, &Button2Label};
  // Yes at 36 and No at 172, each 123 wide, leave a 13-pixel gap between them, since 36 + 123 =
  // 159.
  PlacePictureButton(yes, 36, 140);
  PlacePictureButton(no, 172, 140);
  SetButtonCaption(yes, ui.texts().Text("Buttons", "Yes", "Yes"));
  SetButtonCaption(no, ui.texts().Text("Buttons", "No", "No"));
  BindClick(yes, [this] { Button1Click(); });
  BindClick(no, [this] { Button2Click(); });
  BindMouseMove(yes, [this] { Button1MouseMove(); });
  BindMouseMove(no, [this] { Button2MouseMove(); });
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  OnShow = [this] { ShowForm(); };
  SetDragLine(&InfoLabel);
  CloseOnEscape(*this);
}

void TForm11b::Button1Click() {
  // answer_ is set before Close, so it already holds true when the window closes; Esc closes
  // through CloseOnEscape without setting it.
  answer_ = true;
  Close();
}

void TForm11b::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm11b::Button2MouseMove() {
  HoverPictureButton({&Button2A, &Button2B, &Button2Label}, [this] { WndImageMouseMove(); });
}

void TForm11b::WndImageMouseMove() {
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
  ResetPictureButton({&Button2A, &Button2B, &Button2Label});
}

TForm3c::TForm3c(UiContext& ui) : vcl::Form("TForm3c") {
  SetClientSize(340, 200);
  SetColor(vcl::colors::kWindowBackground2);
  SetPosition(vcl::FormPosition::MainFormCenter);
  PlaceBackground(*this, WndImage);
  PlaceTitle(ActionLabel, ui.texts().Text("Messages", "Information", "Information"));
  // The message area here is wider and taller than in the other boxes, 300 by 80 from left 20, so
  // Close sits lower, at top 152.
  PlaceMessage(InfoLabel, 20, 48, 300, 80);
  PictureButton close{&Button1A, &Button1B, &Button1Label};
  PlacePictureButton(close, 106, 152);
  SetButtonCaption(close, ui.texts().Text("Buttons", "Close", "Close"));
  PictureButton close_picture{&SystemButton1A, &SystemButton1B, nullptr};
  // The title-strip picture has no caption; 290 + 42 ends at 332, which leaves an 8-pixel margin
  // in the 340-wide window.
  PlaceSystemPicture(close_picture, 290, 1, 42, 18, ui.texts().Text("Buttons", "Close", "Close"));
  BindClick(close, [this] { Button1Click(); });
  // The button and the title-strip picture both run Button1Click, so either one closes the box in
  // the same way.
  BindClick(close_picture, [this] { Button1Click(); });
  BindMouseMove(close, [this] { Button1MouseMove(); });
  BindMouseMove(close_picture, [this] { SystemButton1MouseMove(); });
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  SetDragLine(&InfoLabel);
  SetDragLimit(&SystemButton1A, -8);
  CloseOnEscape(*this);
}

void TForm3c::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm3c::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

// The title-strip picture is reset as well, so it follows the same one-hover rule as the button.
void TForm3c::WndImageMouseMove() {
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
}

TForm3d::TForm3d(UiContext& ui) : vcl::Form("TForm3d") {
  SetClientSize(540, 510);
  SetPosition(vcl::FormPosition::MainFormCenter);
  PlaceBackground(*this, WndImage);
  PlaceTitle(ActionLabel, ui.texts().Text("Buttons", "Details", "Details"));
  // The list fills most of the 540 by 510 window; with wrapping off and both scroll bars on, long
  // lines scroll sideways instead of breaking.
  InfoList.SetBounds(24, 44, 494, 397);
  InfoList.SetReadOnly(true);
  InfoList.SetWordWrap(false);
  InfoList.SetScrollBars(vcl::Memo::ScrollBars::Both);
  InfoList.SetColor(vcl::colors::kWhite);
  InfoLabel.SetBounds(24, 448, 350, 36);
  // Starts from the label's current font, so only the size and bold change.
  vcl::Font summary = InfoLabel.font();
  summary.size = 10;
  summary.bold = true;
  InfoLabel.SetFont(summary);
  InfoLabel.SetWordWrap(true);
  PictureButton close{&Button1A, &Button1B, &Button1Label};
  PlacePictureButton(close, 396, 456);
  SetButtonCaption(close, ui.texts().Text("Buttons", "Close", "Close"));
  PictureButton minimize_picture{&SystemButton1A, &SystemButton1B, nullptr};
  PictureButton close_picture{&SystemButton2A, &SystemButton2B, nullptr};
  // Minimize ends at 478 and close starts at 488, a 10-pixel gap; close ends at 530, 10 pixels
  // from the right edge.
  PlaceSystemPicture(minimize_picture, 436, 0, 42, 18,
                     ui.texts().Text("Buttons", "Minimize", "Minimize"));
  PlaceSystemPicture(close_picture, 488, 0, 42, 18, ui.texts().Text("Buttons", "Close", "Close"));
  BindClick(close, [this] { Button1Click(); });
  // The title-strip close picture shares Button1Click with the Close button, while the minimize
  // picture goes to SystemButton1Click.
  BindClick(close_picture, [this] { Button1Click(); });
  BindClick(minimize_picture, [this] { SystemButton1Click(); });
  BindMouseMove(close, [this] { Button1MouseMove(); });
  BindMouseMove(minimize_picture, [this] { SystemButton1MouseMove(); });
  BindMouseMove(close_picture, [this] { SystemButton2MouseMove(); });
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  OnShow = [this] { ShowForm(); };
  SetDragLine(&InfoList);
  SetDragLimit(&SystemButton1A, -8);
  CloseOnEscape(*this);
}

void TForm3d::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm3d::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm3d::SystemButton2MouseMove() {
  HoverPictureButton({&SystemButton2A, &SystemButton2B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm3d::WndImageMouseMove() {
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&SystemButton2A, &SystemButton2B, nullptr});
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
}

}  // namespace trellium
