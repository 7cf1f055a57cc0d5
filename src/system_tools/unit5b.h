// The memory window: total, used and free physical memory with a bar of the used share, and
// "Free more memory", which commits and writes most of physical memory and releases it again.
#pragma once

#include "system_tools/memory_release.h"
#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

class TForm5b : public vcl::Form {
 public:
  explicit TForm5b(UiContext& ui);  // CreateForm

  void ShowForm();
  void GetMemInfo();
  void Button1Click();  // Free more memory
  void Button2Click();
  bool CloseForm() { return !busy_; }
  void SystemButton1Click() { vcl::App().Minimize(); }
  void Button1MouseMove();
  void Button2MouseMove();
  void SystemButton1MouseMove();
  void SystemButton2MouseMove();
  void WndImageMouseMove();

  bool busy() const { return busy_; }
  // What the last release did.
  const ReleaseStats& last_release() const { return last_release_; }

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label ActionHint{this, "ActionHint"};
  vcl::Label Label1a{this, "Label1a"};
  vcl::Label Label1b{this, "Label1b"};
  vcl::Label Label1c{this, "Label1c"};
  vcl::Label Label2a{this, "Label2a"};
  vcl::Label Label2b{this, "Label2b"};
  vcl::Label Label2c{this, "Label2c"};
  vcl::Label Label3a{this, "Label3a"};
  vcl::Label Label3b{this, "Label3b"};
  vcl::Label Label3c{this, "Label3c"};
  vcl::ProgressBar ProgressBar{this, "ProgressBar"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  vcl::Image Button2A{this, "Button2A"};
  vcl::Image Button2B{this, "Button2B"};
  vcl::Label Button2Label{this, "Button2Label"};
  vcl::Image SystemButton1A{this, "SystemButton1A"};
  vcl::Image SystemButton1B{this, "SystemButton1B"};
  vcl::Image SystemButton2A{this, "SystemButton2A"};
  vcl::Image SystemButton2B{this, "SystemButton2B"};

 private:
  void SetCommandsEnabled(bool enabled);

  UiContext& ui_;
  bool busy_ = false;
  uint32_t total_mb_ = 0;
  uint32_t free_mb_ = 0;
  ReleaseStats last_release_;
};

}  // namespace trellium
