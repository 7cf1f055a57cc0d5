/*
 * Form that shows two sections, the startup list and the uninstall records, on two panels with the
 * same bounds; a section is shown by bringing its panel to the front. The constructor builds the
 * layout and resolves the folders and the StartupContext once. Each list rebuild fills a row
 * vector whose index i matches list item i, and appends icons to one image list shared by both
 * list views. While a rebuild runs, busy_ is set, so clicks and closing during ProcessMessages are
 * ignored. Selecting a row fills the details pane, and Add, Delete and Uninstall act on the
 * selected row and then rebuild.
 */
#include "startup/unit6a.h"

#include "app/registry_access.h"
#include "platform/file_system.h"
#include "platform/machine_info.h"
#include "platform/shell.h"
#include "platform/shell_objects.h"
#include "platform/system_services.h"
#include "registry_repair/undo_run.h"
#include "startup/startup_commands.h"
#include "startup/unit6c.h"

namespace trellium {
namespace {

// An empty folder stays empty, so later checks for an empty string mean the folder is unknown. For
// example, "C:\WINDOWS" becomes "C:\WINDOWS\".
std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// The part after the last backslash.
std::string FileNamePart(const std::string& path) {
  // For example, "C:\A\b.exe" gives "b.exe". A path with no backslash is returned whole.
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PlaceLink(vcl::Label& label, int left, int top, const std::string& text) {
  label.SetBounds(left, top, 200, 16);
  label.SetAlignment(vcl::Alignment::Center);
  label.SetFontStyle(true, true);
  label.SetFontColor(vcl::colors::kNavy);
  label.SetCursor(vcl::Cursor::Hand);
  label.SetCaption(text);
}

}  // namespace

TForm6a::TForm6a(UiContext& ui) : vcl::Form("TForm6a"), ui_(ui), resolver_(ui.platform) {
  SetClientSize(540, 510);
  SetPosition(vcl::FormPosition::MainFormCenter);
  SetColor(vcl::colors::kWindowBackground);
  PlaceBackground(*this, WndImage);
  // Moving the mouse over the background resets every picture button to its normal picture.
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  const LanguageCatalogue& t = ui.texts();
  PlaceTitle(ActionLabel, t.Text("StartupManager", "StartupManager", "Startup/Uninstall sections"));
  ActionHint.SetBounds(97, 48, 407, 48);
  ActionHint.SetFontStyle(true);
  ActionHint.SetFontColor(vcl::colors::kGreen);
  ActionHint.SetAlignment(vcl::Alignment::Center);
  ActionHint.SetLayout(vcl::VerticalAlignment::Center);
  ActionHint.SetWordWrap(true);
  ActionHint.SetCaption(t.Text("StartupManager", "Hint",
                               "Computer performance directly depends on programs in startup "
                               "list. In uninstall section you can remove incorrect program "
                               "records."));

  Bevel1.SetBounds(16, 112, 510, 2);
  Bevel1.SetShape(vcl::Bevel::Shape::TopLine);
  Bevel2.SetBounds(16, 136, 510, 2);
  Bevel2.SetShape(vcl::Bevel::Shape::TopLine);
  PlaceLink(TopLabel1, 36, 116, t.Text("StartupManager", "StartupSection", "Startup section"));
  PlaceLink(TopLabel2, 308, 116, t.Text("StartupManager", "UninstallSection", "Uninstall section"));
  TopLabel1.OnClick = [this] { TopLabel1Click(); };
  TopLabel2.OnClick = [this] { TopLabel2Click(); };

  const std::string version = t.Text("About", "Version", "Version");
  const std::string producer = t.Text("StartupManager", "Producer", "Producer");
  // Labels come in pairs: an even index holds a caption and the odd index after it holds a value.
  // The three captions fill the three pairs in order.
  vcl::Label* const startup_labels[6] = {&Panel1Label1a, &Panel1Label1b, &Panel1Label2a,
                                         &Panel1Label2b, &Panel1Label3a, &Panel1Label3b};
  const std::string startup_captions[3] = {producer, version,
                                           t.Text("StartupManager", "Description", "Description")};
  PlacePanel(Panel1, Panel1List, Panel1Image, startup_labels, startup_captions);
  Panel1List.AddColumn(t.Text("StartupManager", "User", "User"), 100);
  Panel1List.AddColumn(t.Text("Unerase", "File", "File"), 130);
  Panel1List.AddColumn(t.Text("StartupManager", "Location", "Location"), 240);
  Panel1List.OnClick = [this] { Panel1ListClick(); };
  Panel1List.OnChange = [this] { Panel1ListClick(); };

  vcl::Label* const uninstall_labels[6] = {&Panel2Label1a, &Panel2Label1b, &Panel2Label2a,
                                           &Panel2Label2b, &Panel2Label3a, &Panel2Label3b};
  const std::string uninstall_captions[3] = {producer, version,
                                             t.Text("About", "Homepage", "Homepage")};
  PlacePanel(Panel2, Panel2List, Panel2Image, uninstall_labels, uninstall_captions);
  Panel2List.AddColumn(t.Text("StartupManager", "Program", "Program"), 200);
  Panel2List.AddColumn(t.Text("StartupManager", "Path", "Uninstall string"), 270);
  Panel2List.OnClick = [this] { Panel2ListClick(); };
  Panel2List.OnChange = [this] { Panel2ListClick(); };
  // The homepage value is styled as a link, and clicking it opens the caption through the shell.
  Panel2Label3b.SetFontColor(vcl::colors::kBlue);
  Panel2Label3b.SetFontStyle(false, true);
  Panel2Label3b.SetCursor(vcl::Cursor::Hand);
  Panel2Label3b.OnClick = [this] { Panel2Label3bClick(); };

  const std::string close_text = t.Text("Buttons", "Close", "Close");
  const std::string delete_text = t.Text("Buttons", "Delete", "Delete");
  struct Button {
    PictureButton picture;
    int left;
    std::string caption;
    vcl::Handler click;
  };
  // All six buttons sit at top 304, with left edges 16, 144 and 376 on each panel. Both Close
  // buttons call Panel2Button3Click, which closes the form whichever panel is in front.
  const Button section_buttons[6] = {
      {{&Panel1Button1A, &Panel1Button1B, &Panel1Button1Label},
       16,
       t.Text("StartupManager", "Add", "Add"),
       [this] { Panel1Button1Click(); }},
      {{&Panel1Button2A, &Panel1Button2B, &Panel1Button2Label},
       144,
       delete_text,
       [this] { Panel1Button2Click(); }},
      {{&Panel1Button3A, &Panel1Button3B, &Panel1Button3Label},
       376,
       close_text,
       [this] { Panel2Button3Click(); }},
      {{&Panel2Button1A, &Panel2Button1B, &Panel2Button1Label},
       16,
       t.Text("StartupManager", "Uninstall", "Uninstall"),
       [this] { Panel2Button1Click(); }},
      {{&Panel2Button2A, &Panel2Button2B, &Panel2Button2Label},
       144,
       delete_text,
       [this] { Panel2Button2Click(); }},
      {{&Panel2Button3A, &Panel2Button3B, &Panel2Button3Label},
       376,
       close_text,
       [this] { Panel2Button3Click(); }},
  };
  // Each button is collected in buttons_ so that hover resets can reach it.
  for (const Button& button : section_buttons) {
    PlacePictureButton(button.picture, button.left, 304);
    SetButtonCaption(button.picture, button.caption);
    BindClick(button.picture, button.click);
    buttons_.push_back(button.picture);
  }
  // The title-strip pictures have no caption label, hence the nullptr.
  PictureButton minimize{&SystemButton1A, &SystemButton1B, nullptr};
  PictureButton close_picture{&SystemButton2A, &SystemButton2B, nullptr};
  PlaceSystemPicture(minimize, 440, 0, 42, 18, t.Text("Buttons", "Minimize", "Minimize"));
  PlaceSystemPicture(close_picture, 490, 0, 42, 18, close_text);
  BindClick(minimize, [this] { SystemButton1Click(); });
  BindClick(close_picture, [this] { Panel2Button3Click(); });
  buttons_.push_back(minimize);
  buttons_.push_back(close_picture);
  // Each handler captures its own copy of the PictureButton and passes WndImageMouseMove on to
  // HoverPictureButton.
  for (const PictureButton& button : buttons_) {
    BindMouseMove(button,
                  [this, button] { HoverPictureButton(button, [this] { WndImageMouseMove(); }); });
  }

  // The popup items reuse the button handlers, so the same busy_ and selection checks apply to
  // them.
  AddSoftware.caption = "Add software";
  AddSoftware.OnClick = [this] { Panel1Button1Click(); };
  DeleteSoftware.caption = "Delete software from startup";
  DeleteSoftware.OnClick = [this] { Panel1Button2Click(); };
  UninstallSoftware.caption = "Uninstall software";
  UninstallSoftware.OnClick = [this] { Panel2Button1Click(); };
  DeleteRecord.caption = "Delete record from uninstall section";
  DeleteRecord.OnClick = [this] { Panel2Button2Click(); };
  Panel1List.SetPopupMenu(&PopupMenu1);
  Panel2List.SetPopupMenu(&PopupMenu2);

  // Above the section links, left of the minimise picture less 8; no Esc shortcut.
  SetDragLineAt(116);
  SetDragLimit(&SystemButton1A, -8);
  OnShow = [this] { ShowForm(); };
  // CloseForm returns !busy_, so closing is refused while a list is being rebuilt.
  OnCloseQuery = [this] { return CloseForm(); };

  // Folders and names, resolved once.
  const Platform& platform = ui.platform;
  // When the Windows folder is unknown, system_folder_ stays empty as well, and both fallback
  // lookups are skipped.
  windows_folder_ = WithBackslash(platform.system->WindowsFolder());
  // NT keeps its system files in the System32 folder below the Windows folder.
  if (!windows_folder_.empty()) system_folder_ = windows_folder_ + "System32\\";
  program_files_folder_ = WithBackslash(platform.shell->FolderPath(shell_folder::kProgramFiles));
  RegistryAccess registry(platform.registry);
  ReadStartupFolders(&registry, &context_);
  // Without a machine-info service, the user name is left empty.
  context_.user_name = platform.machine_info ? platform.machine_info->UserName() : "";
  context_.all_users_text = t.Text("StartupManager", "AllUsers", "All users");
  context_.os_major_version = ui.app->os_major_version;
}

// images_ is declared after the list views, so it is destroyed before them; the lists are detached
// from it first. Every icon handle collected by GetFileIcon is then released.
TForm6a::~TForm6a() {
  Panel1List.SetSmallImages(nullptr);
  Panel2List.SetSmallImages(nullptr);
  if (ShellObjectService* shell_objects = ui_.platform.shell_objects) {
    for (uintptr_t icon : icons_) shell_objects->ReleaseIcon(icon);
  }
}

// Both panels get identical bounds. The label rows sit at tops 240, 256 and 272, and each caption
// gets a trailing ":".
void TForm6a::PlacePanel(vcl::Panel& panel, vcl::ListView& list, vcl::Image& icon,
                         vcl::Label* const (&labels)[6], const std::string (&captions)[3]) {
  panel.SetBounds(16, 142, 510, 340);
  list.SetBounds(6, 1, 496, 230);
  list.SetGridLines(true);
  list.SetRowSelect(true);
  list.SetReadOnly(true);
  list.SetSmallImages(&images_);
  icon.SetBounds(24, 248, 32, 32);
  for (int row = 0; row < 3; ++row) {
    vcl::Label* caption = labels[row * 2];
    vcl::Label* value = labels[row * 2 + 1];
    caption->SetBounds(72, 240 + row * 16, 80, 13);
    caption->SetFontStyle(true);
    caption->SetCaption(captions[row] + ":");
    value->SetBounds(156, 240 + row * 16, 340, 13);
  }
}

// Each time the form is shown, busy_ is cleared and the startup section is rebuilt and brought to
// the front.
void TForm6a::ShowForm() {
  busy_ = false;
  TopLabel1Click();
}

void TForm6a::TopLabel1Click() {
  if (busy_) return;
  Panel1.BringToFront();
  GetStartupList();
  Panel1List.SetFocus();
}

void TForm6a::TopLabel2Click() {
  if (busy_) return;
  Panel2.BringToFront();
  GetUninstallList();
  Panel2List.SetFocus();
}

// True only for an existing entry that is not a directory. An empty path, or an attribute read
// that fails, gives false.
bool TForm6a::FileExists(const std::string& path) {
  uint32_t attributes = 0;
  return !path.empty() && ui_.platform.files->GetAttributes(path, &attributes) &&
         !(attributes & file_attr::kDirectory);
}

// If the path is not a file or yields no icon, the shell32.dll icon at index 2 is used. Every
// non-zero icon is kept in icons_ for release in the destructor. The result is 0 only when the
// service is absent or both extractions fail.
uintptr_t TForm6a::GetFileIcon(const std::string& path) {
  ShellObjectService* shell_objects = ui_.platform.shell_objects;
  if (!shell_objects) return 0;
  uintptr_t icon = FileExists(path) ? shell_objects->ExtractFileIcon(path, 0) : 0;
  if (!icon) icon = shell_objects->ExtractFileIcon("shell32.dll", 2);
  if (icon) icons_.push_back(icon);
  return icon;
}

// Returns -1 for a zero icon, so that row shows no image.
int TForm6a::AddIcon(uintptr_t icon) { return icon ? images_.Add(vcl::Picture::Icon(icon)) : -1; }

void TForm6a::ShowIcon(vcl::Image& icon, const std::string& path) {
  icon.SetPicture(vcl::Picture::Icon(GetFileIcon(path)));
}

void TForm6a::ClearPane(vcl::Image& icon, vcl::Label& value1, vcl::Label& value2,
                        vcl::Label& value3) {
  icon.SetPicture(vcl::Picture());
  value1.SetCaption("");
  value2.SetCaption("");
  value3.SetCaption("");
}

// During the loop, ProcessMessages lets the window repaint while busy_ blocks the handlers.
// startup_rows_ is filled in the same order as the items.
void TForm6a::GetStartupList() {
  Panel1List.Clear();
  startup_rows_.clear();
  busy_ = true;
  const std::vector<StartupEntry> rows =
      trellium::GetStartupList(ui_.platform, ui_.platform.shell_objects, context_);
  for (const StartupEntry& row : rows) {
    vcl::ProcessMessages();
    vcl::ListItem item{row.user, {row.file, row.location}, false, -1, 0};
    const bool shortcut =
        row.source == StartupSource::kUserFolder || row.source == StartupSource::kCommonFolder;
    // A shortcut whose target could not be read has no icon.
    if (!shortcut || !row.location.empty()) item.image_index = AddIcon(GetFileIcon(row.location));
    startup_rows_.push_back(row);
    Panel1List.AddItem(item);
  }
  // Handing the grown image list over again makes the list show the new icons.
  Panel1List.SetSmallImages(&images_);
  busy_ = false;
  // The first row is selected and its details are filled at once.
  if (Panel1List.ItemCount() > 0) {
    Panel1List.SetItemIndex(0);
    Panel1ListClick();
  }
}

// The path comes from the row's location when that is an existing file. Otherwise the resolver's
// result is used, but a file named after the row's file field in the Windows folder, or failing
// that in System32, takes priority. For example, a file field "ctfmon.exe" with
// C:\WINDOWS\ctfmon.exe present gives that path.
void TForm6a::Panel1ListClick() {
  ClearPane(Panel1Image, Panel1Label1b, Panel1Label2b, Panel1Label3b);
  const int index = Panel1List.item_index();
  // This guards against no selection (-1) and against an index beyond the current rows.
  if (index < 0 || index >= static_cast<int>(startup_rows_.size())) return;
  const std::string& name = startup_rows_[index].file;
  std::string path = startup_rows_[index].location;
  if (!FileExists(path)) {
    path = resolver_.Resolve(path);
    if (!windows_folder_.empty() && FileExists(windows_folder_ + name)) {
      path = windows_folder_ + name;
    } else if (!system_folder_.empty() && FileExists(system_folder_ + name)) {
      path = system_folder_ + name;
    }
  }
  ShowIcon(Panel1Image, path);
  const TINternalInfo info = GetFileDetails(
      ui_.platform.shell_objects, path, ui_.texts().Text("StartupManager", "Unknown", "Unknown"));
  Panel1Label1b.SetCaption(info.company_name);
  Panel1Label2b.SetCaption(info.product_version);
  Panel1Label3b.SetCaption(info.comments);
}

void TForm6a::Report(const std::string& text) { ShowInformation(ui_, text); }

// The file dialog starts in Program Files. The dialog sits in its own scope so it is destroyed
// before any work begins.
void TForm6a::Panel1Button1Click() {
  if (busy_) return;
  std::string chosen;
  if (!ui_.platform.shell->OpenFile("Executable files|*.exe;*.com;*.bat|All files|*.*",
                                    program_files_folder_, &chosen))
    return;
  // This value stays as is when the dialog returns no choice.
  int choice = kAddNothing;
  {
    TForm6c dialog(ui_);
    dialog.ShowModal();
    choice = dialog.result();
  }
  if (choice == kAddNothing) return;
  const LanguageCatalogue& t = ui_.texts();
  const bool all_users = choice == kAddForAllUsers;
  std::vector<std::string> lines;
  // A name or path a registry script cannot carry is refused before anything is written.
  if (!AddFixLines(all_users, StartupValueName(chosen), chosen, &lines)) {
    Report(t.Text("StartupManager", "AddRefused",
                  "This program cannot be added safely to the startup list."));
    return;
  }
  // AddFixLines only decides acceptance here, and its lines are not used further.
  AddStartupEntry(ui_.platform, ui_.app->undo_folder, all_users, chosen);
  GetStartupList();
  Report(t.Text("StartupManager", "Report1", "Program added to startup list!"));
}

void TForm6a::Panel1Button2Click() {
  if (busy_) return;
  const int index = Panel1List.item_index();
  if (index < 0 || index >= static_cast<int>(startup_rows_.size())) return;
  // The row is copied, so it stays valid whatever happens to startup_rows_ afterwards.
  const StartupEntry row = startup_rows_[index];
  const LanguageCatalogue& t = ui_.texts();
  if (!AskConfirmation(ui_, t.Text("StartupManager", "Question1",
                                   "Are you sure to delete program from startup list?")))
    return;
  // A new UndoRun is created for each deletion, writing into the application's undo folder.
  UndoRun run(ui_.platform, &ui_.app->undo_folder, ui_.app->program_folder);
  const DeleteOutcome outcome =
      DeleteStartupEntry(ui_.platform, &run, context_, row,
                         t.Text("StartupManager", "Report3", "Deleted autostartup value"));
  // Refused and not-saved outcomes leave the list unchanged. Only a deletion leads to a rebuild.
  if (outcome == DeleteOutcome::kRefused) {
    Report(t.Text("StartupManager", "DeleteRefused",
                  "This entry cannot be removed safely: nothing was deleted."));
    return;
  }
  if (outcome == DeleteOutcome::kNotSaved) {
    Report(t.Text("StartupManager", "NotSaved",
                  "The entry could not be saved for undo: nothing was deleted."));
    return;
  }
  GetStartupList();
  Report(t.Text("StartupManager", "Report2", "The program removed from startup list!"));
}

void TForm6a::GetUninstallList() {
  busy_ = true;
  Panel2List.Clear();
  Panel1List.Clear();  // its icons go with the shared list; it is rebuilt when shown again
  startup_rows_.clear();
  // Clearing the shared images restarts the icon indexes at 0 for the uninstall rows. The icon
  // handles stay in icons_ until the form is destroyed.
  images_.Clear();
  uninstall_rows_.clear();
  RegistryAccess registry(ui_.platform.registry);
  const std::vector<UninstallRow> rows = trellium::GetUninstallList(&registry);
  for (const UninstallRow& row : rows) {
    vcl::ProcessMessages();
    uninstall_rows_.push_back(row);
    vcl::ListItem item{row.program, {row.uninstall_string}, false, -1, 0};
    // The icon comes from the resolver's path for the uninstall command.
    item.image_index = AddIcon(GetFileIcon(resolver_.Resolve(row.uninstall_string)));
    Panel2List.AddItem(item);
  }
  Panel2List.SetSmallImages(&images_);
  busy_ = false;
  if (Panel2List.ItemCount() > 0) {
    Panel2List.SetItemIndex(0);
    Panel2ListClick();
  }
}

void TForm6a::Panel2ListClick() {
  ClearPane(Panel2Image, Panel2Label1b, Panel2Label2b, Panel2Label3b);
  const int index = Panel2List.item_index();
  if (index < 0 || index >= static_cast<int>(uninstall_rows_.size())) return;
  std::string path = uninstall_rows_[index].uninstall_string;
  if (!FileExists(path)) path = resolver_.Resolve(path);
  if (!FileExists(path)) {
    const std::string name = FileNamePart(path);
    if (!windows_folder_.empty() && FileExists(windows_folder_ + name)) {
      path = windows_folder_ + name;
    } else if (!system_folder_.empty() && FileExists(system_folder_ + name)) {
      path = system_folder_ + name;
    }
  }
  ShowIcon(Panel2Image, path);
  RegistryAccess registry(ui_.platform.registry);
  // The details are read from the registry again on every selection.
  const UninstallDetails details = GetUninstallDetails(&registry, uninstall_rows_[index].subkey);
  Panel2Label1b.SetCaption(details.producer);
  Panel2Label2b.SetCaption(details.version);
  Panel2Label3b.SetCaption(details.homepage);
}

// With an empty homepage, nothing is opened.
void TForm6a::Panel2Label3bClick() {
  if (Panel2Label3b.caption().empty()) return;
  ui_.platform.shell->Execute("open", Panel2Label3b.caption(), "", "", show_command::kShowNormal);
}

void TForm6a::Panel2Button1Click() {
  if (busy_) return;
  const int index = Panel2List.item_index();
  if (index < 0 || index >= static_cast<int>(uninstall_rows_.size())) return;
  const std::string command = uninstall_rows_[index].uninstall_string;
  if (!AskConfirmation(ui_, ui_.texts().Text("StartupManager", "Question2",
                                             "Are you sure to uninstall the program?")))
    return;
  // The list is not rebuilt afterwards, since the uninstaller is only started here.
  RunUninstaller(ui_.platform, command);
}

void TForm6a::Panel2Button2Click() {
  if (busy_) return;
  const int index = Panel2List.item_index();
  if (index < 0 || index >= static_cast<int>(uninstall_rows_.size())) return;
  const std::string subkey = uninstall_rows_[index].subkey;
  const LanguageCatalogue& t = ui_.texts();
  if (!AskConfirmation(ui_,
                       t.Text("StartupManager", "Question3", "Are you sure to delete this key?")))
    return;
  UndoRun run(ui_.platform, &ui_.app->undo_folder, ui_.app->program_folder);
  const RecordOutcome outcome = DeleteUninstallRecord(
      ui_.platform, &run, subkey, t.Text("StartupManager", "Report5", "Deleted uninstall key"));
  if (outcome == RecordOutcome::kRefused) {
    Report(t.Text("StartupManager", "DeleteRefused",
                  "This entry cannot be removed safely: nothing was deleted."));
    return;
  }
  if (outcome == RecordOutcome::kNotSaved) {
    Report(t.Text("StartupManager", "NotSaved",
                  "The entry could not be saved for undo: nothing was deleted."));
    return;
  }
  // Only a successful deletion rebuilds the list, which also drops the deleted record.
  GetUninstallList();
  Report(t.Text("StartupManager", "Report4", "The program removed from uninstall list!"));
}

void TForm6a::WndImageMouseMove() {
  // Every button in buttons_ returns to its normal picture, on both panels and the title strip.
  for (const PictureButton& button : buttons_) ResetPictureButton(button);
}

}  // namespace trellium
