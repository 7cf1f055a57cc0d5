/*
 * Lays out a form with four tickable cleaning options, each with a result label and a Details
 * link, plus Clean and Close picture buttons and two title-bar pictures. Clean clears the four
 * result lists, disables the options and turns the Clean button into Stop. It then runs each
 * ticked category in order 1 to 4, setting category_ so that Listed files every reported line into
 * that category's list and count. Between categories it pumps messages, so a Stop click can clear
 * running_, and every later step checks running_ first. When the undo run holds records, it saves
 * the undo file and a log built from the lists.
 */
#include "cleanup/unit8a.h"

#include "cleanup/clean_walk.h"
#include "cleanup/secure_walk.h"
#include "cleanup/temp_folders.h"
#include "platform/shell.h"
#include "ui/shared_boxes.h"

namespace trellium {
namespace {

// Shell folder ids (CSIDL_RECENT, CSIDL_INTERNET_CACHE).
constexpr int kRecentFolder = 0x08;
constexpr int kInternetCacheFolder = 0x20;

// Top pixel of option row n, counted from 1: rows start at 104 and sit 28 apart, so row 1 is at
// 104 and row 4 at 104 + 3 * 28 = 188.
int RowTop(int n) { return 104 + 28 * (n - 1); }

}  // namespace

// The header declares resolver_ and run_ before history_, so both are built before history_
// receives them. The Host callbacks pump messages, report whether running_ still holds, and send
// each line to Listed.
TForm8a::TForm8a(UiContext& ui)
    : vcl::Form("TForm8a"),
      ui_(ui),
      resolver_(ui.platform),
      run_(ui.platform, &ui.app->undo_folder, ui.app->program_folder),
      history_(ui.platform, resolver_, &run_,
               RegistryHistory::Host{[] { vcl::ProcessMessages(); }, [this] { return running_; },
                                     [this](const std::string& line) { Listed(line); }}) {
  const LanguageCatalogue& t = ui.texts();
  SetClientSize(380, 300);
  SetColor(vcl::colors::kWindowBackground);
  SetPosition(vcl::FormPosition::MainFormCenter);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  PlaceTitle(ActionLabel, t.Text("SecureWork", "SecureWork", "Secure your work"));

  vcl::Font hint_font;
  hint_font.name = "Arial";
  // A language setting above 1 gets the 8-point hint; 0 and 1 get 10 points.
  hint_font.size = ui.app->language > 1 ? 8 : 10;
  hint_font.bold = true;
  hint_font.color = vcl::colors::kGreen;
  ActionHint.SetFont(hint_font);
  ActionHint.SetBounds(24, 44, 332, 40);
  ActionHint.SetAlignment(vcl::Alignment::Center);
  ActionHint.SetWordWrap(true);
  ActionHint.SetCaption(t.Text("SecureWork", "Hint0",
                               "To provide secure work delete command and application history!"));

  // Indexed by n - 1, so the order must match options 1 to 4 and the lookup arrays below.
  const std::string option_texts[kOptionCount] = {
      t.Text("SecureWork", "Action1", "Documents history"),
      t.Text("SecureWork", "Action2", "Application history"),
      t.Text("SecureWork", "Action3", "Registry history"),
      t.Text("SecureWork", "Action4", "IE history")};
  const std::string details = t.Text("Buttons", "Details", "Details");
  for (int n = 1; n <= kOptionCount; ++n) {
    const int top = RowTop(n);
    // The unticked and ticked pictures of a row share bounds and a click handler. SetOption brings
    // the one for the current state to the front, so whichever is shown toggles the option.
    for (bool ticked : {false, true}) {
      vcl::Image& picture = OptionPicture(n, ticked);
      picture.SetBounds(32, top, 14, 14);
      picture.SetArtwork(ArtworkName(*this, picture.name()));
      // n is captured by value, so each handler keeps its own row number after the loop ends.
      picture.OnClick = [this, n] { CheckClick(n); };
    }
    vcl::Label& label = OptionLabel(n);
    label.SetBounds(54, top, 140, 14);
    label.SetFontStyle(true);
    label.SetAutoSize(true);
    label.SetCaption(option_texts[n - 1]);
    label.OnClick = [this, n] { CheckLabelClick(n); };
    ResultLabel(n).SetBounds(200, top, 96, 14);
    ResultLabel(n).SetAlignment(vcl::Alignment::Center);
    vcl::Label& link = DetailsLabel(n);
    link.SetBounds(306, top, 50, 14);
    link.SetFontStyle(false, true);
    link.SetFontColor(vcl::colors::kBlue);
    link.SetCursor(vcl::Cursor::Hand);
    link.SetAutoSize(true);
    link.SetCaption(details);
    link.OnClick = [this, n] { LabelbClick(n); };
  }

  PictureButton clean{&Button1A, &Button1B, &Button1Label};
  PictureButton close{&Button2A, &Button2B, &Button2Label};
  PlacePictureButton(clean, 56, 250);
  PlacePictureButton(close, 201, 250);
  SetButtonCaption(clean, t.Text("CleanRegistry", "Clean", "Clean"));
  const std::string close_text = t.Text("Buttons", "Close", "Close");
  SetButtonCaption(close, close_text);
  BindClick(clean, [this] { Button1Click(); });
  BindClick(close, [this] { Button2Click(); });
  BindMouseMove(clean, [this] { Button1MouseMove(); });
  BindMouseMove(close, [this] { Button2MouseMove(); });

  // The title-bar pictures have no caption label, hence nullptr in the third place.
  PictureButton minimize{&SystemButton1A, &SystemButton1B, nullptr};
  PictureButton close_picture{&SystemButton2A, &SystemButton2B, nullptr};
  PlaceSystemPicture(minimize, 280, 0, 42, 18, t.Text("Buttons", "Minimize", "Minimize"));
  PlaceSystemPicture(close_picture, 330, 0, 42, 18, close_text);
  BindClick(minimize, [this] { SystemButton1Click(); });
  BindClick(close_picture, [this] { Button2Click(); });
  BindMouseMove(minimize, [this] { SystemButton1MouseMove(); });
  BindMouseMove(close_picture, [this] { SystemButton2MouseMove(); });

  // Above the hint and more than 8 pixels left of the minimise picture; Esc does not close it.
  SetDragLine(&ActionHint);
  SetDragLimit(&SystemButton1A, -8);
  // Every showing runs ShowForm, which ticks all four options again.
  OnShow = [this] { ShowForm(); };
  OnCloseQuery = [this] { return CloseForm(); };

  // Without a shell service both folders stay empty, and WalkFolder then returns at once for
  // options 1 and 4, listing nothing.
  ShellService* shell = ui.platform.shell;
  if (shell) {
    recent_folder_ = WithTrailingBackslash(shell->FolderPath(kRecentFolder));
    cache_folder_ = WithTrailingBackslash(shell->FolderPath(kInternetCacheFolder));
  }
  // Worked out once, at construction; WalkFolder tests each folder against this list before
  // walking it.
  protected_folders_ = ProtectedFolders(ui.platform, ResolveTempFileFolders(ui.platform));
}

// n must be 1 to 4 in this and the three lookups below; they index n - 1 with no range check.
vcl::Image& TForm8a::OptionPicture(int n, bool ticked) {
  vcl::Image* a[kOptionCount] = {&Check1A, &Check2A, &Check3A, &Check4A};
  vcl::Image* b[kOptionCount] = {&Check1B, &Check2B, &Check3B, &Check4B};
  // The B picture stands for ticked, the A picture for unticked.
  return ticked ? *b[n - 1] : *a[n - 1];
}

vcl::Label& TForm8a::OptionLabel(int n) {
  vcl::Label* labels[kOptionCount] = {&CheckLabel1, &CheckLabel2, &CheckLabel3, &CheckLabel4};
  return *labels[n - 1];
}

vcl::Label& TForm8a::ResultLabel(int n) {
  vcl::Label* labels[kOptionCount] = {&Label1a, &Label2a, &Label3a, &Label4a};
  return *labels[n - 1];
}

vcl::Label& TForm8a::DetailsLabel(int n) {
  vcl::Label* labels[kOptionCount] = {&Label1b, &Label2b, &Label3b, &Label4b};
  return *labels[n - 1];
}

void TForm8a::ShowForm() {
  running_ = false;
  for (int n = 1; n <= kOptionCount; ++n) SetOption(n, true);
}

// Bringing the matching picture to the front is what shows the tick. The result label keeps
// Checked or Skipped until a cleaning replaces it with a count.
void TForm8a::SetOption(int n, bool ticked) {
  options_[n - 1] = ticked;
  OptionPicture(n, ticked).BringToFront();
  ResultLabel(n).SetCaption(ticked ? ui_.texts().Text("Buttons", "Checked", "Checked")
                                   : ui_.texts().Text("Buttons", "Skipped", "Skipped"));
}

// Any n other than 1, 2 or 3 gets the browser cache text.
std::string TForm8a::Explanation(int n) const {
  const LanguageCatalogue& t = ui_.texts();
  switch (n) {
    case 1:
      return t.Text("SecureWork", "Hint1",
                    "To see last opened documents open folder \"Start-Documents\"");
    case 2:
      return t.Text("SecureWork", "Hint2",
                    "Erase custom applications history: MS Office, Media Player, Search "
                    "Assistant, etc.");
    case 3:
      return t.Text("SecureWork", "Hint3",
                    "Many applications save their history in registry including filename and "
                    "date.");
    default:
      return t.Text("SecureWork", "Hint4",
                    "Internet Explorer saves visited pages in cache on hard drive. You can clean "
                    "these files.");
  }
}

// With no lines for option n (before any cleaning, or when nothing was found), the link explains
// the option. Otherwise it lists the lines under a heading such as "Registry history: 3 items
// cleaned".
void TForm8a::LabelbClick(int n) {
  const std::vector<std::string>& lines = lists_[n - 1];
  if (lines.empty()) {
    TForm3c box(ui_);
    box.InfoLabel.SetCaption(Explanation(n));
    box.ShowModal();
    return;
  }
  TForm3d details(ui_);
  details.InfoLabel.SetCaption(OptionLabel(n).caption() + ": " + std::to_string(lines.size()) +
                               " " + ui_.texts().Text("CleanRegistry", "Cleaned", "items cleaned"));
  details.InfoList.SetLines(lines);
  details.ShowModal();
}

// The empty-options check comes first. The options are disabled while running, so during a run the
// check always passes and a click reaches the cancel question.
void TForm8a::Button1Click() {
  const LanguageCatalogue& t = ui_.texts();
  bool any = false;
  for (bool ticked : options_) any = any || ticked;
  if (!any) {
    ShowInformation(ui_, t.Text("CleanFiles", "Hint2", "Please check operation!"));
    return;
  }
  // Clean pumps messages, so this click can arrive while Clean is still running further up the
  // stack. It only clears running_ and shows the hourglass; Clean stops at its next check and
  // restores the cursor.
  if (running_) {
    if (AskConfirmation(ui_, t.Text("Messages", "Cancel", "Are you sure to cancel operation?"))) {
      running_ = false;
      SetCursor(vcl::Cursor::HourGlass);
    }
    return;
  }
  Clean();
}

// The title-bar close picture stays enabled, but its Close is refused by CloseForm while running_
// holds.
void TForm8a::SetOptionControlsEnabled(bool enabled) {
  for (int n = 1; n <= kOptionCount; ++n) {
    OptionPicture(n, false).SetEnabled(enabled);
    OptionPicture(n, true).SetEnabled(enabled);
    OptionLabel(n).SetEnabled(enabled);
    DetailsLabel(n).SetEnabled(enabled);
  }
  SetButtonEnabled({&Button2A, &Button2B, &Button2Label}, enabled);
}

// category_ must be set before a walk or history pass starts, or lines land in the previous
// category. While running the label shows a bare count; ShowDone later adds " items".
void TForm8a::Listed(const std::string& line) {
  std::vector<std::string>& lines = lists_[category_ - 1];
  lines.push_back(line);
  ResultLabel(category_).SetCaption(std::to_string(lines.size()));
}

void TForm8a::ShowDone(int n) {
  ResultLabel(n).SetCaption(std::to_string(lists_[n - 1].size()) + " " +
                            ui_.texts().Text("CleanRegistry", "Items", "items"));
}

void TForm8a::WalkFolder(const std::string& folder, const std::string& mask) {
  // A folder the shell cannot name is skipped, and so is one whose emptying would reach the
  // user's or the system's own files.
  if (folder.empty() || !IsSafeToEmpty(folder, protected_folders_)) return;
  clean_walk::Host host;
  host.handle_messages = [] { vcl::ProcessMessages(); };
  host.running = [this] { return running_; };
  host.handled = [this](const std::string& path, uint64_t size) { Listed(FileLine(path, size)); };
  // Only the exact mask "*.*" selects the whole-cache walk; any other mask, here "*.lnk", goes to
  // CleanMatching.
  if (mask == "*.*") {
    clean_walk::CleanCache(ui_.platform, host, folder);
  } else {
    CleanMatching(ui_.platform, host, folder, mask);
  }
}

void TForm8a::Clean() {
  const LanguageCatalogue& t = ui_.texts();
  PictureButton main_button{&Button1A, &Button1B, &Button1Label};
  // Cleared first, so Details and the log show only this run.
  for (std::vector<std::string>& lines : lists_) lines.clear();
  SetOptionControlsEnabled(false);
  SetButtonCaption(main_button, t.Text("Buttons", "Stop", "Stop"));
  run_.Start();
  running_ = true;

  if (option(1)) {
    category_ = 1;
    WalkFolder(recent_folder_, "*.lnk");
    ShowDone(1);
  }
  // Pumping messages here lets a Stop click clear running_, and every remaining category is
  // skipped. Option 1 needs no check, because running_ has just been set.
  vcl::ProcessMessages();
  if (running_ && option(2)) {
    category_ = 2;
    history_.CleanOfficeReg(kOfficeKey, RegistryHistory::OfficeLines::kWithData);
    history_.CleanDialogHistory();
    history_.CleanRecentLists();
    ShowDone(2);
  }
  vcl::ProcessMessages();
  if (running_ && option(3)) {
    category_ = 3;
    // Current-user software first, then local-machine, with a message pump and a stop check
    // between them.
    history_.CleanApplicationsHistory(RootKey::CurrentUser, kSoftwareKey);
    ShowDone(3);
    vcl::ProcessMessages();
    if (running_) {
      history_.CleanApplicationsHistory(RootKey::LocalMachine, kSoftwareKey);
      // The list is not cleared between the two keys, so this count replaces the first one with
      // the total for both.
      ShowDone(3);
    }
  }
  vcl::ProcessMessages();
  if (running_ && option(4)) {
    category_ = 4;
    WalkFolder(cache_folder_, "*.*");
    ShowDone(4);
  }

  // Saved only when the undo run holds records, and also after a stop; a run that recorded nothing
  // writes neither file.
  if (run_.undo().HasRecords()) {
    run_.SaveUndoFile();
    run_.SaveLogFile(LogLines());
  }
  SetOptionControlsEnabled(true);
  SetButtonCaption(main_button, t.Text("CleanRegistry", "Clean", "Clean"));
  SetCursor(vcl::Cursor::Default);
  // running_ is cleared only after the controls are restored, so any earlier close request is
  // refused.
  running_ = false;
  // The notice depends only on option 4 being ticked. It appears even when a stop came before the
  // cache step or nothing was deleted.
  if (option(4)) {
    ShowInformation(ui_, t.Text("CleanFiles", "Hint3", "Some files will be deleted after reboot!"));
  }
}

// Joins the non-empty lists in order 1 to 4, each followed by an empty line. Lists of 2, 0, 1 and
// 0 lines give 2 + 1 + 1 + 1 = 5 lines.
std::vector<std::string> TForm8a::LogLines() const {
  std::vector<std::string> lines;
  for (const std::vector<std::string>& list : lists_) {
    if (list.empty()) continue;
    lines.insert(lines.end(), list.begin(), list.end());
    lines.emplace_back();
  }
  return lines;
}

void TForm8a::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm8a::Button2MouseMove() {
  HoverPictureButton({&Button2A, &Button2B, &Button2Label}, [this] { WndImageMouseMove(); });
}

void TForm8a::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm8a::SystemButton2MouseMove() {
  HoverPictureButton({&SystemButton2A, &SystemButton2B, nullptr}, [this] { WndImageMouseMove(); });
}

// Moving over the background passes all four picture buttons through ResetPictureButton, whatever
// their state.
void TForm8a::WndImageMouseMove() {
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
  ResetPictureButton({&Button2A, &Button2B, &Button2Label});
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&SystemButton2A, &SystemButton2B, nullptr});
}

}  // namespace trellium
