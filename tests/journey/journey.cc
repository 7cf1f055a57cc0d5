// The whole journey on the demo machine, with the real windows under Wine and real input: the
// registry repair analyses and fixes, the undo manager puts the registry back exactly, the
// temporary files cleaner empties the temporary folders; then every window of the program is
// opened for a screenshot. Usage: journey.exe SHOTS_FOLDER en|fr (run in the program folder;
// the work is done in the English run, the French run only looks).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "cleanup/unit4a.h"
#include "platform/file_system.h"
#include "platform/win32/win32_platform.h"
#include "registry_repair/registry_dump.h"
#include "registry_repair/unit10.h"
#include "registry_repair/unit3a.h"
#include "ui/shared_boxes.h"
#include "ui/skin.h"
#include "ui/tool_windows.h"
#include "ui/unit1a.h"
#include "ui/unit1c.h"
#include "vcl/win32/win32_binding.h"
#include "vcl/win32/win32_robot.h"

namespace trellium {
namespace {

namespace robot = vcl::robot;

// Runs one step per timer tick; a step answering false is run again at the next tick, so a step
// can wait for a window to finish its work.
class Journey {
 public:
  Journey(std::string shots, std::string language)
      : shots_(std::move(shots)), language_(std::move(language)) {
    timer_.SetInterval(250);
    timer_.OnTimer = [this] { Tick(); };
    started_ = std::chrono::steady_clock::now();
  }

  void Until(std::function<bool()> step) { steps_.push_back(std::move(step)); }
  void Do(std::function<void()> step) {
    steps_.push_back([step] {
      step();
      return true;
    });
  }
  void Start() { timer_.SetEnabled(true); }
  bool english() const { return language_ == "en"; }
  const std::vector<std::string>& failures() const { return failures_; }

  void Check(bool ok, const std::string& what) {
    if (!ok) failures_.push_back(what);
    std::cout << (ok ? "ok     " : "FAILED ") << what << std::endl;
  }

  // Asks journey.sh for a screenshot and waits until it was taken.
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

  template <typename FormClass>
  FormClass* Active() {
    return dynamic_cast<FormClass*>(robot::ActiveForm());
  }
  bool ActiveIs(const std::string& form_class) {
    vcl::Form* form = robot::ActiveForm();
    return form && form->class_name() == form_class;
  }
  void ClickOn(vcl::Control* control) {
    if (control) robot::ClickAt(robot::CentreOf(*control));
  }
  void ClickNamed(const std::string& name) {
    vcl::Form* form = robot::ActiveForm();
    vcl::Control* control = form ? form->FindControl(name) : nullptr;
    Check(control != nullptr, "the active window has " + name);
    ClickOn(control);
  }

 private:
  void Tick() {
    using namespace std::chrono;
    if (steady_clock::now() - started_ > seconds(900)) {
      std::cout << "FAILED the journey did not finish in time (step " << next_ << ")" << std::endl;
      std::exit(3);
    }
    if (settling_ || next_ >= steps_.size()) return;
    // Advanced before it runs: a step that opens a modal window lets the next steps run inside.
    const size_t index = next_++;
    std::function<bool()> step = steps_[index];
    if (!step() && next_ == index + 1) next_ = index;
  }

  std::string shots_;
  std::string language_;
  vcl::Timer timer_{"JourneyTimer"};
  std::vector<std::function<bool()>> steps_;
  size_t next_ = 0;
  bool settling_ = false;
  std::vector<std::string> failures_;
  std::chrono::steady_clock::time_point started_;
};

// The parts of the registry the tools change, as canonical text.
std::string RegistryText(RegistryService* registry) {
  std::string text;
  DumpKey(registry, RootKey::LocalMachine, "SOFTWARE", "HKLM\\SOFTWARE", &text);
  DumpKey(registry, RootKey::CurrentUser, "Software", "HKCU\\Software", &text);
  DumpKey(registry, RootKey::CurrentUser, "AppEvents", "HKCU\\AppEvents", &text);
  return text;
}

// The first lines where two registry texts part, for the log.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t start = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
  return "before: " + a.substr(start, 200) + "\nafter:  " + b.substr(start, 200);
}

// Answers whatever information box is up with its Ok, after a screenshot.
void AnswerInformation(Journey& j, UiContext& ui, const std::string& shot) {
  j.Until([&j, &ui, shot] {
    if (!j.ActiveIs("TForm11a")) return false;
    std::cout << "       information: " << ui.info_box->InfoLabel.caption() << std::endl;
    if (!shot.empty()) j.Shot(shot);
    j.ClickOn(&ui.info_box->Button1Label);
    return true;
  });
}

// Files (not folders) directly in a folder.
size_t FilesIn(FileSystem* files, const std::string& folder) {
  size_t count = 0;
  for (const FoundFile& found : files->List(folder + "\\", "*")) {
    if ((found.attributes & 0x10) == 0) ++count;  // FILE_ATTRIBUTE_DIRECTORY
  }
  return count;
}

void WorkScript(Journey& j, UiContext& ui, TForm1a* main, std::string* before) {
  RegistryService* registry = ui.platform.registry;
  static size_t findings = 0;
  static int wizard_ticks = 0;
  // The wizard first, as the program opens it at start: it counts while it is shown.
  j.Do([&ui] { ui.tools->Open(ToolWindow::TForm1c, ui); });
  j.Until([&j] {
    TForm1c* wizard = j.Active<TForm1c>();
    if (!wizard) return false;
    const std::string counts[3] = {wizard->CountLabel1.caption(), wizard->CountLabel2.caption(),
                                   wizard->CountLabel3.caption()};
    // The demo machine has work for all three tools; give the counting a few seconds.
    const bool all = counts[0] != "0" && counts[1] != "0" && counts[2] != "0";
    if (!all && ++wizard_ticks < 40) return false;
    std::cout << "       wizard counts: " << counts[0] << " / " << counts[1] << " / " << counts[2]
              << std::endl;
    j.Check(all, "the wizard counts registry errors, startup records and cache files");
    j.Shot("TForm1c-counts");
    wizard->Close();
    return true;
  });
  j.Until([&j] { return !j.ActiveIs("TForm1c"); });
  j.Do([&j, &ui, registry, before] {
    *before = RegistryText(registry);
    j.Check(before->size() > 1000, "the registry can be read as text");
    ui.tools->Open(ToolWindow::TForm3a, ui);
  });
  j.Until([&j] {
    if (!j.ActiveIs("TForm3a")) return false;
    j.Shot("TForm3a");
    j.ClickNamed("Button1Label");  // Analyze
    return true;
  });
  j.Until([&j] {
    TForm3a* repair = j.Active<TForm3a>();
    if (!repair || repair->scanning() || !repair->has_results()) return false;
    findings = 0;
    for (int area = 1; area <= 11; ++area) {
      findings += repair->Row(area).ResultLabel.caption().empty() ? 0 : 1;
    }
    j.Check(findings == 11, "every area shows its result after Analyze");
    j.Shot("TForm3a-results");
    j.ClickNamed("Button1Label");  // Fix
    return true;
  });
  AnswerInformation(j, ui, "TForm3a-fixed");
  j.Until([&j, registry, before] {
    TForm3a* repair = j.Active<TForm3a>();
    if (!repair || repair->has_results()) return false;
    j.Check(RegistryText(registry) != *before, "Fix changed the registry");
    j.ClickNamed("Button2Label");  // Close
    return true;
  });
  // The undo manager as the user opens it: the main window's Options link.
  j.Until([&j, main] {
    if (!j.ActiveIs("TForm1a")) return false;
    j.ClickOn(&main->TopLabel2);
    return true;
  });
  j.Until([&j] {
    TForm10* undo = j.Active<TForm10>();
    // The list fills while the window shows, handing messages over between files.
    if (!undo || undo->busy() || undo->FileBox.items().empty()) return false;
    j.Check(undo->FileBox.items().size() == 1, "the undo manager lists the repair's run");
    j.Shot("TForm10");
    vcl::Control* apply = undo->FindControl("Button1Label");
    if (apply) robot::MoveMouseTo(robot::CentreOf(*apply));
    return true;
  });
  j.Do([&j] { j.ClickNamed("Button1Label"); });  // Apply
  // The click starts the import and its box; the undo manager stays active until the box shows.
  j.Until([&j] { return !j.ActiveIs("TForm10"); });
  AnswerInformation(j, ui, "");
  j.Until([&j, &ui, registry, before] {
    if (j.ActiveIs("TForm10") || j.ActiveIs("TForm11a")) return false;
    const std::string after = RegistryText(registry);
    j.Check(after == *before, "after the undo the registry equals the original");
    if (after != *before) std::cout << FirstDifference(*before, after) << std::endl;
    ui.tools->Open(ToolWindow::TForm4a, ui);
    return true;
  });
  static std::string temp;
  j.Until([&j, &ui] {
    TForm4a* cleaner = j.Active<TForm4a>();
    if (!cleaner) return false;
    temp = ui.platform.system->EnvironmentVariable("TEMP");
    j.Check(FilesIn(ui.platform.files, temp) > 0, "the temporary folder holds files");
    j.Shot("TForm4a");
    j.ClickNamed("Button1Label");  // Clean
    return true;
  });
  j.Until([&j, &ui] {
    TForm4a* cleaner = j.Active<TForm4a>();
    if (j.ActiveIs("TForm11a")) {
      j.ClickOn(&ui.info_box->Button1Label);
      return false;
    }
    if (j.ActiveIs("TForm3d")) {  // the list of what was cleaned, shown after the run
      j.Shot("TForm3d-cleaned");
      robot::ActiveForm()->Close();
      return false;
    }
    if (!cleaner || cleaner->running()) return false;
    j.Check(FilesIn(ui.platform.files, temp) == 0, "the temporary folder was emptied");
    j.Shot("TForm4a-cleaned");
    j.ClickNamed("Button2Label");  // Close
    return true;
  });
  j.Until([&j] { return !j.ActiveIs("TForm4a"); });
}

// A box a window shows on its own (on opening or on its way out) is answered: Ok, or No to a
// question. True when there was one.
bool AnswerBox(Journey& j, vcl::Form* form) {
  if (form && form->class_name() == "TForm11a") {
    j.ClickOn(form->FindControl("Button1Label"));
    return true;
  }
  if (form && form->class_name() == "TForm11b") {
    robot::PressKey(vcl::keys::kEscape);
    return true;
  }
  return false;
}

// Every window of the program once, for its screenshot.
void LookScript(Journey& j, UiContext& ui, TForm1a& main) {
  j.Do([&j] { j.Shot("TForm1a"); });
  const ToolWindow windows[] = {ToolWindow::TForm1c, ToolWindow::TForm2,  ToolWindow::TForm3a,
                                ToolWindow::TForm3b, ToolWindow::TForm4a, ToolWindow::TForm4b,
                                ToolWindow::TForm5a, ToolWindow::TForm5b, ToolWindow::TForm6a,
                                ToolWindow::TForm6b, ToolWindow::TForm7a, ToolWindow::TForm7b,
                                ToolWindow::TForm7c, ToolWindow::TForm8a, ToolWindow::TForm10};
  for (ToolWindow window : windows) {
    const std::string name = ToolWindowClassName(window);
    j.Do([&j, &ui, window, name] {
      j.Check(ui.tools->IsRegistered(window), name + " is built into the program");
      ui.tools->Open(window, ui);
    });
    j.Until([&j, name] {
      vcl::Form* form = robot::ActiveForm();
      if (form && form->class_name() == "TForm11a") j.Shot(name + "-box");
      if (AnswerBox(j, form)) return false;
      if (!form || form->class_name() != name) return false;
      j.Shot(name);
      form->Close();
      return true;
    });
    j.Until([&j, name] {
      vcl::Form* form = robot::ActiveForm();
      if (AnswerBox(j, form)) return false;
      if (!form || form->class_name() != name) return true;
      form->Close();  // refused while the window is still filling itself
      return false;
    });
  }
  j.Do([&j, &main] { j.ClickOn(&main.SystemButton4A); });  // ends the program
}

}  // namespace
}  // namespace trellium

int main(int argc, char** argv) {
  using namespace trellium;
  if (argc < 3) {
    std::cerr << "usage: journey SHOTS_FOLDER en|fr\n";
    return 2;
  }
  Win32Machine machine;
  vcl::Win32Binding binding(nullptr);
  vcl::App().SetTitle(kApplicationTitle);
  AppState app;
  PrepareSettings(machine.platform(), &app);
  if (std::string(argv[2]) == "fr") {
    app.language = kLanguageFrench;
    app.language_file_name = LanguageFileName(app.language);
    app.catalogue.Open(machine.platform().profile,
                       app.program_folder + "Languages\\" + app.language_file_name);
  }
  ToolWindows tools;
  RegisterToolWindows(&tools);
  UiContext ui;
  ui.platform = machine.platform();
  ui.app = &app;
  ui.tools = &tools;
  ui.home_page = BuiltHomePage();
  ui.support_address = BuiltSupportAddress();
  TForm1a main(ui);
  main.OnActivate = nullptr;  // the wizard is opened by the script, in its turn
  Journey journey(argv[1], argv[2]);
  std::string before;
  if (journey.english()) WorkScript(journey, ui, &main, &before);
  LookScript(journey, ui, main);
  journey.Start();
  vcl::App().Run(main);
  std::cout << (journey.failures().empty() ? "all checks passed" : "some checks failed")
            << std::endl;
  return journey.failures().empty() ? 0 : 1;
}
