/*
 * Runs the temporary files cleaner window. The constructor lays out four options, each with an
 * unticked (A) and a ticked (B) picture stacked at the same place, so the picture for the current
 * state is brought to the front. It also fills the drive box with fixed drives and resolves the
 * folders and the protected list once. Run walks the ticked targets in a fixed order (temp
 * folders, cache, recent, drive) through clean_walk. Each walk appends handled paths to cleaned_,
 * and a Stop click, seen by StillRunning between the walks, ends the sequence early. When the run
 * ends, the controls are enabled again and the details list opens.
 */
#include "cleanup/unit4a.h"

#include "cleanup/clean_walk.h"
#include "platform/file_system.h"
#include "platform/machine_info.h"
#include "platform/shell.h"
#include "ui/shared_boxes.h"

namespace trellium {
namespace {

// Gives a detail label a hand cursor and blue text; its width is set to 60 but autosize then fits
// it to the text.
void PlaceLink(vcl::Label& label, int left, int top, const std::string& text) {
  label.SetBounds(left, top, 60, 14);
  label.SetFontColor(vcl::colors::kBlue);
  label.SetFontStyle(false, true);
  label.SetCursor(vcl::Cursor::Hand);
  label.SetAutoSize(true);
  label.SetCaption(text);
}

}  // namespace

TForm4a::TForm4a(UiContext& ui) : vcl::Form("TForm4a"), ui_(ui) {
  SetClientSize(380, 340);
  SetPosition(vcl::FormPosition::MainFormCenter);
  SetColor(vcl::colors::kWindowBackground);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  const LanguageCatalogue& t = ui.texts();
  PlaceTitle(ActionLabel, t.Text("Actions", "Action3a", "Remove temporary files"));

  ActionHint.SetBounds(112, 48, 240, 64);
  ActionHint.SetFontStyle(true);
  ActionHint.SetFontColor(vcl::colors::kGreen);
  ActionHint.SetAlignment(vcl::Alignment::Center);
  ActionHint.SetLayout(vcl::VerticalAlignment::Center);
  ActionHint.SetWordWrap(true);
  ActionHint.SetCaption(t.Text("CleanFiles", "Hint1",
                               "Temporary files are created after Internet work and applications "
                               "run. Remove them and increase free hard drive space!"));

  const std::string items[4] = {t.Text("CleanFiles", "Item01", "Remove files at temporary folders"),
                                t.Text("CleanFiles", "Item02", "Remove temporary internet files"),
                                t.Text("CleanFiles", "Item03", "Remove recent shortcuts"),
                                t.Text("CleanFiles", "Item04", "Remove other temporary files")};
  // The rows are 24 pixels apart, starting at 160: option 1 sits at 160, option 3 at 208, option 4
  // at 232.
  for (int option = 1; option <= 4; ++option) {
    const int top = 160 + (option - 1) * 24;
    for (bool ticked : {false, true}) {
      vcl::Image* picture = OptionPicture(option, ticked);
      picture->SetBounds(40, top, 14, 14);
      picture->SetArtwork(ArtworkName(*this, picture->name()));
      picture->SetCursor(vcl::Cursor::Hand);
      // option is captured by value, so each row's pictures and label toggle their own option.
      picture->OnClick = [this, option] { CheckClick(option); };
    }
    vcl::Label* label = OptionLabel(option);
    label->SetBounds(64, top, 220, 14);
    // In French the labels use a smaller font so the longer texts fit the 220-pixel width.
    if (ui.app->language == kLanguageFrench) label->SetFontSize(7);
    label->SetCaption(items[option - 1]);
    label->SetCursor(vcl::Cursor::Hand);
    label->OnClick = [this, option] { CheckLabelClick(option); };
  }

  const std::string details = t.Text("Buttons", "Details", "Details");
  // The three detail links share the rows of options 1 to 3. Option 4's row carries the drive box
  // instead.
  PlaceLink(Label1, 300, 160, details);
  PlaceLink(Label2, 300, 184, details);
  PlaceLink(Label3, 300, 208, details);
  Label1.OnClick = [this] { Label1Click(); };
  Label2.OnClick = [this] { Label2Click(); };
  Label3.OnClick = [this] { Label3Click(); };
  DriveBox.SetBounds(296, 230, 42, 19);
  DriveBox.SetStyle(vcl::ComboBox::Style::DropDownList);

  Label5a.SetBounds(76, 264, 86, 14);
  Label5a.SetAutoSize(true);
  Label5a.SetCaption(t.Text("CleanFiles", "FilesCleaned", "Files cleaned") + ":");
  Label5b.SetBounds(164, 264, 57, 14);
  Label5b.SetAlignment(vcl::Alignment::Center);
  Label5b.SetFontStyle(true);
  Label5b.SetCaption("0");
  PlaceLink(Label5c, 228, 264, details);
  Label5c.OnClick = [this] { Label5cClick(); };

  PictureButton clean{&Button1A, &Button1B, &Button1Label};
  PictureButton close{&Button2A, &Button2B, &Button2Label};
  PlacePictureButton(clean, 60, 294);
  PlacePictureButton(close, 198, 294);
  SetButtonCaption(clean, t.Text("CleanRegistry", "Clean", "Clean"));
  const std::string close_text = t.Text("Buttons", "Close", "Close");
  SetButtonCaption(close, close_text);
  BindClick(clean, [this] { Button1Click(); });
  BindClick(close, [this] { Button2Click(); });
  BindMouseMove(clean, [this] { Button1MouseMove(); });
  BindMouseMove(close, [this] { Button2MouseMove(); });

  PictureButton minimize{&SystemButton1A, &SystemButton1B, nullptr};
  PictureButton close_picture{&SystemButton2A, &SystemButton2B, nullptr};
  PlaceSystemPicture(minimize, 280, 0, 42, 18, t.Text("Buttons", "Minimize", "Minimize"));
  PlaceSystemPicture(close_picture, 330, 0, 42, 18, close_text);
  BindClick(minimize, [this] { SystemButton1Click(); });
  BindClick(close_picture, [this] { Button2Click(); });
  BindMouseMove(minimize, [this] { SystemButton1MouseMove(); });
  BindMouseMove(close_picture, [this] { SystemButton2MouseMove(); });

  // The top 60 pixels left of the minimise picture drag the window; Esc does not close it.
  SetDragLineAt(60);
  SetDragLimit(&SystemButton1A, 0);
  OnShow = [this] { ShowForm(); };
  OnCloseQuery = [this] { return CloseForm(); };

  // The folders and the protected list are resolved once, when the window is created, not on each
  // show.
  FillDriveBox();
  folders_ = ResolveTempFileFolders(ui.platform);
  protected_folders_ = ProtectedFolders(ui.platform, folders_);
}

// Without a machine info service the box stays empty, and option 4 then does nothing, because Run
// needs a non-empty drive text.
void TForm4a::FillDriveBox() {
  MachineInfoService* machine = ui_.platform.machine_info;
  if (!machine) return;
  const uint32_t drives = machine->LogicalDrives();
  // C to Z: bits 2 to 25; floppy drives A and B are never offered.
  for (int bit = 2; bit <= 25; ++bit) {
    if (!(drives & (1u << bit))) continue;
    const std::string root = std::string(1, static_cast<char>('A' + bit)) + ":\\";
    if (machine->DriveType(root) == drive_type::kFixed) DriveBox.AddItem(root);
  }
}

// option is 1-based and is not range-checked here; the callers loop over 1 to 4, and ToggleOption
// checks the range first.
vcl::Image* TForm4a::OptionPicture(int option, bool ticked) {
  vcl::Image* a[4] = {&Check1A, &Check2A, &Check3A, &Check4A};
  vcl::Image* b[4] = {&Check1B, &Check2B, &Check3B, &Check4B};
  return ticked ? b[option - 1] : a[option - 1];
}

vcl::Label* TForm4a::OptionLabel(int option) {
  vcl::Label* labels[4] = {&CheckLabel1, &CheckLabel2, &CheckLabel3, &CheckLabel4};
  return labels[option - 1];
}

// The picture for the current state (B when ticked) is raised above its twin at the same bounds.
void TForm4a::ShowOption(int option) {
  OptionPicture(option, options_[option - 1])->BringToFront();
}

void TForm4a::ToggleOption(int option) {
  if (option < 1 || option > 4) return;
  options_[option - 1] = !options_[option - 1];
  ShowOption(option);
}

// Every show resets the options to their defaults (1 to 3 ticked, 4 not), whatever was chosen
// before, and selects the first drive if there is one.
void TForm4a::ShowForm() {
  if (!DriveBox.items().empty()) DriveBox.SetItemIndex(0);
  options_[0] = options_[1] = options_[2] = true;
  options_[3] = false;
  for (int option = 1; option <= 4; ++option) ShowOption(option);
  Label5b.SetCaption("0");
  running_ = false;
}

void TForm4a::OpenInExplorer(const std::string& folder) {
  ui_.platform.shell->Execute("open", "explorer.exe", folder, "", show_command::kShowNormal);
}

// TMP's folder is opened when it exists, otherwise TEMP's. If neither exists, nothing opens.
void TForm4a::Label1Click() {
  FileSystem& files = *ui_.platform.files;
  if (!folders_.temp1.empty() && files.FolderExists(folders_.temp1)) {
    OpenInExplorer(folders_.temp1);
  } else if (!folders_.temp2.empty() && files.FolderExists(folders_.temp2)) {
    OpenInExplorer(folders_.temp2);
  }
}

void TForm4a::Label2Click() {
  if (!folders_.cache.empty() && ui_.platform.files->FolderExists(folders_.cache)) {
    OpenInExplorer(folders_.cache);
  }
}

void TForm4a::Label3Click() {
  if (!folders_.recent.empty() && ui_.platform.files->FolderExists(folders_.recent)) {
    OpenInExplorer(folders_.recent);
  }
}

// Nothing opens during a run or with an empty list. The caption reads, for example, "Files
// cleaned: 37".
void TForm4a::Label5cClick() {
  if (running_ || cleaned_.empty()) return;
  TForm3d details(ui_);
  details.InfoLabel.SetCaption(Label5a.caption() + " " + std::to_string(cleaned_.size()));
  details.InfoList.SetLines(cleaned_);
  details.ShowModal();
}

// The no-option test comes before the running test. The option controls are disabled during a run,
// so the ticks stay as they were at the start, and a click then always reaches the Stop path.
void TForm4a::Button1Click() {
  const LanguageCatalogue& t = ui_.texts();
  if (!options_[0] && !options_[1] && !options_[2] && !options_[3]) {
    ShowInformation(ui_, t.Text("CleanFiles", "Hint2", "Please check operation!"));
    return;
  }
  if (running_) {
    if (AskConfirmation(ui_, t.Text("Messages", "Cancel", "Are you sure to cancel operation?"))) {
      running_ = false;
      SetCursor(vcl::Cursor::HourGlass);
    }
    return;
  }
  Run();
}

// Button1 is left out because it stays enabled and serves as Stop during a run.
void TForm4a::EnableControls(bool enabled) {
  for (int option = 1; option <= 4; ++option) {
    OptionPicture(option, false)->SetEnabled(enabled);
    OptionPicture(option, true)->SetEnabled(enabled);
    OptionLabel(option)->SetEnabled(enabled);
  }
  for (vcl::Control* control :
       std::initializer_list<vcl::Control*>{&Label1, &Label2, &Label3, &DriveBox, &Label5c}) {
    control->SetEnabled(enabled);
  }
  SetButtonEnabled({&Button2A, &Button2B, &Button2Label}, enabled);
}

// Handling queued messages here is what lets a Stop click clear running_ between two walks.
bool TForm4a::StillRunning() {
  vcl::ProcessMessages();
  return running_;
}

bool TForm4a::MayEmpty(const std::string& folder) {
  return IsSafeToEmpty(folder, protected_folders_);
}

// The do/while(false) lets each break skip the remaining walks and still reach the restore steps
// below it.
void TForm4a::Run() {
  const LanguageCatalogue& t = ui_.texts();
  FileSystem& files = *ui_.platform.files;
  EnableControls(false);
  Label5b.SetCaption("0");
  SetButtonCaption({&Button1A, &Button1B, &Button1Label}, t.Text("Buttons", "Stop", "Stop"));
  cleaned_.clear();
  running_ = true;

  do {
    if (options_[0]) {
      // size() > 1 rules out an empty or one-character folder text before the existence and
      // protection tests.
      if (folders_.temp1.size() > 1 && files.FolderExists(folders_.temp1) &&
          MayEmpty(folders_.temp1)) {
        CleanDir(folders_.temp1, true);
      }
      if (!StillRunning()) break;
      // TMP and TEMP usually name the same folder: it is walked once.
      if (folders_.temp2.size() > 1 && folders_.temp2 != folders_.temp1 &&
          files.FolderExists(folders_.temp2) && MayEmpty(folders_.temp2)) {
        CleanDir(folders_.temp2, true);
      }
    }
    if (!StillRunning()) break;
    // The cache and recent folders have no existence test here. IsSafeToEmpty requires an "X:\..."
    // path, so an empty text is refused. These two walks pass recycle as false, while the temp
    // folders pass true.
    if (options_[1] && MayEmpty(folders_.cache)) CleanDir(folders_.cache, false);
    if (!StillRunning()) break;
    if (options_[2] && MayEmpty(folders_.recent)) CleanDir(folders_.recent, false);
    if (!StillRunning()) break;
    // The drive walk runs only when the box holds a selected drive text.
    if (options_[3] && !DriveBox.text().empty()) CleanDrive(DriveBox.text());
  } while (false);

  EnableControls(true);
  SetButtonCaption({&Button1A, &Button1B, &Button1Label},
                   t.Text("CleanRegistry", "Clean", "Clean"));
  SetCursor(vcl::Cursor::Default);
  running_ = false;
  // Locked index files go at the next restart; told after every run that touched the cache.
  if (options_[1]) {
    ShowInformation(ui_, t.Text("CleanFiles", "Hint3", "Some files will be deleted after reboot!"));
  }
  // The details open after each run, cancelled or not, unless nothing was cleaned.
  Label5cClick();
}

void TForm4a::CleanDir(const std::string& folder, bool recycle) {
  clean_walk::Host host;
  host.handle_messages = [] { vcl::ProcessMessages(); };
  host.running = [this] { return running_; };
  // Only the path is kept; the size argument is ignored. The counter shows the list length.
  host.handled = [this](const std::string& path, uint64_t) {
    cleaned_.push_back(path);
    Label5b.SetCaption(std::to_string(cleaned_.size()));
  };
  clean_walk::CleanDir(ui_.platform, host, folder, recycle);
}

void TForm4a::CleanDrive(const std::string& root) {
  clean_walk::Host host;
  host.handle_messages = [] { vcl::ProcessMessages(); };
  host.running = [this] { return running_; };
  host.handled = [this](const std::string& path, uint64_t) {
    cleaned_.push_back(path);
    Label5b.SetCaption(std::to_string(cleaned_.size()));
  };
  // The same host as in CleanDir, so drive paths join the one cleaned list and the same counter.
  clean_walk::CleanDrive(ui_.platform, host, root);
}

void TForm4a::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm4a::Button2MouseMove() {
  HoverPictureButton({&Button2A, &Button2B, &Button2Label}, [this] { WndImageMouseMove(); });
}

void TForm4a::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm4a::SystemButton2MouseMove() {
  HoverPictureButton({&SystemButton2A, &SystemButton2B, nullptr}, [this] { WndImageMouseMove(); });
}

// The pointer is over the background, so all four picture buttons go back to their resting look.
void TForm4a::WndImageMouseMove() {
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
  ResetPictureButton({&Button2A, &Button2B, &Button2Label});
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&SystemButton2A, &SystemButton2B, nullptr});
}

}  // namespace trellium
