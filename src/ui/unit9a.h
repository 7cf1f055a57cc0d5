// The About window: product name, version and the maker's two addresses.
#pragma once

#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

// Shown on the About window after the translated word for "Version" and ": ".
constexpr const char* kProgramVersion = "3.1";

// The About window: all of its layout is done in the constructor, and its two link labels go
// through the platform shell.
class TForm9a : public vcl::Form {
 public:
  explicit TForm9a(UiContext& ui);

  void HomePageLabel2Click();
  void SupportLabel2Click();
  void Button1Click() { Close(); }
  void Button1MouseMove();
  void WndImageMouseMove();

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label ProgramLabel{this, "ProgramLabel"};
  vcl::Label NoticeLabel{this, "NoticeLabel"};
  vcl::Label VersionLabel{this, "VersionLabel"};
  vcl::Label HomePageLabel1{this, "HomePageLabel1"};
  vcl::Label HomePageLabel2{this, "HomePageLabel2"};
  vcl::Label SupportLabel1{this, "SupportLabel1"};
  vcl::Label SupportLabel2{this, "SupportLabel2"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};

 private:
  // This is a reference, so the UiContext passed in must outlive the form; the link handlers read
  // its addresses and its shell when they are clicked.
  UiContext& ui_;
};

}  // namespace trellium
