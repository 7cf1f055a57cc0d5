// The registry repair window: eleven areas to tick, Analyze / Stop / Fix on one button, a result
// and a Details link per area.
#pragma once

#include <array>
#include <string>

#include "registry_repair/path_resolution.h"
#include "registry_repair/repair_run.h"
#include "registry_repair/scan_loop.h"
#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

// The controls of one area row k, named as the design names them ("Image01", "Check01A",
// "Check01B", "CheckLabel01", "Label01a", "Label01b"; the eleventh A picture is "Check11a").
struct TAreaRow {
  TAreaRow(vcl::Form* form, int k);

  vcl::Image Image;         // error mark
  vcl::Image CheckA;        // unticked picture
  vcl::Image CheckB;        // ticked picture
  vcl::Label CheckLabel;    // area name
  vcl::Label ResultLabel;   // state word, progress or result
  vcl::Label DetailsLabel;  // Details link
};

class TForm3a : public vcl::Form {
 public:
  explicit TForm3a(UiContext& ui);

  void ShowForm();   // bound to OnShow: reset with every area ticked
  bool CloseForm();  // bound to OnCloseQuery: refused while a scan runs
  void CheckLabelClick(int area);
  void CheckImageClick(int area);
  void CheckAllLabelClick();
  void UnCheckAllLabelClick();
  void LabelbClick(int area);
  void Button1Click();
  void Button2Click() { Close(); }
  void SystemButton1Click() { vcl::App().Minimize(); }
  void Button1MouseMove();
  void Button2MouseMove();
  void SystemButton1MouseMove();
  void SystemButton2MouseMove();
  void WndImageMouseMove();

  // Area k, 1 to 11.
  TAreaRow& Row(int area) { return *rows_[area - 1]; }
  bool ticked(int area) const { return ticks_[area - 1]; }
  bool scanning() const { return scan_.scanning(); }
  bool has_results() const { return results_; }
  const RegistryScan& scan() const { return scan_; }
  const RegistryRepairRun& run() const { return run_; }

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label ActionHint{this, "ActionHint"};
  vcl::Label TopLabel{this, "TopLabel"};
  TAreaRow Area01{this, 1};
  TAreaRow Area02{this, 2};
  TAreaRow Area03{this, 3};
  TAreaRow Area04{this, 4};
  TAreaRow Area05{this, 5};
  TAreaRow Area06{this, 6};
  TAreaRow Area07{this, 7};
  TAreaRow Area08{this, 8};
  TAreaRow Area09{this, 9};
  TAreaRow Area10{this, 10};
  TAreaRow Area11{this, 11};
  vcl::Label CheckLabel{this, "CheckLabel"};
  vcl::Label UnCheckLabel{this, "UnCheckLabel"};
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
  void Reset(bool tick_all);
  void Scan();
  void SetTick(int area, bool ticked);
  // Everything a scan must not let the user change, on or off.
  void SetScanControlsEnabled(bool enabled);
  void ShowAreaCount(int area);
  std::string AreaName(int area) const;
  std::string AreaHint(int area) const;

  UiContext& ui_;
  std::array<TAreaRow*, kAreaCount> rows_;
  std::array<bool, kAreaCount> ticks_{};
  bool results_ = false;
  PathResolver resolver_;
  RegistryRepairRun run_;
  RegistryScan scan_;
};

}  // namespace trellium
