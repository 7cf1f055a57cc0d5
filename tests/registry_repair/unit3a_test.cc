// The registry repair window: ticks, the Analyze / Stop / Fix state machine, Details, closing.
#include <gtest/gtest.h>

#include "registry_repair/unit3a.h"
#include "support/ui_fixture.h"

namespace trellium {
namespace {

using vcl::user::Click;
using Lines = std::vector<std::string>;

class RepairWindowTest : public ::testing::Test {
 protected:
  // Prepends the same REGEDIT4 header and empty line that SeedApplications uses, so callers pass
  // only bare records, each ending with its own empty line.
  void Reg(const std::string& records) {
    machine().registry_editor.Import("REGEDIT4\r\n\r\n" + records);
  }
  MemoryMachine& machine() { return fixture_.machine; }
  vcl::ScriptedBinding& binding() { return fixture_.binding; }
  const std::string& undo_folder() { return fixture_.app.undo_folder; }
  // Shows the window and runs script while it is open (closing resets it).
  void WithWindow(const std::function<void(TForm3a&)>& script) {
    // A new form is built on each call, so ticks, results and captions from an earlier WithWindow
    // never carry over.
    TForm3a form(fixture_.ui);
    // The script runs from the binding's shown hook, that is inside ShowModal, so the form
    // captured by reference is alive for the whole script.
    binding().WhenShown("TForm3a", [&](vcl::Form&) { script(form); });
    form.ShowModal();
  }
  // Reads the result captions of areas 1 to kAreaCount in order, so a whole column can be checked
  // against one Lines value.
  static Lines ResultLabels(TForm3a& form) {
    Lines labels;
    for (int k = 1; k <= kAreaCount; ++k) labels.push_back(form.Row(k).ResultLabel.caption());
    return labels;
  }
  // The two check pictures are stacked, and whichever has the higher z-index is the one seen: B
  // above A means the tick shows. This checks the picture independently of ticked().
  static bool TickShown(TForm3a& form, int k) {
    return form.Row(k).CheckB.ZIndex() > form.Row(k).CheckA.ZIndex();
  }

  UiFixture fixture_;
};

// Twenty registered applications, the odd ones with a missing program.
void SeedApplications(MemoryMachine& machine) {
  std::string records;
  // Even i gets the Apps folder and odd i gets the Gone folder. A file is added under C:\Apps for
  // every i, so only the ten odd names, app01 to app19, point to a missing program.
  for (int i = 0; i < 20; ++i) {
    char name[16];
    // The formatted name, such as "app07.exe", is 9 characters plus the terminator, so it fits in
    // 16.
    std::snprintf(name, sizeof(name), "app%02d.exe", i);
    // The backslashes are doubled because .reg string data escapes them: after the import the data
    // reads C:\Gone\app01.exe.
    const std::string folder = i % 2 ? "C:\\\\Gone\\\\" : "C:\\\\Apps\\\\";
    records += "[HKEY_CLASSES_ROOT\\Applications\\" + std::string(name) +
               "\\shell\\open\\command]\r\n@=\"" + folder + name + "\"\r\n\r\n";
    machine.files.AddFile("C:\\Apps\\" + std::string(name), "x");
  }
  machine.registry_editor.Import("REGEDIT4\r\n\r\n" + records);
}

TEST_F(RepairWindowTest, OpensWithEveryAreaTickedAndLaidOutByRows) {
  WithWindow([&](TForm3a& form) {
    EXPECT_EQ("Fix registry problems", form.ActionLabel.caption());
    EXPECT_EQ("Analyze", form.Button1Label.caption());
    for (int k = 1; k <= kAreaCount; ++k) {
      EXPECT_TRUE(form.ticked(k));
      EXPECT_TRUE(TickShown(form, k));
      EXPECT_FALSE(form.Row(k).Image.visible());
      // Rows are 24 pixels apart, starting at 136: row 1 is at 136 and row 11 is at 136 + 240 =
      // 376.
      EXPECT_EQ(136 + 24 * (k - 1), form.Row(k).CheckLabel.top());
      EXPECT_EQ("Details", form.Row(k).DetailsLabel.caption());
    }
    EXPECT_EQ("Check11a", form.Area11.CheckA.name());
    EXPECT_EQ("Label07b", form.Area07.DetailsLabel.name());
    EXPECT_EQ("Help files", form.Area11.CheckLabel.caption());
    EXPECT_EQ(Lines(kAreaCount, "Checked"), ResultLabels(form));
    // The uncheck-all label starts 8 pixels past the right edge of the check-all label.
    EXPECT_EQ(form.CheckLabel.left() + form.CheckLabel.width() + 8, form.UnCheckLabel.left());
  });
}

TEST_F(RepairWindowTest, TicksToggleByNameAndPictureAndAllAtOnce) {
  WithWindow([&](TForm3a& form) {
    // The name label and the unticked picture A both toggle, and so does the ticked picture B, as
    // area 5 shows. The result caption switches between Checked and Skipped with the tick.
    Click(form.Area03.CheckLabel);
    EXPECT_FALSE(form.ticked(3));
    EXPECT_FALSE(TickShown(form, 3));
    EXPECT_EQ("Skipped", form.Area03.ResultLabel.caption());
    Click(form.Area03.CheckA);
    EXPECT_TRUE(form.ticked(3));
    EXPECT_EQ("Checked", form.Area03.ResultLabel.caption());
    Click(form.Area05.CheckB);
    EXPECT_FALSE(form.ticked(5));
    Click(form.UnCheckLabel);
    EXPECT_EQ(Lines(kAreaCount, "Skipped"), ResultLabels(form));
    // Nothing ticked: a hint, and no scan.
    Click(form.Button1Label);
    EXPECT_FALSE(form.has_results());
    Click(form.CheckLabel);
    EXPECT_EQ(Lines(kAreaCount, "Checked"), ResultLabels(form));
  });
  // showings()[0] is the repair window itself, so index 1 is the info box that holds the hint.
  EXPECT_EQ((Lines{"TForm3a", "TForm11a"}), binding().ShownClasses());
  EXPECT_EQ("Please select points to analyze.", binding().showings()[1].Text("InfoLabel"));
}

TEST_F(RepairWindowTest, AScanThatFindsNothingKeepsAnalyzeAndThenOnlyReports) {
  WithWindow([&](TForm3a& form) {
    Click(form.Button1Label);
    // The seeded machine has nothing to find, so every area ends with Errors: 0 and the button
    // keeps Analyze instead of turning into Fix.
    EXPECT_TRUE(form.has_results());
    EXPECT_EQ("Analyze", form.Button1Label.caption());
    EXPECT_EQ(Lines(kAreaCount, "Errors: 0"), ResultLabels(form));
    // A finding made now would show if either click scanned again.
    Reg("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs]\r\n"
        "\"C:\\\\Lib\\\\gone.dll\"=dword:00000001\r\n\r\n");
    // Each of these two clicks only shows the no-problems box again. Area 4 stays at Errors: 0
    // even though a SharedDLLs finding now exists.
    Click(form.Button1Label);
    Click(form.Button1Label);
    EXPECT_TRUE(form.has_results());
    EXPECT_EQ("Errors: 0", form.Area04.ResultLabel.caption());
    EXPECT_EQ("Analyze", form.Button1Label.caption());
  });
  EXPECT_EQ((Lines{"TForm3a", "TForm11a", "TForm11a"}), binding().ShownClasses());
  EXPECT_EQ("No problems found in your system!", binding().showings()[1].Text("InfoLabel"));
  EXPECT_EQ("No problems found in your system!", binding().showings()[2].Text("InfoLabel"));
  // No registry editor run was recorded, so reporting never started the editor.
  EXPECT_TRUE(machine().registry_editor.runs.empty());
}

TEST_F(RepairWindowTest, StopDuringAreaThreeKeepsWhatWasFoundAndSkipsTheRest) {
  SeedApplications(machine());
  Reg("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs]\r\n"
      "\"C:\\\\Lib\\\\gone.dll\"=dword:00000001\r\n\r\n");
  // The answer is scripted before the window opens, so Yes is clicked whenever the confirm box
  // appears during the scan.
  binding().WhenShownClick("TForm11b", "Button1A");  // Yes to the stop question
  WithWindow([&](TForm3a& form) {
    // Pumps: area 1 walks one name of HKEY_CLASSES_ROOT, then one pump after the area; area 2
    // has no entries and its pump; area 3 pumps before each of its entries: the 14th pump from
    // here comes before entry 10.
    binding().AtPump(14, [&] {
      EXPECT_EQ("Stop", form.Button1Label.caption());
      // This click happens inside the scan's own message pump. While the caption reads Stop, the
      // click asks for confirmation instead of starting anything.
      Click(form.Button1Label);
    });
    Click(form.Button1Label);
    EXPECT_FALSE(form.scanning());
    // The paths come back upper-cased, although they were seeded as C:\Gone\app01.exe. Only the
    // first five odd applications were recorded before the stop took effect.
    EXPECT_EQ((Lines{"Program does not exist: C:\\GONE\\APP01.EXE",
                     "Program does not exist: C:\\GONE\\APP03.EXE",
                     "Program does not exist: C:\\GONE\\APP05.EXE",
                     "Program does not exist: C:\\GONE\\APP07.EXE",
                     "Program does not exist: C:\\GONE\\APP09.EXE"}),
              form.scan().errors(3));
    // Areas after 3 keep Checked because the stop skipped them, even area 4, whose SharedDLLs
    // record would have been a finding.
    Lines expected = {"Errors: 0", "Errors: 0", "Errors: 5"};
    expected.resize(kAreaCount, "Checked");
    EXPECT_EQ(expected, ResultLabels(form));
    EXPECT_TRUE(form.Area03.Image.visible());
    EXPECT_FALSE(form.Area04.Image.visible());
    // Any finding turns the button into Fix, and the wait cursor is gone once the scan has ended.
    EXPECT_EQ("Fix", form.Button1Label.caption());
    EXPECT_EQ(vcl::Cursor::Default, form.cursor());
  });
  // showings()[1] is the confirm box raised by the Stop click.
  EXPECT_EQ("Are you sure to cancel operation?", binding().showings()[1].Text("InfoLabel"));
}

TEST_F(RepairWindowTest, NoToTheStopQuestionLetsTheScanRunOn) {
  SeedApplications(machine());
  binding().WhenShownClick("TForm11b", "Button2A");  // No
  WithWindow([&](TForm3a& form) {
    // With No answered, the scan carries on past the stop question. All ten odd applications are
    // found, and later areas finish with Errors: 0.
    binding().AtPump(14, [&] { Click(form.Button1Label); });
    Click(form.Button1Label);
    EXPECT_EQ(10u, form.scan().errors(3).size());
    EXPECT_EQ("Errors: 0", form.Area11.ResultLabel.caption());
  });
}

TEST_F(RepairWindowTest, DuringAScanOnlyStopMinimizeAndTheRefusedClosePictureWork) {
  SeedApplications(machine());
  WithWindow([&](TForm3a& form) {
    // At the tenth pump the scan is still running. Click returns false for the controls that
    // ignore input and true for those that reacted.
    binding().AtPump(10, [&] {
      EXPECT_TRUE(form.scanning());
      EXPECT_FALSE(form.Area01.CheckLabel.enabled());
      EXPECT_FALSE(form.Area11.CheckA.enabled());
      EXPECT_FALSE(form.Area11.CheckB.enabled());
      EXPECT_FALSE(form.Area06.DetailsLabel.enabled());
      EXPECT_FALSE(form.CheckLabel.enabled());
      EXPECT_FALSE(form.UnCheckLabel.enabled());
      EXPECT_FALSE(form.Button2Label.enabled());
      EXPECT_FALSE(Click(form.Button2A));
      EXPECT_TRUE(Click(form.SystemButton1A));
      EXPECT_TRUE(Click(form.SystemButton2A));  // refused: the window stays
      EXPECT_FALSE(Click(form.Area02.CheckLabel));
    });
    Click(form.Button1Label);
    // The refused close left the window shown, and the ticks and controls come back enabled once
    // the scan ends.
    EXPECT_TRUE(form.IsShown());
    EXPECT_TRUE(form.ticked(2));
    EXPECT_TRUE(form.Area01.CheckLabel.enabled());
    EXPECT_TRUE(form.Button2Label.enabled());
    EXPECT_EQ(10u, form.scan().errors(3).size());  // the scan ran to its end
  });
  // The click on SystemButton1A made one minimize request.
  EXPECT_EQ(1, binding().minimize_count());
}

TEST_F(RepairWindowTest, DetailsShowTheHintOrTheListWithItsSummary) {
  SeedApplications(machine());
  WithWindow([&](TForm3a& form) {
    // Before any scan, Details opens TForm3c with the area's explanation. After the scan, area 3
    // has findings and opens TForm3d. Area 4 found nothing, so it falls back to the TForm3c
    // explanation.
    Click(form.Area01.DetailsLabel);
    Click(form.Button1Label);
    Click(form.Area03.DetailsLabel);
    Click(form.Area04.DetailsLabel);
  });
  // ASSERT rather than EXPECT, so the showings() indexes below stay in range.
  ASSERT_EQ((Lines{"TForm3a", "TForm3c", "TForm3d", "TForm3c"}), binding().ShownClasses());
  EXPECT_EQ(
      "Notepad opens when you click file with \"txt\" extension. When extension exists and "
      "application does not this relation is incorrect.",
      binding().showings()[1].Text("InfoLabel"));
  // The summary counts all ten odd applications, and the list holds one finding per CRLF-ended
  // line.
  EXPECT_EQ("Registered applications: 10 errors", binding().showings()[2].Text("InfoLabel"));
  EXPECT_EQ(
      "Program does not exist: C:\\GONE\\APP01.EXE\r\n"
      "Program does not exist: C:\\GONE\\APP03.EXE\r\n"
      "Program does not exist: C:\\GONE\\APP05.EXE\r\n"
      "Program does not exist: C:\\GONE\\APP07.EXE\r\n"
      "Program does not exist: C:\\GONE\\APP09.EXE\r\n"
      "Program does not exist: C:\\GONE\\APP11.EXE\r\n"
      "Program does not exist: C:\\GONE\\APP13.EXE\r\n"
      "Program does not exist: C:\\GONE\\APP15.EXE\r\n"
      "Program does not exist: C:\\GONE\\APP17.EXE\r\n"
      "Program does not exist: C:\\GONE\\APP19.EXE\r\n",
      binding().showings()[2].Text("InfoList"));
  EXPECT_EQ(
      "Many programs use common libraries. If these libraries do not exist this relation is "
      "incorrect.",
      binding().showings()[3].Text("InfoLabel"));
}

TEST_F(RepairWindowTest, FixAppliesEveryFindingEvenAfterTicksChangedAndResets) {
  SeedApplications(machine());
  Reg("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs]\r\n"
      "\"C:\\\\Lib\\\\gone.dll\"=dword:00000001\r\n\r\n");
  // Reads the machine's registry directly, so the fix and undo effects are checked outside the
  // window.
  RegistryAccess registry(machine().platform().registry);
  WithWindow([&](TForm3a& form) {
    Click(form.Button1Label);
    ASSERT_EQ("Fix", form.Button1Label.caption());
    Click(form.UnCheckLabel);  // only the state words change
    EXPECT_EQ("Skipped", form.Area03.ResultLabel.caption());
    // Fix applies all 11 findings, the 10 applications plus the 1 library, even though every area
    // is now unticked. It then clears the results and resets every area to Checked.
    Click(form.Button1Label);
    EXPECT_FALSE(form.has_results());
    EXPECT_EQ("Analyze", form.Button1Label.caption());
    EXPECT_EQ(Lines(kAreaCount, "Checked"), ResultLabels(form));
    // While the window is open, the fix script Trellium.reg still sits in the undo folder.
    EXPECT_TRUE(machine().files.Exists(undo_folder() + "Trellium.reg"));
  });
  EXPECT_EQ("Errors fixed: 11", binding().showings()[1].Text("InfoLabel"));
  // Only the odd applications were removed: app01 is gone and app02 stays.
  EXPECT_FALSE(registry.KeyExists(RootKey::ClassesRoot, "Applications\\app01.exe"));
  EXPECT_TRUE(registry.KeyExists(RootKey::ClassesRoot, "Applications\\app02.exe"));
  EXPECT_FALSE(registry.ValueExists(RootKey::LocalMachine,
                                    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs",
                                    "C:\\Lib\\gone.dll"));
  std::string log;
  ASSERT_TRUE(machine().files.ReadWholeFile(undo_folder() + "Trellium_Log_1.txt", &log));
  // find returns 0 because the log starts with the first finding. An empty line separates areas,
  // and two more come before the total.
  EXPECT_EQ(0u, log.find("Program does not exist: C:\\GONE\\APP01.EXE\r\n"));
  EXPECT_NE(std::string::npos,
            log.find("APP19.EXE\r\n\r\nLibrary does not exist: C:\\Lib\\gone.dll\r\n\r\n\r\n"
                     "Errors fixed: 11\r\n"));
  EXPECT_TRUE(machine().files.Exists(undo_folder() + "Trellium_Undo_1.reg"));
  // Closing deleted the fix file.
  EXPECT_FALSE(machine().files.Exists(undo_folder() + "Trellium.reg"));

  // The undo file puts everything back.
  machine().registry_editor.Import([&] {
    std::string bytes;
    machine().files.ReadWholeFile(undo_folder() + "Trellium_Undo_1.reg", &bytes);
    return bytes;
  }());
  // The restored data is the upper-cased path, not the seeded C:\Gone\app01.exe, and the library
  // value is restored as the dword 1.
  EXPECT_EQ("C:\\GONE\\APP01.EXE",
            registry.ReadString(RootKey::ClassesRoot,
                                "Applications\\app01.exe\\shell\\open\\command", ""));
  EXPECT_EQ(1, registry.ReadInteger(RootKey::LocalMachine,
                                    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs",
                                    "C:\\Lib\\gone.dll"));
}

TEST_F(RepairWindowTest, AFixTheEditorCouldNotRunKeepsTheFindings) {
  SeedApplications(machine());
  WithWindow([&](TForm3a& form) {
    Click(form.Button1Label);
    // The editor is made unavailable after the scan, so only the fix step fails.
    machine().registry_editor.available = false;
    Click(form.Button1Label);
    // The failed fix keeps the results, the Fix caption and all ten findings, so the user can try
    // again.
    EXPECT_TRUE(form.has_results());
    EXPECT_EQ("Fix", form.Button1Label.caption());
    EXPECT_EQ(10u, form.scan().errors(3).size());
  });
  EXPECT_EQ("The registry editor could not be started. Nothing was changed.",
            binding().showings()[1].Text("InfoLabel"));
  // The registry is untouched: app01's key, a finding, still exists.
  EXPECT_TRUE(RegistryAccess(machine().platform().registry)
                  .KeyExists(RootKey::ClassesRoot, "Applications\\app01.exe"));
}

}  // namespace
}  // namespace trellium
