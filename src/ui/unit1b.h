// The action chooser: the two tools of one group; created once at start-up and reused.
#pragma once

#include "ui/skin.h"
#include "ui/tool_windows.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

class TForm1b : public vcl::Form {
 public:
  explicit TForm1b(UiContext& ui);

  // 1 registry utilities, 2 drive utilities, 3 memory management, 4 Windows settings; set by
  // the main window before each showing.
  int choice_set = 1;

  void ShowForm();
  void Image1Click() { OpenTool(0); }
  void Image2Click() { OpenTool(1); }
  void Button1Click() { Close(); }
  void Image1MouseMove();
  void Image2MouseMove();
  void Button1MouseMove();
  void SystemButton1MouseMove();
  void WndImageMouseMove();

  // The window the left (0) or right (1) tool of a choice set opens.
  static ToolWindow ToolOf(int choice_set, int side);

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Image HideImage1A{this, "HideImage1A"};
  vcl::Image HideImage1B{this, "HideImage1B"};
  vcl::Image HideImage2A{this, "HideImage2A"};
  vcl::Image HideImage2B{this, "HideImage2B"};
  vcl::Image HideImage3A{this, "HideImage3A"};
  vcl::Image HideImage3B{this, "HideImage3B"};
  vcl::Image HideImage4A{this, "HideImage4A"};
  vcl::Image HideImage4B{this, "HideImage4B"};
  vcl::Image HideImage5A{this, "HideImage5A"};
  vcl::Image HideImage5B{this, "HideImage5B"};
  vcl::Image HideImage6A{this, "HideImage6A"};
  vcl::Image HideImage6B{this, "HideImage6B"};
  vcl::Image HideImage7A{this, "HideImage7A"};
  vcl::Image HideImage7B{this, "HideImage7B"};
  vcl::Image HideImage8A{this, "HideImage8A"};
  vcl::Image HideImage8B{this, "HideImage8B"};
  vcl::Image Image1A{this, "Image1A"};
  vcl::Image Image1B{this, "Image1B"};
  vcl::Image Image2A{this, "Image2A"};
  vcl::Image Image2B{this, "Image2B"};
  vcl::Label Label1{this, "Label1"};
  vcl::Label Label2{this, "Label2"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  vcl::Image SystemButton1A{this, "SystemButton1A"};
  vcl::Image SystemButton1B{this, "SystemButton1B"};

 private:
  void OpenTool(int side);
  vcl::Image* Hidden(int tool, bool b);
  UiContext& ui_;
};

}  // namespace trellium
