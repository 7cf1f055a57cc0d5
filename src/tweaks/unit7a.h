// IE tweaks: the browser cache's size and its cleaner, the default download folder and three
// switches of Internet Explorer for the current user.
#pragma once

#include <cstdint>
#include <string>

#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

constexpr const char* kInternetExplorerKey = "SOFTWARE\\Microsoft\\Internet Explorer";
constexpr const char* kInternetExplorerMainKey = "SOFTWARE\\Microsoft\\Internet Explorer\\Main";
constexpr const char* kInternetExplorerRestrictionsKey =
    "SOFTWARE\\Policies\\Microsoft\\Internet Explorer\\Restrictions";

class TForm7a : public vcl::Form {
 public:
  explicit TForm7a(UiContext& ui);  // CreateForm

  // Reads the state from the registry and measures the cache; also run after Apply.
  void ShowForm();
  // Switch n (1 to 3): its label or either of its pictures.
  void CheckLabelClick(int option) { ToggleSwitch(option); }
  void CheckClick(int option) { ToggleSwitch(option); }
  void BrowseButtonClick();
  void Label1dClick();
  void Button1Click();
  void Button2Click() { Close(); }
  void SystemButton1Click() { vcl::App().Minimize(); }
  void Button1MouseMove();
  void Button2MouseMove();
  void BrowseButtonMouseMove();
  void SystemButton1MouseMove();
  void SystemButton2MouseMove();
  void WndImageMouseMove();

  // Adds the sizes below folder to the cache size, entering no further folder once the total
  // reaches 10 MiB.
  void AnalyzeFolder(const std::string& folder);

  bool switch_on(int n) const { return switches_[n - 1]; }
  int64_t cache_size() const { return cache_size_; }
  const std::string& cache_folder() const { return cache_folder_; }

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label ActionHint{this, "ActionHint"};
  vcl::Label Label1a{this, "Label1a"};  // cache caption
  vcl::Label Label1b{this, "Label1b"};  // size in MiB
  vcl::Label Label1c{this, "Label1c"};  // "Mb"
  vcl::Label Label1d{this, "Label1d"};  // "Clean cache now"
  vcl::Label Label2{this, "Label2"};    // download caption
  vcl::Edit PathEdit{this, "PathEdit"};
  vcl::Image BrowseButtonA{this, "BrowseButtonA"};
  vcl::Image BrowseButtonB{this, "BrowseButtonB"};
  vcl::Image Check1A{this, "Check1A"};
  vcl::Image Check1B{this, "Check1B"};
  vcl::Image Check2A{this, "Check2A"};
  vcl::Image Check2B{this, "Check2B"};
  vcl::Image Check3A{this, "Check3A"};
  vcl::Image Check3B{this, "Check3B"};
  vcl::Label CheckLabel1{this, "CheckLabel1"};
  vcl::Label CheckLabel2{this, "CheckLabel2"};
  vcl::Label CheckLabel3{this, "CheckLabel3"};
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
  void ToggleSwitch(int option);
  void ShowSwitch(int option);
  vcl::Image* SwitchPicture(int option, bool on);
  vcl::Label* SwitchLabel(int option);

  UiContext& ui_;
  std::string cache_folder_;
  int64_t cache_size_ = 0;
  bool switches_[3] = {false, false, false};
};

}  // namespace trellium
