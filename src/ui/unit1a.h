// The main window: eight tool groups, the hint line, four links and four title-strip pictures.
#pragma once

#include <memory>
#include <string>

#include "ui/skin.h"
#include "ui/tool_windows.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

// Forward declarations suffice here because the members hold only unique_ptrs to these types. For
// the same reason, the destructor is declared here and defined out of line, where the types are
// complete.
class TForm11a;
class TForm11b;
class TForm1b;

class TForm1a : public vcl::Form {
 public:
  // CreateForm: texts, the two shared boxes (published in ui) and the action chooser. The
  // settings part of start-up (folders, catalogue, Wizard setting) is done before.
  explicit TForm1a(UiContext& ui);
  ~TForm1a() override;

  // Runs on every activation of this window and may open the wizard.
  void ActivateForm();
  // Bound to OnClose and also run by the destructor, so it must cope with running twice.
  void CloseForm();
  // Group n (1 to 8): its pictures and its name label.
  void ButtonClick(int group);
  // Lights group n and shows its hint. The number must be 1 to 8, because this method does no
  // range check.
  void ButtonMouseMove(int group);
  // The eight numbered handlers only forward their group number.
  void Button1Click() { ButtonClick(1); }
  void Button2Click() { ButtonClick(2); }
  void Button3Click() { ButtonClick(3); }
  void Button4Click() { ButtonClick(4); }
  void Button5Click() { ButtonClick(5); }
  void Button6Click() { ButtonClick(6); }
  void Button7Click() { ButtonClick(7); }
  void Button8Click() { ButtonClick(8); }
  // Top links in order: wizard, options window, home page, support mail.
  void TopLabel1Click();
  void TopLabel2Click();
  void TopLabel3Click();
  void TopLabel4Click();
  // Title-strip pictures in order: about window, help file, minimize, close.
  void SystemButton1Click();
  void SystemButton2Click();
  void SystemButton3Click();
  void SystemButton4Click();
  void SystemButtonMouseMove(int picture);
  void WndImageMouseMove();
  void FormKeyDown(int& key);

  // Owned by this window; the pointer is valid only while the window lives.
  TForm1b* chooser() const { return chooser_.get(); }

  // Background image; moving the mouse over it resets every hover state.
  vcl::Image WndImage{this, "WndImage"};
  // Each group has an A picture shown normally and a B picture shown while hovered; hovering shows
  // B and hides A.
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Image Button2A{this, "Button2A"};
  vcl::Image Button2B{this, "Button2B"};
  vcl::Image Button3A{this, "Button3A"};
  vcl::Image Button3B{this, "Button3B"};
  vcl::Image Button4A{this, "Button4A"};
  vcl::Image Button4B{this, "Button4B"};
  vcl::Image Button5A{this, "Button5A"};
  vcl::Image Button5B{this, "Button5B"};
  vcl::Image Button6A{this, "Button6A"};
  vcl::Image Button6B{this, "Button6B"};
  vcl::Image Button7A{this, "Button7A"};
  vcl::Image Button7B{this, "Button7B"};
  vcl::Image Button8A{this, "Button8A"};
  vcl::Image Button8B{this, "Button8B"};
  vcl::Label Label1{this, "Label1"};
  vcl::Label Label2{this, "Label2"};
  vcl::Label Label3{this, "Label3"};
  vcl::Label Label4{this, "Label4"};
  vcl::Label Label5{this, "Label5"};
  vcl::Label Label6{this, "Label6"};
  vcl::Label Label7{this, "Label7"};
  vcl::Label Label8{this, "Label8"};
  // Shows the hovered group's hint and is emptied by WndImageMouseMove.
  vcl::Label HintLabel{this, "HintLabel"};
  vcl::Label TopLabel1{this, "TopLabel1"};
  vcl::Label TopLabel2{this, "TopLabel2"};
  vcl::Label TopLabel3{this, "TopLabel3"};
  vcl::Label TopLabel4{this, "TopLabel4"};
  vcl::Image SystemButton1A{this, "SystemButton1A"};
  vcl::Image SystemButton1B{this, "SystemButton1B"};
  vcl::Image SystemButton2A{this, "SystemButton2A"};
  vcl::Image SystemButton2B{this, "SystemButton2B"};
  vcl::Image SystemButton3A{this, "SystemButton3A"};
  vcl::Image SystemButton3B{this, "SystemButton3B"};
  vcl::Image SystemButton4A{this, "SystemButton4A"};
  vcl::Image SystemButton4B{this, "SystemButton4B"};

 private:
  // 1-based lookups that build the picture pairs and name labels; callers must pass 1 to 8 for
  // groups and 1 to 4 for pictures.
  PictureButton Group(int group);
  PictureButton SystemPicture(int picture);
  vcl::Label* GroupLabel(int group);

  // The context must outlive this window, because CloseForm writes into it.
  UiContext& ui_;
  // Indexed by group - 1 and filled from the catalogue at construction.
  std::string hints_[8];
  // Owned here, while raw pointers to them are published in ui_ for every other window.
  std::unique_ptr<TForm11a> info_box_;
  std::unique_ptr<TForm11b> confirm_box_;
  std::unique_ptr<TForm1b> chooser_;
  // True while ActivateForm runs, so a nested activation returns at once.
  bool in_activation_ = false;
};

// The support link's address: "mailto:" + address + the subject "Trellium support".
std::string SupportMailLink(const std::string& address);

}  // namespace trellium
