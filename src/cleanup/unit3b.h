// The registry history cleaner: empty software keys, the office suite's recent files, the
// dialog history, ten recently-used lists and the applications history, removed in one run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cleanup/registry_history.h"
#include "registry_repair/path_resolution.h"
#include "registry_repair/undo_run.h"
#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

// The registry history cleaner window; its run lives in Clean and is gated by running_.
class TForm3b : public vcl::Form {
 public:
  explicit TForm3b(UiContext& ui);  // CreateForm

  void ShowForm();
  // Returning false while running_ is set keeps the window open; both Close and the close picture
  // go through this test.
  bool CloseForm() { return !running_; }
  void Button1Click();
  void Button2Click() { Close(); }
  void Label3Click();
  void SystemButton1Click() { vcl::App().Minimize(); }
  void Button1MouseMove();
  void Button2MouseMove();
  void SystemButton1MouseMove();
  void SystemButton2MouseMove();
  void WndImageMouseMove();

  bool running() const { return running_; }
  const std::vector<std::string>& cleaned() const { return cleaned_; }
  const UndoRun& run() const { return run_; }

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label ActionHint{this, "ActionHint"};
  vcl::Label Label1{this, "Label1"};
  vcl::Label Label2{this, "Label2"};
  vcl::Label Label3{this, "Label3"};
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
  void Clean();
  void Listed(const std::string& line);

  // The context is held by reference and must outlive the form.
  UiContext& ui_;
  PathResolver resolver_;
  // The undo run shared with history_; Clean saves its undo and log files after a run.
  UndoRun run_;
  RegistryHistory history_;
  // Lines reported through Listed, in the order the steps removed them, kept until the next run
  // clears them.
  std::vector<std::string> cleaned_;
  // Set only for the length of Clean; a cleared flag is how a Stop request reaches the running
  // steps.
  bool running_ = false;
};

}  // namespace trellium
