// The temporary files cleaner: temporary folders, browser cache, recent shortcuts and leftover
// files of one fixed drive, each behind its own option.
#pragma once

#include <string>
#include <vector>

#include "cleanup/temp_folders.h"
#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

class TForm4a : public vcl::Form {
 public:
  explicit TForm4a(UiContext& ui);  // CreateForm

  void ShowForm();
  bool CloseForm() { return !running_; }
  // Option n (1 to 4): its label or either of its pictures.
  void CheckLabelClick(int option) { ToggleOption(option); }
  void CheckClick(int option) { ToggleOption(option); }
  void Label1Click();
  void Label2Click();
  void Label3Click();
  void Label5cClick();
  void Button1Click();
  void Button2Click() { Close(); }
  void SystemButton1Click() { vcl::App().Minimize(); }
  void Button1MouseMove();
  void Button2MouseMove();
  void SystemButton1MouseMove();
  void SystemButton2MouseMove();
  void WndImageMouseMove();

  // The two walks, with the window's messages, run flag and counter.
  void CleanDir(const std::string& folder, bool recycle);
  void CleanDrive(const std::string& root);

  bool option(int n) const { return options_[n - 1]; }
  bool running() const { return running_; }
  const TempFileFolders& folders() const { return folders_; }
  const std::vector<std::string>& cleaned() const { return cleaned_; }

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label ActionHint{this, "ActionHint"};
  vcl::Image Check1A{this, "Check1A"};
  vcl::Image Check1B{this, "Check1B"};
  vcl::Image Check2A{this, "Check2A"};
  vcl::Image Check2B{this, "Check2B"};
  vcl::Image Check3A{this, "Check3A"};
  vcl::Image Check3B{this, "Check3B"};
  vcl::Image Check4A{this, "Check4A"};
  vcl::Image Check4B{this, "Check4B"};
  vcl::Label CheckLabel1{this, "CheckLabel1"};
  vcl::Label CheckLabel2{this, "CheckLabel2"};
  vcl::Label CheckLabel3{this, "CheckLabel3"};
  vcl::Label CheckLabel4{this, "CheckLabel4"};
  vcl::Label Label1{this, "Label1"};
  vcl::Label Label2{this, "Label2"};
  vcl::Label Label3{this, "Label3"};
  vcl::ComboBox DriveBox{this, "DriveBox"};
  vcl::Label Label5a{this, "Label5a"};
  vcl::Label Label5b{this, "Label5b"};
  vcl::Label Label5c{this, "Label5c"};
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
  void FillDriveBox();
  void ToggleOption(int option);
  void ShowOption(int option);
  void Run();
  // Disables the controls for a run, or enables them again after it.
  void EnableControls(bool enabled);
  // Step between the walks: messages handed over, then whether the run goes on.
  bool StillRunning();
  void OpenInExplorer(const std::string& folder);
  // A walk may empty this folder: it exists and is no folder the cleaner must keep.
  bool MayEmpty(const std::string& folder);
  vcl::Image* OptionPicture(int option, bool ticked);
  vcl::Label* OptionLabel(int option);

  UiContext& ui_;
  TempFileFolders folders_;
  std::vector<std::string> protected_folders_;
  std::vector<std::string> cleaned_;  // the cleaned list: full paths, in the order handled
  bool options_[4] = {true, true, true, false};
  bool running_ = false;
};

}  // namespace trellium
