/*
 * Runs the registry history cleaner window: the constructor lays out the skinned controls and
 * builds a RegistryHistory that reports back through three callbacks (message pump, running-flag
 * test and Listed). Clean is the one run: it sets running_, calls the history steps in a fixed
 * order, and pumps messages between groups so a Stop click can clear running_ and skip the rest.
 * Every removed item arrives through Listed into cleaned_, which drives the counter, the log file
 * and the details window. After the run the undo and log files are written only if something was
 * recorded, and the details open by themselves.
 */
#include "cleanup/unit3b.h"

#include "registry_repair/run_files.h"
#include "ui/shared_boxes.h"

namespace trellium {

// history_ is given resolver_ and a pointer to run_, so both must be built first; their
// declaration order in the class (resolver_, run_, history_) makes this hold. The Host lambdas
// capture this, so history_ reads running_ and calls Listed while a step is under way.
TForm3b::TForm3b(UiContext& ui)
    : vcl::Form("TForm3b"),
      ui_(ui),
      resolver_(ui.platform),
      run_(ui.platform, &ui.app->undo_folder, ui.app->program_folder),
      history_(ui.platform, resolver_, &run_,
               RegistryHistory::Host{[] { vcl::ProcessMessages(); }, [this] { return running_; },
                                     [this](const std::string& line) { Listed(line); }}) {
  const LanguageCatalogue& t = ui.texts();
  SetClientSize(340, 270);
  SetColor(vcl::colors::kWindowBackground);
  SetPosition(vcl::FormPosition::MainFormCenter);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  PlaceTitle(ActionLabel, t.Text("CleanRegistry", "CleanRegistry", "Clean registry"));

  vcl::Font hint_font;
  hint_font.name = "Arial";
  hint_font.size = 10;
  hint_font.bold = true;
  hint_font.color = vcl::colors::kGreen;
  ActionHint.SetFont(hint_font);
  ActionHint.SetBounds(24, 48, 292, 50);
  ActionHint.SetAlignment(vcl::Alignment::Center);
  ActionHint.SetWordWrap(true);
  ActionHint.SetCaption(
      t.Text("CleanRegistry", "Hint",
             "Remove temporary registry values (applications history, etc) and secure your work!"));

  vcl::Font count_font;
  count_font.name = "Arial";
  count_font.size = 10;
  count_font.bold = true;
  Label1.SetFont(count_font);
  Label1.SetBounds(40, 130, 170, 17);
  Label1.SetAlignment(vcl::Alignment::Right);
  Label2.SetFont(count_font);
  Label2.SetBounds(216, 130, 60, 17);
  Label2.SetCaption("0");
  Label3.SetBounds(144, 164, 60, 14);
  Label3.SetFontStyle(false, true);
  Label3.SetFontColor(vcl::colors::kBlue);
  Label3.SetCursor(vcl::Cursor::Hand);
  Label3.SetAutoSize(true);
  Label3.SetCaption(t.Text("Buttons", "Details", "Details"));
  Label3.OnClick = [this] { Label3Click(); };

  PictureButton clean{&Button1A, &Button1B, &Button1Label};
  PictureButton close{&Button2A, &Button2B, &Button2Label};
  PlacePictureButton(clean, 38, 220);
  PlacePictureButton(close, 179, 220);
  SetButtonCaption(clean, t.Text("CleanRegistry", "Clean", "Clean"));
  const std::string close_text = t.Text("Buttons", "Close", "Close");
  SetButtonCaption(close, close_text);
  BindClick(clean, [this] { Button1Click(); });
  BindClick(close, [this] { Button2Click(); });
  BindMouseMove(clean, [this] { Button1MouseMove(); });
  BindMouseMove(close, [this] { Button2MouseMove(); });

  PictureButton minimize{&SystemButton1A, &SystemButton1B, nullptr};
  PictureButton close_picture{&SystemButton2A, &SystemButton2B, nullptr};
  PlaceSystemPicture(minimize, 240, 0, 42, 18, t.Text("Buttons", "Minimize", "Minimize"));
  PlaceSystemPicture(close_picture, 290, 0, 42, 18, close_text);
  BindClick(minimize, [this] { SystemButton1Click(); });
  BindClick(close_picture, [this] { Button2Click(); });
  BindMouseMove(minimize, [this] { SystemButton1MouseMove(); });
  BindMouseMove(close_picture, [this] { SystemButton2MouseMove(); });

  // Above the hint and left of the minimise picture; Esc does not close this window.
  SetDragLine(&ActionHint);
  SetDragLimit(&SystemButton1A, 0);
  OnShow = [this] { ShowForm(); };
  OnCloseQuery = [this] { return CloseForm(); };
}

void TForm3b::ShowForm() {
  // The count caption is rebuilt from the texts on every show, with a colon appended. Label2 goes
  // back to "0", but cleaned_ keeps the last run's lines until the next Clean.
  Label1.SetCaption(ui_.texts().Text("CleanRegistry", "Cleaned", "Items cleaned") + ":");
  Label2.SetCaption("0");
  running_ = false;
}

// history_ calls this once for each item it removes, so the counter always equals the number of
// lines collected so far.
void TForm3b::Listed(const std::string& line) {
  cleaned_.push_back(line);
  Label2.SetCaption(std::to_string(cleaned_.size()));
}

// The Clean button doubles as Stop. During a run, a confirmed cancel only clears running_, and the
// run ends at its next test of the flag. The hourglass stays until Clean sets the cursor back to
// Default. A declined confirmation changes nothing.
void TForm3b::Button1Click() {
  if (running_) {
    if (AskConfirmation(
            ui_, ui_.texts().Text("Messages", "Cancel", "Are you sure to cancel operation?"))) {
      running_ = false;
      SetCursor(vcl::Cursor::HourGlass);
    }
    return;
  }
  Clean();
}

void TForm3b::Clean() {
  const LanguageCatalogue& t = ui_.texts();
  PictureButton main_button{&Button1A, &Button1B, &Button1Label};
  PictureButton close_button{&Button2A, &Button2B, &Button2Label};
  Label2.SetCaption("0");
  cleaned_.clear();
  SetButtonCaption(main_button, t.Text("Buttons", "Stop", "Stop"));
  // The Close button is disabled for the run, and CloseForm also refuses to close while running_
  // is set, so the window stays open until Clean finishes.
  SetButtonEnabled(close_button, false);
  // The undo run is started before any history step, because those steps were handed &run_ when
  // history_ was constructed.
  run_.Start();
  running_ = true;

  // The sweep always runs. Each later group runs only if running_ is still set after the queued
  // messages have been handled. The three calls that follow run back to back, with no test between
  // them.
  history_.SweepEmptySoftwareKeys();
  vcl::ProcessMessages();
  if (running_) {
    history_.CleanOfficeReg(kOfficeKey, RegistryHistory::OfficeLines::kNameOnly);
    history_.CleanDialogHistory();
    history_.CleanRecentLists();
    vcl::ProcessMessages();
    if (running_) history_.CleanApplicationsHistory(RootKey::CurrentUser, kSoftwareKey);
    vcl::ProcessMessages();
    if (running_) history_.CleanApplicationsHistory(RootKey::LocalMachine, kSoftwareKey);
  }

  // A cancelled run still saves the undo and log of whatever was removed before the stop. A run
  // that recorded nothing writes neither file.
  if (run_.undo().HasRecords()) {
    run_.SaveUndoFile();
    run_.SaveLogFile(cleaned_);
  }
  // The fix file is deleted in every case, whether or not anything was cleaned.
  DeleteFixFile(ui_.platform.files, run_.files().folder);
  SetButtonCaption(main_button, t.Text("CleanRegistry", "Clean", "Clean"));
  SetButtonEnabled(close_button, true);
  SetCursor(vcl::Cursor::Default);
  running_ = false;
  // running_ is already false here, so the details open at once after each run, unless nothing was
  // cleaned.
  Label3Click();
}

// Nothing opens during a run or when the list is empty. The details caption joins the two labels,
// for example "Items cleaned: 12".
void TForm3b::Label3Click() {
  if (running_ || cleaned_.empty()) return;
  TForm3d details(ui_);
  details.InfoLabel.SetCaption(Label1.caption() + " " + Label2.caption());
  details.InfoList.SetLines(cleaned_);
  details.ShowModal();
}

void TForm3b::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm3b::Button2MouseMove() {
  HoverPictureButton({&Button2A, &Button2B, &Button2Label}, [this] { WndImageMouseMove(); });
}

void TForm3b::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm3b::SystemButton2MouseMove() {
  HoverPictureButton({&SystemButton2A, &SystemButton2B, nullptr}, [this] { WndImageMouseMove(); });
}

// The pointer is over the background, so all four picture buttons go back to their resting look.
void TForm3b::WndImageMouseMove() {
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
  ResetPictureButton({&Button2A, &Button2B, &Button2Label});
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&SystemButton2A, &SystemButton2B, nullptr});
}

}  // namespace trellium
