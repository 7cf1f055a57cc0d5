/*
 * Shows total, used and free physical memory as captions, megabyte figures and percentages, with
 * the bar set to the used share, and runs a release on request. GetMemInfo is the only place that
 * reads the figures. It refreshes every value label, the bar and the cached total and free
 * megabytes, and it runs on each show and both before and after a release. While a release runs,
 * busy_ makes a second click on the release button return at once and makes both close controls
 * and the close query refuse to close.
 */
#include "system_tools/unit5b.h"

#include "system_tools/memory_figures.h"

namespace trellium {
namespace {

// Lays out one label of the figure table at a fixed height of 16 pixels in 9-point navy type. Bold
// is used only for the row captions in the left column.
void PlaceFigure(vcl::Label& label, int left, int top, int width, bool bold) {
  label.SetBounds(left, top, width, 16);
  vcl::Font font = label.font();
  font.size = 9;
  font.bold = bold;
  font.color = vcl::colors::kNavy;
  label.SetFont(font);
}

}  // namespace

TForm5b::TForm5b(UiContext& ui) : vcl::Form("TForm5b"), ui_(ui) {
  const LanguageCatalogue& t = ui.texts();
  SetClientSize(380, 340);
  SetColor(vcl::colors::kWindowBackground);
  SetPosition(vcl::FormPosition::MainFormCenter);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  PlaceTitle(ActionLabel, t.Text("Memory", "Management", "Memory management"));
  ActionHint.SetBounds(20, 36, 340, 48);
  ActionHint.SetWordWrap(true);
  ActionHint.SetFontSize(ui.app->language != 1 ? 8 : 9);
  ActionHint.SetCaption(t.Text("Memory", "Hint",
                               "Computer performance directly depends on free memory size. To "
                               "increace its performance, unload unused applications."));

  // Rows are 30 pixels apart at 110, 140 and 170. The columns start at 30 for captions (140 wide),
  // 180 for megabytes (100 wide) and 290 for percentages (60 wide).
  PlaceFigure(Label1a, 30, 110, 140, true);
  PlaceFigure(Label2a, 30, 140, 140, true);
  PlaceFigure(Label3a, 30, 170, 140, true);
  Label1a.SetCaption(t.Text("Memory", "TotalMemory", "Total memory"));
  Label2a.SetCaption(t.Text("Memory", "UsedMemory", "Used memory"));
  Label3a.SetCaption(t.Text("Memory", "FreeMemory", "Free memory"));
  // The loop keeps each value label's current top so the shared formatting is applied once; the
  // next three lines then move the labels onto the caption rows.
  for (vcl::Label* value : {&Label1b, &Label2b, &Label3b}) {
    PlaceFigure(*value, 180, value->top(), 100, false);
  }
  Label1b.SetTop(110);
  Label2b.SetTop(140);
  Label3b.SetTop(170);
  PlaceFigure(Label1c, 290, 110, 60, false);
  PlaceFigure(Label2c, 290, 140, 60, false);
  PlaceFigure(Label3c, 290, 170, 60, false);
  Label1c.SetCaption("100 %");
  ProgressBar.SetBounds(30, 210, 320, 20);
  ProgressBar.SetRange(0, 100);

  PictureButton free_more{&Button1A, &Button1B, &Button1Label};
  PictureButton close{&Button2A, &Button2B, &Button2Label};
  PlacePictureButton(free_more, 30, 290, 160, 26);
  PlacePictureButton(close, 227, 290);
  SetButtonCaption(free_more, t.Text("Memory", "FreeMore", "Free more memory"));
  const std::string close_text = t.Text("Buttons", "Close", "Close");
  SetButtonCaption(close, close_text);
  if (ui.app->language == kLanguageFrench) Button1Label.SetFontSize(7);
  BindClick(free_more, [this] { Button1Click(); });
  BindClick(close, [this] { Button2Click(); });
  BindMouseMove(free_more, [this] { Button1MouseMove(); });
  BindMouseMove(close, [this] { Button2MouseMove(); });

  PictureButton minimize_picture{&SystemButton1A, &SystemButton1B, nullptr};
  PlaceSystemPicture(minimize_picture, 280, 0, 42, 18, t.Text("Buttons", "Minimize", "Minimize"));
  BindClick(minimize_picture, [this] { SystemButton1Click(); });
  BindMouseMove(minimize_picture, [this] { SystemButton1MouseMove(); });
  PictureButton close_picture{&SystemButton2A, &SystemButton2B, nullptr};
  PlaceSystemPicture(close_picture, 330, 0, 42, 18, close_text);
  // The title-bar close picture goes through Button2Click, so it is refused during a release just
  // like the Close button; minimise stays available.
  BindClick(close_picture, [this] { Button2Click(); });
  BindMouseMove(close_picture, [this] { SystemButton2MouseMove(); });

  SetDragLine(&Label1a);
  SetDragLimit(&SystemButton1A, -8);
  OnShow = [this] { ShowForm(); };
  OnCloseQuery = [this] { return CloseForm(); };
}

void TForm5b::ShowForm() {
  GetMemInfo();
  busy_ = false;
}

void TForm5b::GetMemInfo() {
  const MemoryFigures figures = ReadMemoryFigures(*ui_.platform.memory);
  total_mb_ = figures.TotalMB;
  free_mb_ = figures.FreeMB;
  Label1b.SetCaption(std::to_string(figures.TotalMB) + " Mb");
  Label2b.SetCaption(std::to_string(figures.UsedMB) + " Mb");
  Label3b.SetCaption(std::to_string(figures.FreeMB) + " Mb");
  const uint32_t used_share = PercentOf(figures.UsedMB, figures.TotalMB);
  Label2c.SetCaption(std::to_string(used_share) + " %");
  Label3c.SetCaption(std::to_string(PercentOf(figures.FreeMB, figures.TotalMB)) + " %");
  ProgressBar.SetPosition(static_cast<int>(used_share));
}

void TForm5b::SetCommandsEnabled(bool enabled) {
  SetButtonEnabled({&Button1A, &Button1B, &Button1Label}, enabled);
  SetButtonEnabled({&Button2A, &Button2B, &Button2Label}, enabled);
}

void TForm5b::Button1Click() {
  // Re-entry guard: the release pumps messages, so this handler can be reached again while it is
  // still running.
  if (busy_) return;
  SetCommandsEnabled(false);
  SetCursor(vcl::Cursor::HourGlass);
  // Set before the release starts, so that while messages are pumped Button2Click and CloseForm
  // refuse to close the window.
  busy_ = true;

  // Fresh figures taken right before the release, so the gain is measured from the state the
  // release starts in, not from the last show.
  GetMemInfo();
  const uint32_t free_before = free_mb_;
  last_release_ = ReleaseMemoryBlocks(
      ui_.platform, total_mb_, [this](int percent) { ProgressBar.SetPosition(percent); },
      [] { vcl::ProcessMessages(); });

  SetCommandsEnabled(true);
  SetCursor(vcl::Cursor::Default);
  busy_ = false;

  GetMemInfo();
  // Computed in signed 64 bits so that a drop in free memory stays negative: 300 Mb free before
  // and 250 after gives -50 rather than a huge unsigned value.
  const int64_t gain = static_cast<int64_t>(free_mb_) - static_cast<int64_t>(free_before);
  const int64_t share = ReleaseShare(gain, total_mb_);
  if (share >= 1) {
    ShowInformation(ui_, ui_.texts().Text("Memory", "Report", "Memory released") + ": " +
                             std::to_string(share) + " %!");
  }
}

void TForm5b::Button2Click() {
  if (!busy_) Close();
}

void TForm5b::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm5b::Button2MouseMove() {
  HoverPictureButton({&Button2A, &Button2B, &Button2Label}, [this] { WndImageMouseMove(); });
}

void TForm5b::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm5b::SystemButton2MouseMove() {
  HoverPictureButton({&SystemButton2A, &SystemButton2B, nullptr}, [this] { WndImageMouseMove(); });
}

// Hover handlers pass this as their reset and the background image calls it directly, so leaving
// any button returns all four picture buttons to normal.
void TForm5b::WndImageMouseMove() {
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
  ResetPictureButton({&Button2A, &Button2B, &Button2Label});
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&SystemButton2A, &SystemButton2B, nullptr});
}

}  // namespace trellium
