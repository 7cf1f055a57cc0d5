// "Startup/Uninstall sections": what Windows starts at logon and the installed-program records,
// one section at a time, with their details, Add, Delete and Uninstall.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "registry_repair/path_resolution.h"
#include "startup/startup_list.h"
#include "startup/uninstall_list.h"
#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

class TForm6a : public vcl::Form {
 public:
  explicit TForm6a(UiContext& ui);  // CreateForm
  ~TForm6a() override;

  void ShowForm();
  bool CloseForm() { return !busy_; }
  void TopLabel1Click();  // "Startup section"
  void TopLabel2Click();  // "Uninstall section"
  void Panel1ListClick();
  void Panel2ListClick();
  void Panel1Button1Click();  // Add
  void Panel1Button2Click();  // Delete
  void Panel2Button1Click();  // Uninstall
  void Panel2Button2Click();  // Delete record
  void Panel2Button3Click() { Close(); }
  void Panel2Label3bClick();  // the home page
  void SystemButton1Click() { vcl::App().Minimize(); }
  void WndImageMouseMove();

  // Work routines: rebuild a list; a file's 16 x 16 icon (the shell32 one when it has none).
  void GetStartupList();
  void GetUninstallList();
  uintptr_t GetFileIcon(const std::string& path);

  bool busy() const { return busy_; }
  const std::vector<StartupEntry>& startup_rows() const { return startup_rows_; }
  const std::vector<UninstallRow>& uninstall_rows() const { return uninstall_rows_; }
  const StartupContext& context() const { return context_; }
  const vcl::ImageList& images() const { return images_; }

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label ActionHint{this, "ActionHint"};
  vcl::Bevel Bevel1{this, "Bevel1"};
  vcl::Bevel Bevel2{this, "Bevel2"};
  vcl::Label TopLabel1{this, "TopLabel1"};
  vcl::Label TopLabel2{this, "TopLabel2"};

  vcl::Panel Panel1{this, "Panel1"};
  vcl::ListView Panel1List{&Panel1, "Panel1List"};
  vcl::Image Panel1Image{&Panel1, "Panel1Image"};
  vcl::Label Panel1Label1a{&Panel1, "Panel1Label1a"};
  vcl::Label Panel1Label1b{&Panel1, "Panel1Label1b"};
  vcl::Label Panel1Label2a{&Panel1, "Panel1Label2a"};
  vcl::Label Panel1Label2b{&Panel1, "Panel1Label2b"};
  vcl::Label Panel1Label3a{&Panel1, "Panel1Label3a"};
  vcl::Label Panel1Label3b{&Panel1, "Panel1Label3b"};
  vcl::Image Panel1Button1A{&Panel1, "Panel1Button1A"};
  vcl::Image Panel1Button1B{&Panel1, "Panel1Button1B"};
  vcl::Label Panel1Button1Label{&Panel1, "Panel1Button1Label"};
  vcl::Image Panel1Button2A{&Panel1, "Panel1Button2A"};
  vcl::Image Panel1Button2B{&Panel1, "Panel1Button2B"};
  vcl::Label Panel1Button2Label{&Panel1, "Panel1Button2Label"};
  vcl::Image Panel1Button3A{&Panel1, "Panel1Button3A"};
  vcl::Image Panel1Button3B{&Panel1, "Panel1Button3B"};
  vcl::Label Panel1Button3Label{&Panel1, "Panel1Button3Label"};

  vcl::Panel Panel2{this, "Panel2"};
  vcl::ListView Panel2List{&Panel2, "Panel2List"};
  vcl::Image Panel2Image{&Panel2, "Panel2Image"};
  vcl::Label Panel2Label1a{&Panel2, "Panel2Label1a"};
  vcl::Label Panel2Label1b{&Panel2, "Panel2Label1b"};
  vcl::Label Panel2Label2a{&Panel2, "Panel2Label2a"};
  vcl::Label Panel2Label2b{&Panel2, "Panel2Label2b"};
  vcl::Label Panel2Label3a{&Panel2, "Panel2Label3a"};
  vcl::Label Panel2Label3b{&Panel2, "Panel2Label3b"};
  vcl::Image Panel2Button1A{&Panel2, "Panel2Button1A"};
  vcl::Image Panel2Button1B{&Panel2, "Panel2Button1B"};
  vcl::Label Panel2Button1Label{&Panel2, "Panel2Button1Label"};
  vcl::Image Panel2Button2A{&Panel2, "Panel2Button2A"};
  vcl::Image Panel2Button2B{&Panel2, "Panel2Button2B"};
  vcl::Label Panel2Button2Label{&Panel2, "Panel2Button2Label"};
  vcl::Image Panel2Button3A{&Panel2, "Panel2Button3A"};
  vcl::Image Panel2Button3B{&Panel2, "Panel2Button3B"};
  vcl::Label Panel2Button3Label{&Panel2, "Panel2Button3Label"};

  vcl::Image SystemButton1A{this, "SystemButton1A"};
  vcl::Image SystemButton1B{this, "SystemButton1B"};
  vcl::Image SystemButton2A{this, "SystemButton2A"};
  vcl::Image SystemButton2B{this, "SystemButton2B"};

  // Fixed English captions: the design keeps them out of the language file.
  vcl::PopupMenu PopupMenu1{"PopupMenu1"};
  vcl::MenuItem AddSoftware{&PopupMenu1, "AddSoftware"};
  vcl::MenuItem DeleteSoftware{&PopupMenu1, "DeleteSoftware"};
  vcl::PopupMenu PopupMenu2{"PopupMenu2"};
  vcl::MenuItem UninstallSoftware{&PopupMenu2, "UninstallSoftware"};
  vcl::MenuItem DeleteRecord{&PopupMenu2, "DeleteRecord"};

 private:
  void PlacePanel(vcl::Panel& panel, vcl::ListView& list, vcl::Image& icon,
                  vcl::Label* const (&labels)[6], const std::string (&captions)[3]);
  // The icon picture and the three values of a pane emptied.
  void ClearPane(vcl::Image& icon, vcl::Label& value1, vcl::Label& value2, vcl::Label& value3);
  void ShowIcon(vcl::Image& icon, const std::string& path);
  bool FileExists(const std::string& path);
  // Appends an icon to the shared list; the row's index into it.
  int AddIcon(uintptr_t icon);
  void Report(const std::string& text);

  UiContext& ui_;
  PathResolver resolver_;
  std::string windows_folder_;        // trailing backslash
  std::string system_folder_;         // trailing backslash
  std::string program_files_folder_;  // trailing backslash
  StartupContext context_;
  vcl::ImageList images_;
  std::vector<uintptr_t> icons_;  // every icon taken from the shell, given back on close
  std::vector<StartupEntry> startup_rows_;
  std::vector<UninstallRow> uninstall_rows_;  // row i is the record named uninstall_rows_[i]
  bool busy_ = false;
  std::vector<PictureButton> buttons_;  // the six section buttons and two title-strip pictures
};

}  // namespace trellium
