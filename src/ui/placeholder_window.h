// The window a tool opens while its own window is not built into the program yet.
#pragma once

#include <string>

#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

class TPlaceholderForm : public vcl::Form {
 public:
  // class_name is the missing window's ("TForm3b"), so scripts and screenshots can tell them
  // apart.
  TPlaceholderForm(UiContext& ui, const std::string& class_name);

  void Button1Click() { Close(); }
  void Button1MouseMove();
  void WndImageMouseMove();

  vcl::Bevel Frame{this, "Frame"};
  vcl::Bevel TitleLine{this, "TitleLine"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label InfoLabel{this, "InfoLabel"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
};

}  // namespace trellium
