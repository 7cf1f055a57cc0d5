/*
 * Builds the action chooser, which shows the two tools of one choice set and opens the one
 * clicked. Sixteen hidden images hold the artwork of all eight tools. On each showing, ShowForm
 * copies the pair for the current choice_set into the two visible picture buttons and sets the
 * title and the two labels. The main window sets choice_set before it calls ShowModal, and ToolOf
 * turns choice_set and a side into the window to open. Hover lights one button at a time, and
 * moving over the background resets them.
 */
#include "ui/unit1b.h"

#include <algorithm>

namespace trellium {

TForm1b::TForm1b(UiContext& ui) : vcl::Form("TForm1b"), ui_(ui) {
  SetClientSize(300, 260);
  SetPosition(vcl::FormPosition::MainFormCenter);
  SetColor(vcl::colors::kWindowBackground);
  PlaceBackground(*this, WndImage);
  WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  PlaceTitle(ActionLabel, ui.texts().Text("Actions", "Select", "Select action"));

  // The hidden images only store artwork under their own names and stay hidden; ShowForm copies
  // pictures out of them.
  for (int tool = 1; tool <= 8; ++tool) {
    for (bool b : {false, true}) {
      vcl::Image* image = Hidden(tool, b);
      image->SetBounds(24, 44, 120, 120);
      image->SetArtwork(ArtworkName(*this, image->name()));
      image->Hide();
    }
  }
  PictureButton left{&Image1A, &Image1B, nullptr};
  PictureButton right{&Image2A, &Image2B, nullptr};
  PlacePictureButton(left, 24, 44, 120, 120);
  PlacePictureButton(right, 158, 44, 120, 120);
  // The hand cursor goes on both pictures of each pair, so the cursor does not change when hover
  // swaps them.
  for (vcl::Image* image : {&Image1A, &Image1B, &Image2A, &Image2B}) {
    image->SetCursor(vcl::Cursor::Hand);
  }
  BindClick(left, [this] { Image1Click(); });
  BindClick(right, [this] { Image2Click(); });
  BindMouseMove(left, [this] { Image1MouseMove(); });
  // Only the right A picture lights up; its B picture has no hover handler.
  Image2A.OnMouseMove = [this](int, int) { Image2MouseMove(); };

  vcl::Label* names[2] = {&Label1, &Label2};
  for (int i = 0; i < 2; ++i) {
    // The labels line up under the pictures, at lefts 24 and 158.
    names[i]->SetBounds(i == 0 ? 24 : 158, 174, 120, 30);
    names[i]->SetFontStyle(true);
    names[i]->SetFontColor(vcl::colors::kNavy);
    names[i]->SetAlignment(vcl::Alignment::Center);
    names[i]->SetWordWrap(true);
  }

  // The same text serves as the Close button caption and as the hint of the title-strip close
  // picture.
  const std::string close_text = ui.texts().Text("Buttons", "Close", "Close");
  PictureButton close{&Button1A, &Button1B, &Button1Label};
  PlacePictureButton(close, 156, 216);
  SetButtonCaption(close, close_text);
  BindClick(close, [this] { Button1Click(); });
  // The button's own pictures reset; only its caption lights the button up.
  Button1A.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
  // The B picture shares the same reset handler.
  Button1B.OnMouseMove = Button1A.OnMouseMove;
  Button1Label.OnMouseMove = [this](int, int) { Button1MouseMove(); };

  // The title-strip picture closes the chooser just like the Close button.
  PictureButton close_picture{&SystemButton1A, &SystemButton1B, nullptr};
  PlaceSystemPicture(close_picture, 250, 0, 42, 18, close_text);
  BindClick(close_picture, [this] { Button1Click(); });
  BindMouseMove(close_picture, [this] { SystemButton1MouseMove(); });

  SetDragLine(&Image1A);
  SetDragLimit(&SystemButton1A, -8);
  CloseOnEscape(*this);
  // The content is filled on every showing because choice_set can change between showings of this
  // reused window.
  OnShow = [this] { ShowForm(); };
}

// Returns the hidden A or B image of tool 1 to 8; there is no range check.
vcl::Image* TForm1b::Hidden(int tool, bool b) {
  vcl::Image* a_pictures[8] = {&HideImage1A, &HideImage2A, &HideImage3A, &HideImage4A,
                               &HideImage5A, &HideImage6A, &HideImage7A, &HideImage8A};
  vcl::Image* b_pictures[8] = {&HideImage1B, &HideImage2B, &HideImage3B, &HideImage4B,
                               &HideImage5B, &HideImage6B, &HideImage7B, &HideImage8B};
  return b ? b_pictures[tool - 1] : a_pictures[tool - 1];
}

// choice_set is clamped to 1 to 4, so 0 acts as 1 and 9 acts as 4; any side other than 0 counts as
// the right side. For example, (3, 0) gives TForm5a.
ToolWindow TForm1b::ToolOf(int choice_set, int side) {
  static const ToolWindow kTools[4][2] = {
      {ToolWindow::TForm3a, ToolWindow::TForm3b},
      {ToolWindow::TForm4a, ToolWindow::TForm4b},
      {ToolWindow::TForm5a, ToolWindow::TForm5b},
      {ToolWindow::TForm6a, ToolWindow::TForm6b},
  };
  return kTools[std::clamp(choice_set, 1, 4) - 1][side == 0 ? 0 : 1];
}

void TForm1b::ShowForm() {
  const LanguageCatalogue& t = ui_.texts();
  std::string title, left, right;
  // The same clamp as in ToolOf keeps the shown title matching the window that will open.
  switch (std::clamp(choice_set, 1, 4)) {
    case 1:
      title = t.Text("Actions", "Action2", "Registry utilities");
      left = t.Text("Actions", "Action2a", "Fix registry problems");
      right = t.Text("Actions", "Action2b", "Clean registry");
      break;
    case 2:
      title = t.Text("Actions", "Action3", "Drive utilities");
      left = t.Text("Actions", "Action3a", "Remove temporary files");
      right = t.Text("Actions", "Action3b", "Unerase deleted files");
      break;
    case 3:
      title = t.Text("Actions", "Action4", "Memory management");
      left = t.Text("Actions", "Action4a", "Processes");
      right = t.Text("Actions", "Action4b", "Memory Management");
      break;
    default:
      title = t.Text("Actions", "Action5", "Windows settings");
      left = t.Text("Actions", "Action5a", "Startup/Uninstall");
      right = t.Text("Actions", "Action5b", "OS management");
      break;
  }
  ActionLabel.SetCaption(title);
  Label1.SetCaption(left);
  Label2.SetCaption(right);
  // The left tool's hidden number: set 3 gives (3 - 1) * 2 + 1 = 5, so tools 5 and 6 supply the
  // left and right pictures.
  const int first = (std::clamp(choice_set, 1, 4) - 1) * 2 + 1;
  Image1A.SetPicture(Hidden(first, false)->picture());
  Image1B.SetPicture(Hidden(first, true)->picture());
  Image2A.SetPicture(Hidden(first + 1, false)->picture());
  Image2B.SetPicture(Hidden(first + 1, true)->picture());
}

// The chooser is hidden first, so it is not visible while the tool window runs modally; it is
// closed once Open returns.
void TForm1b::OpenTool(int side) {
  HideWindow();
  if (ui_.tools) ui_.tools->Open(ToolOf(choice_set, side), ui_);
  Close();
}

void TForm1b::Image1MouseMove() {
  HoverPictureButton({&Image1A, &Image1B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm1b::Image2MouseMove() {
  HoverPictureButton({&Image2A, &Image2B, nullptr}, [this] { WndImageMouseMove(); });
}

void TForm1b::Button1MouseMove() {
  HoverPictureButton({&Button1A, &Button1B, &Button1Label}, [this] { WndImageMouseMove(); });
}

void TForm1b::SystemButton1MouseMove() {
  HoverPictureButton({&SystemButton1A, &SystemButton1B, nullptr}, [this] { WndImageMouseMove(); });
}

// Returns all four picture buttons of the chooser to their A state.
void TForm1b::WndImageMouseMove() {
  ResetPictureButton({&SystemButton1A, &SystemButton1B, nullptr});
  ResetPictureButton({&Image1A, &Image1B, nullptr});
  ResetPictureButton({&Image2A, &Image2B, nullptr});
  ResetPictureButton({&Button1A, &Button1B, &Button1Label});
}

}  // namespace trellium
