/*
 * Builds the system information window and fills it. The constructor lays out four tab pages of
 * caption/value label rows and binds the events. ShowForm runs on each showing: it collects the
 * computer records once, paints, measures the processor (blocking for about a second) and then
 * starts the two-second timer. TimerEvent refreshes the processor usage and memory rows from the
 * program-wide usage sample, and CloseForm stops the timer. Mouse moves over the background or the
 * pages reset the picture buttons.
 */
#include "system_tools/unit2.h"

#include "system_tools/collectors.h"
#include "system_tools/memory_figures.h"
#include "system_tools/system_info_text.h"

namespace trellium {
namespace {

// Size of each owner-drawn tab; DrawPages centres the caption inside it.
constexpr int kTabWidth = 74;
constexpr int kTabHeight = 20;
// Row r of a page sits at y = kRowTop + r * kRowStep, so the fourth row (r = 3) is at 14 + 90 =
// 104.
constexpr int kRowTop = 14;
constexpr int kRowStep = 30;
constexpr int kCaptionLeft = 12;
// Values start at x 148, just past the 128-wide bold caption that begins at x 12.
constexpr int kValueLeft = 148;
constexpr int kLabelHeight = 14;
// The window's background colour, behind the tab captions.
constexpr vcl::Color kTabColor = vcl::Rgb(0xEE, 0xF5, 0xF7);

// Places one caption/value pair on row `row`. The caption is made bold and given its text; the
// value is only positioned, and ShowForm or TimerEvent sets its text later.
void PlaceRow(vcl::Label& caption, vcl::Label& value, int row, const std::string& text) {
  caption.SetBounds(kCaptionLeft, kRowTop + row * kRowStep, 128, kLabelHeight);
  caption.SetFontStyle(true);
  caption.SetCaption(text);
  value.SetBounds(kValueLeft, kRowTop + row * kRowStep, 330, kLabelHeight);
}

}  // namespace

TForm2::TForm2(UiContext& ui) : vcl::Form("TForm2"), ui_(ui) {
  const LanguageCatalogue& t = ui.texts();
  SetClientSize(540, 300);
  SetColor(vcl::colors::kWindowBackground);
  SetPosition(vcl::FormPosition::MainFormCenter);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  PlaceTitle(ActionLabel, t.Text("SysInfo", "SysInfo", "System Information"));
  ActionHint1.SetBounds(12, 36, 420, 14);
  ActionHint1.SetCaption(
      t.Text("SysInfo", "Hint1", "You can see general characteristics of your PC devices."));
  ActionHint2.SetBounds(12, 51, 420, 14);
  ActionHint2.SetCaption(t.Text("SysInfo", "Hint2", "Parameters are shown in real-time mode."));

  PageControl.SetBounds(12, 70, 516, 186);
  PageControl.SetTabSize(kTabWidth, kTabHeight);
  PageControl.SetOwnerDraw(true);
  PageControl.OnDrawTab = [this](vcl::Canvas& canvas, int index, const vcl::Rect& rect,
                                 bool active) { DrawPages(canvas, index, rect, active); };
  Page1.SetCaption(t.Text("SysInfo", "Info1", "General"));
  Page2.SetCaption(t.Text("SysInfo", "Info2", "Devices"));
  Page3.SetCaption(t.Text("SysInfo", "Info3", "Processor"));
  Page4.SetCaption(t.Text("SysInfo", "Info4", "Memory"));
  // Every page forwards its mouse moves as well, so pointer movement anywhere on a page runs
  // WndImageMouseMove just as the background does.
  for (vcl::TabSheet* page : {&Page1, &Page2, &Page3, &Page4}) {
    page->OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  }

  PlaceRow(Page1Label1a, Page1Label1b, 0, t.Text("SysInfo", "Info5", "Computer name"));
  PlaceRow(Page1Label2a, Page1Label2b, 1, t.Text("SysInfo", "Info6", "User name"));
  PlaceRow(Page1Label3a, Page1Label3b, 2, t.Text("SysInfo", "Info7", "BIOS"));
  PlaceRow(Page1Label4a, Page1Label4b, 3, t.Text("SysInfo", "Info8", "Operation system"));
  PlaceRow(Page2Label1a, Page2Label1b, 0, t.Text("SysInfo", "Info9", "Hard drives"));
  PlaceRow(Page2Label2a, Page2Label2b, 1, t.Text("SysInfo", "Info10", "Logical drives"));
  PlaceRow(Page2Label3a, Page2Label3b, 2, t.Text("SysInfo", "Info11", "Video adapter"));
  PlaceRow(Page2Label4a, Page2Label4b, 3, t.Text("SysInfo", "Info12", "Monitor"));
  PlaceRow(Page3Label1a, Page3Label1b, 0, t.Text("SysInfo", "Info13", "Type"));
  PlaceRow(Page3Label2a, Page3Label2b, 1, t.Text("SysInfo", "Info14", "Family/Model/Stepping"));
  PlaceRow(Page3Label3a, Page3Label3b, 2, t.Text("SysInfo", "Info15", "Instructions"));
  PlaceRow(Page3Label4a, Page3Label4b1, 3, t.Text("SysInfo", "Info16", "Frequency"));
  // The frequency row is split in two. Its value label is cut to 70 wide, and Page3Label4b2, at x
  // 148 + 70 = 218 on the same row, carries the usage text from TimerEvent.
  Page3Label4b1.SetWidth(70);
  Page3Label4b2.SetBounds(kValueLeft + 70, kRowTop + 3 * kRowStep, 120, kLabelHeight);
  PlaceRow(Page4Label1a, Page4Label1b, 0, t.Text("SysInfo", "Info17", "Total RAM size"));
  PlaceRow(Page4Label2a, Page4Label2b, 1, t.Text("SysInfo", "Info18", "Free RAM size"));
  PlaceRow(Page4Label3a, Page4Label3b, 2, t.Text("SysInfo", "Info19", "Used RAM size"));
  PlaceRow(Page4Label4a, Page4Label4b, 3, t.Text("SysInfo", "Info20", "Pagefile"));

  const std::string close_text = t.Text("Buttons", "Close", "Close");
  const std::string minimize_text = t.Text("Buttons", "Minimize", "Minimize");
  PictureButton close{&Button1A, &Button1B, &Button1Label};
  PlacePictureButton(close, 405, 264);
  SetButtonCaption(close, close_text);
  BindClick(close, [this] { Button1Click(); });
  BindMouseMove(close, [this] { Button1MouseMove(); });
  PictureButton minimize_picture{&SystemButton1A, &SystemButton1B, nullptr};
  PlaceSystemPicture(minimize_picture, 440, 0, 42, 18, minimize_text);
  BindClick(minimize_picture, [this] { SystemButton1Click(); });
  BindMouseMove(minimize_picture, [this] { SystemButton1MouseMove(); });
  PictureButton close_picture{&SystemButton2A, &SystemButton2B, nullptr};
  PlaceSystemPicture(close_picture, 490, 0, 42, 18, close_text);
  // The title-bar close picture runs the same Button1Click as the Close button.
  BindClick(close_picture, [this] { Button1Click(); });
  BindMouseMove(close_picture, [this] { SystemButton2MouseMove(); });

  // Fires every 2000 ms. It is enabled only at the end of ShowForm and disabled by CloseForm.
  Timer.SetInterval(2000);
  Timer.OnTimer = [this] { TimerEvent(); };

  SetDragLine(&ActionHint1);
  SetDragLimit(&SystemButton1A, -8);
  OnShow = [this] { ShowForm(); };
  OnClose = [this] { CloseForm(); };
}

void TForm2::ShowForm() {
  const Platform& platform = ui_.platform;
  const TCompInfo computer = GetCompInfo(platform);
  const TUserInfo user = GetUserInfo(platform);
  const TBiosInfo bios = GetBiosInfo(platform);
  const TOSInfo os = GetOSInfo(platform);
  const TVideoInfo video = GetVideoInfo(platform);
  const TMonitorInfo monitor = GetMonitorDetails(platform);
  const TPageFileInfo page_file = GetPageFileInfo(platform);

  Page1Label1b.SetCaption(ComputerNameText(computer));
  Page1Label2b.SetCaption(user.Name);
  Page1Label2b.SetHint(user.AllUsers);
  Page1Label3b.SetCaption(BiosText(bios));
  Page1Label4b.SetCaption(OsText(os));

  // GetDrives fills drives_ here, and SummariseFixedDrives reads drives_ right after, so these two
  // calls must stay in this order.
  Page2Label2b.SetCaption(GetDrives(platform, &drives_));
  const FixedDrivesSummary fixed = SummariseFixedDrives(platform, drives_);
  Page2Label2b.SetHint(fixed.hint);
  Page2Label1b.SetCaption(HardDrivesText(fixed.total_mb));
  Page2Label3b.SetCaption(video.Description);
  if (!video.Devices.empty()) Page2Label3b.SetHint(video.Devices);
  Page2Label4b.SetCaption(MonitorText(monitor));

  // The frequency takes a second of busy waiting: paint first.
  Repaint();
  vcl::ProcessMessages();

  ProcessorService& cpu = *platform.processor;
  Page3Label1b.SetCaption(GetCPUName(cpu));
  Page3Label2b.SetCaption(VendorSignatureText(GetCPUVendor(cpu), GetCPUSignature(cpu)));
  Page3Label3b.SetCaption(GetInstructionText(cpu));
  Page3Label4b1.SetCaption(FrequencyText(GetCPUSpeed(cpu)));

  // Takes one reading straight away so usage and memory are filled before the first tick. On the
  // program's first reading usage shows 0; on later showings it covers the time since the last
  // reading any window took.
  TimerEvent();
  Page4Label4b.SetCaption(PageFileText(page_file));

  PageControl.SetActivePage(0);
  Timer.SetEnabled(true);
}

void TForm2::TimerEvent() {
  // usage_sample carries the previous pair between ticks, so each tick shows the load over the
  // interval since the last reading.
  Page3Label4b2.SetCaption(UsageText(GetCPUUsage(*ui_.platform.processor, usage_sample)));
  const MemoryRows rows = MemoryRowsText(GetMemoryStatus(*ui_.platform.memory));
  Page4Label1b.SetCaption(rows.total);
  Page4Label2b.SetCaption(rows.free);
  Page4Label3b.SetCaption(rows.used);
  vcl::ProcessMessages();
}

void TForm2::DrawPages(vcl::Canvas& canvas, int index, const vcl::Rect& rect, bool active) {
  canvas.brush_color = kTabColor;
  canvas.FillRect(rect);
  const vcl::TabSheet* page = PageControl.pages()[index];
  canvas.font = PageControl.font();
  const std::string& text = page->caption();
  // Centres the caption: for a tab 74 wide at left 0 and a text 40 wide, left = 0 + 37 - 20 = 17.
  const int left = rect.left + rect.width / 2 - canvas.TextWidth(text) / 2;
  const int top = rect.top + rect.height / 2 - canvas.TextHeight(text) / 2;
  canvas.WriteText(left, top, text);
}

// Stopping the timer keeps readings from running while the window is closed.
void TForm2::CloseForm() { Timer.SetEnabled(false); }

void TForm2::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm2::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm2::SystemButton2MouseMove() {
  HoverPictureButton({&SystemButton2A, &SystemButton2B, nullptr}, [this] { WndImageMouseMove(); });
}

// Reached on any mouse move away from the buttons, including through the hover handlers above;
// runs ResetPictureButton on all three picture buttons.
void TForm2::WndImageMouseMove() {
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&SystemButton2A, &SystemButton2B, nullptr});
}

}  // namespace trellium
