/*
 * Builds the main window: eight tool groups in two rows, a hint line, four top links and four
 * title-strip pictures, with texts taken from the language catalogue. Construction also creates
 * the shared information and confirmation boxes, publishes them in the UiContext, and then creates
 * the action chooser. A click on groups 2 to 5 sets the chooser's choice set and shows the chooser
 * modally. A click on the other groups opens a tool window through ui.tools. Hovering swaps a
 * button's A picture for its B picture, and moving over the background resets all of them. Each
 * activation may open the wizard, and a flag guards it against re-entry.
 */
#include "ui/unit1a.h"

#include "app/registry_access.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "ui/unit11a.h"
#include "ui/unit11b.h"
#include "ui/unit1b.h"
#include "ui/unit9a.h"

namespace trellium {
namespace {

// Group positions, indexed by group - 1: two rows of four, 154 pixels apart; for example, group 6
// sits at left 176, top 352.
const int kGroupLeft[8] = {22, 176, 330, 484, 22, 176, 330, 484};
const int kGroupTop[8] = {176, 176, 176, 176, 352, 352, 352, 351};
// Left edges and widths of the four title-strip pictures (about, help, minimize, close), indexed
// by picture - 1.
const int kSystemLeft[4] = {426, 486, 534, 580};
const int kSystemWidth[4] = {62, 48, 48, 62};
// Left edges of the four top links (wizard, options, home page, support), indexed by link - 1.
const int kTopLabelLeft[4] = {13, 174, 338, 496};

}  // namespace

// The space in the subject is encoded as %20, so the whole link can go to the shell's open verb as
// one string.
std::string SupportMailLink(const std::string& address) {
  return "mailto:" + address + "?subject=Trellium%20support";
}

TForm1a::TForm1a(UiContext& ui) : vcl::Form("TForm1a"), ui_(ui) {
  SetClientSize(650, 536);
  SetPosition(vcl::FormPosition::DesktopCenter);
  SetColor(vcl::colors::kWindowBackground);
  SetCaption(kApplicationTitle);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };

  const LanguageCatalogue& t = ui.texts();
  // Names and hints are indexed by group - 1; the last argument of each Text call is the English
  // wording.
  const std::string names[8] = {
      t.Text("Actions", "Action1", "System Information"),
      t.Text("Actions", "Action2", "Registry utilities"),
      t.Text("Actions", "Action3", "Drive utilities"),
      t.Text("Actions", "Action4", "Memory management"),
      t.Text("Actions", "Action5", "Windows tweaks"),
      t.Text("Actions", "Action6", "IE tweaks"),
      t.Text("Actions", "Action7", "Outlook tweaks"),
      t.Text("Actions", "Action8", "Secure your work"),
  };
  hints_[0] = t.Text("Actions", "Hint1", "Specification of your PC characteristics.");
  hints_[1] = t.Text("Actions", "Hint2", "Remove errors of operation system and clean registry!");
  hints_[2] = t.Text("Actions", "Hint3",
                     "Remove temporary files from hard drive or use restore option in case of "
                     "accidental deleting.");
  hints_[3] = t.Text("Actions", "Hint4", "Control your PC memory! Defragment it!");
  hints_[4] = t.Text("Actions", "Hint5", "Make your Windows faster!");
  hints_[5] = t.Text("Actions", "Hint6",
                     "Make suitable settings of Internet Explorer and remove temporary internet "
                     "files.");
  hints_[6] = t.Text("Actions", "Hint7",
                     "Replace Outlook Express letters folder or attachment folder in a suitable "
                     "place.");
  hints_[7] = t.Text("Actions", "Hint8", "Remove personal information after completing work!");

  // The pictures of group g go at its table position, 148 by 128. Its name label sits just below
  // them: top 306 in the first row (176 + 128 + 2) and 482 in the second. The label is stored as
  // the group's caption before the handlers are bound.
  for (int g = 1; g <= 8; ++g) {
    PictureButton group = Group(g);
    PlacePictureButton(group, kGroupLeft[g - 1], kGroupTop[g - 1], 148, 128);
    vcl::Label* name = GroupLabel(g);
    name->SetBounds(kGroupLeft[g - 1], g <= 4 ? 306 : 482, 148, 28);
    name->SetFontStyle(true);
    name->SetAlignment(vcl::Alignment::Center);
    name->SetWordWrap(true);
    name->SetCursor(vcl::Cursor::Hand);
    name->SetCaption(names[g - 1]);
    group.caption = name;
    BindClick(group, [this, g] { ButtonClick(g); });
    BindMouseMove(group, [this, g] { ButtonMouseMove(g); });
  }

  HintLabel.SetBounds(248, 82, 366, 42);
  HintLabel.SetFontStyle(true);
  HintLabel.SetFontColor(vcl::colors::kCaption);
  HintLabel.SetWordWrap(true);

  const std::string links[4] = {
      t.Text("Wizard", "Wizard", "Wizard"),
      t.Text("Options", "Options", "Options"),
      t.Text("About", "Homepage", "Homepage"),
      t.Text("About", "Support", "Support"),
  };
  vcl::Label* tops[4] = {&TopLabel1, &TopLabel2, &TopLabel3, &TopLabel4};
  // Every top link gets the same style; only its position and caption differ.
  for (int i = 0; i < 4; ++i) {
    tops[i]->SetBounds(kTopLabelLeft[i], 42, 140, 14);
    tops[i]->SetFontColor(vcl::colors::kNavy);
    tops[i]->SetFontStyle(false, true);
    tops[i]->SetCursor(vcl::Cursor::Hand);
    tops[i]->SetCaption(links[i]);
  }
  TopLabel1.OnClick = [this] { TopLabel1Click(); };
  TopLabel2.OnClick = [this] { TopLabel2Click(); };
  TopLabel3.OnClick = [this] { TopLabel3Click(); };
  TopLabel4.OnClick = [this] { TopLabel4Click(); };

  const std::string system_hints[4] = {
      t.Text("About", "About", "About"),
      t.Text("About", "Help", "Help"),
      t.Text("Buttons", "Minimize", "Minimize"),
      t.Text("Buttons", "Close", "Close"),
  };
  for (int p = 1; p <= 4; ++p) {
    PictureButton picture = SystemPicture(p);
    PlaceSystemPicture(picture, kSystemLeft[p - 1], 1, kSystemWidth[p - 1], 28,
                       system_hints[p - 1]);
    BindMouseMove(picture, [this, p] { SystemButtonMouseMove(p); });
  }
  // Hover is bound in the loop above, while each picture's click goes to its own handler.
  BindClick(SystemPicture(1), [this] { SystemButton1Click(); });
  BindClick(SystemPicture(2), [this] { SystemButton2Click(); });
  BindClick(SystemPicture(3), [this] { SystemButton3Click(); });
  BindClick(SystemPicture(4), [this] { SystemButton4Click(); });

  SetDragLine(&TopLabel1, -8);
  SetDragLimit(&SystemButton1A, -8);
  OnKeyDown = [this](int& key) { FormKeyDown(key); };
  OnActivate = [this] { ActivateForm(); };
  OnClose = [this] { CloseForm(); };

  // The boxes every window uses, then the chooser.
  info_box_ = std::make_unique<TForm11a>(ui);
  confirm_box_ = std::make_unique<TForm11b>(ui);
  // These raw pointers stay valid only until CloseForm, which clears them before it destroys the
  // boxes.
  ui.info_box = info_box_.get();
  ui.confirm_box = confirm_box_.get();
  // The chooser is created after both boxes are published in ui.
  chooser_ = std::make_unique<TForm1b>(ui);
}

// The destructor also runs CloseForm, so the boxes are released even without OnClose. A second run
// after OnClose does no harm, because resetting an empty unique_ptr does nothing.
TForm1a::~TForm1a() { CloseForm(); }

// Maps a group number from 1 to 8 to its A and B pictures, with no caption; there is no range
// check.
PictureButton TForm1a::Group(int group) {
  vcl::Image* a[8] = {&Button1A, &Button2A, &Button3A, &Button4A,
                      &Button5A, &Button6A, &Button7A, &Button8A};
  vcl::Image* b[8] = {&Button1B, &Button2B, &Button3B, &Button4B,
                      &Button5B, &Button6B, &Button7B, &Button8B};
  return PictureButton{a[group - 1], b[group - 1], nullptr};
}

vcl::Label* TForm1a::GroupLabel(int group) {
  vcl::Label* labels[8] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8};
  return labels[group - 1];
}

PictureButton TForm1a::SystemPicture(int picture) {
  vcl::Image* a[4] = {&SystemButton1A, &SystemButton2A, &SystemButton3A, &SystemButton4A};
  vcl::Image* b[4] = {&SystemButton1B, &SystemButton2B, &SystemButton3B, &SystemButton4B};
  return PictureButton{a[picture - 1], b[picture - 1], nullptr};
}

void TForm1a::ActivateForm() {
  // The wizard's own closing activates this window again; that activation must not reopen it.
  if (in_activation_) return;
  // Busy sets the flag for the rest of this call and clears it on any exit, including an exception
  // thrown by the registry access or by the opener.
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(in_activation_);
  RegistryAccess registry(ui_.platform.registry);
  // The wizard opens only when WizardWanted reports true and a tool registry is present; the
  // wizard's Close button writes the setting that WizardWanted reads.
  if (WizardWanted(registry) && ui_.tools) ui_.tools->Open(ToolWindow::TForm1c, ui_);
}

// The published pointers are cleared first, so ShowInformation and AskConfirmation return early
// instead of reaching a destroyed box. The chooser is left alone.
void TForm1a::CloseForm() {
  ui_.info_box = nullptr;
  ui_.confirm_box = nullptr;
  info_box_.reset();
  confirm_box_.reset();
}

// Groups 2 to 5 become choice sets 1 to 4 of the chooser; for example, group 3 sets choice_set 2
// (drive utilities). The other groups open their kDirect window; for example, group 7 opens
// TForm7b.
void TForm1a::ButtonClick(int group) {
  static const ToolWindow kDirect[8] = {
      ToolWindow::TForm2, ToolWindow::TForm2,  ToolWindow::TForm2,  ToolWindow::TForm2,
      ToolWindow::TForm2, ToolWindow::TForm7a, ToolWindow::TForm7b, ToolWindow::TForm8a};
  // A group number outside 1 to 8 is ignored.
  if (group < 1 || group > 8) return;
  if (group >= 2 && group <= 5) {
    chooser_->choice_set = group - 1;
    chooser_->ShowModal();
    return;
  }
  if (ui_.tools) ui_.tools->Open(kDirect[group - 1], ui_);
}

// When the B picture is already visible, the group is already lit and nothing changes. Otherwise
// everything is reset first, so only one group is lit at a time; then this group shows B, hides A,
// turns its name navy and puts its hint in the hint line.
void TForm1a::ButtonMouseMove(int group) {
  PictureButton button = Group(group);
  if (button.b->visible()) return;
  WndImageMouseMove();
  button.b->Show();
  button.a->Hide();
  GroupLabel(group)->SetFontColor(vcl::colors::kNavy);
  HintLabel.SetCaption(hints_[group - 1]);
}

void TForm1a::SystemButtonMouseMove(int picture) {
  HoverPictureButton(SystemPicture(picture), [this] { WndImageMouseMove(); });
}

// Clears the hint and resets every picture; a group's name turns black again only when resetting
// that group reports true.
void TForm1a::WndImageMouseMove() {
  HintLabel.SetCaption("");
  for (int p = 1; p <= 4; ++p) ResetPictureButton(SystemPicture(p));
  for (int g = 1; g <= 8; ++g) {
    if (ResetPictureButton(Group(g))) GroupLabel(g)->SetFontColor(vcl::colors::kBlack);
  }
}

void TForm1a::TopLabel1Click() {
  if (ui_.tools) ui_.tools->Open(ToolWindow::TForm1c, ui_);
}

void TForm1a::TopLabel2Click() {
  if (ui_.tools) ui_.tools->Open(ToolWindow::TForm10, ui_);
}

// Without a shell service the home page link does nothing.
void TForm1a::TopLabel3Click() {
  if (ui_.platform.shell) {
    ui_.platform.shell->Execute("open", ui_.home_page, "", "", show_command::kShowNormal);
  }
}

// Opens the mail link built from the configured support address; without a shell service the link
// does nothing.
void TForm1a::TopLabel4Click() {
  if (ui_.platform.shell) {
    ui_.platform.shell->Execute("open", SupportMailLink(ui_.support_address), "", "",
                                show_command::kShowNormal);
  }
}

// The about window is a local: it is shown modally and destroyed when ShowModal returns.
void TForm1a::SystemButton1Click() {
  TForm9a about(ui_);
  about.ShowModal();
}

// The help path is a plain concatenation, so program_folder must end with a separator. A missing
// files service or a missing file shows the information box. A file that exists but has no shell
// to open it does nothing.
void TForm1a::SystemButton2Click() {
  const std::string help_file = ui_.app->program_folder + "Trellium.chm";
  if (ui_.platform.files && ui_.platform.files->Exists(help_file)) {
    if (ui_.platform.shell) {
      ui_.platform.shell->Execute("open", help_file, "", "", show_command::kShowNormal);
    }
    return;
  }
  ShowInformation(ui_, ui_.texts().Text("About", "HelpNotFound", "Help file not found!"));
}

// Minimizes the whole application, not only this form.
void TForm1a::SystemButton3Click() { vcl::App().Minimize(); }

void TForm1a::SystemButton4Click() { Close(); }

// F1 runs the third top link's action; other keys pass unchanged.
void TForm1a::FormKeyDown(int& key) {
  if (key == vcl::keys::kF1) TopLabel3Click();
}

}  // namespace trellium
