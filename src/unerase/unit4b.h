// The "Unerase deleted files" window: pick a fixed drive, search its MFT for deleted files, browse
// them by folder, preview one and restore the ticked ones into a folder the user picks. The work
// itself is DeletedFileRecovery's; the window owns the busy state and the controls.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/skin.h"
#include "ui/ui_context.h"
#include "unerase/deleted_file_recovery.h"
#include "vcl/vcl.h"

namespace trellium {

class TForm4b : public vcl::Form {
 public:
  explicit TForm4b(UiContext& ui);  // CreateForm
  ~TForm4b() override;

  void ShowForm();
  bool CloseForm();
  void Button1Click();  // Find, or Stop while busy
  void Button2Click();  // Preview
  void Button3Click();  // Restore, or Stop while busy
  void Button4Click() { Close(); }
  void DListChange();
  void SelectallClick() { TickAll(true); }
  void UncheckallClick() { TickAll(false); }
  void SystemButton1Click() { vcl::App().Minimize(); }
  void Button1MouseMove();
  void Button2MouseMove();
  void Button3MouseMove();
  void Button4MouseMove();
  void SystemButton1MouseMove();
  void SystemButton2MouseMove();
  void WndImageMouseMove();

  bool busy() const { return busy_; }
  // The catalogue folder of the tree node last selected, "D:\Docs\".
  const std::string& current_folder() const { return current_folder_; }
  // Where Restore writes; empty until the first Restore after the window was shown.
  const std::string& output_folder() const { return output_folder_; }
  const DeletedFileRecovery& recovery() const { return recovery_; }

  // Not controls: they outlive the controls that use them.
  vcl::ImageList FolderPictures{16, 16};
  vcl::ImageList FileIcons{16, 16};
  vcl::PopupMenu FListMenu{"FListMenu"};
  vcl::MenuItem CheckAllItem{&FListMenu, "CheckAllItem"};
  vcl::MenuItem UnCheckAllItem{&FListMenu, "UnCheckAllItem"};

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label ActionHint{this, "ActionHint"};
  vcl::ComboBox DriveBox{this, "DriveBox"};
  vcl::TreeView DList{this, "DList"};
  vcl::ListView FList{this, "FList"};
  vcl::Gauge Gauge1{this, "Gauge1"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  vcl::Image Button2A{this, "Button2A"};
  vcl::Image Button2B{this, "Button2B"};
  vcl::Label Button2Label{this, "Button2Label"};
  vcl::Image Button3A{this, "Button3A"};
  vcl::Image Button3B{this, "Button3B"};
  vcl::Label Button3Label{this, "Button3Label"};
  vcl::Image Button4A{this, "Button4A"};
  vcl::Image Button4B{this, "Button4B"};
  vcl::Label Button4Label{this, "Button4Label"};
  vcl::Image SystemButton1A{this, "SystemButton1A"};
  vcl::Image SystemButton1B{this, "SystemButton1B"};
  vcl::Image SystemButton2A{this, "SystemButton2A"};
  vcl::Image SystemButton2B{this, "SystemButton2B"};

 private:
  class WindowHooks;
  void FillDriveBox();
  // Asks the stop question; on Yes the running loop ends at its next check.
  void AskStop();
  // Enters or leaves the busy state of a search (Find stays enabled) or a restore (Restore
  // stays enabled).
  void SetSearching(bool searching);
  void SetRestoring(bool restoring);
  // The tree view as a copy of the search's folder tree.
  void ShowFolderTree();
  void ClearFileList();
  // The row icon for a file name, by its extension; one icon per extension and listing.
  int RowIcon(const std::string& name);
  void TickAll(bool checked);
  std::string FindErrorText(TFindCheck check) const;

  UiContext& ui_;
  DeletedFileRecovery recovery_;
  std::string current_folder_;
  std::string output_folder_;
  std::map<std::string, int> icon_by_extension_;
  std::vector<uintptr_t> icon_handles_;  // handed back to the shell with the rows
  bool busy_ = false;
};

}  // namespace trellium
