/*
 * Builds and drives a registry-check window with eleven area rows, each holding a tick, a result
 * caption and a Details link, and one main button that serves as Analyze, Stop and Fix in turn.
 * The constructor lays out every control and binds each click and hover to a member. rows_ and
 * ticks_ are both indexed by area minus one. Scan runs the ticked areas through RunAreaChecks on
 * scan_, whose hooks pump messages and write progress into each row's ResultLabel. It then sets
 * results_, so the next main-button click repairs through run_ instead of scanning. Reset clears
 * findings, the undo and fix buffers and the button caption; it runs on show, on close and after a
 * fix that took effect.
 */
#include "registry_repair/unit3a.h"

#include <cstdio>

#include "registry_repair/log_file.h"
#include "registry_repair/repair_areas.h"
#include "ui/shared_boxes.h"

namespace trellium {
namespace {

// Pads k to two digits, so 3 becomes "03" and 11 stays "11"; the four-byte buffer holds at most
// three characters plus the terminator, so a wider value is truncated.
std::string TwoDigits(int k) {
  char text[4];
  std::snprintf(text, sizeof(text), "%02d", k);
  return text;
}

// Rows start at y 136 and step 24 pixels: area 1 sits at 136 and area 11 at 136 + 240 = 376, above
// the Check On / Check Off links at 404.
int RowTop(int k) { return 136 + 24 * (k - 1); }

// The 80-pixel width is only a starting size; auto-size lets the width follow the caption, and the
// placement of the Check Off link depends on that width.
void PlaceLink(vcl::Label& label, int left, int top, const std::string& text) {
  label.SetBounds(left, top, 80, 14);
  label.SetFontColor(vcl::colors::kBlue);
  label.SetFontStyle(false, true);
  label.SetCursor(vcl::Cursor::Hand);
  label.SetAutoSize(true);
  label.SetCaption(text);
}

}  // namespace

// Control names come from the two-digit area number, and row 11 takes a lower-case "a" for its
// unticked picture. The artwork lookup below is by control name, so these names must match the
// design.
TAreaRow::TAreaRow(vcl::Form* form, int k)
    : Image(form, "Image" + TwoDigits(k)),
      CheckA(form, "Check" + TwoDigits(k) + (k == 11 ? "a" : "A")),
      CheckB(form, "Check" + TwoDigits(k) + "B"),
      CheckLabel(form, "CheckLabel" + TwoDigits(k)),
      ResultLabel(form, "Label" + TwoDigits(k) + "a"),
      DetailsLabel(form, "Label" + TwoDigits(k) + "b") {
  const int top = RowTop(k);
  // Each picture's artwork is found by its own control name, so a misnamed control gets the wrong
  // artwork.
  for (vcl::Image* picture : {&Image, &CheckA, &CheckB}) {
    picture->SetArtwork(ArtworkName(*form, picture->name()));
  }
  Image.SetBounds(24, top, 14, 14);
  // The error mark stays hidden until ShowAreaCount finds at least one error in the area.
  Image.Hide();
  // CheckA and CheckB share one set of bounds; SetTick shows the state by bringing one of them to
  // the front, not by hiding the other.
  CheckA.SetBounds(48, top, 14, 14);
  CheckB.SetBounds(48, top, 14, 14);
  CheckLabel.SetBounds(68, top, 140, 14);
  CheckLabel.SetFontStyle(true);
  CheckLabel.SetAutoSize(true);
  ResultLabel.SetBounds(216, top, 130, 13);
  ResultLabel.SetAlignment(vcl::Alignment::Center);
  DetailsLabel.SetBounds(376, top, 60, 14);
  DetailsLabel.SetFontStyle(false, true);
  DetailsLabel.SetFontColor(vcl::colors::kBlue);
  DetailsLabel.SetCursor(vcl::Cursor::Hand);
  DetailsLabel.SetAutoSize(true);
}

// rows_ lists the eleven rows in area order, so Row(k) reaches rows_[k - 1]. resolver_ and run_
// are declared before scan_, so both exist when scan_ is built from them. Of the two hooks, the
// first pumps window messages during long checks and the second reports progress text.
TForm3a::TForm3a(UiContext& ui)
    : vcl::Form("TForm3a"),
      ui_(ui),
      rows_{&Area01, &Area02, &Area03, &Area04, &Area05, &Area06,
            &Area07, &Area08, &Area09, &Area10, &Area11},
      resolver_(ui.platform),
      run_(ui.platform, &ui.app->undo_folder, ui.app->program_folder),
      scan_(ui.platform, ui.texts(), resolver_, &run_, ui.app->os_major_version,
            RegistryScan::Hooks{[] { vcl::ProcessMessages(); },
                                [this](int area, const std::string& text) {
                                  // Progress for an area lands in that row's result caption; the
                                  // area must be 1 to 11, because Row indexes rows_ by area minus
                                  // one.
                                  Row(area).ResultLabel.SetCaption(text);
                                }}) {
  const LanguageCatalogue& t = ui.texts();
  SetClientSize(450, 480);
  SetColor(vcl::colors::kWindowBackground2);
  SetPosition(vcl::FormPosition::DesktopCenter);
  PlaceBackground(*this, WndImage);
  // Moving over the background returns every picture button to its normal look; each button's
  // hover handler passes this same reset along.
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  PlaceTitle(ActionLabel, t.Text("Actions", "Action2a", "Fix registry problems"));

  vcl::Font hint_font;
  hint_font.name = "Arial";
  hint_font.size = 10;
  hint_font.bold = true;
  hint_font.color = vcl::colors::kGreen;
  ActionHint.SetFont(hint_font);
  ActionHint.SetBounds(88, 48, 340, 33);
  ActionHint.SetAlignment(vcl::Alignment::Center);
  ActionHint.SetWordWrap(true);
  ActionHint.SetCaption(
      t.Text("FixErrors", "Hint1",
             "Windows registry is database of general Windows setting and applications."));
  TopLabel.SetBounds(25, 112, 400, 14);
  TopLabel.SetCaption(
      t.Text("FixErrors", "Item0", "The following sections will be analyzed for errors:"));

  const std::string details = t.Text("Buttons", "Details", "Details");
  // Each handler captures k by value, so every row's clicks report its own area.
  for (int k = 1; k <= kAreaCount; ++k) {
    TAreaRow& row = Row(k);
    row.CheckLabel.SetCaption(AreaName(k));
    row.DetailsLabel.SetCaption(details);
    row.CheckLabel.OnClick = [this, k] { CheckLabelClick(k); };
    row.CheckA.OnClick = [this, k] { CheckImageClick(k); };
    row.CheckB.OnClick = [this, k] { CheckImageClick(k); };
    row.DetailsLabel.OnClick = [this, k] { LabelbClick(k); };
  }

  PlaceLink(CheckLabel, 48, 404, t.Text("Buttons", "CheckOn", "Check On"));
  // The Check Off link starts 8 pixels after the auto-sized Check On link, so Check On must be
  // captioned first.
  PlaceLink(UnCheckLabel, CheckLabel.left() + CheckLabel.width() + 8, 404,
            t.Text("Buttons", "CheckOff", "Check Off"));
  CheckLabel.OnClick = [this] { CheckAllLabelClick(); };
  UnCheckLabel.OnClick = [this] { UnCheckAllLabelClick(); };

  // A PictureButton groups a button's two pictures and its caption. Reset and Scan later rewrite
  // the main button's caption through a new group built from the same three members.
  PictureButton main_button{&Button1A, &Button1B, &Button1Label};
  PictureButton close_button{&Button2A, &Button2B, &Button2Label};
  PlacePictureButton(main_button, 96, 436);
  PlacePictureButton(close_button, 232, 436);
  SetButtonCaption(main_button, t.Text("FixErrors", "Analyze", "Analyze"));
  SetButtonCaption(close_button, t.Text("Buttons", "Close", "Close"));
  BindClick(main_button, [this] { Button1Click(); });
  BindClick(close_button, [this] { Button2Click(); });
  BindMouseMove(main_button, [this] { Button1MouseMove(); });
  BindMouseMove(close_button, [this] { Button2MouseMove(); });

  // System pictures have no caption label, so the third member is null.
  PictureButton minimize_picture{&SystemButton1A, &SystemButton1B, nullptr};
  PictureButton close_picture{&SystemButton2A, &SystemButton2B, nullptr};
  PlaceSystemPicture(minimize_picture, 342, 0, 42, 18, t.Text("Buttons", "Minimize", "Minimize"));
  PlaceSystemPicture(close_picture, 392, 0, 42, 18, t.Text("Buttons", "Close", "Close"));
  BindClick(minimize_picture, [this] { SystemButton1Click(); });
  // The close picture shares Button2Click with the Close button, so both closes go through
  // CloseForm.
  BindClick(close_picture, [this] { Button2Click(); });
  BindMouseMove(minimize_picture, [this] { SystemButton1MouseMove(); });
  BindMouseMove(close_picture, [this] { SystemButton2MouseMove(); });

  SetDragLine(&ActionHint);
  SetDragLimit(&SystemButton1A, 0);
  OnShow = [this] { ShowForm(); };
  OnCloseQuery = [this] { return CloseForm(); };
  // No key handler: Esc does not close this window.
}

// Any number outside 1 to 10 falls to the default case, so 0 or 12 also yields the help-files
// name.
std::string TForm3a::AreaName(int area) const {
  const LanguageCatalogue& t = ui_.texts();
  switch (area) {
    case 1:
      return t.Text("FixErrors", "Item01", "File associations");
    case 2:
      return t.Text("FixErrors", "Item02", "Programs location");
    case 3:
      return t.Text("FixErrors", "Item03", "Registered applications");
    case 4:
      return t.Text("FixErrors", "Item04", "Common libraries");
    case 5:
      return t.Text("FixErrors", "Item05", "Com/ActiveX section");
    case 6:
      return t.Text("FixErrors", "Item06", "Interface section");
    case 7:
      return t.Text("FixErrors", "Item07", "Startup section");
    case 8:
      return t.Text("FixErrors", "Item08", "Uninstall section");
    case 9:
      return t.Text("FixErrors", "Item09", "Font files");
    case 10:
      return t.Text("FixErrors", "Item10", "Sound files");
    default:
      return t.Text("FixErrors", "Item11", "Help files");
  }
}

// Uses the same mapping as AreaName, with unknown numbers getting the eleventh hint. LabelbClick
// shows this text when an area has no findings.
std::string TForm3a::AreaHint(int area) const {
  const LanguageCatalogue& t = ui_.texts();
  switch (area) {
    case 1:
      return t.Text("FixErrors", "Hint01",
                    "Notepad opens when you click file with \"txt\" extension. When extension "
                    "exists and application does not this relation is incorrect.");
    case 2:
      return t.Text("FixErrors", "Hint02",
                    "Path of registered programs in Windows may be incorrect. \"Trellium\" solves "
                    "this problem.");
    case 3:
      return t.Text("FixErrors", "Hint03",
                    "Windows proposes some programs when you open unknown file. Some of these "
                    "programs may be incorrect.");
    case 4:
      return t.Text("FixErrors", "Hint04",
                    "Many programs use common libraries. If these libraries do not exist this "
                    "relation is incorrect.");
    case 5:
      return t.Text("FixErrors", "Hint05", "Com/ActiveX section provides work of many programs.");
    case 6:
      return t.Text("FixErrors", "Hint06", "Interface section provides work of many programs.");
    case 7:
      return t.Text("FixErrors", "Hint07",
                    "In startup section programs which do not exist may be placed. Their links "
                    "can be removed.");
    case 8:
      return t.Text("FixErrors", "Hint08",
                    "In uninstall section programs which do not exist may be placed. Their links "
                    "can be removed.");
    case 9:
      return t.Text("FixErrors", "Hint09",
                    "Font file links exist only in registry. These links can be removed.");
    case 10:
      return t.Text("FixErrors", "Hint10",
                    "Sound file links exist only in registry. These links can be removed.");
    default:
      return t.Text("FixErrors", "Hint11",
                    "Help file links exist only in registry. These links can be removed.");
  }
}

void TForm3a::ShowForm() { Reset(true); }

bool TForm3a::CloseForm() {
  // Returning false keeps the window open while a scan runs. Otherwise the findings and buffers
  // are cleared and the fix file is deleted before the window closes.
  if (scan_.scanning()) return false;
  Reset(true);
  run_.DeleteFixFile();
  return true;
}

// Findings, error marks and the undo and fix buffers are cleared first. tick_all then ticks every
// area, which also sets each result caption to Checked. Scan passes false so the user's choice of
// areas survives.
void TForm3a::Reset(bool tick_all) {
  scan_.ClearErrors();
  for (TAreaRow* row : rows_) row->Image.Hide();
  run_.undo_run().undo().Reset();
  run_.fix().Reset();
  if (tick_all) CheckAllLabelClick();
  SetButtonCaption({&Button1A, &Button1B, &Button1Label},
                   ui_.texts().Text("FixErrors", "Analyze", "Analyze"));
  scan_.set_scanning(false);
  results_ = false;
}

void TForm3a::SetTick(int area, bool ticked) {
  TAreaRow& row = Row(area);
  // ticks_ holds the state, and the pictures and caption only mirror it; area must be 1 to 11.
  ticks_[area - 1] = ticked;
  if (ticked) {
    row.CheckB.BringToFront();
    row.ResultLabel.SetCaption(ui_.texts().Text("Buttons", "Checked", "Checked"));
  } else {
    row.CheckA.BringToFront();
    row.ResultLabel.SetCaption(ui_.texts().Text("Buttons", "Skipped", "Skipped"));
  }
}

// The label and both pictures toggle the same tick.
void TForm3a::CheckLabelClick(int area) { SetTick(area, !ticked(area)); }

void TForm3a::CheckImageClick(int area) { SetTick(area, !ticked(area)); }

void TForm3a::CheckAllLabelClick() {
  for (int k = 1; k <= kAreaCount; ++k) SetTick(k, true);
}

void TForm3a::UnCheckAllLabelClick() {
  for (int k = 1; k <= kAreaCount; ++k) SetTick(k, false);
}

void TForm3a::LabelbClick(int area) {
  // An area with no findings (never scanned, skipped or clean) shows its explanatory hint instead
  // of an error list.
  const std::vector<std::string>& errors = scan_.errors(area);
  if (errors.empty()) {
    TForm3c box(ui_);
    box.InfoLabel.SetCaption(AreaHint(area));
    box.ShowModal();
    return;
  }
  TForm3d details(ui_);
  // Combines the row's displayed name with the count, for example "Font files: 3 errors".
  details.InfoLabel.SetCaption(Row(area).CheckLabel.caption() + ": " +
                               std::to_string(errors.size()) + " " +
                               ui_.texts().Text("FixErrors", "errors", "errors"));
  details.InfoList.SetLines(errors);
  details.ShowModal();
}

// The checks run in order. Stored results mean fix, a running scan means offer to stop, and
// otherwise a scan starts if any area is ticked.
void TForm3a::Button1Click() {
  const LanguageCatalogue& t = ui_.texts();
  if (results_) {
    const size_t total = scan_.TotalErrors();
    // results_ stays true here, so later clicks repeat this message until a Reset.
    if (total == 0) {
      ShowInformation(ui_, t.Text("FixErrors", "Report1", "No problems found in your system!"));
      return;
    }
    // All findings become log lines under the localized caption. run_.Apply performs the repair,
    // and the report gets the total counted before the fix.
    const RepairOutcome outcome = run_.Apply(
        RepairLogLines(scan_.AllErrors(), t.Text("FixErrors", "Report2", "Errors fixed")));
    ShowInformation(ui_, RepairReport(outcome, t, static_cast<int>(total)));
    // A fix that changed nothing keeps its findings, so it can be tried again.
    if (RepairTookEffect(outcome)) Reset(true);
    return;
  }
  // This click can arrive during Scan because Scan pumps messages. Clearing the flag makes Scan
  // skip every remaining area, and Scan later restores the default cursor.
  if (scan_.scanning()) {
    if (AskConfirmation(ui_, t.Text("Messages", "Cancel", "Are you sure to cancel operation?"))) {
      scan_.set_scanning(false);
      SetCursor(vcl::Cursor::HourGlass);
    }
    return;
  }
  // A scan starts only when at least one area is ticked.
  for (bool ticked : ticks_) {
    if (ticked) {
      Scan();
      return;
    }
  }
  ShowInformation(ui_, t.Text("FixErrors", "Hint2", "Please select points to analyze."));
}

void TForm3a::SetScanControlsEnabled(bool enabled) {
  for (TAreaRow* row : rows_) {
    row->CheckA.SetEnabled(enabled);
    row->CheckB.SetEnabled(enabled);
    row->CheckLabel.SetEnabled(enabled);
    row->DetailsLabel.SetEnabled(enabled);
  }
  CheckLabel.SetEnabled(enabled);
  UnCheckLabel.SetEnabled(enabled);
  // Only the Close button is disabled. The main button stays live so it can act as Stop, and
  // CloseForm refuses the system close during a scan.
  SetButtonEnabled({&Button2A, &Button2B, &Button2Label}, enabled);
}

void TForm3a::ShowAreaCount(int area) {
  const size_t count = scan_.errors(area).size();
  Row(area).ResultLabel.SetCaption(ui_.texts().Text("FixErrors", "Errors", "Errors") + ": " +
                                   std::to_string(count));
  // The error mark is shown only when the area has at least one finding.
  Row(area).Image.SetVisible(count > 0);
}

// Reset(false) keeps the ticks. The controls are locked, the button reads Stop, and run_ is
// started before the scanning flag is raised.
void TForm3a::Scan() {
  const LanguageCatalogue& t = ui_.texts();
  Reset(false);
  SetScanControlsEnabled(false);
  for (TAreaRow* row : rows_) row->Image.Hide();
  SetButtonCaption({&Button1A, &Button1B, &Button1Label}, t.Text("Buttons", "Stop", "Stop"));
  run_.Start();
  scan_.set_scanning(true);

  for (int k = 1; k <= kAreaCount; ++k) {
    // Once Stop clears the flag, every later area is skipped; ticks cannot change mid-scan because
    // their controls are disabled.
    if (!scan_.scanning() || !ticked(k)) continue;
    // Runs area k's checks on scan_, passing ShowAreaCount(k) as the callback that updates the
    // row.
    RunAreaChecks(scan_, k, [this, k] { ShowAreaCount(k); });
    vcl::ProcessMessages();
  }

  SetScanControlsEnabled(true);
  // With no findings the caption returns to Analyze, yet results_ is still set, so the next click
  // reports that no problems were found instead of scanning again.
  SetButtonCaption({&Button1A, &Button1B, &Button1Label},
                   scan_.TotalErrors() > 0 ? t.Text("FixErrors", "Fix", "Fix")
                                           : t.Text("FixErrors", "Analyze", "Analyze"));
  scan_.set_scanning(false);
  // results_ is set even after a stop, so partial findings can still be fixed.
  results_ = true;
  SetCursor(vcl::Cursor::Default);
}

// Each hover handler passes WndImageMouseMove along, so HoverPictureButton can reset the other
// buttons.
void TForm3a::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm3a::Button2MouseMove() {
  HoverPictureButton({&Button2A, &Button2B, &Button2Label}, [this] { WndImageMouseMove(); });
}

void TForm3a::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm3a::SystemButton2MouseMove() {
  HoverPictureButton({&SystemButton2A, &SystemButton2B, nullptr}, [this] { WndImageMouseMove(); });
}

// Returns all four picture buttons to their normal look.
void TForm3a::WndImageMouseMove() {
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
  ResetPictureButton({&Button2A, &Button2B, &Button2Label});
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&SystemButton2A, &SystemButton2B, nullptr});
}

}  // namespace trellium
