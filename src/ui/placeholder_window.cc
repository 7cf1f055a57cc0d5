/*
 * Builds a plain 340 by 200 window with a raised box frame, a rule under the title, the given
 * class name as its title, a fixed centred notice and one picture button that closes it. The
 * button hovers through HoverPictureButton, which runs WndImageMouseMove to reset the button
 * before showing its B picture.
 */
#include "ui/placeholder_window.h"

#include "ui/skin.h"

namespace trellium {

TPlaceholderForm::TPlaceholderForm(UiContext& ui, const std::string& class_name)
    : vcl::Form(class_name) {
  SetClientSize(340, 200);
  SetPosition(vcl::FormPosition::MainFormCenter);
  SetColor(vcl::colors::kWindowBackground);
  // No artwork exists for a window that is not built: a framed plain window.
  Frame.SetBounds(0, 0, 340, 200);
  Frame.SetShape(vcl::Bevel::Shape::Box);
  Frame.SetRaised(true);
  TitleLine.SetBounds(8, 30, 324, 2);
  TitleLine.SetShape(vcl::Bevel::Shape::TopLine);
  // The title is the class name passed in, so each of these windows shows which tool window it was
  // opened for.
  PlaceTitle(ActionLabel, class_name);
  InfoLabel.SetBounds(32, 56, 270, 64);
  InfoLabel.SetAlignment(vcl::Alignment::Center);
  InfoLabel.SetLayout(vcl::VerticalAlignment::Center);
  InfoLabel.SetWordWrap(true);
  InfoLabel.SetCaption("This tool is not available in this build yet.");
  PictureButton close{&Button1A, &Button1B, &Button1Label};
  PlacePictureButton(close, 108, 140);
  SetButtonCaption(close, ui.texts().Text("Buttons", "Close", "Close"));
  BindClick(close, [this] { Button1Click(); });
  BindMouseMove(close, [this] { Button1MouseMove(); });
  SetDragLine(&InfoLabel);
  CloseOnEscape(*this);
}

void TPlaceholderForm::Button1MouseMove() {
  // A further move over an already hovered button returns early inside HoverPictureButton, so the
  // reset runs only on the first move.
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TPlaceholderForm::WndImageMouseMove() {
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
}

}  // namespace trellium
