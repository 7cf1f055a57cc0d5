/*
 * Implements the undo manager window and the name helpers it needs. The list shows the *.txt logs
 * of the undo folder, and choosing one loads its text. Apply and Delete act on the undo file
 * paired with the chosen log through PairedUndoName. While the folder is listed or emptied, busy_
 * blocks Apply, Delete and closing, because message processing inside those loops lets clicks
 * arrive. When the undo folder is the program folder, cleaning removes only the program's own run
 * files.
 */
#include "registry_repair/unit10.h"

#include <cctype>

#include "app/registry_editor.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "registry_repair/run_files.h"
#include "ui/shared_boxes.h"

namespace trellium {
namespace {

// Positions are found in the upper-cased copies but the pieces are cut from the original text, so
// the case outside the matches is kept.
std::string ReplaceAllNoCase(const std::string& text, const std::string& from,
                             const std::string& to) {
  const std::string upper_text = UpperAscii(text);
  const std::string upper_from = UpperAscii(from);
  std::string result;
  size_t start = 0;
  for (size_t found = upper_text.find(upper_from); found != std::string::npos;
       found = upper_text.find(upper_from, start)) {
    result += text.substr(start, found - start) + to;
    // Searching resumes after the match, so overlapping matches are not replaced twice.
    start = found + from.size();
  }
  return result + text.substr(start);
}

// "prefix" + decimal digits + "suffix", letters compared without regard to case.
bool IsNumbered(const std::string& upper_name, const std::string& prefix,
                const std::string& suffix) {
  // At least one digit is required, so "TRELLIUM_LOG_.TXT" fails here.
  if (upper_name.size() <= prefix.size() + suffix.size()) return false;
  if (upper_name.compare(0, prefix.size(), prefix) != 0) return false;
  if (upper_name.compare(upper_name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  // Only the middle is checked: "TRELLIUM_UNDO_12.REG" passes, while "TRELLIUM_UNDO_1A.REG" does
  // not.
  for (size_t i = prefix.size(); i < upper_name.size() - suffix.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(upper_name[i]))) return false;
  }
  return true;
}

// Autosize is set before the caption, so the label's width follows its text; the placement of
// Label3 depends on that width.
void PlaceLink(vcl::Label& label, int left, int top, const std::string& text) {
  label.SetBounds(left, top, 80, 14);
  label.SetFontColor(vcl::colors::kBlue);
  label.SetFontStyle(false, true);
  label.SetCursor(vcl::Cursor::Hand);
  label.SetAutoSize(true);
  label.SetCaption(text);
}

}  // namespace

std::string PairedUndoName(const std::string& log_name) {
  // For "Trellium_Log_7.txt" the steps give "Trellium_Log_7.reg", then "Trellium_Undo_7.reg". Any
  // other "txt" or "log" is replaced too: "Catalog.txt" gives "CataUndo.reg".
  return ReplaceAllNoCase(ReplaceAllNoCase(log_name, "txt", "reg"), "Log", "Undo");
}

bool IsRunFileName(const std::string& name) {
  const std::string upper = UpperAscii(name);
  // The names are compared upper-cased, so "trellium_log_3.TXT" also counts.
  return IsNumbered(upper, "TRELLIUM_UNDO_", ".REG") ||
         IsNumbered(upper, "TRELLIUM_LOG_", ".TXT") || upper == UpperAscii(kFixFileName) ||
         upper == UpperAscii(kExportFileName);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // CR, LF and CR LF each end one line, so "a\r\n\r\nb" gives "a", "", "b", while "a\n\r" gives
    // "a" and "".
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A last line without a break is kept; text that ends in a break adds nothing more, and "" gives
  // no lines at all.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TForm10::TForm10(UiContext& ui) : vcl::Form("TForm10"), ui_(ui) {
  const LanguageCatalogue& t = ui.texts();
  SetClientSize(450, 450);
  SetColor(vcl::colors::kWindowBackground);
  SetPosition(vcl::FormPosition::MainFormCenter);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  PlaceTitle(ActionLabel, t.Text("Options", "Options", "Options"));

  Label1.SetBounds(80, 48, 85, 14);
  Label1.SetAlignment(vcl::Alignment::Right);
  Label1.SetCaption(t.Text("Options", "Action1", "Select undo file"));
  FileBox.SetBounds(176, 40, 201, 21);
  FileBox.SetStyle(vcl::ComboBox::Style::DropDownList);
  FileBox.OnChange = [this] { FileBoxChange(); };
  InfoList.SetBounds(28, 72, 400, 290);
  InfoList.SetReadOnly(true);
  InfoList.SetWordWrap(false);
  InfoList.SetScrollBars(vcl::Memo::ScrollBars::Both);

  PlaceLink(Label2, 30, 368, t.Text("Options", "Action2", "Open undo folder"));
  // Label3's left edge uses Label2's width after autosizing, so Label2 must be placed and
  // captioned first.
  PlaceLink(Label3, Label2.left() + Label2.width() + 8, 368,
            t.Text("Options", "Action3", "Clean undo folder"));
  Label2.OnClick = [this] { Label2Click(); };
  Label3.OnClick = [this] { Label3Click(); };

  PictureButton apply{&Button1A, &Button1B, &Button1Label};
  PictureButton remove{&Button2A, &Button2B, &Button2Label};
  PictureButton close{&Button3A, &Button3B, &Button3Label};
  PlacePictureButton(apply, 34, 402);
  PlacePictureButton(remove, 164, 402);
  PlacePictureButton(close, 294, 402);
  SetButtonCaption(apply, t.Text("Buttons", "Apply", "Apply"));
  SetButtonCaption(remove, t.Text("Buttons", "Delete", "Delete"));
  // The same caption is reused for the close picture below.
  const std::string close_text = t.Text("Buttons", "Close", "Close");
  SetButtonCaption(close, close_text);
  BindClick(apply, [this] { Button1Click(); });
  BindClick(remove, [this] { Button2Click(); });
  BindClick(close, [this] { Button3Click(); });
  BindMouseMove(apply, [this] { Button1MouseMove(); });
  BindMouseMove(remove, [this] { Button2MouseMove(); });
  BindMouseMove(close, [this] { Button3MouseMove(); });

  PictureButton minimize{&SystemButton1A, &SystemButton1B, nullptr};
  PictureButton close_picture{&SystemButton2A, &SystemButton2B, nullptr};
  PlaceSystemPicture(minimize, 350, 0, 42, 18, t.Text("Buttons", "Minimize", "Minimize"));
  PlaceSystemPicture(close_picture, 400, 0, 42, 18, close_text);
  BindClick(minimize, [this] { SystemButton1Click(); });
  // The close picture runs the same handler as the Close button.
  BindClick(close_picture, [this] { Button3Click(); });
  BindMouseMove(minimize, [this] { SystemButton1MouseMove(); });
  BindMouseMove(close_picture, [this] { SystemButton2MouseMove(); });

  // The strip ends 4 pixels above the file box and 8 pixels left of the minimise picture.
  SetDragLine(&FileBox, -4);
  SetDragLimit(&SystemButton1A, -8);
  CloseOnEscape(*this);
  OnShow = [this] { ShowForm(); };
  // Closing is refused while busy_ is set, so the window stays open while a listing or cleaning
  // loop runs.
  OnCloseQuery = [this] { return CloseForm(); };
}

// Read from the application on each use rather than copied, so a change to the application's undo
// folder is seen at once.
const std::string& TForm10::undo_folder() const { return ui_.app->undo_folder; }

void TForm10::ShowForm() { FillFileBox(); }

void TForm10::FillFileBox() {
  FileSystem* files = ui_.platform.files;
  FileBox.ClearItems();
  InfoList.Clear();
  if (files->FolderExists(undo_folder())) {
    // Messages are processed inside the loop, so clicks can arrive; busy_ makes Apply, Delete and
    // closing refuse them until the list is complete.
    busy_ = true;
    // Only the *.txt logs are listed; each undo file is reached through its log's name.
    for (const FoundFile& entry : files->List(undo_folder(), "*.txt")) {
      vcl::ProcessMessages();
      FileBox.AddItem(entry.name);
    }
    busy_ = false;
  }
  if (!FileBox.items().empty()) {
    // FileBoxChange is called directly, so the first log's text is shown as soon as the list is
    // filled.
    FileBox.SetItemIndex(0);
    FileBoxChange();
    return;
  }
  // With no logs, the controls that need a selection are disabled; Label2 stays enabled so the
  // folder can still be opened.
  FileBox.SetEnabled(false);
  SetButtonEnabled({&Button1A, &Button1B, &Button1Label}, false);
  SetButtonEnabled({&Button2A, &Button2B, &Button2Label}, false);
  Label1.SetEnabled(false);
  Label3.SetEnabled(false);
}

void TForm10::FileBoxChange() {
  FileSystem* files = ui_.platform.files;
  InfoList.Clear();
  if (FileBox.items().empty() || !files->FolderExists(undo_folder())) return;
  // The box holds bare file names, so the folder path, which ends in a backslash, is prefixed.
  const std::string path = undo_folder() + FileBox.text();
  std::string bytes;
  // A file that exists but cannot be read shows the same "File not found" line as a missing one.
  if (files->Exists(path) && files->ReadWholeFile(path, &bytes)) {
    InfoList.SetLines(SplitLines(bytes));
  } else {
    InfoList.SetLines({ui_.texts().Text("Options", "Error1", "File not found")});
  }
}

void TForm10::Label2Click() {
  if (ui_.platform.files->FolderExists(undo_folder())) {
    ui_.platform.shell->Execute("open", undo_folder(), "", "", show_command::kShowNormal);
  } else {
    ShowInformation(ui_, ui_.texts().Text("Options", "Error2", "Undo folder not found!"));
  }
}

bool TForm10::MayRemove(const std::string& name) const {
  // Case is ignored in the comparison. Only when the two folders match is removal limited to the
  // program's own run files, so the program's other files survive cleaning.
  if (UpperAscii(undo_folder()) != UpperAscii(ui_.app->program_folder)) return true;
  return IsRunFileName(name);
}

void TForm10::Label3Click() {
  FileSystem* files = ui_.platform.files;
  if (!files->FolderExists(undo_folder())) return;
  // An empty folder returns before the question is asked.
  if (files->List(undo_folder(), "*.*").empty()) return;
  const LanguageCatalogue& t = ui_.texts();
  if (!AskConfirmation(ui_, t.Text("Options", "Question1", "Clean undo folder?"))) return;
  busy_ = true;
  for (const FoundFile& entry : files->List(undo_folder(), "*.*")) {
    vcl::ProcessMessages();
    // Subfolders are skipped; only files are removed.
    if (entry.attributes & file_attr::kDirectory) continue;
    if (MayRemove(entry.name)) files->RemoveFile(undo_folder() + entry.name);
  }
  busy_ = false;
  // Refilled afterwards, which clears the view and disables the selection controls when no logs
  // remain.
  FillFileBox();
  ShowInformation(ui_, t.Text("Options", "Report1", "Undo folder cleaned!"));
}

void TForm10::Button1Click() {
  // A negative item_index means nothing is chosen; busy_ refuses the click while a loop is
  // processing messages.
  if (busy_ || FileBox.item_index() < 0) return;
  const LanguageCatalogue& t = ui_.texts();
  // The undo file paired with the chosen log is imported, not the log itself.
  const std::string undo_path = undo_folder() + PairedUndoName(FileBox.text());
  if (!ui_.platform.files->Exists(undo_path)) {
    ShowInformation(ui_, t.Text("Options", "Error1", "File not found"));
    return;
  }
  const EditorRun run = RegistryEditor(ui_.platform.registry_editor).ImportUndo(undo_path);
  // Only kNotStarted counts as failure; any other result is reported as done.
  if (run == EditorRun::kNotStarted) {
    // Nothing was imported: saying otherwise would leave the user believing the data is back.
    ShowInformation(ui_, t.Text("Options", "Error3",
                                "The registry editor could not be started. Nothing was restored."));
    return;
  }
  ShowInformation(ui_, t.Text("Options", "Report2", "Undo performed!"));
  // The window closes after an import has been started.
  Close();
}

void TForm10::Button2Click() {
  if (busy_ || FileBox.item_index() < 0) return;
  const LanguageCatalogue& t = ui_.texts();
  if (!AskConfirmation(ui_, t.Text("Options", "Question2", "Delete undo file?"))) return;
  FileSystem* files = ui_.platform.files;
  const std::string log_path = undo_folder() + FileBox.text();
  const std::string undo_path = undo_folder() + PairedUndoName(FileBox.text());
  // Each file of the pair is removed on its own, so a log without its undo file, or the reverse,
  // is still cleared.
  if (files->Exists(log_path)) files->RemoveFile(log_path);
  if (files->Exists(undo_path)) files->RemoveFile(undo_path);
  // Refilled so the deleted log leaves the list and the first remaining one is shown.
  FillFileBox();
  ShowInformation(ui_, t.Text("Options", "Report3", "Undo file deleted!"));
}

void TForm10::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm10::Button2MouseMove() {
  HoverPictureButton({&Button2A, &Button2B, &Button2Label}, [this] { WndImageMouseMove(); });
}

void TForm10::Button3MouseMove() {
  HoverPictureButton({&Button3A, &Button3B, &Button3Label}, [this] { WndImageMouseMove(); });
}

void TForm10::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm10::SystemButton2MouseMove() {
  HoverPictureButton({&SystemButton2A, &SystemButton2B, nullptr}, [this] { WndImageMouseMove(); });
}

// Moving over the background returns all five buttons to their normal picture; each hover handler
// passes this method as its callback.
void TForm10::WndImageMouseMove() {
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
  ResetPictureButton({&Button2A, &Button2B, &Button2Label});
  ResetPictureButton({&Button3A, &Button3B, &Button3Label});
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&SystemButton2A, &SystemButton2B, nullptr});
}

}  // namespace trellium
