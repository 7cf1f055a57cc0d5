/*
 * Applies the shared look of skinned windows: a stretched background, a fixed title font, and
 * picture buttons built from a normal picture A, a hover picture B and an optional caption. Each
 * control's artwork name is its form's class name, a dot and the control name, so the picture
 * follows from the names alone. Hover and reset swap the visibility of A and B and change the
 * caption colour; both check visibility first, so repeated mouse moves change nothing after the
 * first.
 */
#include "ui/skin.h"

namespace trellium {

std::string ArtworkName(const vcl::Form& form, const std::string& control_name) {
  return form.class_name() + "." + control_name;
}

void PlaceBackground(vcl::Form& form, vcl::Image& wnd_image) {
  // Reads the client size at call time, so the form must already have its final size.
  wnd_image.SetBounds(0, 0, form.client_width(), form.client_height());
  wnd_image.SetStretch(true);
  wnd_image.SetArtwork(ArtworkName(form, wnd_image.name()));
}

void PlaceTitle(vcl::Label& action_label, const std::string& text) {
  vcl::Font font;
  font.name = "Arial";
  font.size = 12;
  font.bold = true;
  font.color = vcl::colors::kNavy;
  action_label.SetBounds(10, 7, 200, 19);
  action_label.SetFont(font);
  // AutoSize lets the label grow past its 200 by 19 starting bounds to fit the text.
  action_label.SetAutoSize(true);
  action_label.SetCaption(text);
}

namespace {

void PlacePicture(vcl::Image* image, int left, int top, int width, int height) {
  if (!image) return;
  image->SetBounds(left, top, width, height);
  // A picture with no form keeps its bounds but gets no artwork; a null picture is skipped
  // entirely.
  if (vcl::Form* form = image->form()) image->SetArtwork(ArtworkName(*form, image->name()));
}

}  // namespace

void PlacePictureButton(const PictureButton& button, int left, int top, int width, int height) {
  PlacePicture(button.a, left, top, width, height);
  PlacePicture(button.b, left, top, width, height);
  // B starts hidden so the button first shows its normal picture; the caption then takes the same
  // rectangle, over both pictures.
  if (button.b) button.b->Hide();
  if (!button.caption) return;
  vcl::Font font;
  font.name = "Verdana";
  font.size = 9;
  font.bold = true;
  font.color = vcl::colors::kCaption;
  button.caption->SetFont(font);
  button.caption->SetBounds(left, top, width, height);
  button.caption->SetAlignment(vcl::Alignment::Center);
  button.caption->SetLayout(vcl::VerticalAlignment::Center);
}

void PlaceSystemPicture(const PictureButton& button, int left, int top, int width, int height,
                        const std::string& hint) {
  PlacePictureButton(button, left, top, width, height);
  if (button.a) button.a->SetHint(hint);
  if (button.b) button.b->SetHint(hint);
}

void SetButtonCaption(const PictureButton& button, const std::string& caption) {
  if (button.caption) button.caption->SetCaption(caption);
}

void BindClick(const PictureButton& button, const vcl::Handler& handler) {
  if (button.a) button.a->OnClick = handler;
  if (button.b) button.b->OnClick = handler;
  if (button.caption) button.caption->OnClick = handler;
}

void BindMouseMove(const PictureButton& button, const vcl::Handler& handler) {
  // The coordinates are dropped because the handlers only need the event; each of the three
  // controls gets a copy of this wrapper.
  vcl::MouseHandler move = [handler](int, int) { handler(); };
  if (button.a) button.a->OnMouseMove = move;
  if (button.b) button.b->OnMouseMove = move;
  if (button.caption) button.caption->OnMouseMove = move;
}

void SetButtonEnabled(const PictureButton& button, bool enabled) {
  if (button.a) button.a->SetEnabled(enabled);
  if (button.b) button.b->SetEnabled(enabled);
  if (button.caption) button.caption->SetEnabled(enabled);
}

bool HoverPictureButton(const PictureButton& button, const vcl::Handler& reset_all) {
  // A visible B means the button already hovers, so the reset and swap are skipped and false is
  // returned.
  if (button.b && button.b->visible()) return false;
  if (reset_all) reset_all();
  if (button.b) button.b->Show();
  if (button.a) button.a->Hide();
  if (button.caption) button.caption->SetFontColor(vcl::colors::kCaptionHover);
  return true;
}

bool ResetPictureButton(const PictureButton& button) {
  // A button without picture A is never reset, and a visible A leaves nothing to undo.
  if (!button.a || button.a->visible()) return false;
  button.a->Show();
  if (button.b) button.b->Hide();
  if (button.caption) button.caption->SetFontColor(vcl::colors::kCaption);
  return true;
}

void CloseOnEscape(vcl::Form& form) {
  // The form is captured by reference, so it must outlive its key handler; this assignment
  // replaces any OnKeyDown set earlier.
  form.OnKeyDown = [&form](int& key) {
    if (key == vcl::keys::kEscape) form.Close();
  };
}

}  // namespace trellium
