// The confirmation box: a question with Yes and No; created once at start-up and reused.
#pragma once

#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

class TForm11b : public vcl::Form {
 public:
  explicit TForm11b(UiContext& ui);

  // True only when the user clicked Yes at the latest showing.
  bool answer() const { return answer_; }

  void ShowForm() { answer_ = false; }
  void Button1Click();              // Yes
  void Button2Click() { Close(); }  // No
  void Button1MouseMove();
  void Button2MouseMove();
  void WndImageMouseMove();

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label InfoLabel{this, "InfoLabel"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  vcl::Image Button2A{this, "Button2A"};
  vcl::Image Button2B{this, "Button2B"};
  vcl::Label Button2Label{this, "Button2Label"};

 private:
  bool answer_ = false;
};

}  // namespace trellium
