// The registry repair information box: created by the caller for one message.
#pragma once

#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

class TForm3c : public vcl::Form {
 public:
  explicit TForm3c(UiContext& ui);

  void Button1Click() { Close(); }
  void Button1MouseMove();
  void SystemButton1MouseMove();
  void WndImageMouseMove();

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label InfoLabel{this, "InfoLabel"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  vcl::Image SystemButton1A{this, "SystemButton1A"};
  vcl::Image SystemButton1B{this, "SystemButton1B"};
};

}  // namespace trellium
