// The process manager window on scripted processes.
#include "system_tools/unit5a.h"

#include <gtest/gtest.h>

#include "support/ui_fixture.h"

namespace trellium {
namespace {

using vcl::user::Click;
using vcl::user::SelectCell;

class ProcessWindowTest : public ::testing::Test, public UiFixture {
 protected:
  // The list is cleared and filled with twelve processes in a fixed order. In the default view the
  // first six are hidden, so only the rows from alarm.exe on are shown. Trellium.exe is made the
  // current process. The two notepad.exe entries and the upper-case NOTEPAD.EXE check that acting
  // by name matches case exactly. The priority column is empty for the process started with 0 and
  // for backup.exe.
  void SetUp() override {
    MemoryProcesses& p = machine.processes;
    p.running.clear();
    p.Start("[System Process]", 0);
    p.Start("System");
    p.Start("smss.exe", priority_class::kHigh);
    p.Start("winlogon.exe", priority_class::kHigh);
    p.Start("svchost.exe");
    p.Start("explorer.exe");
    p.Start("alarm.exe", priority_class::kRealtime);
    p.current_process_id = p.Start("Trellium.exe");
    p.Start("notepad.exe");
    p.Start("backup.exe", priority_class::kIdle);
    p.Start("notepad.exe");
    p.Start("NOTEPAD.EXE");
    machine.system.program_file_path = "C:\\Program Files\\Trellium\\Trellium.exe";
    // The window is built only after the process list has been seeded.
    form = std::make_unique<TForm5a>(ui);
  }

  // Rows of the grid as "name|priority".
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int r = 0; r < form->InfoList.row_count(); ++r) {
      // Each row reads as column 0 (name) and column 1 (priority), joined by "|".
      rows.push_back(form->InfoList.Cell(0, r) + "|" + form->InfoList.Cell(1, r));
    }
    return rows;
  }

  // Shows the window, runs the script while it is open, then lets the binding close it.
  void WhileOpen(std::function<void()> script) {
    // The script is copied into the callback, so it must only capture things that outlive
    // ShowModal.
    binding.WhenShown("TForm5a", [script](vcl::Form&) { script(); });
    form->ShowModal();
  }

  std::unique_ptr<TForm5a> form;
};

TEST_F(ProcessWindowTest, SystemProcessesHiddenUntilTheBoxIsTicked) {
  WhileOpen([&] {
    EXPECT_EQ(
        (std::vector<std::string>{"alarm.exe|Real", "Trellium.exe|Normal", "notepad.exe|Normal",
                                  "backup.exe|", "notepad.exe|Normal", "NOTEPAD.EXE|Normal"}),
        Rows());
    EXPECT_EQ(120, form->InfoList.ColWidth(0));
    EXPECT_EQ(0, form->InfoList.row());
    Click(form->CheckLabel);
    EXPECT_TRUE(form->include_system());
    // Ticking the box only sets the flag. The grid still has the six visible rows until the
    // timer's next rebuild, after which all twelve are shown.
    EXPECT_EQ(6, form->InfoList.row_count());  // the list changes at the next rebuild
    binding.Tick(form->Timer);
    EXPECT_EQ(12, form->InfoList.row_count());
    EXPECT_EQ("[System Process]|", Rows()[0]);
    EXPECT_EQ("smss.exe|High", Rows()[2]);
    EXPECT_EQ("explorer.exe|Normal", Rows()[5]);
    // The ticked picture lies above the unticked one, and clicking it clears the flag and swaps
    // their order back.
    EXPECT_GT(form->Check1B.ZIndex(), form->Check1A.ZIndex());
    Click(form->Check1B);
    EXPECT_FALSE(form->include_system());
    EXPECT_GT(form->Check1A.ZIndex(), form->Check1B.ZIndex());
  });
}

TEST_F(ProcessWindowTest, ShowingClearsTheIncludeFlagAgain) {
  // The box is ticked in the first showing and the flag survives the close. The second showing
  // clears it again and lists only the six visible rows.
  WhileOpen([&] { Click(form->CheckLabel); });
  EXPECT_TRUE(form->include_system());
  WhileOpen([&] {
    EXPECT_FALSE(form->include_system());
    EXPECT_EQ(6, form->InfoList.row_count());
  });
}

TEST_F(ProcessWindowTest, HighPriorityRaisesEveryCopyOfTheName) {
  WhileOpen([&] {
    // Row 2 is the first notepad.exe. The command raises every process of exactly that name, so
    // row 4 rises too, while NOTEPAD.EXE keeps Normal.
    ASSERT_TRUE(SelectCell(form->InfoList, 0, 2));
    Click(form->Button1Label);
    EXPECT_EQ((std::vector<std::string>{"alarm.exe|Real", "Trellium.exe|Normal", "notepad.exe|High",
                                        "backup.exe|", "notepad.exe|High", "NOTEPAD.EXE|Normal"}),
              Rows());
    Click(form->Button2A);  // "Low priority" gives the normal class back
    EXPECT_EQ("notepad.exe|Normal", Rows()[2]);
    EXPECT_EQ("notepad.exe|Normal", Rows()[4]);
  });
}

TEST_F(ProcessWindowTest, FirstRowIsNeverActedUpon) {
  WhileOpen([&] {
    // Row 0 is selected. None of the three commands takes a process snapshot, changes a priority,
    // ends a process or opens another window.
    ASSERT_TRUE(SelectCell(form->InfoList, 0, 0));
    const int snapshots = machine.processes.snapshots_taken;
    Click(form->Button1Label);
    Click(form->Button2Label);
    Click(form->Button3Label);
    EXPECT_EQ(snapshots, machine.processes.snapshots_taken);
    EXPECT_EQ("alarm.exe|Real", Rows()[0]);
  });
  EXPECT_TRUE(machine.processes.ended.empty());
  EXPECT_EQ((std::vector<std::string>{"TForm5a"}), binding.ShownClasses());
}

TEST_F(ProcessWindowTest, OwnProgramIsRefusedWithTheMessage) {
  WhileOpen([&] {
    // Row 1 is Trellium.exe, the current process. The end command shows the message window instead
    // of asking and ends nothing.
    ASSERT_TRUE(SelectCell(form->InfoList, 0, 1));
    Click(form->Button3Label);
  });
  ASSERT_EQ((std::vector<std::string>{"TForm5a", "TForm11a"}), binding.ShownClasses());
  EXPECT_EQ("To close program use option \"Unload\"!", binding.showings()[1].Text("InfoLabel"));
  EXPECT_TRUE(machine.processes.ended.empty());
}

TEST_F(ProcessWindowTest, KillEndsEveryCopyAfterYes) {
  // Answers are used in the order they are queued: the first question is answered No and ends
  // nothing, the second is answered Yes.
  binding.WhenShownClick("TForm11b", "Button2Label");  // No first
  binding.WhenShownClick("TForm11b", "Button1Label");  // then Yes
  WhileOpen([&] {
    ASSERT_TRUE(SelectCell(form->InfoList, 0, 4));
    Click(form->Button3Label);
    EXPECT_TRUE(machine.processes.ended.empty());
    Click(form->Button3Label);
    EXPECT_EQ((std::vector<std::string>{"alarm.exe|Real", "Trellium.exe|Normal", "backup.exe|",
                                        "NOTEPAD.EXE|Normal"}),
              Rows());
  });
  // Both notepad.exe processes were ended with the exit code the command passes. NOTEPAD.EXE,
  // which differs in case, stays in the list.
  ASSERT_EQ(2u, machine.processes.ended.size());
  EXPECT_EQ(259u, machine.processes.ended[0].exit_code);
  EXPECT_EQ("Kill process?", binding.showings()[1].Text("InfoLabel"));
}

TEST_F(ProcessWindowTest, SelectionKeepsItsRowNumberAcrossRebuilds) {
  WhileOpen([&] {
    ASSERT_TRUE(SelectCell(form->InfoList, 0, 3));
    // Adding a process rebuilds the list, but the selection stays on row number 3 rather than
    // following a process.
    machine.processes.Start("calc.exe");
    binding.Tick(form->Timer);
    EXPECT_EQ(3, form->InfoList.row());
    // Four rows go: the selected row number is past the end, the last row is selected.
    machine.processes.running.resize(machine.processes.running.size() - 4);
    binding.Tick(form->Timer);
    EXPECT_EQ(3, form->InfoList.row_count());
    EXPECT_EQ(2, form->InfoList.row());
  });
}

TEST_F(ProcessWindowTest, ClosingIsRefusedWhileTheListIsRebuilt) {
  WhileOpen([&] {
    bool clicked = false;
    bool busy = false;
    // The rebuild lets pending messages run; a click on Close arrives then.
    binding.AtPump(1, [&] {
      busy = form->busy();
      clicked = Click(form->Button4Label);
      Click(form->Button1Label);  // commands return at once too
    });
    binding.Tick(form->Timer);
    EXPECT_TRUE(busy);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(form->IsShown());
    // The window is still open with no modal result, and its timer is still running.
    EXPECT_EQ(vcl::modal::kNone, form->modal_result());
    EXPECT_EQ(binding.running_timers().count(&form->Timer), 1u);
    // Once the rebuild is over, the same click closes the window itself and stops the timer.
    Click(form->Button4Label);
  });
  EXPECT_FALSE(binding.showings()[0].closed_by_binding);
  EXPECT_FALSE(form->Timer.enabled());
}

TEST_F(ProcessWindowTest, FrenchCommandsUseASmallerFont) {
  // The French commands use size 7 while the last command keeps size 9. The fixture's form, built
  // before the language changed, keeps size 9.
  app.language = kLanguageFrench;
  TForm5a french(ui);
  EXPECT_EQ(7, french.Button1Label.font().size);
  EXPECT_EQ(7, french.Button3Label.font().size);
  EXPECT_EQ(9, french.Button4Label.font().size);
  EXPECT_EQ(9, form->Button1Label.font().size);
}

}  // namespace
}  // namespace trellium
