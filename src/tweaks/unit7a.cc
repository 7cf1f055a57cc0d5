/*
 * Edits Internet Explorer settings of the current user: the default download folder and three
 * on/off switches, read from and written to the registry. Next to them it shows the measured size
 * of the browser cache, with a link to the cleaning window. ShowForm loads every value and
 * measures the cache. Each switch lives in switches_ and is displayed by bringing one of two
 * stacked pictures to the front. Apply writes all four values and then calls ShowForm again, so
 * the window shows what the registry holds afterwards.
 */
#include "tweaks/unit7a.h"

#include "app/registry_access.h"
#include "cleanup/clean_walk.h"
#include "cleanup/temp_folders.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "ui/tool_windows.h"

namespace trellium {
namespace {

constexpr int64_t kAnalyzeLimit = 10485760;  // 10 MiB: no further folder is entered past it

// A write the registry refuses is not reported: the re-read after Apply shows the real state.
template <typename Write>
void Unreported(Write write) {
  // Only RegistryError is swallowed; any other exception from the write leaves Button1Click.
  try {
    write();
  } catch (const RegistryError&) {
  }
}

}  // namespace

TForm7a::TForm7a(UiContext& ui) : vcl::Form("TForm7a"), ui_(ui) {
  SetClientSize(350, 366);
  SetPosition(vcl::FormPosition::MainFormCenter);
  SetColor(vcl::colors::kWindowBackground);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  const LanguageCatalogue& t = ui.texts();
  PlaceTitle(ActionLabel, t.Text("IETweaks", "IETweaks", "IE Tweaks"));

  ActionHint.SetBounds(136, 40, 184, 48);
  ActionHint.SetFontStyle(true);
  ActionHint.SetFontColor(vcl::colors::kGreen);
  ActionHint.SetFontSize(ui.app->language > 1 ? 8 : 9);
  ActionHint.SetAlignment(vcl::Alignment::Center);
  ActionHint.SetLayout(vcl::VerticalAlignment::Center);
  ActionHint.SetWordWrap(true);
  ActionHint.SetCaption(t.Text("IETweaks", "Hint",
                               "You can apply these settings for suitable and secure your work!"));

  Label1a.SetBounds(32, 120, 107, 30);
  Label1a.SetAlignment(vcl::Alignment::Right);
  Label1a.SetWordWrap(true);
  Label1b.SetBounds(144, 128, 30, 14);
  Label1b.SetAlignment(vcl::Alignment::Center);
  Label1b.SetFontStyle(true);
  Label1c.SetBounds(182, 128, 20, 14);
  Label1c.SetAutoSize(true);
  Label1c.SetCaption("Mb");  // a fixed text
  Label1d.SetBounds(216, 128, 110, 14);
  Label1d.SetFontStyle(true, true);
  Label1d.SetFontColor(vcl::colors::kBlue);
  Label1d.SetCursor(vcl::Cursor::Hand);
  Label1d.SetAutoSize(true);
  Label1d.SetCaption(t.Text("IETweaks", "Action1", "Clean cache now"));
  Label1d.OnClick = [this] { Label1dClick(); };

  Label2.SetBounds(42, 164, 240, 14);
  Label2.SetCaption(t.Text("IETweaks", "Action2", "Default download path"));
  PathEdit.SetBounds(40, 180, 241, 22);
  PathEdit.SetReadOnly(true);
  const std::string select_folder = t.Text("Buttons", "SelectFolder", "Select folder");
  PictureButton browse{&BrowseButtonA, &BrowseButtonB, nullptr};
  PlaceSystemPicture(browse, 286, 182, 16, 16, select_folder);
  BindClick(browse, [this] { BrowseButtonClick(); });
  BindMouseMove(browse, [this] { BrowseButtonMouseMove(); });

  const std::string labels[3] = {
      t.Text("IETweaks", "Action3", "Open shortcuts in new window"),
      t.Text("IETweaks", "Action4", "Save logins and passwords"),
      t.Text("IETweaks", "Action5", "Access to Internet Explorer preferences")};
  // Rows sit at 216, 240 and 264. Both pictures of a switch get the same bounds, so they are
  // stacked and ShowSwitch decides which is visible. The option is captured by value, so each
  // click names its own row.
  for (int option = 1; option <= 3; ++option) {
    const int top = 216 + (option - 1) * 24;
    for (bool on : {false, true}) {
      vcl::Image* picture = SwitchPicture(option, on);
      picture->SetBounds(40, top, 14, 14);
      picture->SetArtwork(ArtworkName(*this, picture->name()));
      picture->SetCursor(vcl::Cursor::Hand);
      picture->OnClick = [this, option] { CheckClick(option); };
    }
    vcl::Label* label = SwitchLabel(option);
    label->SetBounds(60, top, 260, 14);
    label->SetCaption(labels[option - 1]);
    label->SetCursor(vcl::Cursor::Hand);
    label->OnClick = [this, option] { CheckLabelClick(option); };
  }

  PictureButton apply{&Button1A, &Button1B, &Button1Label};
  PictureButton close{&Button2A, &Button2B, &Button2Label};
  PlacePictureButton(apply, 44, 306);
  PlacePictureButton(close, 182, 306);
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

  // Above the cache caption less 8 pixels, left of the minimise picture less 8; no Esc.
  SetDragLine(&Label1a, -8);
  SetDragLimit(&SystemButton1A, -8);
  OnShow = [this] { ShowForm(); };
}

// Picture A is the off state and B the on state. The option must be 1 to 3; only ToggleSwitch
// checks that range before calling.
vcl::Image* TForm7a::SwitchPicture(int option, bool on) {
  vcl::Image* a[3] = {&Check1A, &Check2A, &Check3A};
  vcl::Image* b[3] = {&Check1B, &Check2B, &Check3B};
  return on ? b[option - 1] : a[option - 1];
}

vcl::Label* TForm7a::SwitchLabel(int option) {
  vcl::Label* labels[3] = {&CheckLabel1, &CheckLabel2, &CheckLabel3};
  return labels[option - 1];
}

void TForm7a::ShowSwitch(int option) {
  // Raises the picture that matches the stored state above its twin; for example, switch 2 on
  // raises Check2B.
  SwitchPicture(option, switches_[option - 1])->BringToFront();
}

void TForm7a::ToggleSwitch(int option) {
  if (option < 1 || option > 3) return;
  switches_[option - 1] = !switches_[option - 1];
  ShowSwitch(option);
}

void TForm7a::ShowForm() {
  const LanguageCatalogue& t = ui_.texts();
  RegistryAccess registry(ui_.platform.registry);
  cache_folder_ = ResolveCacheFolder(registry);
  PathEdit.SetText(
      registry.ReadString(RootKey::CurrentUser, kInternetExplorerKey, "Download Directory"));
  // Switch 1 is on when AllowWindowReuse reads 0, switch 2 when the passwords value is exactly
  // "YES", and switch 3 when NoBrowserOptions reads 0. Button1Click writes the same encodings
  // back.
  switches_[0] =
      registry.ReadInteger(RootKey::CurrentUser, kInternetExplorerMainKey, "AllowWindowReuse") == 0;
  switches_[1] = registry.ReadString(RootKey::CurrentUser, kInternetExplorerMainKey,
                                     "FormSuggest Passwords") == "YES";
  switches_[2] = registry.ReadInteger(RootKey::CurrentUser, kInternetExplorerRestrictionsKey,
                                      "NoBrowserOptions") == 0;
  for (int option = 1; option <= 3; ++option) ShowSwitch(option);

  // Reset before each measurement because AnalyzeFolder only adds to the total.
  cache_size_ = 0;
  AnalyzeFolder(cache_folder_);
  // Whole mebibytes, rounded down: 5,000,000 bytes shows 4. Anything under 1,048,576 bytes shows
  // 0, which selects the empty caption and disables the clean link.
  const int64_t mebibytes = cache_size_ / 1048576;
  Label1b.SetCaption(std::to_string(mebibytes));
  // Keeps the unit 8 pixels right of the number: 144 + 30 + 8 places it at 182.
  Label1c.SetLeft(Label1b.left() + Label1b.width() + 8);
  const bool empty = mebibytes == 0;
  Label1a.SetCaption(empty ? t.Text("IETweaks", "CacheSize0", "IE cache size")
                           : t.Text("IETweaks", "CacheSize", "IE cache size more"));
  Label1d.SetEnabled(!empty);
}

void TForm7a::AnalyzeFolder(const std::string& folder) {
  // No folder at all is no cache: "" would name the current drive's root.
  if (folder.empty()) return;
  const std::string listed = WithTrailingBackslash(folder);
  // The folder is listed with a trailing backslash, so entry names can be appended directly for
  // the recursive call.
  for (const FoundFile& entry : ui_.platform.files->List(listed, "*.*")) {
    // Messages are pumped for each entry so the window stays responsive while a large cache is
    // listed.
    vcl::ProcessMessages();
    if (entry.name == "." || entry.name == ".." || entry.name == "index.dat") continue;
    // The whole size: a file of 2 GiB or more must not count negative.
    cache_size_ += static_cast<int64_t>(entry.size);
    // Links lead out of the cache: their contents are not the cache's.
    if (cache_size_ < kAnalyzeLimit && clean_walk::EntersFolder(entry)) {
      AnalyzeFolder(listed + entry.name);
    }
  }
}

void TForm7a::BrowseButtonClick() {
  std::string chosen;
  // The picker starts from the path now shown; a cancelled dialog leaves the field unchanged.
  if (ui_.platform.shell->BrowseForFolder(
          ui_.texts().Text("IETweaks", "SelectPath", "Choose default download path"),
          PathEdit.text(), &chosen)) {
    PathEdit.SetText(chosen);
  }
}

void TForm7a::Label1dClick() {
  // Without a tool table nothing opens.
  if (ui_.tools) ui_.tools->Open(ToolWindow::TForm7c, ui_);
}

void TForm7a::Button1Click() {
  const LanguageCatalogue& t = ui_.texts();
  if (!AskConfirmation(ui_,
                       t.Text("IETweaks", "Question", "Are you sure to apply these tweaks?"))) {
    return;
  }
  RegistryAccess registry(ui_.platform.registry);
  const std::string path = PathEdit.text();
  // Each value is written in its own guarded call, so a refused write does not stop the ones after
  // it.
  Unreported([&] {
    registry.WriteString(RootKey::CurrentUser, kInternetExplorerKey, "Download Directory", path);
  });
  Unreported([&] {
    registry.WriteInteger(RootKey::CurrentUser, kInternetExplorerMainKey, "AllowWindowReuse",
                          switches_[0] ? 0 : 1);
  });
  Unreported([&] {
    registry.WriteString(RootKey::CurrentUser, kInternetExplorerMainKey, "FormSuggest Passwords",
                         switches_[1] ? "YES" : "NO");
  });
  Unreported([&] {
    registry.WriteInteger(RootKey::CurrentUser, kInternetExplorerRestrictionsKey,
                          "NoBrowserOptions", switches_[2] ? 0 : 1);
  });
  // The confirmation appears whether or not a write was refused. ShowForm then re-reads the
  // registry and measures the cache again.
  ShowInformation(ui_, t.Text("IETweaks", "Confirmation", "New settings are saved!"));
  ShowForm();
}

void TForm7a::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm7a::Button2MouseMove() {
  HoverPictureButton({&Button2A, &Button2B, &Button2Label}, [this] { WndImageMouseMove(); });
}

void TForm7a::BrowseButtonMouseMove() {
  HoverPictureButton({&BrowseButtonA, &BrowseButtonB, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm7a::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm7a::SystemButton2MouseMove() {
  HoverPictureButton({&SystemButton2A, &SystemButton2B, nullptr}, [this] { WndImageMouseMove(); });
}

// Resets all five picture buttons. Hover handlers pass it as their reset, and the background calls
// it directly.
void TForm7a::WndImageMouseMove() {
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
  ResetPictureButton({&Button2A, &Button2B, &Button2Label});
  ResetPictureButton({&BrowseButtonA, &BrowseButtonB, nullptr});
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&SystemButton2A, &SystemButton2B, nullptr});
}

}  // namespace trellium
