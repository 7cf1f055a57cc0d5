// The information box: one message and Ok; created once at start-up and reused.
#pragma once

#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

class TForm11a : public vcl::Form {
 public:
  explicit TForm11a(UiContext& ui);

  void Button1Click() { Close(); }
  void Button1MouseMove();
  void WndImageMouseMove();

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label InfoLabel{this, "InfoLabel"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
};

}  // namespace trellium
