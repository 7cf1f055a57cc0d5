// The component model and the scripted binding, on small forms made for the test.
#include <gtest/gtest.h>

#include "vcl/scripted/scripted_binding.h"
#include "vcl/vcl.h"

namespace trellium {
namespace vcl {
namespace {

// A box with one picture button and a long run that pumps between items.
class TTestBox : public Form {
 public:
  // Button1A, Button1B and Button1Label share one box. B starts hidden, and hovering swaps A for
  // B.
  TTestBox() : Form("TTestBox") {
    SetClientSize(340, 200);
    WndImage.SetBounds(0, 0, 340, 200);
    InfoLabel.SetBounds(32, 56, 270, 64);
    Button1A.SetBounds(108, 140, 123, 26);
    Button1B.SetBounds(108, 140, 123, 26);
    Button1B.Hide();
    Button1Label.SetBounds(108, 140, 123, 26);
    // Points above the drag line's top (InfoLabel at 56 down) answer as the caption, as the
    // drag-strip test shows.
    SetDragLine(&InfoLabel);
    Button1A.OnMouseMove = [this](int, int) { Button1MouseMove(); };
    // All three controls in the button's box share one move handler and one click handler, copied
    // from Button1A.
    Button1B.OnMouseMove = Button1A.OnMouseMove;
    Button1Label.OnMouseMove = Button1A.OnMouseMove;
    WndImage.OnMouseMove = [this](int, int) { WndImageMouseMove(); };
    Button1A.OnClick = [this] { Button1Click(); };
    Button1B.OnClick = Button1A.OnClick;
    Button1Label.OnClick = Button1A.OnClick;
    // Escape closes the box, which makes ShowModal return kCancel.
    OnKeyDown = [this](int& key) {
      if (key == keys::kEscape) Close();
    };
  }

  void Button1MouseMove() {
    // Once B shows, further moves over the button return at once.
    if (Button1B.visible()) return;
    WndImageMouseMove();
    Button1B.Show();
    Button1A.Hide();
    Button1Label.SetFontColor(colors::kCaptionHover);
  }
  void WndImageMouseMove() {
    // Leaving the button restores A and the normal caption colour; if A already shows, nothing
    // changes.
    if (Button1A.visible()) return;
    Button1A.Show();
    Button1B.Hide();
    Button1Label.SetFontColor(colors::kCaption);
  }
  void Button1Click() {
    // During Run a click only clears running, so the loop stops and the box stays open. Otherwise
    // the click closes it.
    if (running) {
      running = false;
      return;
    }
    Close();
  }
  void Run() {
    running = true;
    // The loop pumps after each item, so a scheduled click can end it. It stops on its own after
    // 100 items.
    while (running && items < 100) {
      ++items;
      ProcessMessages();
    }
    running = false;
  }

  Image WndImage{this, "WndImage"};
  Label InfoLabel{this, "InfoLabel"};
  Image Button1A{this, "Button1A"};
  Image Button1B{this, "Button1B"};
  Label Button1Label{this, "Button1Label"};
  bool running = false;
  int items = 0;
};

TEST(FormsTest, HoverAndResetThroughThePointUnderTheMouse) {
  ScriptedBinding binding;
  TTestBox box;
  box.ShowNonModal();
  // (150, 150) lies inside the button's box (108..231 across, 140..166 down), and the label is the
  // control that gets the move.
  EXPECT_EQ(&box.Button1Label, user::MoveMouseTo(box, Point{150, 150}));
  EXPECT_TRUE(box.Button1B.visible());
  EXPECT_FALSE(box.Button1A.visible());
  EXPECT_EQ(colors::kCaptionHover, box.Button1Label.font().color);
  EXPECT_EQ(&box.WndImage, user::MoveMouseTo(box, Point{10, 100}));
  EXPECT_TRUE(box.Button1A.visible());
  EXPECT_FALSE(box.Button1B.visible());
  EXPECT_EQ(colors::kCaption, box.Button1Label.font().color);
}

TEST(FormsTest, ScheduledClickStopsALongRunAtThatPump) {
  ScriptedBinding binding;
  TTestBox box;
  box.ShowNonModal();
  // One item is counted before each pump, so a click at pump 5 stops the run with items at 5.
  binding.AtPump(5, [&] { user::Click(box.Button1Label); });
  box.Run();
  EXPECT_EQ(5, box.items);
  EXPECT_TRUE(box.IsShown());
}

TEST(FormsTest, ModalBoxRunsItsScriptAndEscCloses) {
  ScriptedBinding binding;
  TTestBox box;
  binding.WhenShown("TTestBox", [](Form& f) { user::PressKey(f, keys::kEscape); });
  EXPECT_EQ(modal::kCancel, box.ShowModal());
  EXPECT_FALSE(box.IsShown());
  // This click comes when no run is going, so it closes the box normally and not by the binding.
  binding.WhenShownClick("TTestBox", "Button1A");
  box.InfoLabel.SetCaption("Second");
  box.ShowModal();
  ASSERT_EQ(2u, binding.showings().size());
  EXPECT_EQ("Second", binding.showings()[1].Text("InfoLabel"));
  EXPECT_FALSE(binding.showings()[1].closed_by_binding);
}

TEST(FormsTest, HiddenOrDisabledControlsTakeNoClicks) {
  ScriptedBinding binding;
  TTestBox box;
  int clicks = 0;
  box.Button1A.OnClick = [&] { ++clicks; };
  box.ShowNonModal();
  box.Button1A.SetEnabled(false);
  EXPECT_FALSE(user::Click(box.Button1A));
  box.Button1A.SetEnabled(true);
  box.Button1A.Hide();
  EXPECT_FALSE(user::Click(box.Button1A));
  box.Button1A.Show();
  EXPECT_TRUE(user::Click(box.Button1A));
  EXPECT_EQ(1, clicks);
}

TEST(FormsTest, DragStripAnswersCaptionAboveTheLineOnly) {
  ScriptedBinding binding;
  TTestBox box;
  box.ShowNonModal();
  Point origin = box.ScreenOrigin();
  // A 340-wide form is centred on a 1024-wide screen: (1024 - 340) / 2 = 342.
  EXPECT_EQ(Point({(1024 - 340) / 2, (768 - 200) / 2}).x, origin.x);
  // At y 10 the point is above InfoLabel's top of 56, so it answers as the caption; at 56 it is
  // client area.
  EXPECT_EQ(hit::kCaption, box.WMNCHitTest(box.ClientToScreen({300, 10}), hit::kClient));
  EXPECT_EQ(hit::kClient, box.WMNCHitTest(box.ClientToScreen({300, 56}), hit::kClient));
}

TEST(FormsTest, AutoSizedLabelsTakeTheMeasuredSize) {
  ScriptedBinding binding;
  TTestBox box;
  Label right{&box, "Right"};
  right.SetBounds(100, 10, 50, 14);
  right.SetAlignment(Alignment::Right);
  right.SetAutoSize(true);
  right.SetCaption("Homepage:");  // 9 characters of Arial 8: 11 px high, 5 px wide
  // 9 characters of 5 pixels make 45. Right alignment keeps the right edge at 100 + 50 = 150.
  EXPECT_EQ(45, right.width());
  EXPECT_EQ(150, right.bounds().right());
  EXPECT_EQ(14, right.height());
}

}  // namespace
}  // namespace vcl
}  // namespace trellium
