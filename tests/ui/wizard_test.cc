// The quick analysis wizard on the in-memory machine: its three counts, its links, the Wizard
// setting it writes and the main window's activation that opens it.
#include <gtest/gtest.h>

#include "support/ui_fixture.h"
#include "ui/quick_analysis.h"
#include "ui/unit1a.h"
#include "ui/unit1c.h"

namespace trellium {
namespace {

using vcl::user::Click;
using vcl::user::PressKey;

// The cache folder the fixture gives the shell, with a trailing backslash so AddFiles can append
// file names to it directly.
constexpr const char* kCache = "C:\\Cache\\";

// Each test gets an in-memory machine whose internet cache folder exists and is empty. The wizard
// form is built only on first use, so a test can change the app's settings first, or reset form_
// to get a form built under new settings.
class WizardTest : public ::testing::Test {
 protected:
  // machine_ and binding_ are references into fixture_, which is declared before them; moving
  // those member declarations around would bind the references to a fixture that is not yet
  // constructed.
  WizardTest() : machine_(fixture_.machine), binding_(fixture_.binding) {
    machine_.shell.folders[shell_folder::kInternetCache] = "C:\\Cache";
    machine_.files.CreateFolders(kCache);
  }
  // Callers pass only key sections; the REGEDIT4 header and the blank line after it are added
  // here.
  void Reg(const std::string& records) {
    machine_.registry_editor.Import("REGEDIT4\r\n\r\n" + records);
  }
  // Files are named f0.htm up to f<count-1>.htm, and folder must end with a backslash. A failed
  // ASSERT returns only from this helper, not from the test.
  void AddFiles(const std::string& folder, int count) {
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(machine_.files.AddFile(folder + "f" + std::to_string(i) + ".htm", "x"));
    }
  }
  // After form_.reset() the next call builds a fresh form, which reads the current app settings
  // and runs its analysis again.
  TForm1c& Form() {
    if (!form_) form_ = std::make_unique<TForm1c>(fixture_.ui);
    return *form_;
  }
  // The three count labels after a showing.
  std::vector<std::string> Counts() {
    // The labels are read after the modal showing ends, so they hold what the analysis wrote
    // during that showing.
    Form().ShowModal();
    return {Form().CountLabel1.caption(), Form().CountLabel2.caption(),
            Form().CountLabel3.caption()};
  }
  // Wizard as stored: -1 when missing.
  int WizardSetting() {
    RegistryAccess registry(machine_.platform().registry);
    // A missing value is told apart from false, so a test can show that Esc wrote nothing while
    // Close wrote 0.
    if (!registry.ValueExists(RootKey::CurrentUser, kSettingsKey, "Wizard")) return -1;
    return registry.ReadBool(RootKey::CurrentUser, kSettingsKey, "Wizard") ? 1 : 0;
  }

  UiFixture fixture_;
  MemoryMachine& machine_;
  vcl::ScriptedBinding& binding_;
  std::unique_ptr<TForm1c> form_;
};

TEST_F(WizardTest, CountsAPlantedMachine) {
  // These files exist so that registry records naming them count as present and are left out of
  // the counts.
  for (const char* file :
       {"C:\\WINDOWS\\System32\\notepad.exe", "C:\\Apps\\app.exe", "C:\\Shared\\here.dll"}) {
    ASSERT_TRUE(machine_.files.AddFile(file, "x"));
  }
  Reg(R"([HKEY_CLASSES_ROOT\.abc]
@="abcfile"

[HKEY_CLASSES_ROOT\.txt]
@="txtfile"

[HKEY_CLASSES_ROOT\txtfile]

[HKEY_CLASSES_ROOT\.nothing]
@=""

[HKEY_CLASSES_ROOT\nodot]
@="missingclass"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\SharedDLLs]
"C:\\Shared\\here.dll"=dword:00000001
"C:\\Shared\\gone.dll"=dword:00000001
"C:\\Shared"=dword:00000001

[HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Run]
@="C:\\Apps\\app.exe"
"Dll"="RunDll32.exe C:\\Gone\\x.dll,Start"
"Notepad"="notepad.exe"
"App"="\"C:\\Apps\\app.exe\" /min"
"Gone"="C:\\Gone\\gone.exe"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run]
"Empty"=""
"Root"="%SystemRoot%\\gone.exe"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSConfig\startupreg\Old]
"command"="C:\\Gone\\old.exe"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSConfig\startupreg\Fine]
"command"="C:\\Apps\\app.exe"

)");
  // The 38 files directly in the cache, plus the four below; the expected 40 counts only two of
  // those four.
  AddFiles(kCache, 38);
  ASSERT_TRUE(machine_.files.AddFile("C:\\Cache\\desktop.ini", "x"));
  ASSERT_TRUE(machine_.files.AddFile("C:\\Cache\\Content\\INDEX.DAT", "x"));
  ASSERT_TRUE(machine_.files.AddFile("C:\\Cache\\Content\\page.htm", "x"));
  ASSERT_TRUE(machine_.files.AddFile("C:\\Cache\\Content\\Deeper\\pic.gif", "x"));
  // .abc, the missing DLL and the folder that is no file; the default value, the gone program,
  // the empty text and the MSConfig record; 38 + 2 cache files.
  EXPECT_EQ((std::vector<std::string>{"More 3", "4", "40"}), Counts());
  // Only the wizard itself was shown; counting opens no other window.
  EXPECT_EQ((std::vector<std::string>{"TForm1c"}), binding_.ShownClasses());
  EXPECT_EQ(1, binding_.repaint_count()) << "drawn once before the work starts";
}

// The single MSConfig record below counts only when the OS major version is 6; versions 5 and 10
// give "0".
TEST_F(WizardTest, MsConfigRecordsCountOnlyOnVersionSix) {
  Reg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSConfig\startupreg\Old]
"command"="C:\\Gone\\old.exe"

)");
  const struct {
    uint32_t os_major_version;
    const char* count;
  } cases[] = {{5, "0"}, {6, "1"}, {10, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.os_major_version);
    // The version is set before form_.reset(), so the form built by the next Counts() analyses
    // under it.
    fixture_.app.os_major_version = c.os_major_version;
    form_.reset();
    // Index 1 is the second count label, the startup count.
    EXPECT_EQ(c.count, Counts()[1]);
  }
}

// A total of 100 or more is shown as "More N". Files in subfolders add to the total, so 60 + 60
// gives "More 120".
TEST_F(WizardTest, CacheCountShownBehindMoreFromOneHundred) {
  // files directly in the cache, files in a subfolder, and what the count shows.
  const struct {
    int top;
    int nested;
    const char* shown;
  } cases[] = {
      {0, 0, "0"},          {40, 0, "40"},        {99, 0, "99"},
      {100, 0, "More 100"}, {250, 0, "More 250"}, {60, 60, "More 120"},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + "+" + std::to_string(c.nested));
    // Each case gets its own folder, C:\Cache1, C:\Cache2 and so on, so files from earlier cases
    // do not add up.
    const std::string cache = "C:\\Cache" + std::to_string(++index);
    machine_.shell.folders[shell_folder::kInternetCache] = cache;
    machine_.files.CreateFolders(cache);
    AddFiles(cache + "\\", c.top);
    if (c.nested) AddFiles(cache + "\\Content\\", c.nested);
    form_.reset();
    EXPECT_EQ(c.shown, Counts()[2]);
  }
}

// A calls QuickAnalysis directly. Folder A fills the count to 100 before folder B is reached, so
// B's file is never counted, and the link inside A to Elsewhere is not entered.
TEST(QuickAnalysisTest, StopsEnteringFoldersAtOneHundredAndNeverFollowsLinks) {
  MemoryMachine machine;
  for (int i = 0; i < 100; ++i) machine.files.AddFile("C:\\C\\A\\" + std::to_string(i), "x");
  machine.files.AddFile("C:\\C\\B\\late.htm", "x");
  machine.files.AddFile("C:\\Elsewhere\\many.htm", "x");
  machine.files.AddFolderLink("C:\\C\\A\\Link", "C:\\Elsewhere");
  const PathResolver resolver(machine.platform());
  int pumps = 0;
  // The callback counts pumps; the test asks for at least one pump per counted file, 100 in all.
  QuickAnalysis analysis(machine.platform(), resolver, [&] { ++pumps; });
  analysis.ScanTempIEDir("C:\\C\\");
  EXPECT_EQ(100u, analysis.temp_files()) << "B comes after A reached 100; the link is not entered";
  EXPECT_GE(pumps, 100);

  // A null pump callback is passed here.
  QuickAnalysis unknown(machine.platform(), resolver, nullptr);
  machine.files.SetCurrentDirectory("C:\\C\\B");
  // The current directory is B, which holds a file, yet an empty cache path counts nothing.
  unknown.ScanTempIEDir("");
  EXPECT_EQ(0u, unknown.temp_files()) << "an unknown cache folder is not the current directory";
}

TEST_F(WizardTest, EachLinkOpensItsTool) {
  // The handler runs while the wizard is shown, so the clicks happen inside its modal showing. The
  // expected list pairs each label with its picture: TForm3a, then TForm6a, then TForm4a.
  binding_.WhenShown("TForm1c", [this](vcl::Form&) {
    for (vcl::Control* link :
         std::vector<vcl::Control*>{&Form().Label1b, &Form().Image1A, &Form().Label2b,
                                    &Form().Image2A, &Form().Label3b, &Form().Image3A}) {
      EXPECT_TRUE(Click(*link));
    }
  });
  Form().ShowModal();
  EXPECT_EQ((std::vector<std::string>{"TForm1c", "TForm3a", "TForm3a", "TForm6a", "TForm6a",
                                      "TForm4a", "TForm4a"}),
            binding_.ShownClasses());
  // The three link captions, with link styling checked on two of them: underlined font and hand
  // cursor.
  EXPECT_EQ("Fix registry problems", Form().Label1b.caption());
  EXPECT_EQ("Remove unused startup entries", Form().Label2b.caption());
  EXPECT_EQ("Remove temporary files", Form().Label3b.caption());
  EXPECT_TRUE(Form().Label2b.font().underline);
  EXPECT_EQ(vcl::Cursor::Hand, Form().Label3b.cursor());
  // The hovered picture opens its tool too.
  binding_.WhenShown("TForm1c", [this](vcl::Form&) {
    // Image3B is clicked only after the mouse has moved over Image3A.
    vcl::user::MoveMouse(Form().Image3A);
    EXPECT_TRUE(Click(Form().Image3B));
  });
  Form().ShowModal();
  // ShownClasses keeps growing across showings, so only the last class shown is checked.
  EXPECT_EQ("TForm4a", binding_.ShownClasses().back());
}

TEST_F(WizardTest, CloseWritesTheNegationOfTheBoxAndEscWritesNothing) {
  // Esc leaves the value missing (-1) whether or not the box is ticked. The Close label and the
  // SystemButton2A picture both write the negation of the box: ticked gives 0, unticked gives 1.
  const struct {
    const char* how;
    bool tick;
    int setting;
  } cases[] = {
      {"Esc", true, -1},   {"Esc", false, -1},   {"Close", true, 0},
      {"Close", false, 1}, {"picture", true, 0}, {"picture", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.how) + (c.tick ? " ticked" : " unticked"));
    // The value is removed before each case, so -1 means this case wrote nothing.
    RegistryAccess(machine_.platform().registry)
        .DeleteValue(RootKey::CurrentUser, kSettingsKey, "Wizard");
    binding_.WhenShown("TForm1c", [&](vcl::Form&) {
      TForm1c& form = Form();
      if (c.tick) Click(form.CheckBox1);
      const std::string how = c.how;
      if (how == "Esc") {
        form.CheckBox1.SetFocus();
        PressKey(form, vcl::keys::kEscape);
      } else {
        // Both branches are cast to vcl::Control& so the conditional has a single type.
        Click(how == "Close" ? static_cast<vcl::Control&>(form.Button1Label)
                             : static_cast<vcl::Control&>(form.SystemButton2A));
      }
    });
    // A fresh form per case, so no tick carries over from the case before.
    form_.reset();
    Form().ShowModal();
    // The form closed through the handler's own key press or click, not through the binding
    // closing it.
    EXPECT_FALSE(binding_.showings().back().closed_by_binding);
    EXPECT_EQ(c.setting, WizardSetting());
  }
}

TEST(WizardActivationTest, OpensItOnlyWhileTheSettingIsTrue) {
  UiFixture fixture(false);
  // Registers the tool the main window opens for TForm1c; the factory shows a new wizard modally
  // each time.
  fixture.tools.Register(ToolWindow::TForm1c, [](UiContext& ui) {
    TForm1c form(ui);
    form.ShowModal();
  });
  TForm1a main(fixture.ui);
  main.ShowNonModal();
  RegistryAccess registry(fixture.machine.platform().registry);
  // This makes the first activation find the setting asking for the wizard.
  EnsureWizardSetting(registry);
  // First activation: the wizard opens; ticked and closed, it never opens again on activation.
  fixture.binding.WhenShown("TForm1c", [](vcl::Form& form) {
    TForm1c& wizard = static_cast<TForm1c&>(form);
    Click(wizard.CheckBox1);
    Click(wizard.Button1A);
  });
  // Two activations but one showing: ticking the box and closing with Button1A stored false, so
  // the second activation opens nothing.
  main.ActivateForm();
  main.ActivateForm();
  EXPECT_EQ((std::vector<std::string>{"TForm1c"}), fixture.binding.ShownClasses());
  EXPECT_FALSE(WizardWanted(registry));
  // The link still opens it; closed unticked, it turns the greeting back on.
  fixture.binding.WhenShown("TForm1c",
                            [](vcl::Form& form) { Click(static_cast<TForm1c&>(form).Button1A); });
  // The link opens the wizard regardless of the setting. Closed unticked, it stores true again, so
  // the next activation opens it a third time.
  Click(main.TopLabel1);
  main.ActivateForm();
  EXPECT_EQ((std::vector<std::string>{"TForm1c", "TForm1c", "TForm1c"}),
            fixture.binding.ShownClasses());
  EXPECT_TRUE(WizardWanted(registry));
}

// In French both the caption width (190 to 260) and the count label's left edge (224 to 294) grow
// by 70 pixels, so the counts stay clear of the wider captions.
TEST_F(WizardTest, FrenchWidensTheResultCaptionsAndShrinksTheHint) {
  EXPECT_EQ(190, Form().ReportLabel2.width());
  EXPECT_EQ(224, Form().CountLabel2.left());
  fixture_.app.language = kLanguageFrench;
  TForm1c french(fixture_.ui);
  EXPECT_EQ(260, french.ReportLabel2.width());
  EXPECT_EQ(294, french.CountLabel2.left());
  EXPECT_EQ(8, french.InfoLabel1.font().size);
  EXPECT_TRUE(french.InfoLabel1.font().bold);
  EXPECT_EQ(vcl::colors::kGreen, french.InfoLabel1.font().color);
}

TEST_F(WizardTest, DragStripIsAboveTheHintAndLeftOfTheMinimizePicture) {
  TForm1c& form = Form();
  // Shown non-modally so the test keeps control while it asks for hit tests.
  form.ShowNonModal();
  const struct {
    vcl::Point client;
    int answer;
  } cases[] = {
      {{5, 5}, vcl::hit::kCaption},    {{291, 39}, vcl::hit::kCaption},
      {{292, 10}, vcl::hit::kClient},  {{100, 40}, vcl::hit::kClient},
      {{200, 300}, vcl::hit::kClient},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.client.x) + "," + std::to_string(c.client.y));
    // The second argument is the answer given when a point is not on the strip.
    EXPECT_EQ(c.answer, form.WMNCHitTest(form.ClientToScreen(c.client), vcl::hit::kClient));
  }
  // The minimize picture asks the binding to minimize the form once.
  Click(form.SystemButton1A);
  EXPECT_EQ(1, binding_.minimize_count());
}

}  // namespace
}  // namespace trellium
