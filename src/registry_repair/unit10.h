// The undo manager ("Options"): lists the logs of past runs, shows one, imports the undo file
// that belongs to it, deletes a log with its undo file, opens and empties the undo folder.
#pragma once

#include <string>
#include <vector>

#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

// The undo file of a log: every "txt" replaced by "reg", then every "Log" by "Undo", both
// without regard to case ("Trellium_Log_7.txt" pairs with "Trellium_Undo_7.reg").
std::string PairedUndoName(const std::string& log_name);

// Whether a file name is one the program itself leaves in the undo folder: an undo or log file
// of a run, the fix file or the export file.
bool IsRunFileName(const std::string& name);

// A text file's lines, split at CR LF, LF or CR; a final line break adds no empty line.
std::vector<std::string> SplitLines(const std::string& text);

class TForm10 : public vcl::Form {
 public:
  explicit TForm10(UiContext& ui);  // CreateForm

  void ShowForm();
  bool CloseForm() { return !busy_; }
  void FileBoxChange();
  void Label2Click();
  void Label3Click();
  void Button1Click();
  void Button2Click();
  void Button3Click() { Close(); }
  void SystemButton1Click() { vcl::App().Minimize(); }
  void Button1MouseMove();
  void Button2MouseMove();
  void Button3MouseMove();
  void SystemButton1MouseMove();
  void SystemButton2MouseMove();
  void WndImageMouseMove();

  bool busy() const { return busy_; }

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label Label1{this, "Label1"};
  vcl::ComboBox FileBox{this, "FileBox"};
  vcl::Memo InfoList{this, "InfoList"};
  vcl::Label Label2{this, "Label2"};
  vcl::Label Label3{this, "Label3"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  vcl::Image Button2A{this, "Button2A"};
  vcl::Image Button2B{this, "Button2B"};
  vcl::Label Button2Label{this, "Button2Label"};
  vcl::Image Button3A{this, "Button3A"};
  vcl::Image Button3B{this, "Button3B"};
  vcl::Label Button3Label{this, "Button3Label"};
  vcl::Image SystemButton1A{this, "SystemButton1A"};
  vcl::Image SystemButton1B{this, "SystemButton1B"};
  vcl::Image SystemButton2A{this, "SystemButton2A"};
  vcl::Image SystemButton2B{this, "SystemButton2B"};

 private:
  void FillFileBox();
  // When the undo folder fell back to the program folder, emptying it must spare the program.
  bool MayRemove(const std::string& name) const;
  const std::string& undo_folder() const;

  UiContext& ui_;
  bool busy_ = false;
};

}  // namespace trellium
