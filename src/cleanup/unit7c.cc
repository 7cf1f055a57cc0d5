/*
 * Runs the browser cache cleaner window, whose whole run happens inside ShowForm. When the window
 * is shown, it starts an animation timer, resolves the cache folder and, if the folder passes the
 * protection test, walks it with clean_walk::CleanCache while counting files and bytes. It then
 * stops the timer, clears running_ and shows a note. Because the walk runs inside the show
 * handler, timer ticks and Stop clicks get through only when the walk's handle_messages callback
 * pumps messages. The single button acts as Stop while running_ is set and as Close afterwards.
 */
#include "cleanup/unit7c.h"

#include "app/registry_access.h"
#include "cleanup/clean_walk.h"
#include "cleanup/temp_folders.h"
#include "ui/shared_boxes.h"

namespace trellium {
namespace {

// A centred, bold counter label, starting at "0".
void PlaceCount(vcl::Label& label, int left, int top) {
  vcl::Font font;
  font.height = 13;
  font.bold = true;
  label.SetFont(font);
  label.SetBounds(left, top, 41, 16);
  label.SetAlignment(vcl::Alignment::Center);
  label.SetCaption("0");
}

}  // namespace

TForm7c::TForm7c(UiContext& ui) : vcl::Form("TForm7c"), ui_(ui) {
  SetClientSize(340, 240);
  SetPosition(vcl::FormPosition::MainFormCenter);
  SetColor(vcl::colors::kWindowBackground);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  const LanguageCatalogue& t = ui.texts();
  PlaceTitle(ActionLabel, t.Text("IETweaks", "CleanIECache", "Clean IE cache"));

  // All fifteen frames share one place and only AImage15 is visible. TimerEvent copies the other
  // frames' pictures into it.
  for (int index = 1; index <= 15; ++index) {
    vcl::Image* frame = Frame(index);
    frame->SetBounds(30, 46, 110, 100);
    frame->SetArtwork(ArtworkName(*this, frame->name()));
    frame->SetVisible(index == 15);
  }
  PlaceCount(Label1a, 152, 88);
  PlaceCount(Label2a, 152, 112);
  Label1b.SetBounds(208, 88, 110, 16);
  Label1b.SetCaption(t.Text("IETweaks", "FilesCleaned", "files"));
  Label2b.SetBounds(208, 112, 110, 16);
  Label2b.SetCaption(t.Text("IETweaks", "Mb", "Mb cleaned"));

  PictureButton button{&Button1A, &Button1B, &Button1Label};
  PlacePictureButton(button, 108, 180);
  SetButtonCaption(button, t.Text("Buttons", "Close", "Close"));
  BindClick(button, [this] { Button1Click(); });
  BindMouseMove(button, [this] { Button1MouseMove(); });

  // The timer ticks every 100 ms, but only while ShowForm is running its walk.
  Timer1.SetInterval(100);
  Timer1.SetEnabled(false);
  Timer1.OnTimer = [this] { TimerEvent(); };

  // The top 50 pixels drag the window across its whole width; Esc does not close it.
  SetDragLineAt(50);
  OnShow = [this] { ShowForm(); };
  OnCloseQuery = [this] { return CloseForm(); };
}

vcl::Image* TForm7c::Frame(int index) {
  vcl::Image* frames[15] = {&AImage01, &AImage02, &AImage03, &AImage04, &AImage05,
                            &AImage06, &AImage07, &AImage08, &AImage09, &AImage10,
                            &AImage11, &AImage12, &AImage13, &AImage14, &AImage15};
  return frames[index - 1];
}

// The index sweeps up and then back down. From 14 going up, it reaches 15, turns, and in the same
// call drops back to 14, so 14 is shown twice. Going down, the ticks at 0 and -1 and the next 0
// change no picture. Only frames 1 to 14 are ever drawn into AImage15.
void TForm7c::TimerEvent() {
  if (direction_ == 1) {
    ++frame_index_;
    if (frame_index_ == 15) direction_ = -1;
  }
  if (direction_ == -1) {
    --frame_index_;
    if (frame_index_ == -1) direction_ = 1;
  }
  if (frame_index_ >= 1 && frame_index_ <= 14) AImage15.SetPicture(Frame(frame_index_)->picture());
}

void TForm7c::ShowCounters() {
  Label1a.SetCaption(std::to_string(file_count_));
  // Whole mebibytes, rounded down: 5,000,000 bytes shows as 4.
  Label2a.SetCaption(std::to_string(byte_total_ / 1048576));
}

void TForm7c::ShowForm() {
  const LanguageCatalogue& t = ui_.texts();
  // Starting at 0 and calling TimerEvent at once puts frame 1 up before the first tick.
  frame_index_ = 0;
  direction_ = 1;
  Timer1.SetEnabled(true);
  TimerEvent();
  SetButtonCaption({&Button1A, &Button1B, &Button1Label}, t.Text("Buttons", "Stop", "Stop"));
  running_ = true;

  RegistryAccess registry(ui_.platform.registry);
  cache_folder_ = ResolveCacheFolder(registry);
  file_count_ = 0;
  byte_total_ = 0;
  ShowCounters();
  // The protected list is built from freshly resolved folders. An empty or unsafe cache folder is
  // never walked, but the note below is still shown.
  const TempFileFolders folders = ResolveTempFileFolders(ui_.platform);
  if (!cache_folder_.empty() &&
      IsSafeToEmpty(cache_folder_, ProtectedFolders(ui_.platform, folders))) {
    clean_walk::Host host;
    host.handle_messages = [] { vcl::ProcessMessages(); };
    host.running = [this] { return running_; };
    // The path is ignored; each handled file adds one to the count and its size to the byte total.
    host.handled = [this](const std::string&, uint64_t size) {
      ++file_count_;
      byte_total_ += size;
      ShowCounters();
    };
    clean_walk::CleanCache(ui_.platform, host, cache_folder_);
  }

  // The same ending follows a finished walk, a cancelled walk or a refused folder.
  Timer1.SetEnabled(false);
  running_ = false;
  SetButtonCaption({&Button1A, &Button1B, &Button1Label}, t.Text("Buttons", "Close", "Close"));
  ShowInformation(ui_, t.Text("IETweaks", "Note", "Some files will be deleted after reboot!"));
}

void TForm7c::Button1Click() {
  // After the run, the same button simply closes the window.
  if (!running_) {
    Close();
    return;
  }
  if (AskConfirmation(
          ui_, ui_.texts().Text("Messages", "Cancel", "Are you sure to cancel operation?"))) {
    SetCursor(vcl::Cursor::HourGlass);
    running_ = false;
    // The walk ends at its next test; the window closes once the note has been read.
    Close();
  }
}

void TForm7c::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

// The pointer is over the background, so the one picture button goes back to its resting look.
void TForm7c::WndImageMouseMove() { ResetPictureButton({&Button1A, &Button1B, &Button1Label}); }

}  // namespace trellium
