// "Add to startup list": asks whether a program starts for the current user or for everyone.
#pragma once

#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

// The dialog's answer.
enum AddChoice { kAddNothing = 0, kAddForMe = 1, kAddForAllUsers = 2 };

class TForm6c : public vcl::Form {
 public:
  explicit TForm6c(UiContext& ui);  // CreateForm

  void ShowForm();
  void Button1Click();  // Apply
  void Button2Click();  // Close
  void Button1MouseMove();
  void Button2MouseMove();
  void WndImageMouseMove();

  int result() const { return result_; }

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::RadioButton Check1{this, "Check1"};
  vcl::RadioButton Check2{this, "Check2"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  vcl::Image Button2A{this, "Button2A"};
  vcl::Image Button2B{this, "Button2B"};
  vcl::Label Button2Label{this, "Button2Label"};

 private:
  PictureButton apply_{&Button1A, &Button1B, &Button1Label};
  PictureButton close_{&Button2A, &Button2B, &Button2Label};
  int result_ = kAddNothing;
};

}  // namespace trellium
