// "OS management": nine links, each starting one of the management tools Windows comes with.
#pragma once

#include <string>

#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

class TForm6b : public vcl::Form {
 public:
  explicit TForm6b(UiContext& ui);  // CreateForm

  // Link n (1 to 9) starts its tool; the window stays open.
  void LabelClick(int link);
  void Button1Click() { Close(); }
  void SystemButton1Click() { vcl::App().Minimize(); }
  void Button1MouseMove();
  void SystemButton1MouseMove();
  void SystemButton2MouseMove();
  void WndImageMouseMove();

  // What link n hands to the shell.
  static const char* LinkTarget(int link);
  vcl::Label* Link(int link);

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label ActionHint{this, "ActionHint"};
  vcl::Label Label01{this, "Label01"};
  vcl::Label Label02{this, "Label02"};
  vcl::Label Label03{this, "Label03"};
  vcl::Label Label04{this, "Label04"};
  vcl::Label Label05{this, "Label05"};
  vcl::Label Label06{this, "Label06"};
  vcl::Label Label07{this, "Label07"};
  vcl::Label Label08{this, "Label08"};
  vcl::Label Label09{this, "Label09"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  vcl::Image SystemButton1A{this, "SystemButton1A"};
  vcl::Image SystemButton1B{this, "SystemButton1B"};
  vcl::Image SystemButton2A{this, "SystemButton2A"};
  vcl::Image SystemButton2B{this, "SystemButton2B"};

 private:
  UiContext& ui_;
  PictureButton close_{&Button1A, &Button1B, &Button1Label};
  PictureButton minimize_picture_{&SystemButton1A, &SystemButton1B, nullptr};
  PictureButton close_picture_{&SystemButton2A, &SystemButton2B, nullptr};
};

}  // namespace trellium
