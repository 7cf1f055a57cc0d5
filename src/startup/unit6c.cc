/*
 * Builds the add-to-startup dialog: two radio buttons choosing the current user or all users, and
 * Apply and Close picture buttons. The answer lives in result_, read through result() after the
 * form closes. ShowForm runs on every show and puts result_ back to kAddNothing with "Only for me"
 * selected, so an earlier answer never carries over; only Apply sets a non-zero result.
 */
#include "startup/unit6c.h"

namespace trellium {

TForm6c::TForm6c(UiContext& ui) : vcl::Form("TForm6c") {
  SetClientSize(340, 200);
  SetPosition(vcl::FormPosition::MainFormCenter);
  SetColor(vcl::colors::kWindowBackground);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  const LanguageCatalogue& t = ui.texts();
  PlaceTitle(ActionLabel, t.Text("StartupManager", "AddToStartup", "Add to startup list"));

  Check1.SetBounds(112, 56, 200, 17);
  Check1.SetCaption(t.Text("StartupManager", "OnlyForMe", "Only for me"));
  Check2.SetBounds(112, 88, 200, 17);
  Check2.SetCaption(t.Text("StartupManager", "ForAllUsers", "For all users"));
  // Initial selection; ShowForm repeats it on every show.
  Check1.SetChecked(true);

  PlacePictureButton(apply_, 36, 138);
  PlacePictureButton(close_, 172, 138);
  SetButtonCaption(apply_, t.Text("Buttons", "Apply", "Apply"));
  SetButtonCaption(close_, t.Text("Buttons", "Close", "Close"));
  BindClick(apply_, [this] { Button1Click(); });
  BindClick(close_, [this] { Button2Click(); });
  BindMouseMove(apply_, [this] { Button1MouseMove(); });
  BindMouseMove(close_, [this] { Button2MouseMove(); });

  SetDragLineAt(50);
  // The form sees every key first, so Esc on either radio button closes it too.
  CloseOnEscape(*this);
  OnShow = [this] { ShowForm(); };
}

void TForm6c::ShowForm() {
  // Any way of closing other than Apply (Close button, Esc) leaves this value.
  result_ = kAddNothing;
  Check1.SetChecked(true);
  Check2.SetChecked(false);
}

void TForm6c::Button1Click() {
  // Only the two radio buttons exist, so anything but "For all users" counts as "Only for me".
  result_ = Check2.checked() ? kAddForAllUsers : kAddForMe;
  Close();
}

void TForm6c::Button2Click() {
  result_ = kAddNothing;
  Close();
}

void TForm6c::Button1MouseMove() {
  HoverPictureButton(apply_, [this] { WndImageMouseMove(); });
}

void TForm6c::Button2MouseMove() {
  HoverPictureButton(close_, [this] { WndImageMouseMove(); });
}

void TForm6c::WndImageMouseMove() {
  ResetPictureButton(apply_);
  ResetPictureButton(close_);
}

}  // namespace trellium
