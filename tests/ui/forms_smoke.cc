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
#include "ui/skin.h"
#include "ui/tool_windows.h"
#include "ui/unit1a.h"
#include "ui/unit1b.h"
#include "ui/unit1c.h"
#include "vcl/win32/win32_binding.h"
#include "vcl/win32/win32_robot.h"

namespace trellium {
namespace {

namespace robot = vcl::robot;
using vcl::Point;

// Runs queued steps one per timer tick. Because the timer keeps firing inside modal loops, a step
// that opens a modal window is followed by steps that run within that window's loop until one of
// them closes it.
class Smoke {
 public:
  Smoke(UiContext& ui, TForm1a& main, std::string shots, std::string language)
      : ui_(ui), main_(main), shots_(std::move(shots)), language_(std::move(language)) {
    // 250 ms between steps gives input sent through the system queue time to arrive before the
    // next step checks it.
    timer_.SetInterval(250);
    timer_.OnTimer = [this] { Tick(); };
    started_ = std::chrono::steady_clock::now();
  }

  void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // Waits (up to 10 s) until ready answers true, then runs the step: input arrives late on a
  // busy machine.
  void AddWhen(std::function<bool()> ready, std::function<void()> step) {
    // When not ready, next_ is moved back so the same step runs again on the next tick; after 40
    // tries, about 10 s at 250 ms, the step runs anyway and its own Check records the failure.
    // waited_ is shared by every AddWhen step and reset each time one runs.
    steps_.push_back([this, ready, step] {
      if (!ready() && ++waited_ < 40) {
        --next_;
        return;
      }
      waited_ = 0;
      step();
    });
  }
  void Start() { timer_.SetEnabled(true); }
  const std::vector<std::string>& failures() const { return failures_; }

  // Every result is printed, and only failures are kept for the exit code.
  void Check(bool ok, const std::string& what) {
    if (!ok) failures_.push_back(what);
    std::cout << (ok ? "ok     " : "FAILED ") << what << std::endl;
  }

  // Asks the script for a screenshot and waits until it was taken.
  void Shot(const std::string& name) {
    // settling_ stops Tick from starting a step while ProcessMessages pumps timer messages; six
    // rounds with 80 ms pauses give the windows time to paint first.
    settling_ = true;
    for (int i = 0; i < 6; ++i) {
      vcl::ProcessMessages();
      robot::Pause(80);
    }
    // The request is written to a .tmp file and then renamed, so the script never reads a
    // half-written name such as "fr-TForm1a". The loop takes ready.txt vanishing as the sign the
    // shot was taken and carries on after 30000 ms of pauses either way.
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
    // Only a wrong or missing active form is recorded as a failure; a name that FindControl does
    // not find just gives null.
    vcl::Form* form = robot::ActiveForm();
    if (!form || form->class_name() != form_class) {
      Check(false, form_class + " is the active window (it is " +
                       (form ? form->class_name() : std::string("none")) + ")");
      return nullptr;
    }
    return form->FindControl(name);
  }
  // A null control is ignored, so a step after a failed OfActive does nothing instead of crashing.
  void MoveTo(vcl::Control* control) {
    if (control) robot::MoveMouseTo(robot::CentreOf(*control));
  }
  void ClickOn(vcl::Control* control) {
    if (control) robot::ClickAt(robot::CentreOf(*control));
  }

 private:
  void Tick() {
    using namespace std::chrono;
    // Exits with code 3 after 180 s, even from inside a modal loop, skipping the summary in main.
    if (steady_clock::now() - started_ > seconds(180)) {
      std::cout << "FAILED the steps did not finish in time" << std::endl;
      std::exit(3);
    }
    // While a shot is settling, or once every step has run, ticks do nothing; the last step ends
    // the program.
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
  // next_ indexes the next step to run; waited_ counts the retries of the current AddWhen step.
  size_t next_ = 0;
  int waited_ = 0;
  bool settling_ = false;
  std::vector<std::string> failures_;
  std::chrono::steady_clock::time_point started_;
};

// Every other control of the toolkit on one window, for the windows that come later.
class TGallery : public vcl::Form {
 public:
  // Shown modally by one script step; the steps that follow reach it through a static pointer and
  // read tabs_drawn, ticks and ticked to confirm that painting, timer and check events fired.
  TGallery() : vcl::Form("TGallery") {
    SetClientSize(540, 400);
    SetPosition(vcl::FormPosition::MainFormCenter);
    Frame.SetBounds(0, 0, 540, 400);
    Frame.SetShape(vcl::Bevel::Shape::Box);
    Frame.SetRaised(true);
    Title.SetBounds(10, 8, 300, 20);
    Title.SetFont(vcl::Font{"Arial", 12, 0, true, false, false, vcl::colors::kNavy});
    Title.SetCaption("Toolkit gallery");
    List.SetBounds(10, 40, 300, 120);
    List.SetCheckBoxes(true);
    List.SetGridLines(true);
    List.SetRowSelect(true);
    List.AddColumn("File", 150);
    List.AddColumn("Size", 80, vcl::Alignment::Right);
    List.AddItem(vcl::ListItem{"setup.tmp", {"1024"}, false, -1, 0});
    List.AddItem(vcl::ListItem{"report.doc", {"20480"}, true, -1, 0});
    List.AddItem(vcl::ListItem{"photo.jpg", {"512000"}, false, -1, 0});
    List.SetPopupMenu(&Popup);
    CheckAll.caption = "Check On";
    Tree.SetBounds(320, 40, 200, 120);
    vcl::TreeNode* c = Tree.AddChild(nullptr, "C:");
    docs = Tree.AddChild(c, "Docs");
    Tree.AddChild(docs, "Old");
    Tree.Expand(c, true);
    Grid.SetBounds(10, 170, 200, 80);
    // With no fixed row or column, the row counted by ItemCentre(Grid, 1) and by row() is the
    // second data row.
    Grid.SetFixed(0, 0);
    Grid.SetColCount(2);
    Grid.SetRowCount(3);
    Grid.SetColWidth(0, 110);
    Grid.SetColWidth(1, 70);
    Grid.SetDefaultRowHeight(16);
    Grid.SetRowSelect(true);
    const char* names[3][2] = {
        {"explorer.exe", "Normal"}, {"notepad.exe", "High"}, {"calc.exe", "Normal"}};
    for (int r = 0; r < 3; ++r) {
      for (int col = 0; col < 2; ++col) Grid.SetCell(col, r, names[r][col]);
    }
    Pages.SetBounds(220, 170, 300, 120);
    Pages.SetTabSize(74, 20);
    Pages.SetOwnerDraw(true);
    Page1.SetCaption("General");
    Page2.SetCaption("Memory");
    Page1Label.SetBounds(10, 10, 200, 14);
    Page1Label.SetCaption("First page");
    Page2Label.SetBounds(10, 10, 200, 14);
    Page2Label.SetCaption("Second page");
    // Each tab paint is counted, and the caption is centred by halving the difference: a 74-pixel
    // tab with 40-pixel text starts the text 17 pixels from its left edge.
    Pages.OnDrawTab = [this](vcl::Canvas& canvas, int index, const vcl::Rect& rect, bool) {
      ++tabs_drawn;
      canvas.brush_color = vcl::colors::kWindowBackground2;
      canvas.FillRect(rect);
      const std::string& text = Pages.pages()[index]->caption();
      canvas.WriteText(rect.left + rect.width / 2 - canvas.TextWidth(text) / 2,
                       rect.top + rect.height / 2 - canvas.TextHeight(text) / 2, text);
    };
    Drives.SetBounds(10, 260, 100, 21);
    Drives.AddItem("C:\\");
    Drives.AddItem("D:\\");
    Drives.SetItemIndex(0);
    Name.SetBounds(120, 260, 90, 21);
    Box.SetBounds(10, 290, 200, 17);
    Box.SetCaption("Do not show this window again");
    Radio1.SetBounds(10, 312, 120, 17);
    Radio1.SetCaption("Only for me");
    Radio1.SetChecked(true);
    Radio2.SetBounds(10, 334, 120, 17);
    Radio2.SetCaption("For all users");
    Meter.SetBounds(220, 300, 300, 20);
    Meter.SetProgress(40);
    Bar.SetBounds(220, 328, 300, 16);
    Bar.SetPosition(70);
    Notes.SetBounds(220, 352, 300, 40);
    Notes.SetReadOnly(true);
    Notes.SetScrollBars(vcl::Memo::ScrollBars::Vertical);
    Notes.SetLines({"First line of the memo", "Second line"});
    Rule.SetBounds(10, 360, 200, 2);
    // The timer runs only between OnShow and OnClose, so ticks grows only while the gallery's
    // modal loop is running.
    Animation.SetInterval(100);
    Animation.OnTimer = [this] { ++ticks; };
    OnShow = [this] { Animation.SetEnabled(true); };
    OnClose = [this] { Animation.SetEnabled(false); };
    List.OnItemChecked = [this](int) { ++ticked; };
    // Escape closes the gallery, which the last gallery step uses.
    CloseOnEscape(*this);
  }

  vcl::Bevel Frame{this, "Frame"};
  vcl::Label Title{this, "Title"};
  vcl::ListView List{this, "List"};
  vcl::TreeView Tree{this, "Tree"};
  vcl::StringGrid Grid{this, "Grid"};
  vcl::PageControl Pages{this, "Pages"};
  vcl::TabSheet Page1{&Pages, "Page1"};
  vcl::TabSheet Page2{&Pages, "Page2"};
  vcl::Label Page1Label{&Page1, "Page1Label"};
  vcl::Label Page2Label{&Page2, "Page2Label"};
  vcl::ComboBox Drives{this, "Drives"};
  vcl::Edit Name{this, "Name"};
  vcl::CheckBox Box{this, "Box"};
  vcl::RadioButton Radio1{this, "Radio1"};
  vcl::RadioButton Radio2{this, "Radio2"};
  vcl::Gauge Meter{this, "Meter"};
  vcl::ProgressBar Bar{this, "Bar"};
  vcl::Memo Notes{this, "Notes"};
  vcl::Bevel Rule{this, "Rule"};
  vcl::PopupMenu Popup{"Popup"};
  vcl::MenuItem CheckAll{&Popup, "CheckAll"};
  vcl::Timer Animation{"Animation"};
  // Kept so the script can click this node and compare the tree's selection with it.
  vcl::TreeNode* docs = nullptr;
  int tabs_drawn = 0;
  int ticks = 0;
  int ticked = 0;
};

// Lists the numbers of the groups whose lit picture is visible, e.g. "3" when only group 3 is lit
// and "" when none is.
std::string Highlighted(TForm1a& main) {
  vcl::Image* b[8] = {&main.Button1B, &main.Button2B, &main.Button3B, &main.Button4B,
                      &main.Button5B, &main.Button6B, &main.Button7B, &main.Button8B};
  std::string groups;
  for (int g = 0; g < 8; ++g) {
    if (b[g]->visible()) groups += std::to_string(g + 1);
  }
  return groups;
}

// Queues the steps in order; most steps act and leave the check to the next step, so at least one
// 250 ms tick passes before the result is read.
void Script(Smoke& s, UiContext& ui, TForm1a& main) {
  TForm1b& chooser = *main.chooser();
  // Turns main-window client coordinates into screen coordinates for the hit tests and the
  // background hover.
  auto at = [&main](int x, int y) { return main.ClientToScreen(Point{x, y}); };

  // The wizard from its link: its counts made on the real machine, a hover, Esc back.
  s.Add([&] { s.ClickOn(&main.TopLabel1); });
  s.Add([&] { s.MoveTo(s.OfActive("TForm1c", "Image1A")); });
  s.Add([&] {
    vcl::Form* wizard = robot::ActiveForm();
    vcl::Control* hover = wizard ? wizard->FindControl("Image1B") : nullptr;
    s.Check(hover && hover->visible(), "the wizard's first picture lights up");
    s.Shot("TForm1c");
    robot::PressKey(vcl::keys::kEscape);
  });
  // Waits until Esc has closed the wizard and the main window is active again.
  s.AddWhen([&] { return robot::ActiveForm() == &main; },
            [&] { s.Check(robot::ActiveForm() == &main, "Esc closes the wizard"); });

  // Main window: group 3, then straight onto group 4.
  s.Add([&] { s.MoveTo(&main.Button3A); });
  // Hover highlighting can lag on a busy machine, so the check waits for it.
  s.AddWhen([&] { return Highlighted(main) == "3"; },
            [&] {
              s.Check(Highlighted(main) == "3", "hovering group 3 lights group 3");
              s.MoveTo(&main.Button4A);
            });
  s.Add([&] {
    s.Check(Highlighted(main) == "4", "moving straight onto group 4 leaves only group 4 lit");
    s.Check(main.HintLabel.caption() ==
                ui.texts().Text("Actions", "Hint4", "Control your PC memory! Defragment it!"),
            "the hint line shows group 4's hint");
    // One point inside the drag strip, then one point past each of its edges, to the right and
    // below.
    s.Check(robot::HitTest(main, at(100, 10)) == vcl::hit::kCaption, "drag strip answers caption");
    s.Check(robot::HitTest(main, at(430, 10)) != vcl::hit::kCaption,
            "right of the drag limit is no caption");
    s.Check(robot::HitTest(main, at(100, 40)) != vcl::hit::kCaption,
            "below the drag line is no caption");
    s.Shot("TForm1a");
  });
  // (200,150) is on the background, which clears both the lit group and the hint.
  s.Add([&] { robot::MoveMouseTo(at(200, 150)); });
  s.Add([&] {
    s.Check(Highlighted(main).empty() && main.HintLabel.caption().empty(),
            "the background resets groups and hint");
    s.ClickOn(&main.Button2A);  // registry utilities: the chooser, modal
  });
  // The chooser is modal, so this and the following steps run inside its loop until Esc closes it.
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
  // The tool window opens modally over the hidden chooser; Esc in the step after closes both and
  // returns to the main window.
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
  // AskConfirmation blocks in its own modal loop; the next two steps run inside it, and the click
  // on Button1Label makes it return true, which this step checks once the loop ends.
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
  // The box lives on this step's stack for the whole ShowModal, during which the next two steps
  // hover and close it.
  s.Add([&] {
    TForm3c box(ui);
    box.InfoLabel.SetCaption(ui.texts().Text(
        "FixErrors", "Hint01",
        "Notepad opens when you click file with \"txt\" extension. When extension exists and "
        "application does not this relation is incorrect."));
    box.ShowModal();
  });
  // Hovering SystemButton1A makes its lit picture visible, and the step after clicks that
  // SystemButton1B.
  s.Add([&] { s.MoveTo(s.OfActive("TForm3c", "SystemButton1A")); });
  s.Add([&] {
    s.Shot("TForm3c");
    s.ClickOn(s.OfActive("TForm3c", "SystemButton1B"));
  });
  s.Add([&] {
    s.Check(robot::ActiveForm() == &main, "the close picture closes the repair box");
    TForm3d details(ui);
    std::vector<std::string> lines;
    // Forty entries, ~DF1001.TMP to ~DF1040.TMP, matching the count of 40 in the label.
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
  // Set only while the gallery's ShowModal runs, so the steps that run inside its loop can reach
  // the window; cleared once it closes.
  static TGallery* gallery = nullptr;
  s.Add([&] {
    s.Check(robot::ActiveForm() == &main, "Esc closes the Details window from its list");
    TGallery window;
    gallery = &window;
    window.ShowModal();
    gallery = nullptr;
  });
  // Clicks the third row (index 2), checked in the next step.
  s.Add([&] { robot::ClickAt(robot::ItemCentre(gallery->List, 2)); });
  s.Add([&] {
    s.Check(gallery->List.item_index() == 2, "a click selects a list row");
    // Clicks the first row's check box; the next step expects it ticked and exactly one
    // OnItemChecked call.
    robot::ClickAt(robot::ItemCheckBox(gallery->List, 0));
  });
  s.Add([&] {
    s.Check(gallery->List.Checked(0) && gallery->ticked == 1, "a click ticks a list row");
    robot::ClickAt(robot::NodeCentre(gallery->Tree, gallery->docs));
  });
  s.Add([&] {
    s.Check(gallery->Tree.selected() == gallery->docs, "a click selects a tree node");
    robot::ClickAt(robot::ItemCentre(gallery->Pages, 1));
  });
  s.Add([&] {
    s.Check(gallery->Pages.active_page_index() == 1 && gallery->Page2Label.Showing(),
            "a click on a tab shows its page");
    s.Check(gallery->tabs_drawn > 0, "the form paints owner-drawn tabs");
    s.ClickOn(&gallery->Box);
  });
  s.Add([&] {
    s.Check(gallery->Box.checked(), "a click ticks the check box");
    s.ClickOn(&gallery->Radio2);
  });
  s.Add([&] {
    s.Check(gallery->Radio2.checked() && !gallery->Radio1.checked(),
            "a click moves the radio choice");
    s.ClickOn(&gallery->Name);
  });
  // The unshifted key types a lower-case letter, so the edit should hold "a".
  s.Add([&] { robot::PressKey('A'); });
  s.Add([&] {
    s.Check(gallery->Name.text() == "a", "typing reaches the edit's text");
    robot::ClickAt(robot::ItemCentre(gallery->Grid, 1));
  });
  s.Add([&] {
    s.Check(gallery->Grid.row() == 1, "a click selects a grid row");
    // The click opens the drop-down; the down arrow and Return in the next two steps pick the
    // second drive.
    s.ClickOn(&gallery->Drives);
  });
  s.Add([&] { robot::PressKey(0x28); });  // down
  s.Add([&] { robot::PressKey(vcl::keys::kReturn); });
  s.Add([&] {
    s.Check(gallery->Drives.item_index() == 1, "the drop-down list takes the next drive");
    s.Check(gallery->ticks > 0, "the timer runs while the window is open");
    s.Shot("TGallery");
    robot::PressKey(vcl::keys::kEscape);
  });
  s.Add([&] {
    s.Check(robot::ActiveForm() == &main, "Esc closes the gallery");
    s.ClickOn(&main.SystemButton4A);  // ends the program
  });
}

}  // namespace
}  // namespace trellium

// Exits with 2 on missing arguments, 0 when every check passed, 1 otherwise, and 3 from the step
// time limit.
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
  // "fr" switches to French and opens its catalogue from the Languages folder under the program
  // folder; any other value keeps the prepared settings.
  if (std::string(argv[2]) == "fr") {
    app.language = kLanguageFrench;
    app.language_file_name = LanguageFileName(app.language);
    app.catalogue.Open(machine.platform().profile,
                       app.program_folder + "Languages\\" + app.language_file_name);
  }
  ToolWindows tools;
  // The wizard opened from TopLabel1 in the first step is shown modally through this registration.
  tools.Register(ToolWindow::TForm1c, [](UiContext& ui) {
    TForm1c form(ui);
    form.ShowModal();
  });
  UiContext ui;
  ui.platform = machine.platform();
  ui.app = &app;
  ui.tools = &tools;
  ui.home_page = BuiltHomePage();
  ui.support_address = BuiltSupportAddress();
  TForm1a main(ui);
  main.OnActivate = nullptr;  // no wizard in the way, whatever the setting says
  // argv[1] is the folder that receives ready.txt; argv[2] prefixes every shot name, as in
  // "en-TGallery".
  Smoke smoke(ui, main, argv[1], argv[2]);
  Script(smoke, ui, main);
  // The timer is enabled before Run enters the main loop, so the first tick runs the first step;
  // the last step clicks SystemButton4A, which ends the program and lets Run return.
  smoke.Start();
  vcl::App().Run(main);
  std::cout << (smoke.failures().empty() ? "all checks passed" : "some checks failed") << std::endl;
  return smoke.failures().empty() ? 0 : 1;
}
