/*
 * Builds the quick analysis wizard: three rows, each with a picture, a description and a link. The
 * rows open the registry repair, startup and temporary files windows. Below them are a results
 * area and a "do not show again" box. Every showing resets the three counts to 0, repaints, runs
 * the QuickAnalysis scans in order and fills each count as its scan finishes. The Close button and
 * the title-strip close picture store the inverse of the checkbox as the Wizard setting, which the
 * main window reads when it is activated. The internet cache folder is resolved once, at
 * construction.
 */
#include "ui/unit1c.h"

#include "app/registry_access.h"
#include "cleanup/temp_folders.h"
#include "platform/shell.h"
#include "ui/quick_analysis.h"
#include "ui/tool_windows.h"

namespace trellium {
namespace {

// Row tops are 80 pixels apart; the result lines are 16 pixels apart.
const int kRowTop[3] = {90, 170, 250};
const int kResultTop[3] = {360, 376, 392};

// Link style: bold, underlined, blue, centred in a 280-pixel label, with a hand cursor.
void PlaceLink(vcl::Label& label, int left, int top, const std::string& text) {
  label.SetBounds(left, top, 280, 16);
  vcl::Font font;
  font.bold = true;
  font.underline = true;
  font.color = vcl::colors::kBlue;
  label.SetFont(font);
  label.SetCursor(vcl::Cursor::Hand);
  label.SetAlignment(vcl::Alignment::Center);
  label.SetCaption(text);
}

}  // namespace

TForm1c::TForm1c(UiContext& ui) : vcl::Form("TForm1c"), ui_(ui), resolver_(ui.platform) {
  SetClientSize(400, 500);
  SetPosition(vcl::FormPosition::MainFormCenter);
  SetColor(vcl::colors::kWindowBackground);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  const LanguageCatalogue& t = ui.texts();
  // French texts get a smaller hint font and wider result captions.
  const bool french = ui.app->language == kLanguageFrench;
  PlaceTitle(ActionLabel, t.Text("Wizard", "Wizard", "Wizard"));

  InfoLabel1.SetBounds(24, 40, 350, 32);
  vcl::Font hint_font;
  hint_font.bold = true;
  hint_font.color = vcl::colors::kGreen;
  if (french) hint_font.size = 8;
  InfoLabel1.SetFont(hint_font);
  InfoLabel1.SetAlignment(vcl::Alignment::Center);
  InfoLabel1.SetWordWrap(true);
  InfoLabel1.SetCaption(t.Text(
      "Wizard", "Hint",
      "You can use several simple actions to fix registry errors, clean and speed up your PC."));

  // Descriptions and links are in row order: registry, startup, temporary files.
  const std::string descriptions[3] = {
      t.Text("FixErrors", "Hint1",
             "Windows registry is database of general Windows setting  and applications."),
      t.Text("Wizard", "Action2a",
             "Computer performance directly depends on programs in startup list."),
      t.Text("CleanFiles", "Hint1",
             "Temporary files are created after Internet work and applications run. Increase "
             "free hard drive space!"),
  };
  const std::string links[3] = {
      t.Text("Actions", "Action2a", "Fix registry problems"),
      t.Text("Wizard", "Action2b", "Remove unused startup entries"),
      t.Text("Actions", "Action3a", "Remove temporary files"),
  };
  vcl::Label* description_labels[3] = {&Label1a, &Label2a, &Label3a};
  vcl::Label* link_labels[3] = {&Label1b, &Label2b, &Label3b};
  // Each row puts 60 by 60 pictures at left 24, the description to their right and the link 46
  // pixels lower; for example, the row 2 link is at top 216.
  for (int row = 1; row <= 3; ++row) {
    const int top = kRowTop[row - 1];
    PictureButton pictures = Row(row);
    PlacePictureButton(pictures, 24, top, 60, 60);
    pictures.a->SetCursor(vcl::Cursor::Hand);
    pictures.b->SetCursor(vcl::Cursor::Hand);
    vcl::Label* description = description_labels[row - 1];
    description->SetBounds(96, top, 280, 40);
    description->SetAlignment(vcl::Alignment::Center);
    description->SetWordWrap(true);
    description->SetCaption(descriptions[row - 1]);
    PlaceLink(*link_labels[row - 1], 96, top + 46, links[row - 1]);
  }
  BindClick(Row(1), [this] { Image1Click(); });
  BindClick(Row(2), [this] { Image2Click(); });
  BindClick(Row(3), [this] { Image3Click(); });
  // The links run the same actions as the row pictures.
  Label1b.OnClick = [this] { Image1Click(); };
  Label2b.OnClick = [this] { Image2Click(); };
  Label3b.OnClick = [this] { Image3Click(); };
  for (int row = 1; row <= 3; ++row) {
    BindMouseMove(Row(row), [this, row] { ImageMouseMove(row); });
  }

  ReportLabel0.SetBounds(96, 328, 240, 16);
  ReportLabel0.SetFontStyle(true);
  ReportLabel0.SetAlignment(vcl::Alignment::Center);
  ReportLabel0.SetCaption(t.Text("Wizard", "Report0", "Quick analyzing results:"));
  // Kept for the CountText calls that ShowForm makes on every showing.
  more_text_ = t.Text("Wizard", "Report1a", "More");
  const std::string captions[3] = {
      t.Text("Wizard", "Report1", "Registry errors found:"),
      t.Text("Wizard", "Report2", "Invalid startup records found:"),
      t.Text("Wizard", "Report3", "Temporary files found:"),
  };
  vcl::Label* caption_labels[3] = {&ReportLabel1, &ReportLabel2, &ReportLabel3};
  vcl::Label* count_labels[3] = {&CountLabel1, &CountLabel2, &CountLabel3};
  // Each count sits right after its caption: 24 + 190 + 10 = 224 in English, 24 + 260 + 10 = 294
  // in French.
  const int caption_width = french ? 260 : 190;
  for (int line = 0; line < 3; ++line) {
    vcl::Label* caption = caption_labels[line];
    caption->SetBounds(24, kResultTop[line], caption_width, 16);
    caption->SetAlignment(vcl::Alignment::Right);
    caption->SetCaption(captions[line]);
    vcl::Label* count = count_labels[line];
    count->SetBounds(caption->left() + caption->width() + 10, kResultTop[line], 100, 16);
    count->SetFontStyle(true);
    count->SetCaption("0");
  }

  CheckBox1.SetBounds(112, 424, 220, 17);
  CheckBox1.SetCaption(t.Text("Buttons", "CloseWindow", "Do not show this window again"));

  const std::string close_text = t.Text("Buttons", "Close", "Close");
  PictureButton close{&Button1A, &Button1B, &Button1Label};
  PlacePictureButton(close, 138, 450);
  SetButtonCaption(close, close_text);
  BindClick(close, [this] { Button1Click(); });
  BindMouseMove(close, [this] { Button1MouseMove(); });

  // Picture 1 minimizes and picture 2 closes.
  PlaceSystemPicture(SystemPicture(1), 300, 0, 42, 18, t.Text("Buttons", "Minimize", "Minimize"));
  PlaceSystemPicture(SystemPicture(2), 350, 0, 42, 18, close_text);
  BindClick(SystemPicture(1), [this] { SystemButton1Click(); });
  // The close picture goes through Button1Click, so it saves the setting too.
  BindClick(SystemPicture(2), [this] { Button1Click(); });
  BindMouseMove(SystemPicture(1), [this] { SystemButtonMouseMove(1); });
  BindMouseMove(SystemPicture(2), [this] { SystemButtonMouseMove(2); });

  SetDragLine(&InfoLabel1);
  SetDragLimit(&SystemButton1A, -8);
  OnKeyDown = [this](int& key) { FormKeyDown(key); };
  OnShow = [this] { ShowForm(); };

  // Without a shell service, cache_folder_ stays empty.
  if (ui.platform.shell) {
    cache_folder_ =
        WithTrailingBackslash(ui.platform.shell->FolderPath(shell_folder::kInternetCache));
  }
}

// Rows are 1 to 3; there is no range check.
PictureButton TForm1c::Row(int row) {
  vcl::Image* a[3] = {&Image1A, &Image2A, &Image3A};
  vcl::Image* b[3] = {&Image1B, &Image2B, &Image3B};
  return PictureButton{a[row - 1], b[row - 1], nullptr};
}

// Picture 1 gives the minimize pair, and any other value gives the close pair.
PictureButton TForm1c::SystemPicture(int picture) {
  return picture == 1 ? PictureButton{&SystemButton1A, &SystemButton1B, nullptr}
                      : PictureButton{&SystemButton2A, &SystemButton2B, nullptr};
}

// The counts are zeroed and repainted before the scans, so old results do not stay visible while
// they run; the callback handed to QuickAnalysis runs vcl::ProcessMessages.
void TForm1c::ShowForm() {
  vcl::Label* counts[3] = {&CountLabel1, &CountLabel2, &CountLabel3};
  for (vcl::Label* count : counts) count->SetCaption("0");
  Repaint();

  QuickAnalysis analysis(ui_.platform, resolver_, [] { vcl::ProcessMessages(); });
  analysis.ScanRegistryErrors();
  CountLabel1.SetCaption(CountText(analysis.registry_errors(), true, more_text_));
  // Startup entries are scanned under both roots, plus the extra scan only when the OS major
  // version is 6; startup_errors is read after all of these scans.
  analysis.ScanStartup(RootKey::CurrentUser);
  analysis.ScanStartup(RootKey::LocalMachine);
  if (ui_.app->os_major_version == 6) analysis.ScanVistaStartup();
  CountLabel2.SetCaption(CountText(analysis.startup_errors(), false, more_text_));
  analysis.ScanTempIEDir(cache_folder_);
  // The second CountText argument is true for registry errors and false for startup entries. For
  // temporary files it is true only when the count reaches kTempCountEnough.
  CountLabel3.SetCaption(
      CountText(analysis.temp_files(), analysis.temp_files() >= kTempCountEnough, more_text_));
}

void TForm1c::Image1Click() {
  if (ui_.tools) ui_.tools->Open(ToolWindow::TForm3a, ui_);
}

void TForm1c::Image2Click() {
  if (ui_.tools) ui_.tools->Open(ToolWindow::TForm6a, ui_);
}

void TForm1c::Image3Click() {
  if (ui_.tools) ui_.tools->Open(ToolWindow::TForm4a, ui_);
}

// A checked box writes false, so the main window's next activation does not open the wizard.
void TForm1c::Button1Click() {
  RegistryAccess registry(ui_.platform.registry);
  try {
    registry.WriteBool(RootKey::CurrentUser, kSettingsKey, "Wizard", !CheckBox1.checked());
  } catch (const RegistryError&) {
    // A refused write leaves the setting as it was; the window still closes.
  }
  Close();
}

void TForm1c::SystemButton1Click() { vcl::App().Minimize(); }

// Escape closes without writing the Wizard setting, unlike the Close button.
void TForm1c::FormKeyDown(int& key) {
  if (key == vcl::keys::kEscape) Close();
}

void TForm1c::ImageMouseMove(int row) {
  HoverPictureButton(Row(row), [this] { WndImageMouseMove(); });
}

void TForm1c::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm1c::SystemButtonMouseMove(int picture) {
  HoverPictureButton(SystemPicture(picture), [this] { WndImageMouseMove(); });
}

// Returns the three rows, the Close button and both title-strip pictures to their A state.
void TForm1c::WndImageMouseMove() {
  for (int row = 1; row <= 3; ++row) ResetPictureButton(Row(row));
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
  ResetPictureButton(SystemPicture(1));
  ResetPictureButton(SystemPicture(2));
}

}  // namespace trellium
