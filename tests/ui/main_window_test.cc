// The main window, the action chooser and the About window.
#include <gtest/gtest.h>

#include "support/ui_fixture.h"
#include "ui/unit1a.h"
#include "ui/unit1b.h"
#include "ui/unit9a.h"

namespace trellium {
namespace {

using vcl::Point;
using vcl::user::Click;
using vcl::user::MoveMouse;
using vcl::user::MoveMouseTo;
using vcl::user::PressKey;

// Drives the main window through simulated mouse, key and hit-test input, and checks what each
// hover, click and key press shows, opens or launches. Each test gets a fresh UiFixture built with
// false, and holds references to its ui context and scripted binding; SetUp then shows a new main
// window non-modally. Modal windows never block. Tests queue reactions with WhenShown or
// WhenShownClick, and the binding records every showing. Shell requests collect in the fixture
// machine's shell list, so the checks read those records after the action. The chooser tests reach
// the chooser through main_->chooser() and act on it inside the queued callback while it is shown.
class MainWindowTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so fixture_ must stay declared before ui_ and
  // binding_; both references bind to parts of it and would dangle if it were built later.
  MainWindowTest() : fixture_(false), ui_(fixture_.ui), binding_(fixture_.binding) {}
  void SetUp() override {
    // A new main window for every test, so hover state and hints never carry over between tests.
    main_ = std::make_unique<TForm1a>(ui_);
    main_->ShowNonModal();
  }
  // Returned by reference so a test sees requests recorded after the call, not a snapshot.
  std::vector<ShellRequest>& shell() { return fixture_.machine.shell.requests; }
  // Which groups show their hover picture, as a string of digits.
  std::string Highlighted() {
    std::string groups;
    // Ordered so index g is group g + 1; for example, only Button3B visible gives "3", and nothing
    // lit gives an empty string.
    vcl::Image* b[8] = {&main_->Button1B, &main_->Button2B, &main_->Button3B, &main_->Button4B,
                        &main_->Button5B, &main_->Button6B, &main_->Button7B, &main_->Button8B};
    for (int g = 0; g < 8; ++g) {
      if (b[g]->visible()) groups += std::to_string(g + 1);
    }
    return groups;
  }

  UiFixture fixture_;
  UiContext& ui_;
  vcl::ScriptedBinding& binding_;
  // Declared after fixture_, so it is destroyed first, while the ui context it was built with
  // still exists.
  std::unique_ptr<TForm1a> main_;
};

TEST_F(MainWindowTest, MovingFromGroupThreeStraightOntoFourHighlightsOnlyFour) {
  // Inside group 3's picture: 70 and 60 pixels in from a corner at 330, 176.
  MoveMouseTo(*main_, Point{330 + 70, 176 + 60});  // group 3's picture
  EXPECT_EQ("3", Highlighted());
  EXPECT_EQ(vcl::colors::kNavy, main_->Label3.font().color);
  // Two pixels inside Button4A's left edge at 484, so the pointer goes from group 3 to group 4
  // without crossing background; MoveMouseTo returns the control under the point.
  EXPECT_EQ(&main_->Button4A, MoveMouseTo(*main_, Point{484 + 2, 176 + 60}));
  EXPECT_EQ("4", Highlighted());
  // Leaving group 3 brings back its normal picture and black name, so only the group under the
  // pointer is lit.
  EXPECT_TRUE(main_->Button3A.visible());
  EXPECT_EQ(vcl::colors::kBlack, main_->Label3.font().color);
  EXPECT_EQ(vcl::colors::kNavy, main_->Label4.font().color);
  EXPECT_EQ("Control your PC memory! Defragment it!", main_->HintLabel.caption());
  // Over the name label of group 4 nothing changes; over group 8's name it moves on.
  MoveMouse(main_->Label4);
  EXPECT_EQ("4", Highlighted());
  MoveMouse(main_->Label8);
  EXPECT_EQ("8", Highlighted());
  EXPECT_EQ("Remove personal information after completing work!", main_->HintLabel.caption());
}

TEST_F(MainWindowTest, BackgroundResetsGroupsHintAndTitlePictures) {
  // Group 6 is lit first so the next move shows that a title-strip picture clears the groups as
  // well as lighting itself.
  MoveMouse(main_->Button6A);
  MoveMouse(main_->SystemButton4A);
  EXPECT_EQ("", Highlighted());
  EXPECT_TRUE(main_->SystemButton4B.visible());
  EXPECT_EQ("", main_->HintLabel.caption()) << "title-strip pictures empty the hint as they reset";
  // Going back to a group resets the title-strip picture the other way round.
  MoveMouse(main_->Button6A);
  EXPECT_FALSE(main_->SystemButton4B.visible());
  EXPECT_EQ("6", Highlighted());
  // The point 200, 150 lands on the window background, which resets every group, name colour, hint
  // and title picture at once.
  EXPECT_EQ(&main_->WndImage, MoveMouseTo(*main_, Point{200, 150}));
  EXPECT_EQ("", Highlighted());
  EXPECT_EQ("", main_->HintLabel.caption());
  vcl::Label* names[8] = {&main_->Label1, &main_->Label2, &main_->Label3, &main_->Label4,
                          &main_->Label5, &main_->Label6, &main_->Label7, &main_->Label8};
  for (vcl::Label* name : names) EXPECT_EQ(vcl::colors::kBlack, name->font().color);
  EXPECT_TRUE(main_->SystemButton4A.visible());
}

TEST_F(MainWindowTest, DragStripIsAboveTheLinksAndLeftOfTheAboutPicture) {
  // Caption answers are the drag strip; the cases sit on its edges: x 417 is in, 418 is the About
  // picture, and y 34 is the line below it.
  struct Case {
    Point client;
    int answer;
  } cases[] = {
      {{5, 5}, vcl::hit::kCaption},    {{417, 33}, vcl::hit::kCaption},
      {{418, 10}, vcl::hit::kClient},  {{430, 10}, vcl::hit::kClient},  // About picture
      {{600, 20}, vcl::hit::kClient},  {{100, 34}, vcl::hit::kClient},  // the line
      {{100, 300}, vcl::hit::kClient},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.client.x) + "," + std::to_string(c.client.y));
    // Converted to screen coordinates so the answer doesn't depend on where the window sits;
    // kClient is the answer passed in for the default handling.
    EXPECT_EQ(c.answer, main_->WMNCHitTest(main_->ClientToScreen(c.client), vcl::hit::kClient));
  }
  // The expected origin centres the 650 by 536 client on a 1024 by 768 screen: 187 and 116.
  EXPECT_EQ((1024 - 650) / 2, main_->ScreenOrigin().x);
  EXPECT_EQ((768 - 536) / 2, main_->ScreenOrigin().y);
}

TEST_F(MainWindowTest, F1OpensTheHomePageAndEscDoesNothing) {
  // The help file exists here, so F1 is shown to open the home page even when help is available.
  fixture_.machine.files.AddFile("C:\\Program Files\\Trellium\\Trellium.chm", "help");
  // Esc neither closes the main window nor sends any shell request.
  PressKey(*main_, vcl::keys::kEscape);
  EXPECT_TRUE(main_->IsShown());
  EXPECT_TRUE(shell().empty());
  PressKey(*main_, vcl::keys::kF1);
  ASSERT_EQ(1u, shell().size());
  EXPECT_EQ("open", shell()[0].verb);
  EXPECT_EQ("https://www.trellium.example/", shell()[0].file);
  EXPECT_EQ(show_command::kShowNormal, shell()[0].show);
}

TEST_F(MainWindowTest, HelpOpensTheHelpFileOrSaysItIsMissing) {
  // With no help file, the click shows the information box with the message and sends no shell
  // request.
  Click(main_->SystemButton2A);
  ASSERT_EQ(1u, binding_.showings().size());
  EXPECT_EQ("TForm11a", binding_.showings()[0].form_class);
  EXPECT_EQ("Help file not found!", binding_.showings()[0].Text("InfoLabel"));
  EXPECT_TRUE(shell().empty());

  fixture_.machine.files.AddFile("C:\\Program Files\\Trellium\\Trellium.chm", "help");
  Click(main_->SystemButton2A);
  // The count stays at 1: once the file exists, no box is shown and the file is opened through the
  // shell.
  EXPECT_EQ(1u, binding_.showings().size());
  ASSERT_EQ(1u, shell().size());
  EXPECT_EQ("open", shell()[0].verb);
  EXPECT_EQ("C:\\Program Files\\Trellium\\Trellium.chm", shell()[0].file);
}

TEST_F(MainWindowTest, LinksOpenWizardOptionsHomePageAndSupportMail) {
  Click(main_->TopLabel1);
  Click(main_->TopLabel2);
  Click(main_->TopLabel3);
  Click(main_->TopLabel4);
  // The first two links open windows and the last two go to the shell, in click order: home page,
  // then mail.
  EXPECT_EQ((std::vector<std::string>{"TForm1c", "TForm10"}), binding_.ShownClasses());
  ASSERT_EQ(2u, shell().size());
  EXPECT_EQ("https://www.trellium.example/", shell()[0].file);
  EXPECT_EQ("mailto:support@trellium.example?subject=Trellium%20support", shell()[1].file);
  EXPECT_EQ("Wizard", main_->TopLabel1.caption());
  EXPECT_EQ("Options", main_->TopLabel2.caption());
  EXPECT_EQ("Homepage", main_->TopLabel3.caption());
  EXPECT_EQ("Support", main_->TopLabel4.caption());
  EXPECT_TRUE(main_->TopLabel3.font().underline);
  EXPECT_EQ(vcl::Cursor::Hand, main_->TopLabel3.cursor());
}

TEST_F(MainWindowTest, DirectGroupsOpenTheirWindows) {
  // Groups 1, 6, 7 and 8 open their window straight away, whether their picture or their name
  // label is clicked.
  for (vcl::Control* c : std::vector<vcl::Control*>{&main_->Button1A, &main_->Label6,
                                                    &main_->Button7A, &main_->Label8}) {
    Click(*c);
  }
  EXPECT_EQ((std::vector<std::string>{"TForm2", "TForm7a", "TForm7b", "TForm8a"}),
            binding_.ShownClasses());
}

// Each group of two tools: title and names of the chooser, and the window each side opens.
TEST_F(MainWindowTest, ChooserShowsEachChoiceSetAndOpensItsTools) {
  // first_picture picks the chooser artwork: the left image uses HideImage<first_picture>A and the
  // right hover uses HideImage<first_picture + 1>B, so group 3 gives HideImage3A and HideImage4B.
  struct Case {
    int group;
    const char* title;
    const char* left;
    const char* right;
    int first_picture;
    const char* left_window;
    const char* right_window;
  } cases[] = {
      {2, "Registry utilities", "Fix registry problems", "Clean registry", 1, "TForm3a", "TForm3b"},
      {3, "Drive utilities", "Remove temporary files", "Unerase deleted files", 3, "TForm4a",
       "TForm4b"},
      {4, "Memory management", "Processes", "Memory Management", 5, "TForm5a", "TForm5b"},
      {5, "Windows settings", "Startup/Uninstall", "OS management", 7, "TForm6a", "TForm6b"},
  };
  vcl::Image* groups[8] = {&main_->Button1A, &main_->Button2A, &main_->Button3A, &main_->Button4A,
                           &main_->Button5A, &main_->Button6A, &main_->Button7A, &main_->Button8A};
  TForm1b& chooser = *main_->chooser();
  for (const Case& c : cases) {
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(std::string(c.title) + (side ? " right" : " left"));
      // The count before the click lets each pass check just its own two new showings.
      const size_t before = binding_.showings().size();
      // Runs while the chooser is shown modally: it checks the artwork loaded for this group, then
      // clicks the chosen side.
      binding_.WhenShown("TForm1b", [&](vcl::Form&) {
        const std::string n = std::to_string(c.first_picture + side);
        EXPECT_EQ(
            vcl::Picture::Artwork("TForm1b.HideImage" + std::to_string(c.first_picture) + "A"),
            chooser.Image1A.picture());
        EXPECT_EQ(
            vcl::Picture::Artwork("TForm1b.HideImage" + std::to_string(c.first_picture + 1) + "B"),
            chooser.Image2B.picture());
        Click(side == 0 ? chooser.Image1A : chooser.Image2A);
      });
      // Groups are numbered from 1, the array from 0.
      Click(*groups[c.group - 1]);
      // Two showings per click: the chooser first, then the tool window it opened.
      ASSERT_EQ(before + 2, binding_.showings().size());
      const vcl::ModalShowing& shown = binding_.showings()[before];
      EXPECT_EQ("TForm1b", shown.form_class);
      EXPECT_EQ(c.title, shown.Text("ActionLabel"));
      EXPECT_EQ(c.left, shown.Text("Label1"));
      EXPECT_EQ(c.right, shown.Text("Label2"));
      EXPECT_EQ(side == 0 ? c.left_window : c.right_window,
                binding_.showings()[before + 1].form_class);
      // closed_by_binding false means the chooser closed itself rather than being shut by the
      // binding.
      EXPECT_FALSE(shown.closed_by_binding) << "the chooser closes itself after the tool";
      EXPECT_FALSE(chooser.IsShown());
      EXPECT_TRUE(main_->IsShown());
    }
  }
}

TEST_F(MainWindowTest, ChooserClosesOnCloseButtonPictureAndEsc) {
  TForm1b& chooser = *main_->chooser();
  // Three reactions for three showings, one per closer: caption label, close picture and Esc.
  binding_.WhenShownClick("TForm1b", "Button1Label");
  binding_.WhenShownClick("TForm1b", "SystemButton1A");
  binding_.WhenShown("TForm1b", [](vcl::Form& f) { PressKey(f, vcl::keys::kEscape); });
  for (int i = 0; i < 3; ++i) Click(main_->Button2A);
  ASSERT_EQ(3u, binding_.showings().size());
  for (const vcl::ModalShowing& s : binding_.showings()) EXPECT_FALSE(s.closed_by_binding);
  // The chooser's drag strip ends at x 242 and stops above its line at y 44.
  EXPECT_EQ(242, chooser.DragLimitX());
  EXPECT_EQ(44, chooser.DragLineY());
  // Centred on the main window.
  EXPECT_EQ(main_->ScreenOrigin().x + (650 - 300) / 2, chooser.ScreenOrigin().x);
  EXPECT_EQ(main_->ScreenOrigin().y + (536 - 260) / 2, chooser.ScreenOrigin().y);
}

TEST_F(MainWindowTest, ChooserHoverFollowsItsOwnRules) {
  TForm1b& chooser = *main_->chooser();
  binding_.WhenShown("TForm1b", [&](vcl::Form&) {
    // Each hover below is checked against the previous one, so the order of moves matters.
    MoveMouse(chooser.Image1A);
    EXPECT_TRUE(chooser.Image1B.visible());
    MoveMouse(chooser.Image2A);
    // Moving straight to the right image restores the left one's normal picture.
    EXPECT_TRUE(chooser.Image1A.visible());
    EXPECT_TRUE(chooser.Image2B.visible());
    MoveMouse(chooser.Image2B);  // no handler: stays lit
    EXPECT_TRUE(chooser.Image2B.visible());
    MoveMouse(chooser.Button1Label);
    EXPECT_TRUE(chooser.Button1B.visible());
    // Hovering the button caption clears the image still lit from the earlier move.
    EXPECT_FALSE(chooser.Image2B.visible());
    EXPECT_EQ(vcl::colors::kCaptionHover, chooser.Button1Label.font().color);
    MoveMouse(chooser.Button1B);  // the button's pictures reset
    EXPECT_TRUE(chooser.Button1A.visible());
    EXPECT_EQ(vcl::colors::kCaption, chooser.Button1Label.font().color);
    PressKey(chooser, vcl::keys::kEscape);
  });
  // Group 3's name label opens the chooser just as its picture does; Esc at the end closes it.
  Click(main_->Label3);
  EXPECT_EQ(1u, binding_.showings().size());
}

TEST_F(MainWindowTest, TitlePicturesAboutMinimizeAndClose) {
  // Esc closes the About window, so the click below returns once the showing ends.
  binding_.WhenShown("TForm9a", [](vcl::Form& f) { PressKey(f, vcl::keys::kEscape); });
  Click(main_->SystemButton1A);
  EXPECT_EQ((std::vector<std::string>{"TForm9a"}), binding_.ShownClasses());
  EXPECT_EQ("Version: 3.1", binding_.showings()[0].Text("VersionLabel"));
  // Minimise counts one application minimise but leaves the main window shown.
  Click(main_->SystemButton3A);
  EXPECT_EQ(1, binding_.minimize_count());
  EXPECT_TRUE(main_->IsShown());
  EXPECT_EQ("About", main_->SystemButton1A.hint());
  EXPECT_EQ("Help", main_->SystemButton2A.hint());
  EXPECT_EQ("Minimize", main_->SystemButton3A.hint());
  // Made the application's main form so that closing it terminates the application.
  vcl::App().SetMainForm(main_.get());
  Click(main_->SystemButton4A);
  EXPECT_FALSE(main_->IsShown());
  EXPECT_TRUE(vcl::App().terminated());
  // Closing also releases the fixture's shared boxes, leaving info_box null.
  EXPECT_EQ(nullptr, ui_.info_box) << "closing the main window releases the shared boxes";
}

TEST_F(MainWindowTest, ActivationOpensTheWizardWhileTheSettingIsTrue) {
  RegistryAccess registry(fixture_.machine.platform().registry);
  // Before the wizard setting exists, activation shows nothing.
  main_->ActivateForm();
  EXPECT_TRUE(binding_.showings().empty());
  EnsureWizardSetting(registry);
  // The wizard's window activates the main window again when it closes: no second wizard.
  int opened = 0;
  // The registered wizard activates the main window again from inside its own opening, as happens
  // when its window closes.
  fixture_.tools.Register(ToolWindow::TForm1c, [&](UiContext&) {
    ++opened;
    main_->ActivateForm();
  });
  main_->ActivateForm();
  // One opening, not two: the nested activation doesn't reopen the wizard.
  EXPECT_EQ(1, opened);
  main_->ActivateForm();
  // A later activation opens it again, so only the nested call is skipped.
  EXPECT_EQ(2, opened);
}

TEST_F(MainWindowTest, LayoutOfGroupsAndTexts) {
  EXPECT_EQ(650, main_->client_width());
  EXPECT_EQ(536, main_->client_height());
  EXPECT_EQ("Trellium", main_->caption());
  // Button8A and Button7B differ in top by one pixel, so each picture keeps its own offset.
  EXPECT_EQ(351, main_->Button8A.top());
  EXPECT_EQ(352, main_->Button7B.top());
  // Group 4 runs from 484 to 632 across the 650-pixel client.
  EXPECT_EQ(484, main_->Button4A.left());
  EXPECT_EQ(148, main_->Button4A.width());
  EXPECT_EQ(306, main_->Label2.top());
  EXPECT_EQ(482, main_->Label5.top());
  EXPECT_EQ("System Information", main_->Label1.caption());
  EXPECT_EQ("Windows tweaks", main_->Label5.caption());
  EXPECT_EQ(vcl::Cursor::Hand, main_->Label5.cursor());
  // The close picture spans 580 to 642.
  EXPECT_EQ(580, main_->SystemButton4A.left());
  EXPECT_EQ(62, main_->SystemButton4A.width());
  EXPECT_EQ(248, main_->HintLabel.left());
  EXPECT_EQ(vcl::colors::kCaption, main_->HintLabel.font().color);
}

// Inherits UiFixture directly, so ui, binding and machine are used without qualification.
class AboutTest : public ::testing::Test, public UiFixture {};

TEST_F(AboutTest, LinksOpenTheAddressesAndVersionReads31) {
  // Built directly with the fixture's ui context, without the main window.
  TForm9a about(ui);
  EXPECT_EQ("Version: 3.1", about.VersionLabel.caption());
  EXPECT_EQ("https://www.trellium.example/", about.HomePageLabel2.caption());
  EXPECT_EQ("support@trellium.example", about.SupportLabel2.caption());
  EXPECT_EQ("Visit to homepage", about.HomePageLabel2.hint());
  EXPECT_EQ("Send letter to support", about.SupportLabel2.hint());
  EXPECT_EQ("Homepage:", about.HomePageLabel1.caption());
  // The right edges pin where each caption ends: 150 for the home-page label and 147 for the
  // support label.
  EXPECT_EQ(150, about.HomePageLabel1.bounds().right());
  EXPECT_EQ(147, about.SupportLabel1.bounds().right());
  // The clicks run while the window is shown modally; Button1Label closes it.
  binding.WhenShown("TForm9a", [&](vcl::Form&) {
    Click(about.HomePageLabel2);
    Click(about.SupportLabel2);
    Click(about.Button1Label);
  });
  about.ShowModal();
  EXPECT_FALSE(binding.showings()[0].closed_by_binding);
  auto& requests = machine.shell.requests;
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ("https://www.trellium.example/", requests[0].file);
  EXPECT_EQ("mailto:support@trellium.example", requests[1].file);
  // Position 0 means the address starts with the mail scheme.
  EXPECT_EQ(0u, requests[1].file.find("mailto:"));
  EXPECT_EQ(84, about.DragLineY());
  // The About window's drag strip spans its whole width above the line at y 84.
  EXPECT_FALSE(about.HasDragLimit());
}

}  // namespace
}  // namespace trellium
