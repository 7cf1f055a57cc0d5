// The information, confirmation, repair information and Details boxes.
#include <gtest/gtest.h>

#include "support/ui_fixture.h"

namespace trellium {
namespace {

using vcl::Point;
using vcl::user::Click;
using vcl::user::MoveMouse;
using vcl::user::PressKey;

// Tests the shared information and confirmation boxes held by UiFixture, and the repair
// information and Details windows built directly, covering their captions, layouts, hover
// pictures, drag strips and the ways each one closes. ShowInformation and AskConfirmation show
// their box modally, so each test queues the reaction it needs with WhenShown or WhenShownClick
// before the call. It then reads the binding's showings, where closed_by_binding false means the
// box closed itself.
class SharedBoxesTest : public ::testing::Test, public UiFixture {};

TEST_F(SharedBoxesTest, InformationShowsTheMessageAndClosesOnOkOrEsc) {
  binding.WhenShownClick("TForm11a", "Button1Label");
  ShowInformation(ui, "Errors fixed: 3");
  binding.WhenShown("TForm11a", [](vcl::Form& f) { PressKey(f, vcl::keys::kEscape); });
  // An empty message is shown as is, with an empty InfoLabel.
  ShowInformation(ui, "");
  ASSERT_EQ(2u, binding.showings().size());
  EXPECT_EQ("Errors fixed: 3", binding.showings()[0].Text("InfoLabel"));
  EXPECT_EQ("Information", binding.showings()[0].Text("ActionLabel"));
  EXPECT_EQ("Ok", binding.showings()[0].Text("Button1Label"));
  EXPECT_EQ("", binding.showings()[1].Text("InfoLabel"));
  EXPECT_FALSE(binding.showings()[0].closed_by_binding);
  EXPECT_FALSE(binding.showings()[1].closed_by_binding);
}

TEST_F(SharedBoxesTest, ConfirmationAnswerIsResetAtEveryShowing) {
  binding.WhenShownClick("TForm11b", "Button1A");  // Yes
  EXPECT_TRUE(AskConfirmation(ui, "Are you sure to cancel operation?"));
  binding.WhenShown("TForm11b", [](vcl::Form& f) { PressKey(f, vcl::keys::kEscape); });
  // Esc after an earlier Yes still gives false, so no answer carries over from one showing to the
  // next.
  EXPECT_FALSE(AskConfirmation(ui, "Again?"));
  binding.WhenShownClick("TForm11b", "Button1Label");  // Yes through its caption
  EXPECT_TRUE(AskConfirmation(ui, "Once more?"));
  binding.WhenShownClick("TForm11b", "Button2B");  // No, hovered picture: hidden, takes nothing
  EXPECT_FALSE(AskConfirmation(ui, "And?"));
  // Clicking the hidden picture doesn't close the box, so the binding shuts it and the answer
  // stays No.
  EXPECT_TRUE(binding.showings().back().closed_by_binding);
  binding.WhenShownClick("TForm11b", "Button2Label");  // No
  EXPECT_FALSE(AskConfirmation(ui, "Last?"));
  EXPECT_FALSE(binding.showings().back().closed_by_binding);
}

TEST_F(SharedBoxesTest, MovingStraightFromYesOntoNoLeavesOnlyNoHovered) {
  TForm11b& box = *confirm_box;
  box.ShowNonModal();
  MoveMouse(box.Button1Label);
  EXPECT_TRUE(box.Button1B.visible());
  EXPECT_EQ(vcl::colors::kCaptionHover, box.Button1Label.font().color);
  // Moving straight onto No, without crossing the background, still resets Yes to its normal
  // picture and colour.
  MoveMouse(box.Button2Label);
  EXPECT_FALSE(box.Button1B.visible());
  EXPECT_TRUE(box.Button1A.visible());
  EXPECT_EQ(vcl::colors::kCaption, box.Button1Label.font().color);
  EXPECT_TRUE(box.Button2B.visible());
  EXPECT_FALSE(box.Button2A.visible());
  // An empty spot of the box, which resets the No button too.
  vcl::user::MoveMouseTo(box, Point{5, 190});
  EXPECT_TRUE(box.Button2A.visible());
  EXPECT_EQ(vcl::colors::kCaption, box.Button2Label.font().color);
}

TEST_F(SharedBoxesTest, BoxesHaveTheirLayouts) {
  TForm11a& info = *info_box;
  EXPECT_EQ(340, info.client_width());
  EXPECT_EQ(200, info.client_height());
  EXPECT_EQ(32, info.InfoLabel.left());
  // InfoLabel spans y 56 to 120, which sets the lower edge of the information box's drag strip.
  EXPECT_EQ(56, info.InfoLabel.top());
  EXPECT_EQ(270, info.InfoLabel.width());
  EXPECT_EQ(64, info.InfoLabel.height());
  EXPECT_TRUE(info.InfoLabel.word_wrap());
  EXPECT_EQ(vcl::Alignment::Center, info.InfoLabel.alignment());
  EXPECT_EQ(vcl::VerticalAlignment::Center, info.InfoLabel.layout());
  EXPECT_EQ(108, info.Button1A.left());
  EXPECT_EQ(140, info.Button1A.top());
  EXPECT_EQ("Verdana", info.Button1Label.font().name);
  EXPECT_EQ(9, info.Button1Label.font().size);
  EXPECT_TRUE(info.Button1Label.font().bold);
  EXPECT_EQ(vcl::Picture::Artwork("TForm11a.Button1A"), info.Button1A.picture());
  EXPECT_EQ(vcl::Picture::Artwork("TForm11a.WndImage"), info.WndImage.picture());
  EXPECT_EQ(12, info.ActionLabel.font().size);
  EXPECT_EQ(vcl::colors::kNavy, info.ActionLabel.font().color);
  TForm11b& confirm = *confirm_box;
  EXPECT_EQ(36, confirm.Button1A.left());
  EXPECT_EQ(172, confirm.Button2A.left());
  EXPECT_EQ("Confirmation", confirm.ActionLabel.caption());
  EXPECT_EQ("Yes", confirm.Button1Label.caption());
  EXPECT_EQ("No", confirm.Button2Label.caption());
}

// Drag strip answers of every box: (box, point, answer).
TEST_F(SharedBoxesTest, DragStripAnswers) {
  // Built here with the fixture's ui context; the two shared boxes come from the fixture.
  TForm3c repair(ui);
  TForm3d details(ui);
  struct Case {
    vcl::Form* form;
    Point client;
    int answer;
  } cases[] = {
      {info_box.get(), {300, 10}, vcl::hit::kCaption},  // no drag limit: the whole width
      {info_box.get(), {300, 55}, vcl::hit::kCaption},  // just above InfoLabel
      {info_box.get(), {300, 56}, vcl::hit::kClient},   // the line itself is not the strip
      {confirm_box.get(), {10, 100}, vcl::hit::kClient},
      {&repair, {281, 10}, vcl::hit::kCaption},   // left of 290 - 8
      {&repair, {282, 10}, vcl::hit::kClient},    // at the limit
      {&repair, {300, 5}, vcl::hit::kClient},     // on the close picture
      {&repair, {100, 48}, vcl::hit::kClient},    // below the line
      {&details, {427, 43}, vcl::hit::kCaption},  // left of 436 - 8, above InfoList
      {&details, {428, 10}, vcl::hit::kClient},
      {&details, {100, 44}, vcl::hit::kClient},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form->class_name() + " " + std::to_string(c.client.x) + "," +
                 std::to_string(c.client.y));
    // Each form is shown only for its own case and hidden after it, so one window is visible at a
    // time.
    c.form->ShowNonModal();
    EXPECT_EQ(c.answer, c.form->WMNCHitTest(c.form->ClientToScreen(c.client), vcl::hit::kClient));
    c.form->HideWindow();
  }
}

TEST_F(SharedBoxesTest, RepairInformationBoxClosesOnButtonPictureOrEsc) {
  // nullptr stands for closing with Esc instead of a click.
  const char* closers[] = {"Button1Label", "SystemButton1A", nullptr};
  for (const char* closer : closers) {
    // A fresh box for each closer, so each showing starts from a newly built window.
    TForm3c box(ui);
    box.InfoLabel.SetCaption("Notepad opens when you click file with \"txt\" extension.");
    if (closer) {
      binding.WhenShownClick("TForm3c", closer);
    } else {
      binding.WhenShown("TForm3c", [](vcl::Form& f) { PressKey(f, vcl::keys::kEscape); });
    }
    box.ShowModal();
    EXPECT_FALSE(binding.showings().back().closed_by_binding) << (closer ? closer : "Esc");
  }
  TForm3c box(ui);
  EXPECT_EQ(vcl::colors::kWindowBackground2, box.color());
  EXPECT_EQ("Close", box.SystemButton1A.hint());
}

TEST_F(SharedBoxesTest, DetailsWindowShowsLinesAndClosesOnEscFromTheList) {
  TForm3d details(ui);
  details.InfoLabel.SetCaption("Files cleaned: 2");
  details.InfoList.SetLines({"C:\\TEMP\\a.tmp", "C:\\TEMP\\b.tmp"});
  binding.WhenShown("TForm3d", [&](vcl::Form& f) {
    // The list has the focus when the window opens, so Esc pressed from the list closes it.
    EXPECT_TRUE(details.InfoList.Focused());
    PressKey(f, vcl::keys::kEscape);
  });
  details.ShowModal();
  ASSERT_EQ(1u, binding.showings().size());
  EXPECT_FALSE(binding.showings()[0].closed_by_binding);
  // The recorded text ends every line with \r\n, the last one included.
  EXPECT_EQ("C:\\TEMP\\a.tmp\r\nC:\\TEMP\\b.tmp\r\n", binding.showings()[0].Text("InfoList"));
  EXPECT_EQ("Details", details.ActionLabel.caption());
  EXPECT_TRUE(details.InfoList.read_only());
  EXPECT_EQ(vcl::Memo::ScrollBars::Both, details.InfoList.scroll_bars());
  EXPECT_EQ(10, details.InfoLabel.font().size);

  // The minimise picture minimises the application and leaves the window open.
  binding.WhenShown("TForm3d", [&](vcl::Form&) {
    Click(details.SystemButton1A);
    EXPECT_TRUE(details.IsShown());
    Click(details.SystemButton2A);
  });
  details.ShowModal();
  // The minimise picture counts one application minimise before the close picture ends the
  // showing.
  EXPECT_EQ(1, binding.minimize_count());
  EXPECT_FALSE(binding.showings().back().closed_by_binding);
}

TEST_F(SharedBoxesTest, TextsComeFromTheLanguageFile) {
  // Only some keys are given; keys left out, such as No, keep their built-in caption.
  machine.files.AddFile("C:\\Program Files\\Trellium\\Languages\\English.lng",
                        "[Buttons]\r\nOk=D'accord\r\nYes=Oui\r\n[Messages]\r\n"
                        "Information=Renseignement\r\n");
  // Built after the language file is added, so their captions come from it.
  TForm11a info(ui);
  TForm11b confirm(ui);
  EXPECT_EQ("D'accord", info.Button1Label.caption());
  EXPECT_EQ("Renseignement", info.ActionLabel.caption());
  EXPECT_EQ("Oui", confirm.Button1Label.caption());
  EXPECT_EQ("No", confirm.Button2Label.caption());
}

}  // namespace
}  // namespace trellium
