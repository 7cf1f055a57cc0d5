// "Secure your work": recent document shortcuts, application history in the registry, registry
// values naming files that are gone, and the browser's cache, each behind its own option.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cleanup/registry_history.h"
#include "registry_repair/path_resolution.h"
#include "registry_repair/undo_run.h"
#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

class TForm8a : public vcl::Form {
 public:
  static constexpr int kOptionCount = 4;

  explicit TForm8a(UiContext& ui);  // CreateForm

  void ShowForm();
  bool CloseForm() { return !running_; }
  // Option n (1 to 4): its label or either of its pictures.
  void CheckLabelClick(int option) { ToggleOption(option); }
  void CheckClick(int option) { ToggleOption(option); }
  // The Details link of option n.
  void LabelbClick(int option);
  void Button1Click();
  void Button2Click() { Close(); }
  void SystemButton1Click() { vcl::App().Minimize(); }
  void Button1MouseMove();
  void Button2MouseMove();
  void SystemButton1MouseMove();
  void SystemButton2MouseMove();
  void WndImageMouseMove();

  bool option(int n) const { return options_[n - 1]; }
  bool running() const { return running_; }
  // The cleaned list of option n.
  const std::vector<std::string>& list(int n) const { return lists_[n - 1]; }
  const std::string& recent_folder() const { return recent_folder_; }
  const std::string& cache_folder() const { return cache_folder_; }
  const UndoRun& run() const { return run_; }
  vcl::Label& ResultLabel(int n);
  vcl::Label& DetailsLabel(int n);
  vcl::Label& OptionLabel(int n);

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
  vcl::Label Label1a{this, "Label1a"};
  vcl::Label Label2a{this, "Label2a"};
  vcl::Label Label3a{this, "Label3a"};
  vcl::Label Label4a{this, "Label4a"};
  vcl::Label Label1b{this, "Label1b"};
  vcl::Label Label2b{this, "Label2b"};
  vcl::Label Label3b{this, "Label3b"};
  vcl::Label Label4b{this, "Label4b"};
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
  vcl::Image& OptionPicture(int n, bool ticked);
  void ToggleOption(int n) { SetOption(n, !options_[n - 1]); }
  void SetOption(int n, bool ticked);
  void SetOptionControlsEnabled(bool enabled);
  void Clean();
  // Appends a line to the list of the category being cleaned and shows its running count.
  void Listed(const std::string& line);
  // The category is done: its count and " items".
  void ShowDone(int n);
  // Folder walk into the category's list, unless the folder is one no walk may empty.
  void WalkFolder(const std::string& folder, const std::string& mask);
  std::vector<std::string> LogLines() const;
  std::string Explanation(int n) const;

  UiContext& ui_;
  PathResolver resolver_;
  UndoRun run_;
  RegistryHistory history_;
  std::string recent_folder_;
  std::string cache_folder_;
  std::vector<std::string> protected_folders_;
  std::array<bool, kOptionCount> options_{};
  std::array<std::vector<std::string>, kOptionCount> lists_;
  int category_ = 1;
  bool running_ = false;
};

}  // namespace trellium
