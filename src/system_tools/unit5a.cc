/*
 * Builds the process manager window and drives it. The constructor lays out a two-column grid of
 * process name and priority, a system-process checkbox made of two pictures, and the command
 * buttons. GetProcessList rebuilds the grid from ListProcessRows on showing, every second by timer
 * and after each command, and busy_ guards it against re-entry. The commands read the name in the
 * selected row and act on every process of that name through SetPriorityByName or
 * EndProcessesByName. Closing is refused while a rebuild is running.
 */
#include "system_tools/unit5a.h"

#include <vector>

#include "platform/process_service.h"
#include "platform/system_services.h"
#include "system_tools/process_list.h"

namespace trellium {

TForm5a::TForm5a(UiContext& ui) : vcl::Form("TForm5a"), ui_(ui) {
  const LanguageCatalogue& t = ui.texts();
  SetClientSize(450, 450);
  SetColor(vcl::colors::kWindowBackground);
  SetPosition(vcl::FormPosition::MainFormCenter);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  PlaceTitle(ActionLabel, t.Text("Processes", "Processes", "Processes"));
  ActionHint.SetBounds(20, 34, 410, 30);
  ActionHint.SetWordWrap(true);
  ActionHint.SetCaption(
      t.Text("Processes", "Hint",
             "Processes are programs in work. You can increase their working speed or unload from "
             "memory."));

  InfoList.SetBounds(20, 70, 410, 262);
  InfoList.SetColCount(2);
  // No fixed header row or column, so row 0 is the first process row.
  InfoList.SetFixed(0, 0);
  InfoList.SetRowSelect(true);
  InfoList.SetDefaultRowHeight(16);
  InfoList.SetColWidth(0, 120);
  InfoList.SetColWidth(1, 80);
  // The grid starts empty; GetProcessList sets the row count to the number of rows listed.
  InfoList.SetRowCount(0);
  InfoList.SetColor(vcl::colors::kWhite);

  // Both pictures lie at the same place; the one in front shows the state.
  for (vcl::Image* check : {&Check1A, &Check1B}) {
    check->SetBounds(20, 344, 14, 14);
    check->SetArtwork(ArtworkName(*this, check->name()));
    check->SetCursor(vcl::Cursor::Hand);
    check->OnClick = [this] { CheckClick(); };
    check->OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  }
  CheckLabel.SetBounds(40, 344, 300, 14);
  CheckLabel.SetCaption(t.Text("Processes", "SystemProcesses", "Include system processes"));
  CheckLabel.SetCursor(vcl::Cursor::Hand);
  CheckLabel.OnClick = [this] { CheckClick(); };
  CheckLabel.OnMouseMove = [this](int, int) { WndImageMouseMove(); };

  PictureButton high{&Button1A, &Button1B, &Button1Label};
  PictureButton normal{&Button2A, &Button2B, &Button2Label};
  PictureButton kill{&Button3A, &Button3B, &Button3Label};
  PictureButton close{&Button4A, &Button4B, &Button4Label};
  PlacePictureButton(high, 20, 372);
  PlacePictureButton(normal, 163, 372);
  PlacePictureButton(kill, 307, 372);
  PlacePictureButton(close, 307, 410);
  SetButtonCaption(high, t.Text("Processes", "Action1", "High priority"));
  SetButtonCaption(normal, t.Text("Processes", "Action2", "Low priority"));
  SetButtonCaption(kill, t.Text("Processes", "Action3", "Kill process"));
  const std::string close_text = t.Text("Buttons", "Close", "Close");
  SetButtonCaption(close, close_text);
  // With the French catalogue, the three command captions drop to font size 7; the Close caption
  // keeps its size.
  if (ui.app->language == kLanguageFrench) {
    for (vcl::Label* label : {&Button1Label, &Button2Label, &Button3Label}) label->SetFontSize(7);
  }
  BindClick(high, [this] { Button1Click(); });
  BindClick(normal, [this] { Button2Click(); });
  BindClick(kill, [this] { Button3Click(); });
  BindClick(close, [this] { Button4Click(); });
  BindMouseMove(high, [this] { Button1MouseMove(); });
  BindMouseMove(normal, [this] { Button2MouseMove(); });
  BindMouseMove(kill, [this] { Button3MouseMove(); });
  BindMouseMove(close, [this] { Button4MouseMove(); });

  PictureButton minimize_picture{&SystemButton1A, &SystemButton1B, nullptr};
  PlaceSystemPicture(minimize_picture, 350, 0, 42, 18, t.Text("Buttons", "Minimize", "Minimize"));
  BindClick(minimize_picture, [this] { SystemButton1Click(); });
  BindMouseMove(minimize_picture, [this] { SystemButton1MouseMove(); });
  PictureButton close_picture{&SystemButton2A, &SystemButton2B, nullptr};
  PlaceSystemPicture(close_picture, 400, 0, 42, 18, close_text);
  // The title-bar close picture runs the same Button4Click as the Close button.
  BindClick(close_picture, [this] { Button4Click(); });
  BindMouseMove(close_picture, [this] { SystemButton2MouseMove(); });

  // A tick every 1000 ms rebuilds the list; a tick that arrives during a rebuild returns at once
  // through busy_.
  Timer.SetInterval(1000);
  Timer.OnTimer = [this] { GetProcessList(); };

  SetDragLine(&ActionHint);
  SetDragLimit(&SystemButton1A, -8);
  OnShow = [this] { ShowForm(); };
  OnCloseQuery = [this] { return CloseForm(); };
}

void TForm5a::ShowForm() {
  // Each showing starts with system processes hidden and the unchecked picture in front, whatever
  // the last showing left.
  include_system_ = false;
  Check1A.BringToFront();
  InfoList.SetColWidth(0, 120);
  busy_ = false;
  GetProcessList();
  Timer.SetEnabled(true);
}

void TForm5a::GetProcessList() {
  // ProcessMessages below can dispatch the timer or a click while a rebuild runs; busy_ makes such
  // a nested call return at once instead of refilling the grid a second time.
  if (busy_) return;
  busy_ = true;
  // A grid always has a row selected, the first one to begin with.
  const int selected = InfoList.row() < 0 ? 0 : InfoList.row();
  SetCursor(vcl::Cursor::HourGlass);
  vcl::ProcessMessages();

  const std::vector<ProcessRow> rows =
      ListProcessRows(*ui_.platform.processes, include_system_, ui_.texts());
  InfoList.SetRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    InfoList.SetCell(0, static_cast<int>(i), rows[i].name);
    InfoList.SetCell(1, static_cast<int>(i), rows[i].priority);
  }
  // Restores the row remembered before the refill. With row 5 selected and 40 rows listed, row 5
  // stays selected; if only 3 rows come back, the row is left where the grid put it.
  if (selected >= 0 && selected < InfoList.row_count()) InfoList.SetRow(selected);

  busy_ = false;
  SetCursor(vcl::Cursor::Default);
  vcl::ProcessMessages();
}

void TForm5a::CheckClick() {
  // Only the flag and the visible picture change here; the list follows on the next timer tick.
  include_system_ = !include_system_;
  (include_system_ ? Check1B : Check1A).BringToFront();
}

bool TForm5a::SelectedName(std::string* name) const {
  // The first row is never acted upon.
  if (busy_ || InfoList.row() < 1) return false;
  *name = InfoList.Cell(0, InfoList.row());
  return true;
}

void TForm5a::SetPriorityOfSelected(uint32_t priority_class) {
  std::string name;
  if (!SelectedName(&name)) return;
  SetPriorityByName(*ui_.platform.processes, name, priority_class);
  // Rebuilt at once so the priority column shows the class just set.
  GetProcessList();
}

void TForm5a::Button1Click() { SetPriorityOfSelected(priority_class::kHigh); }

void TForm5a::Button2Click() { SetPriorityOfSelected(priority_class::kNormal); }

void TForm5a::Button3Click() {
  std::string name;
  if (!SelectedName(&name)) return;
  const LanguageCatalogue& t = ui_.texts();
  // The program's own file name is refused with a message before any confirmation is asked; the
  // test is exact std::string equality.
  if (name == FileNameOf(ui_.platform.system->ProgramFilePath())) {
    ShowInformation(ui_,
                    t.Text("Processes", "Message1", "To close program use option \"Unload\"!"));
    return;
  }
  if (!AskConfirmation(ui_, t.Text("Processes", "Question1", "Kill process?"))) return;
  // Ends every process with that name, which may be more than the selected row, then rebuilds the
  // grid.
  EndProcessesByName(*ui_.platform.processes, name);
  GetProcessList();
}

bool TForm5a::CloseForm() {
  // Returning false vetoes the close while GetProcessList is between its busy_ updates.
  if (busy_) return false;
  Timer.SetEnabled(false);
  return true;
}

void TForm5a::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm5a::Button2MouseMove() {
  HoverPictureButton({&Button2A, &Button2B, &Button2Label}, [this] { WndImageMouseMove(); });
}

void TForm5a::Button3MouseMove() {
  HoverPictureButton({&Button3A, &Button3B, &Button3Label}, [this] { WndImageMouseMove(); });
}

void TForm5a::Button4MouseMove() {
  HoverPictureButton({&Button4A, &Button4B, &Button4Label}, [this] { WndImageMouseMove(); });
}

void TForm5a::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm5a::SystemButton2MouseMove() {
  HoverPictureButton({&SystemButton2A, &SystemButton2B, nullptr}, [this] { WndImageMouseMove(); });
}

// Runs for mouse moves over the background, the check pictures and their label, and through the
// hover handlers; calls ResetPictureButton on all six picture buttons.
void TForm5a::WndImageMouseMove() {
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
  ResetPictureButton({&Button2A, &Button2B, &Button2Label});
  ResetPictureButton({&Button3A, &Button3B, &Button3Label});
  ResetPictureButton({&Button4A, &Button4B, &Button4Label});
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&SystemButton2A, &SystemButton2B, nullptr});
}

}  // namespace trellium
