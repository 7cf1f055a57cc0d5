// The skinned-window conventions every window shares: background, title, picture buttons and
// their captions, title-strip pictures, and the hover rules.
#pragma once

#include <string>
#include <vector>

#include "vcl/vcl.h"

namespace trellium {

// Artwork name of a form's control: "TForm11a.Button1A".
std::string ArtworkName(const vcl::Form& form, const std::string& control_name);

// WndImage: the background picture filling the client area.
void PlaceBackground(vcl::Form& form, vcl::Image& wnd_image);
// ActionLabel: the window title at the top left, Arial 12 point bold navy.
void PlaceTitle(vcl::Label& action_label, const std::string& text);

// One picture button: the A picture (normal, shown), the B picture (hover, hidden), and the
// caption laid over them (null for pictures without one, such as title-strip pictures).
struct PictureButton {
  vcl::Image* a = nullptr;
  vcl::Image* b = nullptr;
  vcl::Label* caption = nullptr;
};

// Places both pictures at the same rectangle with their artwork ("<Form>.<name>"), hides B, and
// when there is a caption lays it over them: Verdana 9 point bold, centred, #04A6F2.
void PlacePictureButton(const PictureButton& button, int left, int top, int width = 123,
                        int height = 26);
// A title-strip picture with its hint.
void PlaceSystemPicture(const PictureButton& button, int left, int top, int width, int height,
                        const std::string& hint);
void SetButtonCaption(const PictureButton& button, const std::string& caption);
// Binds the click to both pictures and the caption.
void BindClick(const PictureButton& button, const vcl::Handler& handler);
// Binds the mouse move to both pictures and the caption.
void BindMouseMove(const PictureButton& button, const vcl::Handler& handler);
// Enables or disables both pictures and the caption together.
void SetButtonEnabled(const PictureButton& button, bool enabled);

// Button1MouseMove: nothing when B already shows; otherwise reset_all (the window's
// WndImageMouseMove), then B shown, A hidden, caption navy. True when it changed the button.
bool HoverPictureButton(const PictureButton& button, const vcl::Handler& reset_all);
// The reset of WndImageMouseMove for one button: when A is hidden, A shown, B hidden, caption
// back to #04A6F2. True when it changed the button.
bool ResetPictureButton(const PictureButton& button);

// FormKeyDown of windows that close with Esc.
void CloseOnEscape(vcl::Form& form);

}  // namespace trellium
