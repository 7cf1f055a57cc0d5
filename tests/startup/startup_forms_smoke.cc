// The startup manager's windows as real windows under Wine: the startup section with a program
// that has version strings, the uninstall section, the Add dialog and the OS management
// launcher, driven through the system's input queue, with a screenshot of each.
// Usage (through tests/ui/forms_smoke.sh): startup_forms_smoke SHOTS_FOLDER en|fr
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/registry_access.h"
#include "app/startup.h"
#include "platform/win32/win32_platform.h"
#include "startup/unit6a.h"
#include "startup/unit6b.h"
#include "startup/unit6c.h"
#include "ui/shared_boxes.h"
#include "vcl/win32/win32_binding.h"
#include "vcl/win32/win32_robot.h"

namespace trellium {
namespace {

namespace robot = vcl::robot;

constexpr const char* kRunValue = "TrelliumSmoke";
const std::string kRecord = std::string(kUninstallKey) + "\\TrelliumSmoke";

// Steps run one per timer tick; a step that opens a modal window lets the next ones run inside.
class Steps {
 public:
  Steps(std::string shots, std::string language)
      : shots_(std::move(shots)), language_(std::move(language)) {
    timer_.SetInterval(300);
    timer_.OnTimer = [this] { Tick(); };
    started_ = std::chrono::steady_clock::now();
  }
  void Add(std::function<void()> step) {
    steps_.push_back([step] {
      step();
      return true;
    });
  }
  // Input reaches the windows through the system's queue, late on a busy machine: the next
  // steps wait until the windows show its effect (or the time runs out).
  void WaitFor(std::function<bool()> ready) { steps_.push_back(std::move(ready)); }
  void Start() { timer_.SetEnabled(true); }
  bool done() const { return next_ >= steps_.size(); }
  int failures() const { return failures_; }
  void Check(bool ok, const std::string& what) {
    if (!ok) ++failures_;
    std::cout << (ok ? "ok     " : "FAILED ") << what << std::endl;
  }
  // Asks the driver script for a screenshot and waits until it was taken.
  void Shot(const std::string& name) {
    settling_ = true;
    for (int i = 0; i < 6; ++i) {
      vcl::ProcessMessages();
      robot::Pause(80);
    }
    const std::string ready = shots_ + "\\ready.txt";
    const std::string temporary = shots_ + "\\ready.tmp";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << language_ << "-" << name << "\n";
    }
    std::rename(temporary.c_str(), ready.c_str());
    for (int waited = 0; waited < 30000; waited += 50) {
      std::ifstream still(ready);
      if (!still) break;
      still.close();
      robot::Pause(50);
    }
    settling_ = false;
  }
  void ClickOn(const vcl::Control& control) { robot::ClickAt(robot::CentreOf(control)); }

 private:
  void Tick() {
    if (std::chrono::steady_clock::now() - started_ > std::chrono::seconds(120)) {
      std::cout << "FAILED the steps did not finish in time" << std::endl;
      std::exit(3);
    }
    if (settling_ || done()) return;
    // Taken before it runs: a step that opens a modal window lets the next steps run inside.
    std::function<bool()> step = steps_[next_];
    ++next_;
    if (!step()) --next_;
  }

  std::string shots_;
  std::string language_;
  vcl::Timer timer_{"SmokeTimer"};
  std::vector<std::function<bool()>> steps_;
  size_t next_ = 0;
  bool settling_ = false;
  int failures_ = 0;
  std::chrono::steady_clock::time_point started_;
};

int Run(const std::string& shots, const std::string& language) {
  Win32Machine machine;
  vcl::Win32Binding binding(nullptr);
  vcl::App().SetTitle(kApplicationTitle);
  AppState app;
  PrepareSettings(machine.platform(), &app);
  if (language == "fr") {
    app.language = kLanguageFrench;
    app.language_file_name = LanguageFileName(app.language);
    app.catalogue.Open(machine.platform().profile,
                       app.program_folder + "Languages\\" + app.language_file_name);
  }
  UiContext ui;
  ui.platform = machine.platform();
  ui.app = &app;
  TForm11a info_box(ui);
  TForm11b confirm_box(ui);
  ui.info_box = &info_box;
  ui.confirm_box = &confirm_box;

  const char* root = std::getenv("TRELLIUM_SOURCE_ROOT_DOS");
  const std::string program = std::string(root ? root : "S:") + "\\" + TRELLIUM_VERSIONED_PROGRAM;
  RegistryAccess registry(machine.platform().registry);
  registry.WriteString(RootKey::CurrentUser, kRunKey, kRunValue, program + " /quiet");
  registry.WriteString(RootKey::LocalMachine, kRecord, "DisplayName", "Trellium Smoke");
  registry.WriteString(RootKey::LocalMachine, kRecord, "UninstallString", program);
  registry.WriteString(RootKey::LocalMachine, kRecord, "Publisher", "Trellium Test Makers");
  registry.WriteString(RootKey::LocalMachine, kRecord, "URLInfoAbout", "http://example.invalid/");

  Steps s(shots, language);
  TForm6a form(ui);
  int smoke_row = -1;
  // The timer may tick before the window has shown and built its list.
  s.WaitFor([&] { return form.IsShown() && form.Panel1List.ItemCount() > 0; });
  s.Add([&] {
    for (int row = 0; row < form.Panel1List.ItemCount(); ++row)
      if (form.Panel1List.Item(row).sub_items[0] == kRunValue) smoke_row = row;
    s.Check(smoke_row >= 0, "the startup section lists the Run value");
    if (smoke_row >= 0) robot::ClickAt(robot::ItemCentre(form.Panel1List, smoke_row));
  });
  s.WaitFor([&] { return form.Panel1List.item_index() == smoke_row; });
  s.Add([&] {
    s.Check(form.Panel1List.item_index() == smoke_row, "a click selects its row");
    // The command line is resolved to the program, whose version strings fill the pane.
    s.Check(form.Panel1Label1b.caption() == "Trellium Test Makers", "Producer from the program");
    s.Check(form.Panel1Label2b.caption() == "3.2.1", "Version from the program");
    s.Check(form.Panel1Image.picture().icon != 0, "the pane draws an icon");
    s.Shot("TForm6a-startup");
    s.ClickOn(form.TopLabel2);
  });
  s.WaitFor([&] { return form.Panel1List.ItemCount() == 0; });
  s.Add([&] {
    int record_row = -1;
    for (int row = 0; row < form.Panel2List.ItemCount(); ++row)
      if (form.uninstall_rows()[row].subkey == "TrelliumSmoke") record_row = row;
    s.Check(record_row >= 0, "the uninstall section lists the record");
    if (record_row >= 0) robot::ClickAt(robot::ItemCentre(form.Panel2List, record_row));
  });
  s.WaitFor([&] {
    const int row = form.Panel2List.item_index();
    return row >= 0 && form.uninstall_rows()[row].subkey == "TrelliumSmoke";
  });
  s.Add([&] {
    s.Check(form.Panel2Label1b.caption() == "TRELLIUM TEST MAKERS", "the record's publisher");
    s.Check(form.Panel2Label3b.caption() == "HTTP://EXAMPLE.INVALID/", "the record's home page");
    s.Shot("TForm6a-uninstall");
    s.ClickOn(form.TopLabel1);
  });
  s.WaitFor([&] { return form.Panel1List.ItemCount() > 0; });
  s.Add([&] {
    s.Check(form.Panel1List.ItemCount() > 0, "back in the startup section, rebuilt");
    s.ClickOn(form.Panel1Button3Label);
  });
  s.WaitFor([&] { return !form.IsShown(); });
  s.Add([&] {
    s.Check(!form.IsShown(), "Close closes the window");
    TForm6c dialog(ui);
    dialog.ShowModal();
    s.Check(dialog.result() == kAddForAllUsers, "Apply with For all users gives 2");
  });
  s.Add([&] {
    vcl::Form* dialog = robot::ActiveForm();
    s.Check(dialog && dialog->class_name() == "TForm6c", "the Add dialog is active");
    if (!dialog) return;
    s.ClickOn(*dialog->FindControl("Check2"));
  });
  s.WaitFor([&] {
    vcl::Form* dialog = robot::ActiveForm();
    return dialog && dialog->class_name() == "TForm6c" &&
           static_cast<TForm6c*>(dialog)->Check2.checked();
  });
  s.Add([&] {
    vcl::Form* dialog = robot::ActiveForm();
    s.Shot("TForm6c");
    if (dialog) s.ClickOn(*dialog->FindControl("Button1Label"));
  });
  s.Add([&] {
    TForm6b launcher(ui);
    launcher.ShowModal();
  });
  s.Add([&] {
    s.Shot("TForm6b");
    robot::PressKey(vcl::keys::kEscape);
  });
  s.Start();
  form.ShowModal();
  // Whatever happened above, the loop keeps going until every step ran.
  while (!s.done()) {
    vcl::ProcessMessages();
    robot::Pause(20);
  }
  registry.DeleteValue(RootKey::CurrentUser, kRunKey, kRunValue);
  registry.DeleteKey(RootKey::LocalMachine, kRecord);
  std::cout << (s.failures() == 0 ? "all checks passed" : "some checks failed") << std::endl;
  return s.failures() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace trellium

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  return trellium::Run(argv[1], argv[2]);
}
