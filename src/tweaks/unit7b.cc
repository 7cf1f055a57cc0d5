/*
 * Edits Outlook Express settings of the default identity: three on/off switches plus the message
 * store, address book and attachment folders, all read from the registry. ShowForm reads the
 * identity first, and IdentityKey and MailKey build their paths from it, so later reads and writes
 * go under that identity. Apply first checks the identity and that all three fields name existing
 * folders. It then writes the switches, writes only the folders whose text changed, and can copy
 * the store and address book files to their new folders. copying_ makes browse and Apply return
 * early while the copy pumps messages.
 */
#include "tweaks/unit7b.h"

#include "app/registry_access.h"
#include "cleanup/temp_folders.h"
#include "platform/file_system.h"
#include "platform/shell.h"

namespace trellium {
namespace {

// Registry writes and copies that fail are not reported.
template <typename Write>
void Unreported(Write write) {
  try {
    write();
  } catch (const RegistryError&) {
  }
}

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

TForm7b::TForm7b(UiContext& ui) : vcl::Form("TForm7b"), ui_(ui) {
  SetClientSize(350, 366);
  SetPosition(vcl::FormPosition::MainFormCenter);
  SetColor(vcl::colors::kWindowBackground);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  const LanguageCatalogue& t = ui.texts();
  PlaceTitle(ActionLabel, t.Text("OETweaks", "OETweaks", "Outlook Express tweaks"));

  ActionHint.SetBounds(104, 34, 225, 60);
  ActionHint.SetFontStyle(true);
  ActionHint.SetFontColor(vcl::colors::kGreen);
  ActionHint.SetFontSize(ui.app->language > 1 ? 8 : 9);
  ActionHint.SetAlignment(vcl::Alignment::Center);
  ActionHint.SetLayout(vcl::VerticalAlignment::Center);
  ActionHint.SetWordWrap(true);
  ActionHint.SetCaption(t.Text("OETweaks", "Hint",
                               "Replace letters' folder of Outlook Express or attachment folder in "
                               "a suitable place!"));

  const std::string switch_labels[3] = {
      t.Text("OETweaks", "Action1", "Show Outlook logo at startup"),
      t.Text("OETweaks", "Action2", "Run Windows Messenger with Outlook"),
      t.Text("OETweaks", "Action3", "Allow save executable attachement")};
  // Switch rows sit at 112, 136 and 160, each with two stacked pictures whose front one shows the
  // state.
  for (int option = 1; option <= 3; ++option) {
    const int top = 112 + (option - 1) * 24;
    for (bool on : {false, true}) {
      vcl::Image* picture = SwitchPicture(option, on);
      picture->SetBounds(24, top, 14, 14);
      picture->SetArtwork(ArtworkName(*this, picture->name()));
      picture->SetCursor(vcl::Cursor::Hand);
      picture->OnClick = [this, option] { CheckClick(option); };
    }
    vcl::Label* label = SwitchLabel(option);
    label->SetBounds(44, top, 280, 14);
    label->SetCaption(switch_labels[option - 1]);
    label->SetCursor(vcl::Cursor::Hand);
    label->OnClick = [this, option] { CheckLabelClick(option); };
  }

  const std::string captions[3] = {t.Text("OETweaks", "Action4", "Letters folder"),
                                   t.Text("OETweaks", "Action5", "Address book folder"),
                                   t.Text("OETweaks", "Action6", "Attachement folder")};
  const std::string select_folder = t.Text("Buttons", "SelectFolder", "Select folder");
  // Field rows are 40 pixels apart at 184, 224 and 264. Each has a caption, a read-only edit 16
  // pixels below it, and a browse picture to the right, so the edits change only through the
  // folder picker.
  for (int field = 1; field <= 3; ++field) {
    const int top = 184 + (field - 1) * 40;
    FieldCaption(field)->SetBounds(26, top, 272, 14);
    FieldCaption(field)->SetCaption(captions[field - 1]);
    Field(field)->SetBounds(24, top + 16, 272, 22);
    Field(field)->SetReadOnly(true);
    PlaceSystemPicture(BrowseButton(field), 304, top + 18, 16, 16, select_folder);
    BindClick(BrowseButton(field), [this, field] { BrowseButtonClick(field); });
    BindMouseMove(BrowseButton(field), [this, field] { BrowseButtonMouseMove(field); });
  }

  PictureButton apply{&Button1A, &Button1B, &Button1Label};
  PictureButton close{&Button2A, &Button2B, &Button2Label};
  PlacePictureButton(apply, 44, 312);
  PlacePictureButton(close, 182, 312);
  SetButtonCaption(apply, t.Text("Buttons", "Apply", "Apply"));
  const std::string close_text = t.Text("Buttons", "Close", "Close");
  SetButtonCaption(close, close_text);
  BindClick(apply, [this] { Button1Click(); });
  BindClick(close, [this] { Button2Click(); });
  BindMouseMove(apply, [this] { Button1MouseMove(); });
  BindMouseMove(close, [this] { Button2MouseMove(); });

  PictureButton minimize{&SystemButton1A, &SystemButton1B, nullptr};
  PictureButton close_picture{&SystemButton2A, &SystemButton2B, nullptr};
  PlaceSystemPicture(minimize, 250, 0, 42, 18, t.Text("Buttons", "Minimize", "Minimize"));
  PlaceSystemPicture(close_picture, 300, 0, 42, 18, close_text);
  BindClick(minimize, [this] { SystemButton1Click(); });
  BindClick(close_picture, [this] { Button2Click(); });
  BindMouseMove(minimize, [this] { SystemButton1MouseMove(); });
  BindMouseMove(close_picture, [this] { SystemButton2MouseMove(); });

  // Above the hint, left of the minimise picture less 8; no Esc.
  SetDragLine(&ActionHint);
  SetDragLimit(&SystemButton1A, -8);
  OnShow = [this] { ShowForm(); };
  OnCloseQuery = [this] { return CloseForm(); };
}

// Picture A is off and B is on. The option must be 1 to 3, a range only ToggleSwitch checks.
vcl::Image* TForm7b::SwitchPicture(int option, bool on) {
  vcl::Image* a[3] = {&Check1A, &Check2A, &Check3A};
  vcl::Image* b[3] = {&Check1B, &Check2B, &Check3B};
  return on ? b[option - 1] : a[option - 1];
}

vcl::Label* TForm7b::SwitchLabel(int option) {
  vcl::Label* labels[3] = {&CheckLabel1, &CheckLabel2, &CheckLabel3};
  return labels[option - 1];
}

// Any value other than 1 or 2 yields the third button; callers in this file pass only 1 to 3.
PictureButton TForm7b::BrowseButton(int field) {
  switch (field) {
    case 1:
      return {&BrowseButton1A, &BrowseButton1B, nullptr};
    case 2:
      return {&BrowseButton2A, &BrowseButton2B, nullptr};
    default:
      return {&BrowseButton3A, &BrowseButton3B, nullptr};
  }
}

// Indexed by field minus one, so the field must be 1 to 3; BrowseButtonClick checks this before
// calling.
vcl::Edit* TForm7b::Field(int field) {
  vcl::Edit* fields[3] = {&Edit1, &Edit2, &Edit3};
  return fields[field - 1];
}

vcl::Label* TForm7b::FieldCaption(int field) {
  vcl::Label* captions[3] = {&Label4, &Label5, &Label6};
  return captions[field - 1];
}

void TForm7b::ShowSwitch(int option) {
  SwitchPicture(option, switches_[option - 1])->BringToFront();
}

void TForm7b::ToggleSwitch(int option) {
  if (option < 1 || option > 3) return;
  switches_[option - 1] = !switches_[option - 1];
  ShowSwitch(option);
}

// Meaningful only after ShowForm has read identity_. With an empty identity the path ends in a
// bare backslash, which is why Button1Click refuses to apply in that case.
std::string TForm7b::IdentityKey() const { return std::string(kIdentitiesKey) + "\\" + identity_; }

std::string TForm7b::MailKey() const {
  return IdentityKey() + "\\Software\\Microsoft\\Outlook Express\\5.0";
}

void TForm7b::ShowForm() {
  RegistryAccess registry(ui_.platform.registry);
  // Read first, because every key below is derived from it.
  identity_ = registry.ReadString(RootKey::CurrentUser, kIdentitiesKey, "Default User ID");
  attachment_folder_ = WithTrailingBackslash(
      registry.ReadString(RootKey::CurrentUser, IdentityKey(), "Attachment Path"));
  const int32_t no_splash = registry.ReadInteger(RootKey::CurrentUser, MailKey(), "NoSplash");
  store_folder_ =
      WithTrailingBackslash(registry.ReadString(RootKey::CurrentUser, MailKey(), "Store Root"));
  const int32_t safe_attachments =
      registry.ReadInteger(RootKey::CurrentUser, MailKey() + "\\Mail", "Safe Attachments");
  const std::string address_book = registry.ReadString(RootKey::CurrentUser, kWabFileNameKey, "");
  const size_t last = address_book.find_last_of('\\');
  address_book_folder_ = last == std::string::npos ? "" : address_book.substr(0, last + 1);
  address_book_name_ = last == std::string::npos ? address_book : address_book.substr(last + 1);
  const int32_t hide_messenger =
      registry.ReadInteger(RootKey::LocalMachine, kOutlookExpressKey, "Hide Messenger");

  // Switch 1 is on unless NoSplash is 1, switch 2 unless Hide Messenger is 2, and switch 3 unless
  // Safe Attachments is 1. Button1Click writes 0 for on and 1, 2 and 1 for off.
  switches_[0] = no_splash != 1;
  switches_[1] = hide_messenger != 2;
  switches_[2] = safe_attachments != 1;
  for (int option = 1; option <= 3; ++option) ShowSwitch(option);
  // The edits start at the values read; Button1Click compares against these to detect a moved
  // folder.
  Edit1.SetText(store_folder_);
  Edit2.SetText(address_book_folder_);
  Edit3.SetText(attachment_folder_);
  copying_ = false;
}

void TForm7b::BrowseButtonClick(int field) {
  // Ignored during a copy. The picker starts from the field's text, and a cancel leaves the field
  // unchanged.
  if (copying_ || field < 1 || field > 3) return;
  std::string chosen;
  if (ui_.platform.shell->BrowseForFolder(FieldCaption(field)->caption(), Field(field)->text(),
                                          &chosen)) {
    Field(field)->SetText(chosen);
  }
}

bool TForm7b::IsFolder(const vcl::Edit& field) {
  // An empty text would name the current folder.
  return !field.text().empty() && ui_.platform.files->FolderExists(field.text());
}

void TForm7b::Button1Click() {
  if (copying_) return;
  const LanguageCatalogue& t = ui_.texts();
  // Every check runs before the confirmation, so nothing is written unless the identity is known
  // and all three fields name existing folders.
  if (identity_.empty()) {
    ShowInformation(ui_, t.Text("OETweaks", "Error1", "Operation impossible!"));
    return;
  }
  if (!IsFolder(Edit1)) {
    ShowInformation(ui_, t.Text("OETweaks", "Error2", "Letters folder not found!"));
    return;
  }
  if (!IsFolder(Edit2)) {
    ShowInformation(ui_, t.Text("OETweaks", "Error3", "Address book folder not found!"));
    return;
  }
  if (!IsFolder(Edit3)) {
    ShowInformation(ui_, t.Text("OETweaks", "Error4", "Attachement folder not found!"));
    return;
  }
  if (!AskConfirmation(ui_,
                       t.Text("IETweaks", "Question", "Are you sure to apply these tweaks?"))) {
    return;
  }

  // The switches are written on every Apply. Hide Messenger goes under the local machine, and the
  // other two go under the identity's mail keys.
  RegistryAccess registry(ui_.platform.registry);
  Unreported([&] {
    registry.WriteInteger(RootKey::CurrentUser, MailKey(), "NoSplash", switches_[0] ? 0 : 1);
  });
  Unreported([&] {
    registry.WriteInteger(RootKey::LocalMachine, kOutlookExpressKey, "Hide Messenger",
                          switches_[1] ? 0 : 2);
  });
  Unreported([&] {
    registry.WriteInteger(RootKey::CurrentUser, MailKey() + "\\Mail", "Safe Attachments",
                          switches_[2] ? 0 : 1);
  });
  // A field counts as changed when its text differs from the folder shown, case included.
  const bool store_moved = Edit1.text() != store_folder_;
  const bool address_book_moved = Edit2.text() != address_book_folder_;
  const bool attachments_moved = Edit3.text() != attachment_folder_;
  // Only moved folders are written, so an untouched field keeps whatever the registry already
  // holds.
  if (store_moved) {
    Unreported(
        [&] { registry.WriteString(RootKey::CurrentUser, MailKey(), "Store Root", Edit1.text()); });
  }
  if (address_book_moved) {
    Unreported([&] {
      // The address book is stored as a full path: the new folder joined with the file name read
      // in ShowForm.
      registry.WriteString(RootKey::CurrentUser, kWabFileNameKey, "",
                           JoinPath(Edit2.text(), address_book_name_));
    });
  }
  if (attachments_moved) {
    Unreported([&] {
      registry.WriteString(RootKey::CurrentUser, IdentityKey(), "Attachment Path", Edit3.text());
    });
  }
  // Copying is offered only for the store and address book; the attachment folder is only
  // rewritten. The saved message follows whatever the answer.
  if ((store_moved || address_book_moved) &&
      AskConfirmation(
          ui_, t.Text("OETweaks", "Question", "Are you sure to copy files to new folder?"))) {
    CopyFiles(store_moved, address_book_moved);
  }
  ShowInformation(ui_, t.Text("IETweaks", "Confirmation", "New settings are saved!"));
}

void TForm7b::CopyFiles(bool store_moved, bool address_book_moved) {
  FileSystem& files = *ui_.platform.files;
  // Set for the whole copy, because ProcessMessages below lets clicks on browse and Apply arrive;
  // both return early while it is true.
  copying_ = true;
  // "" would list the current folder: a store that was never set has nothing to copy.
  if (store_moved && !store_folder_.empty()) {
    // Copies every .dbx entry that is not a folder from the old store folder into the new one,
    // pumping messages after each file.
    for (const FoundFile& entry : files.List(store_folder_, "*.dbx")) {
      if (entry.attributes & file_attr::kDirectory) continue;
      // A message store already in the new folder is kept.
      files.Copy(store_folder_ + entry.name, JoinPath(Edit1.text(), entry.name), false);
      vcl::ProcessMessages();
    }
  }
  const std::string address_book = address_book_folder_ + address_book_name_;
  // The address book is copied only when a file name was read and the old file still exists.
  if (address_book_moved && !address_book_name_.empty() && files.Exists(address_book)) {
    files.Copy(address_book, JoinPath(Edit2.text(), address_book_name_), true);
  }
  copying_ = false;
}

void TForm7b::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm7b::Button2MouseMove() {
  HoverPictureButton({&Button2A, &Button2B, &Button2Label}, [this] { WndImageMouseMove(); });
}

void TForm7b::BrowseButtonMouseMove(int field) {
  HoverPictureButton(BrowseButton(field), [this] { WndImageMouseMove(); });
}

void TForm7b::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm7b::SystemButton2MouseMove() {
  HoverPictureButton({&SystemButton2A, &SystemButton2B, nullptr}, [this] { WndImageMouseMove(); });
}

// Resets the two command buttons, all three browse pictures and both title-bar pictures. Hover
// handlers pass it as their reset.
void TForm7b::WndImageMouseMove() {
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
  ResetPictureButton({&Button2A, &Button2B, &Button2Label});
  for (int field = 1; field <= 3; ++field) ResetPictureButton(BrowseButton(field));
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&SystemButton2A, &SystemButton2B, nullptr});
}

}  // namespace trellium
