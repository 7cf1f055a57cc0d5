// OE tweaks: three switches of the mail program's default identity, and the folders of its
// message store, address book and attachments, with the copy of the files that move.
#pragma once

#include <string>

#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

constexpr const char* kIdentitiesKey = "Identities";
constexpr const char* kWabFileNameKey = "SOFTWARE\\Microsoft\\Wab\\WAB4\\Wab File Name";
constexpr const char* kOutlookExpressKey = "SOFTWARE\\Microsoft\\Outlook Express";

class TForm7b : public vcl::Form {
 public:
  explicit TForm7b(UiContext& ui);  // CreateForm

  void ShowForm();
  bool CloseForm() { return !copying_; }
  // Switch n (1 to 3): its label or either of its pictures.
  void CheckLabelClick(int option) { ToggleSwitch(option); }
  void CheckClick(int option) { ToggleSwitch(option); }
  // Folder field n (1 to 3): the browse picture beside it.
  void BrowseButtonClick(int field);
  void Button1Click();
  void Button2Click() { Close(); }
  void SystemButton1Click() { vcl::App().Minimize(); }
  void Button1MouseMove();
  void Button2MouseMove();
  void BrowseButtonMouseMove(int field);
  void SystemButton1MouseMove();
  void SystemButton2MouseMove();
  void WndImageMouseMove();

  bool switch_on(int n) const { return switches_[n - 1]; }
  bool copying() const { return copying_; }
  const std::string& identity() const { return identity_; }
  const std::string& stored_store_folder() const { return store_folder_; }
  const std::string& stored_address_book_folder() const { return address_book_folder_; }
  const std::string& stored_address_book_name() const { return address_book_name_; }
  const std::string& stored_attachment_folder() const { return attachment_folder_; }

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label ActionHint{this, "ActionHint"};
  vcl::Image Check1A{this, "Check1A"};
  vcl::Image Check1B{this, "Check1B"};
  vcl::Image Check2A{this, "Check2A"};
  vcl::Image Check2B{this, "Check2B"};
  vcl::Image Check3A{this, "Check3A"};
  vcl::Image Check3B{this, "Check3B"};
  vcl::Label CheckLabel1{this, "CheckLabel1"};
  vcl::Label CheckLabel2{this, "CheckLabel2"};
  vcl::Label CheckLabel3{this, "CheckLabel3"};
  vcl::Label Label4{this, "Label4"};
  vcl::Label Label5{this, "Label5"};
  vcl::Label Label6{this, "Label6"};
  vcl::Edit Edit1{this, "Edit1"};  // message store folder
  vcl::Edit Edit2{this, "Edit2"};  // address book folder
  vcl::Edit Edit3{this, "Edit3"};  // attachment folder
  vcl::Image BrowseButton1A{this, "BrowseButton1A"};
  vcl::Image BrowseButton1B{this, "BrowseButton1B"};
  vcl::Image BrowseButton2A{this, "BrowseButton2A"};
  vcl::Image BrowseButton2B{this, "BrowseButton2B"};
  vcl::Image BrowseButton3A{this, "BrowseButton3A"};
  vcl::Image BrowseButton3B{this, "BrowseButton3B"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  vcl::Image Button2A{this, "Button2A"};
  vcl::Image Button2B{this, "Button2B"};
  vcl::Label Button2Label{this, "Button2Label"};
  vcl::Image SystemButton1A{this, "SystemButton1A"};
  vcl::Image SystemButton1B{this, "SystemButton1B"};
  vcl::Image SystemButton2A{this, "SystemButton2A"};
  vcl::Image SystemButton2B{this, "SystemButton2B"};

 private:
  void ToggleSwitch(int option);
  void ShowSwitch(int option);
  vcl::Image* SwitchPicture(int option, bool on);
  vcl::Label* SwitchLabel(int option);
  PictureButton BrowseButton(int field);
  vcl::Edit* Field(int field);
  vcl::Label* FieldCaption(int field);
  // The field names an existing folder.
  bool IsFolder(const vcl::Edit& field);
  // Both moved files, with the copying flag set.
  void CopyFiles(bool store_moved, bool address_book_moved);
  std::string IdentityKey() const;  // "Identities\" + id
  std::string MailKey() const;      // the identity's "\Software\Microsoft\Outlook Express\5.0"

  UiContext& ui_;
  std::string identity_;
  std::string store_folder_;         // with a trailing backslash
  std::string address_book_folder_;  // ends with a backslash
  std::string address_book_name_;
  std::string attachment_folder_;  // with a trailing backslash
  bool switches_[3] = {false, false, false};
  bool copying_ = false;
};

// The folder, a backslash unless it ends with one, the name.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace trellium
