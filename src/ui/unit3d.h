// The Details window: a summary line and a read-only list of lines, created for one use.
#pragma once

#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

// A Details window made for one use: Button1 closes it, and SystemButton1 minimizes the
// application.
class TForm3d : public vcl::Form {
 public:
  explicit TForm3d(UiContext& ui);

  // Focus goes to the list when the window is shown, so the keyboard scrolls the lines at once.
  void ShowForm() { InfoList.SetFocus(); }
  void Button1Click() { Close(); }
  // Minimizes the whole application through vcl::App(), not just this window.
  void SystemButton1Click() { vcl::App().Minimize(); }
  void Button1MouseMove();
  void SystemButton1MouseMove();
  void SystemButton2MouseMove();
  void WndImageMouseMove();

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Memo InfoList{this, "InfoList"};
  vcl::Label InfoLabel{this, "InfoLabel"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  vcl::Image SystemButton1A{this, "SystemButton1A"};
  vcl::Image SystemButton1B{this, "SystemButton1B"};
  vcl::Image SystemButton2A{this, "SystemButton2A"};
  vcl::Image SystemButton2B{this, "SystemButton2B"};
};

}  // namespace trellium
