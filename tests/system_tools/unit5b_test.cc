// The memory window on scripted memory: blocks are tokens, nothing big is ever allocated.
#include "system_tools/unit5b.h"

#include <gtest/gtest.h>

#include "support/ui_fixture.h"

namespace trellium {
namespace {

using vcl::user::Click;

constexpr uint64_t kMiB = 1048576;

class MemoryWindowTest : public ::testing::Test, public UiFixture {
 protected:
  void SetUp() override { form = std::make_unique<TForm5b>(ui); }

  void Memory(uint64_t total_mb, uint64_t free_mb) {
    machine.physical_memory.total_bytes = total_mb * kMiB;
    machine.physical_memory.available_bytes = free_mb * kMiB;
  }

  // Shows the window, runs the script while it is open, then lets the binding close it.
  void WhileOpen(std::function<void()> script) {
    binding.WhenShown("TForm5b", [script](vcl::Form&) { script(); });
    form->ShowModal();
  }

  std::unique_ptr<TForm5b> form;
};

TEST_F(MemoryWindowTest, FiguresSharesAndBar) {
  Memory(1024, 256);
  WhileOpen([&] {
    EXPECT_EQ("1024 Mb", form->Label1b.caption());
    EXPECT_EQ("768 Mb", form->Label2b.caption());
    EXPECT_EQ("256 Mb", form->Label3b.caption());
    EXPECT_EQ("100 %", form->Label1c.caption());
    EXPECT_EQ("75 %", form->Label2c.caption());
    EXPECT_EQ("25 %", form->Label3c.caption());
    EXPECT_EQ(75, form->ProgressBar.position());
  });
  EXPECT_EQ("Memory management", form->ActionLabel.caption());
  EXPECT_EQ("Total memory", form->Label1a.caption());
  EXPECT_EQ("Free more memory", form->Button1Label.caption());
}

TEST_F(MemoryWindowTest, SharesAreTruncatedEachOnItsOwn) {
  Memory(1000, 333);  // 66.7 % and 33.3 %
  WhileOpen([&] {
    EXPECT_EQ("66 %", form->Label2c.caption());
    EXPECT_EQ("33 %", form->Label3c.caption());
  });
}

TEST_F(MemoryWindowTest, ReleaseReportsTheShareGained) {
  Memory(1000, 400);
  machine.physical_memory.freed_when_all_released = 60 * kMiB;
  WhileOpen([&] { Click(form->Button1Label); });
  ASSERT_EQ((std::vector<std::string>{"TForm5b", "TForm11a"}), binding.ShownClasses());
  EXPECT_EQ("Memory released: 6 %!", binding.showings()[1].Text("InfoLabel"));
  EXPECT_EQ(800u, form->last_release().blocks);
  // Committing stopped 128 MiB (the floor) plus one block above nothing.
  EXPECT_EQ(272u, form->last_release().committed);
  EXPECT_EQ(528u, form->last_release().held_back);
  EXPECT_EQ("460 Mb", form->Label3b.caption());
  EXPECT_EQ(54, form->ProgressBar.position());  // the used share again
}

TEST_F(MemoryWindowTest, SmallGainIsNotReported) {
  Memory(1000, 400);
  machine.physical_memory.freed_when_all_released = 4 * kMiB;  // 0.4 %
  WhileOpen([&] { Click(form->Button1Label); });
  EXPECT_EQ((std::vector<std::string>{"TForm5b"}), binding.ShownClasses());
  EXPECT_EQ("404 Mb", form->Label3b.caption());
}

TEST_F(MemoryWindowTest, BarNeverMovesBackWhileReleasing) {
  Memory(10, 10);  // 8 blocks, all held back below the floor: the bar runs all the same
  std::vector<int> positions;
  std::vector<bool> enabled;
  WhileOpen([&] {
    // Each of the release's pumps records the bar: 8 for the table, 8 + 8 for the phases.
    for (int pump = 1; pump <= 24; ++pump) {
      binding.AtPump(pump, [&] {
        positions.push_back(form->ProgressBar.position());
        enabled.push_back(form->Button1A.enabled() || form->Button2Label.enabled());
      });
    }
    Click(form->Button1Label);
  });
  ASSERT_EQ(24u, positions.size());
  for (size_t i = 1; i < positions.size(); ++i) EXPECT_GE(positions[i], positions[i - 1]) << i;
  EXPECT_EQ(0, positions[7]);    // the table is being made
  EXPECT_EQ(88, positions[15]);  // the last block committed
  EXPECT_EQ(88, positions[23]);  // the release phase stays there
  for (bool on : enabled) EXPECT_FALSE(on);
  EXPECT_TRUE(form->Button1A.enabled());
  EXPECT_FALSE(form->busy());
}

TEST_F(MemoryWindowTest, CloseDuringTheReleaseDoesNothing) {
  Memory(2000, 2000);
  bool shown_during = false;
  WhileOpen([&] {
    binding.AtPump(12, [&] {
      EXPECT_TRUE(form->busy());
      Click(form->SystemButton2A);  // the close picture stays enabled
      form->Close();                // and the close request is refused
      shown_during = form->IsShown() && form->modal_result() == vcl::modal::kNone;
    });
    Click(form->Button1Label);
    EXPECT_EQ(1600u, machine.physical_memory.releases);
    Click(form->Button2Label);  // afterwards the window closes normally
  });
  EXPECT_TRUE(shown_during);
  EXPECT_FALSE(binding.showings()[0].closed_by_binding);
}

TEST_F(MemoryWindowTest, SecondClickDuringTheReleaseIsIgnored) {
  Memory(2000, 2000);
  WhileOpen([&] {
    binding.AtPump(10, [&] { form->Button1Click(); });
    Click(form->Button1Label);
  });
  EXPECT_EQ(1600u, machine.physical_memory.commits);
}

TEST_F(MemoryWindowTest, HintAndCommandFontsFollowTheLanguage) {
  app.language = 1;
  TForm5b english(ui);
  EXPECT_EQ(9, english.ActionHint.font().size);
  EXPECT_EQ(9, english.Button1Label.font().size);
  app.language = kLanguageFrench;
  TForm5b french(ui);
  EXPECT_EQ(8, french.ActionHint.font().size);
  EXPECT_EQ(7, french.Button1Label.font().size);
  EXPECT_EQ(form->Label1a.top(), form->DragLineY());
  EXPECT_EQ(form->SystemButton1A.left() - 8, form->DragLimitX());
}

}  // namespace
}  // namespace trellium
