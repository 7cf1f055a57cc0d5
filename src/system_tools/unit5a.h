// The process manager: running processes by executable name with their priority, rebuilt every
// second, and commands that raise, reset or end every process of the selected name.
#pragma once

#include <string>

#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

class TForm5a : public vcl::Form {
 public:
  explicit TForm5a(UiContext& ui);  // CreateForm

  void ShowForm();
  void GetProcessList();
  void CheckClick();
  void Button1Click();  // High priority
  void Button2Click();  // Low priority (the normal class)
  void Button3Click();  // Kill process
  void Button4Click() { Close(); }
  bool CloseForm();
  void SystemButton1Click() { vcl::App().Minimize(); }
  void Button1MouseMove();
  void Button2MouseMove();
  void Button3MouseMove();
  void Button4MouseMove();
  void SystemButton1MouseMove();
  void SystemButton2MouseMove();
  void WndImageMouseMove();

  bool include_system() const { return include_system_; }
  bool busy() const { return busy_; }

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label ActionHint{this, "ActionHint"};
  vcl::StringGrid InfoList{this, "InfoList"};
  vcl::Image Check1A{this, "Check1A"};
  vcl::Image Check1B{this, "Check1B"};
  vcl::Label CheckLabel{this, "CheckLabel"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  vcl::Image Button2A{this, "Button2A"};
  vcl::Image Button2B{this, "Button2B"};
  vcl::Label Button2Label{this, "Button2Label"};
  vcl::Image Button3A{this, "Button3A"};
  vcl::Image Button3B{this, "Button3B"};
  vcl::Label Button3Label{this, "Button3Label"};
  vcl::Image Button4A{this, "Button4A"};
  vcl::Image Button4B{this, "Button4B"};
  vcl::Label Button4Label{this, "Button4Label"};
  vcl::Image SystemButton1A{this, "SystemButton1A"};
  vcl::Image SystemButton1B{this, "SystemButton1B"};
  vcl::Image SystemButton2A{this, "SystemButton2A"};
  vcl::Image SystemButton2B{this, "SystemButton2B"};
  vcl::Timer Timer{"Timer"};

 private:
  // Name in column 0 of the selected row; false on row 0, without a selection or while busy.
  bool SelectedName(std::string* name) const;
  void SetPriorityOfSelected(uint32_t priority_class);

  UiContext& ui_;
  bool include_system_ = false;
  bool busy_ = false;
};

}  // namespace trellium
