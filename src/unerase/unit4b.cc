/*
 * Drives the unerase window: it lists the fixed drives, runs the deleted-file search and the
 * restore through DeletedFileRecovery, and copies the found folder tree and each folder's files
 * into its two views. busy_ is the shared guard. SetSearching and SetRestoring set it, so the same
 * button then asks to stop, and WindowHooks reports it as Running so the recovery loop ends once
 * AskStop clears it. Listing a folder and ticking rows also hold busy_ while they pump messages,
 * so clicks that arrive meanwhile return early. Row icons are shell handles kept in icon_handles_
 * and destroyed whenever the list is cleared.
 */
#include "unerase/unit4b.h"

#include <initializer_list>

#include "platform/file_system.h"
#include "platform/machine_info.h"
#include "platform/shell.h"
#include "ui/shared_boxes.h"
#include "unerase/output_names.h"

namespace trellium {

// What the search and the restore ask of the window between steps.
class TForm4b::WindowHooks : public RunHooks {
 public:
  // Does not own the form; both instances live on the stack of the click handler that starts the
  // run.
  explicit WindowHooks(TForm4b* form) : form_(form) {}
  void Pump() override { vcl::ProcessMessages(); }
  // Read live on every check, so a Yes to the stop question asked during Pump ends the loop at its
  // next step.
  bool Running() override { return form_->busy_; }
  void ShowProgress(int percent) override { form_->Gauge1.SetProgress(percent); }

 private:
  TForm4b* form_;
};

// Lays out the controls, wires the handlers and fills the drive box once; the drive list is not
// read again when the window is shown later.
TForm4b::TForm4b(UiContext& ui) : vcl::Form("TForm4b"), ui_(ui), recovery_(ui.platform) {
  SetClientSize(700, 570);
  SetPosition(vcl::FormPosition::MainFormCenter);
  SetColor(vcl::colors::kWindowBackground);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  const LanguageCatalogue& t = ui.texts();
  PlaceTitle(ActionLabel, t.Text("Actions", "Action3b", "Unerase deleted files"));

  ActionHint.SetBounds(24, 40, 652, 44);
  ActionHint.SetFontStyle(true);
  ActionHint.SetFontColor(vcl::colors::kGreen);
  ActionHint.SetLayout(vcl::VerticalAlignment::Center);
  ActionHint.SetWordWrap(true);
  ActionHint.SetCaption(t.Text("Unerase", "Hint",
                               "You can easily  unerase deleted files. Please choose drive letter "
                               "and press \"Find\" button. Note: some deleted files may be "
                               "damaged. Their undeleting is impossible."));

  DriveBox.SetBounds(24, 96, 60, 19);
  DriveBox.SetStyle(vcl::ComboBox::Style::DropDownList);

  // Picture 0: the folder is still on the volume; picture 1: it is gone.
  FolderPictures.Add(vcl::Picture::Artwork(ArtworkName(*this, "Folder0")));
  FolderPictures.Add(vcl::Picture::Artwork(ArtworkName(*this, "Folder1")));
  DList.SetBounds(24, 124, 210, 360);
  DList.SetReadOnly(true);
  DList.SetRowSelect(true);
  DList.SetImages(&FolderPictures);
  DList.OnChange = [this] { DListChange(); };

  CheckAllItem.caption = t.Text("Buttons", "CheckOn", "Check On");
  UnCheckAllItem.caption = t.Text("Buttons", "CheckOff", "Check Off");
  CheckAllItem.OnClick = [this] { SelectallClick(); };
  UnCheckAllItem.OnClick = [this] { UncheckallClick(); };
  FList.SetBounds(246, 124, 434, 384);
  FList.SetCheckBoxes(true);
  FList.SetGridLines(true);
  FList.SetRowSelect(true);
  FList.SetReadOnly(true);
  FList.SetSmallImages(&FileIcons);
  FList.SetPopupMenu(&FListMenu);
  FList.AddColumn(t.Text("Unerase", "File", "File"), 230);
  FList.AddColumn(t.Text("Unerase", "Size", "Size"), 80, vcl::Alignment::Right);
  FList.AddColumn(t.Text("Unerase", "Created", "Created"), 120, vcl::Alignment::Center);

  Gauge1.SetBounds(24, 492, 210, 16);
  Gauge1.SetRange(0, 100);
  Gauge1.Hide();

  PictureButton find{&Button1A, &Button1B, &Button1Label};
  PictureButton preview{&Button2A, &Button2B, &Button2Label};
  PictureButton restore{&Button3A, &Button3B, &Button3Label};
  PictureButton close{&Button4A, &Button4B, &Button4Label};
  PlacePictureButton(find, 24, 528);
  PlacePictureButton(preview, 192, 528);
  PlacePictureButton(restore, 384, 528);
  PlacePictureButton(close, 553, 528);
  SetButtonCaption(find, t.Text("Unerase", "Find", "Find"));
  SetButtonCaption(preview, t.Text("Unerase", "Preview", "Preview"));
  if (ui.app->language == kLanguageFrench) Button2Label.SetFontSize(7);
  SetButtonCaption(restore, t.Text("Unerase", "Restore", "Restore"));
  const std::string close_text = t.Text("Buttons", "Close", "Close");
  SetButtonCaption(close, close_text);
  BindClick(find, [this] { Button1Click(); });
  BindClick(preview, [this] { Button2Click(); });
  BindClick(restore, [this] { Button3Click(); });
  BindClick(close, [this] { Button4Click(); });
  BindMouseMove(find, [this] { Button1MouseMove(); });
  BindMouseMove(preview, [this] { Button2MouseMove(); });
  BindMouseMove(restore, [this] { Button3MouseMove(); });
  BindMouseMove(close, [this] { Button4MouseMove(); });

  PictureButton minimize{&SystemButton1A, &SystemButton1B, nullptr};
  PictureButton close_picture{&SystemButton2A, &SystemButton2B, nullptr};
  PlaceSystemPicture(minimize, 600, 0, 42, 18, t.Text("Buttons", "Minimize", "Minimize"));
  // The close picture shares the Close caption and Button4Click with the Close button.
  PlaceSystemPicture(close_picture, 650, 0, 42, 18, close_text);
  BindClick(minimize, [this] { SystemButton1Click(); });
  BindClick(close_picture, [this] { Button4Click(); });
  BindMouseMove(minimize, [this] { SystemButton1MouseMove(); });
  BindMouseMove(close_picture, [this] { SystemButton2MouseMove(); });

  // The strip above the hint, left of the minimise picture, drags the window.
  SetDragLine(&ActionHint);
  SetDragLimit(&SystemButton1A, 0);
  OnShow = [this] { ShowForm(); };
  OnCloseQuery = [this] { return CloseForm(); };

  FillDriveBox();
}

TForm4b::~TForm4b() {
  // The list lets go of its icons before the shell destroys them.
  FList.Clear();
  FileIcons.Clear();
  for (uintptr_t icon : icon_handles_) ui_.platform.shell->DestroyFileIcon(icon);
}

void TForm4b::FillDriveBox() {
  MachineInfoService* machine = ui_.platform.machine_info;
  // Without a machine-info service the box stays empty, and Find then reports the drive as not
  // found.
  if (!machine) return;
  const uint32_t drives = machine->LogicalDrives();
  // C to Z: bits 2 to 25; floppy drives A and B are never offered.
  for (int bit = 2; bit <= 25; ++bit) {
    if (!(drives & (1u << bit))) continue;
    // Example: bit 3 gives "D:", which is added only when its root "D:\" reports a fixed drive.
    const std::string drive = std::string(1, static_cast<char>('A' + bit)) + ":";
    if (machine->DriveType(drive + "\\") == drive_type::kFixed) DriveBox.AddItem(drive);
  }
}

// Runs each time the window is shown. It picks the first drive, empties both views, forgets the
// browsed folder and the output folder, and clears busy_; the next Restore therefore asks for a
// folder again.
void TForm4b::ShowForm() {
  if (!DriveBox.items().empty()) DriveBox.SetItemIndex(0);
  DList.Clear();
  ClearFileList();
  current_folder_.clear();
  output_folder_.clear();
  Gauge1.Hide();
  busy_ = false;
}

// Refuses to close while a search, restore, listing or tick run holds busy_; otherwise it drops
// the recovery state.
bool TForm4b::CloseForm() {
  if (busy_) return false;
  recovery_.Reset();
  return true;
}

// Clears busy_ only. The running loop sees that through WindowHooks::Running, and SetSearching or
// SetRestoring resets the hourglass cursor when the loop returns. On No, nothing changes.
void TForm4b::AskStop() {
  if (AskConfirmation(
          ui_, ui_.texts().Text("Messages", "Cancel", "Are you sure to cancel operation?"))) {
    busy_ = false;
    SetCursor(vcl::Cursor::HourGlass);
  }
}

std::string TForm4b::FindErrorText(TFindCheck check) const {
  const LanguageCatalogue& t = ui_.texts();
  switch (check) {
    case TFindCheck::kDriveNotFound:
      return t.Text("Unerase", "Error1", "Drive not found!");
    case TFindCheck::kNotNtfs:
      return t.Text("Unerase", "Error2", "The software supports only NTFS-drives!");
    case TFindCheck::kBootSectorDenied:
      return t.Text("Unerase", "Error3", "Access to boot sector denied!");
    case TFindCheck::kMftDenied:
      return t.Text("Unerase", "Error4", "Access to MFT denied!");
    case TFindCheck::kReady:
      break;
  }
  return std::string();
}

void TForm4b::Button1Click() {
  if (busy_) {
    AskStop();
    return;
  }
  // With no drive to offer there is nothing to read; "\" alone would name the current drive.
  const std::string drive = DriveBox.text();
  const TFindCheck check =
      drive.empty() ? TFindCheck::kDriveNotFound : recovery_.CheckVolume(drive);
  if (check != TFindCheck::kReady) {
    // Past the file system check the reader has taken the new drive's geometry: what is shown
    // came from another volume and could no longer be read back right, so it goes.
    if (check == TFindCheck::kBootSectorDenied || check == TFindCheck::kMftDenied) {
      DList.Clear();
      ClearFileList();
      current_folder_.clear();
      recovery_.Reset();
    }
    ShowInformation(ui_, FindErrorText(check));
    return;
  }
  // busy_ is set before the search starts, so a second click on this button during the search's
  // message pumping reaches AskStop instead of starting again.
  SetSearching(true);
  DList.Clear();
  ClearFileList();
  current_folder_.clear();
  WindowHooks hooks(this);
  Gauge1.SetProgress(0);
  recovery_.SearchDeletedFiles(hooks);
  // Stopped or not, what was found stays.
  ShowFolderTree();
  SetSearching(false);
  if (!DList.roots().empty()) DList.Expand(DList.roots().front().get(), false);
}

// Find stays enabled and becomes Stop. Preview, Restore, Close, the drive box and both views are
// disabled. The default cursor comes back only on leaving this state.
void TForm4b::SetSearching(bool searching) {
  const LanguageCatalogue& t = ui_.texts();
  for (vcl::Control* control : std::initializer_list<vcl::Control*>{&DriveBox, &DList, &FList}) {
    control->SetEnabled(!searching);
  }
  SetButtonCaption({&Button1A, &Button1B, &Button1Label}, searching
                                                              ? t.Text("Buttons", "Stop", "Stop")
                                                              : t.Text("Unerase", "Find", "Find"));
  SetButtonEnabled({&Button2A, &Button2B, &Button2Label}, !searching);
  SetButtonEnabled({&Button3A, &Button3B, &Button3Label}, !searching);
  SetButtonEnabled({&Button4A, &Button4B, &Button4Label}, !searching);
  Gauge1.SetVisible(searching);
  busy_ = searching;
  if (!searching) SetCursor(vcl::Cursor::Default);
}

// Mirrors SetSearching, but here Restore stays live as Stop and the gauge restarts at zero.
void TForm4b::SetRestoring(bool restoring) {
  const LanguageCatalogue& t = ui_.texts();
  for (vcl::Control* control : std::initializer_list<vcl::Control*>{&DriveBox, &DList, &FList}) {
    control->SetEnabled(!restoring);
  }
  SetButtonEnabled({&Button1A, &Button1B, &Button1Label}, !restoring);
  SetButtonEnabled({&Button2A, &Button2B, &Button2Label}, !restoring);
  SetButtonEnabled({&Button4A, &Button4B, &Button4Label}, !restoring);
  SetButtonCaption(
      {&Button3A, &Button3B, &Button3Label},
      restoring ? t.Text("Buttons", "Stop", "Stop") : t.Text("Unerase", "Restore", "Restore"));
  Gauge1.SetProgress(0);
  Gauge1.SetVisible(restoring);
  busy_ = restoring;
  if (!restoring) SetCursor(vcl::Cursor::Default);
}

// Copies the recovery's folder tree depth-first; each node's picture selects 0 or 1 from
// FolderPictures.
void TForm4b::ShowFolderTree() {
  DList.Clear();
  struct Copy {
    vcl::TreeView& view;
    void Node(const FolderNode& node, vcl::TreeNode* parent) {
      vcl::TreeNode* shown = view.AddChild(parent, node.text, node.picture);
      for (const auto& child : node.children) Node(*child, shown);
    }
  } copy{DList};
  for (const auto& root : recovery_.tree().roots()) copy.Node(*root, nullptr);
}

// The rows go first, then the image list, then the shell icons, so no row is left pointing at a
// destroyed icon. The extension cache is emptied because its indexes point into FileIcons.
void TForm4b::ClearFileList() {
  FList.Clear();
  FileIcons.Clear();
  icon_by_extension_.clear();
  for (uintptr_t icon : icon_handles_) ui_.platform.shell->DestroyFileIcon(icon);
  icon_handles_.clear();
}

// Example: "Report.DOC" gives the key ".DOC". The first such row extracts an icon, adds it to
// FileIcons and caches its index, and later ".DOC" rows reuse it; ".doc" is a separate key, and a
// name without a dot uses the empty key. When no icon comes from the extension, icon 2 of
// shell32.dll is used. If that fails too, the row gets -1, which is cached as well.
int TForm4b::RowIcon(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  const auto known = icon_by_extension_.find(extension);
  if (known != icon_by_extension_.end()) return known->second;
  ShellService& shell = *ui_.platform.shell;
  uintptr_t icon = 0;
  // The extension comes from the volume: only a plain name is looked up in the current folder.
  if (!extension.empty() && IsSafeOutputName(extension) && ui_.platform.files->Exists(extension)) {
    icon = shell.ExtractFileIcon(extension, 0);
  }
  if (icon == 0) icon = shell.ExtractFileIcon("shell32.dll", 2);
  int index = -1;
  if (icon != 0) {
    icon_handles_.push_back(icon);
    index = FileIcons.Add(vcl::Picture::Icon(icon));
  }
  icon_by_extension_[extension] = index;
  return index;
}

// busy_ covers the listing because ProcessMessages runs once per row and could otherwise start a
// search, a restore or another listing. current_folder_ is the node's path plus a trailing
// backslash, and Preview and Restore read from it.
void TForm4b::DListChange() {
  if (busy_ || DList.roots().empty() || !DList.selected()) return;
  busy_ = true;
  current_folder_ = DList.selected()->Path("\\") + "\\";
  ClearFileList();
  for (const TListedFile& file : recovery_.ListFolder(current_folder_)) {
    vcl::ProcessMessages();
    vcl::ListItem row;
    row.caption = file.name;
    row.sub_items = {file.size, file.created};
    row.image_index = RowIcon(file.name);
    FList.AddItem(row);
  }
  busy_ = false;
}

// Ticks or unticks every row, pumping messages per row under busy_ as DListChange does.
void TForm4b::TickAll(bool checked) {
  if (busy_ || FList.ItemCount() == 0) return;
  busy_ = true;
  for (int row = 0; row < FList.ItemCount(); ++row) {
    vcl::ProcessMessages();
    FList.SetChecked(row, checked);
  }
  busy_ = false;
}

// Previews the focused row, not the ticked ones; the first sub-item, the Size column text, goes to
// PreviewText.
void TForm4b::Button2Click() {
  if (busy_ || FList.ItemCount() == 0 || FList.item_index() < 0) return;
  const vcl::ListItem& row = FList.Item(FList.item_index());
  const std::string size = row.sub_items.empty() ? std::string() : row.sub_items[0];
  std::string text;
  if (!recovery_.PreviewText(current_folder_, row.caption, size, &text)) {
    ShowInformation(ui_, ui_.texts().Text("Unerase", "Error5", "Preview is impossible!"));
    return;
  }
  TForm3d details(ui_);
  details.InfoLabel.SetCaption(row.caption);
  details.InfoList.AddLine(text);
  details.ShowModal();
}

void TForm4b::Button3Click() {
  if (FList.ItemCount() == 0) return;
  if (busy_) {
    AskStop();
    return;
  }
  // The folder is asked for once per showing of the window, starting at the drive being read; a
  // cancelled browse leaves it empty and ends the click.
  if (output_folder_.empty()) {
    std::string chosen;
    if (ui_.platform.shell->BrowseForFolder(
            ui_.texts().Text("Unerase", "SelectFolder", "Select folder to save undeleted files"),
            recovery_.reader().drive(), &chosen)) {
      output_folder_ = chosen;
    }
    if (output_folder_.empty()) return;
  }
  // Rows are copied in list order, so an index into FList names the same row in rows.
  std::vector<TRestoreRow> rows;
  rows.reserve(FList.ItemCount());
  for (const vcl::ListItem& item : FList.items()) rows.push_back({item.caption, item.checked});
  const int selected = FList.item_index();
  // A zero result ends the click with nothing restored. If rows[selected] comes back ticked while
  // its list row is not, the list check box is set to match.
  if (DeletedFileRecovery::TickSelectedIfNone(&rows, selected) == 0) return;
  if (selected >= 0 && rows[selected].ticked && !FList.Checked(selected)) {
    FList.SetChecked(selected, true);
  }

  SetRestoring(true);
  WindowHooks hooks(this);
  const TRestoreResult result =
      recovery_.RestoreFiles(current_folder_, rows, output_folder_, hooks);
  SetRestoring(false);
  if (!result.write_error.empty()) ShowInformation(ui_, result.write_error);
  // The output folder is opened whether the run finished, was stopped or reported a write error.
  ui_.platform.shell->Execute("open", output_folder_, "", "", show_command::kShowNormal);
}

void TForm4b::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm4b::Button2MouseMove() {
  HoverPictureButton({&Button2A, &Button2B, &Button2Label}, [this] { WndImageMouseMove(); });
}

void TForm4b::Button3MouseMove() {
  HoverPictureButton({&Button3A, &Button3B, &Button3Label}, [this] { WndImageMouseMove(); });
}

void TForm4b::Button4MouseMove() {
  HoverPictureButton({&Button4A, &Button4B, &Button4Label}, [this] { WndImageMouseMove(); });
}

void TForm4b::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm4b::SystemButton2MouseMove() {
  HoverPictureButton({&SystemButton2A, &SystemButton2B, nullptr}, [this] { WndImageMouseMove(); });
}

// Runs when the mouse moves over the background image or is passed to a hover handler; it returns
// all six picture buttons to their normal look.
void TForm4b::WndImageMouseMove() {
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
  ResetPictureButton({&Button2A, &Button2B, &Button2Label});
  ResetPictureButton({&Button3A, &Button3B, &Button3Label});
  ResetPictureButton({&Button4A, &Button4B, &Button4Label});
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&SystemButton2A, &SystemButton2B, nullptr});
}

}  // namespace trellium
