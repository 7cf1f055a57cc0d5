// Smoke test of the real windows under Wine: opens every window of the shell, hovers and clicks
// through the system's input queue, checks what the windows did, and asks forms_smoke.sh for a
// screenshot of each. Usage: forms_smoke.exe SHOTS_FOLDER en|fr (run in the program folder).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/win32/win32_platform.h"
#include "ui/shared_boxes.h"
#include "ui/tool_windows.h"
#include "ui/unit1a.h"
#include "ui/unit1b.h"
#include "vcl/win32/win32_binding.h"
#include "vcl/win32/win32_robot.h"

namespace trellium {
namespace {

namespace robot = vcl::robot;
using vcl::Point;

class Smoke {
 public:
  Smoke(UiContext& ui, TForm1a& main, std::string shots, std::string language)
      : ui_(ui), main_(main), shots_(std::move(shots)), language_(std::move(language)) {
    timer_.SetInterval(250);
    timer_.OnTimer = [this] { Tick(); };
    started_ = std::chrono::steady_clock::now();
  }

  void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void Start() { timer_.SetEnabled(true); }
  const std::vector<std::string>& failures() const { return failures_; }

  void Check(bool ok, const std::string& what) {
    if (!ok) failures_.push_back(what);
    std::cout << (ok ? "ok     " : "FAILED ") << what << std::endl;
  }

  // Asks the script for a screenshot and waits until it was taken.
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

  // A control of the active form, by name; null (and a failure) when it is not there.
  vcl::Control* OfActive(const std::string& form_class, const std::string& name) {
    vcl::Form* form = robot::ActiveForm();
    if (!form || form->class_name() != form_class) {
      Check(false, form_class + " is the active window (it is " +
                       (form ? form->class_name() : std::string("none")) + ")");
      return nullptr;
    }
    return form->FindControl(name);
  }
  void MoveTo(vcl::Control* control) {
    if (control) robot::MoveMouseTo(robot::CentreOf(*control));
  }
  void ClickOn(vcl::Control* control) {
    if (control) robot::ClickAt(robot::CentreOf(*control));
  }

 private:
  void Tick() {
    using namespace std::chrono;
    if (steady_clock::now() - started_ > seconds(180)) {
      std::cout << "FAILED the steps did not finish in time" << std::endl;
      std::exit(3);
    }
    if (settling_ || next_ >= steps_.size()) return;
    // Taken before it runs: a step that opens a modal window lets the next steps run inside.
    std::function<void()> step = steps_[next_++];
    step();
  }

  UiContext& ui_;
  TForm1a& main_;
  std::string shots_;
  std::string language_;
  vcl::Timer timer_{"SmokeTimer"};
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  bool settling_ = false;
  std::vector<std::string> failures_;
  std::chrono::steady_clock::time_point started_;
};

std::string Highlighted(TForm1a& main) {
  vcl::Image* b[8] = {&main.Button1B, &main.Button2B, &main.Button3B, &main.Button4B,
                      &main.Button5B, &main.Button6B, &main.Button7B, &main.Button8B};
  std::string groups;
  for (int g = 0; g < 8; ++g) {
    if (b[g]->visible()) groups += std::to_string(g + 1);
  }
  return groups;
}

void Script(Smoke& s, UiContext& ui, TForm1a& main) {
  TForm1b& chooser = *main.chooser();
  auto at = [&main](int x, int y) { return main.ClientToScreen(Point{x, y}); };

  // Main window: group 3, then straight onto group 4.
  s.Add([&] { s.MoveTo(&main.Button3A); });
  s.Add([&] {
    s.Check(Highlighted(main) == "3", "hovering group 3 lights group 3");
    s.MoveTo(&main.Button4A);
  });
  s.Add([&] {
    s.Check(Highlighted(main) == "4", "moving straight onto group 4 leaves only group 4 lit");
    s.Check(main.HintLabel.caption() ==
                ui.texts().Text("Actions", "Hint4", "Control your PC memory! Defragment it!"),
            "the hint line shows group 4's hint");
    s.Check(robot::HitTest(main, at(100, 10)) == vcl::hit::kCaption, "drag strip answers caption");
    s.Check(robot::HitTest(main, at(430, 10)) != vcl::hit::kCaption,
            "right of the drag limit is no caption");
    s.Check(robot::HitTest(main, at(100, 40)) != vcl::hit::kCaption,
            "below the drag line is no caption");
    s.Shot("TForm1a");
  });
  s.Add([&] { robot::MoveMouseTo(at(200, 150)); });
  s.Add([&] {
    s.Check(Highlighted(main).empty() && main.HintLabel.caption().empty(),
            "the background resets groups and hint");
    s.ClickOn(&main.Button2A);  // registry utilities: the chooser, modal
  });
  s.Add([&] {
    s.Check(robot::ActiveForm() == &chooser, "group 2 opens the chooser");
    s.MoveTo(&chooser.Image1A);
  });
  s.Add([&] {
    s.Check(chooser.Image1B.visible(), "the left tool picture lights up");
    s.Shot("TForm1b-registry");
    robot::PressKey(vcl::keys::kEscape);
  });
  s.Add([&] {
    s.Check(!chooser.IsShown(), "Esc closes the chooser");
    s.ClickOn(&main.Label5);  // Windows tweaks by its name label
  });
  s.Add([&] { s.MoveTo(&chooser.Button1Label); });
  s.Add([&] {
    s.Check(chooser.Button1B.visible(), "the Close caption lights its button");
    s.Shot("TForm1b-windows");
    s.ClickOn(&chooser.Button1Label);
  });
  s.Add([&] {
    s.Check(!chooser.IsShown(), "Close closes the chooser");
    s.ClickOn(&main.Button3A);  // drive utilities, then the left tool
  });
  s.Add([&] { s.ClickOn(&chooser.Image1A); });
  s.Add([&] {
    s.Check(!chooser.IsShown(), "the chooser hides while its tool is open");
    s.Check(s.OfActive("TForm4a", "InfoLabel") != nullptr, "the left tool opens");
    s.Shot("TForm4a-placeholder");
    robot::PressKey(vcl::keys::kEscape);
  });
  s.Add([&] {
    s.Check(!chooser.IsShown() && robot::ActiveForm() == &main,
            "closing the tool returns to the main window");
    s.ClickOn(&main.SystemButton1A);  // About
  });
  s.Add([&] { s.MoveTo(s.OfActive("TForm9a", "Button1Label")); });
  s.Add([&] {
    s.Shot("TForm9a");
    robot::PressKey(vcl::keys::kEscape);
  });
  s.Add([&] {
    s.Check(robot::ActiveForm() == &main, "Esc closes About");
    s.ClickOn(&main.SystemButton2A);  // Help: no help file beside this program
  });
  s.Add([&] { s.MoveTo(s.OfActive("TForm11a", "Button1Label")); });
  s.Add([&] {
    s.Check(ui.info_box->InfoLabel.caption() ==
                ui.texts().Text("About", "HelpNotFound", "Help file not found!"),
            "a missing help file is reported");
    s.Shot("TForm11a");
    s.ClickOn(&ui.info_box->Button1Label);
  });
  s.Add([&] {
    s.Check(!ui.info_box->IsShown(), "Ok closes the information box");
    bool yes = AskConfirmation(
        ui, ui.texts().Text("Messages", "Cancel", "Are you sure to cancel operation?"));
    s.Check(yes, "Yes answers the confirmation box with true");
  });
  s.Add([&] { s.MoveTo(s.OfActive("TForm11b", "Button2Label")); });
  s.Add([&] {
    s.Shot("TForm11b");
    s.ClickOn(&ui.confirm_box->Button1Label);
  });
  s.Add([&] {
    TForm3c box(ui);
    box.InfoLabel.SetCaption(ui.texts().Text(
        "FixErrors", "Hint01",
        "Notepad opens when you click file with \"txt\" extension. When extension exists and "
        "application does not this relation is incorrect."));
    box.ShowModal();
  });
  s.Add([&] { s.MoveTo(s.OfActive("TForm3c", "SystemButton1A")); });
  s.Add([&] {
    s.Shot("TForm3c");
    s.ClickOn(s.OfActive("TForm3c", "SystemButton1B"));
  });
  s.Add([&] {
    s.Check(robot::ActiveForm() == &main, "the close picture closes the repair box");
    TForm3d details(ui);
    std::vector<std::string> lines;
    for (int i = 1; i <= 40; ++i) {
      lines.push_back("C:\\DOCUMENTS AND SETTINGS\\USER\\LOCAL SETTINGS\\TEMP\\~DF" +
                      std::to_string(1000 + i) + ".TMP");
    }
    details.InfoList.SetLines(lines);
    details.InfoLabel.SetCaption(ui.texts().Text("CleanFiles", "FilesCleaned", "Files cleaned") +
                                 ": 40");
    details.ShowModal();
  });
  s.Add([&] { s.MoveTo(s.OfActive("TForm3d", "Button1Label")); });
  s.Add([&] {
    s.Shot("TForm3d");
    robot::PressKey(vcl::keys::kEscape);  // the list has the focus
  });
  s.Add([&] {
    s.Check(robot::ActiveForm() == &main, "Esc closes the Details window from its list");
    s.ClickOn(&main.SystemButton4A);  // ends the program
  });
}

}  // namespace
}  // namespace trellium

int main(int argc, char** argv) {
  using namespace trellium;
  if (argc < 3) {
    std::cerr << "usage: forms_smoke SHOTS_FOLDER en|fr\n";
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
  UiContext ui;
  ui.platform = machine.platform();
  ui.app = &app;
  ui.tools = &tools;
  ui.home_page = BuiltHomePage();
  ui.support_address = BuiltSupportAddress();
  TForm1a main(ui);
  main.OnActivate = nullptr;  // no wizard in the way, whatever the setting says
  Smoke smoke(ui, main, argv[1], argv[2]);
  Script(smoke, ui, main);
  smoke.Start();
  vcl::App().Run(main);
  std::cout << (smoke.failures().empty() ? "all checks passed" : "some checks failed") << std::endl;
  return smoke.failures().empty() ? 0 : 1;
}
