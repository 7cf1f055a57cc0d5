// The process list and its commands on scripted processes.
#include "system_tools/process_list.h"

#include <gtest/gtest.h>

#include "platform/memory/memory_processes.h"

namespace trellium {
namespace {

// The names of the rows in list order, so whole lists can be compared at once.
std::vector<std::string> Names(const std::vector<ProcessRow>& rows) {
  std::vector<std::string> names;
  for (const ProcessRow& row : rows) names.push_back(row.name);
  return names;
}

class ProcessListTest : public ::testing::Test {
 protected:
  // Clears the scripted processes and starts a fixed set in a known order. Start returns the new
  // id, which marks Trellium.exe as the program itself.
  void SetUp() override {
    processes.running.clear();
    processes.Start("[System Process]", 0);
    processes.Start("System");
    processes.Start("smss.exe", priority_class::kHigh);
    processes.Start("svchost.exe");
    processes.Start("Explorer.EXE");
    processes.current_process_id = processes.Start("Trellium.exe");
    processes.Start("notepad.exe");
  }
  MemoryProcesses processes;
  LanguageCatalogue texts;  // no file: the English defaults
};

TEST_F(ProcessListTest, SystemNamesHiddenByUpperCaseComparison) {
  EXPECT_EQ((std::vector<std::string>{"Trellium.exe", "notepad.exe"}),
            Names(ListProcessRows(processes, false, texts)));
  EXPECT_EQ((std::vector<std::string>{"[System Process]", "System", "smss.exe", "svchost.exe",
                                      "Explorer.EXE", "Trellium.exe", "notepad.exe"}),
            Names(ListProcessRows(processes, true, texts)));
}

TEST_F(ProcessListTest, EverySystemNameOfTheListIsHidden) {
  for (const char* name : {"system", "SMSS.EXE", "csrss.exe", "winlogon.exe", "services.exe",
                           "lsass.exe", "svchost.exe", "alg.exe", "inetinfo.exe", "mdm.exe",
                           "explorer.exe", "wmiprvse.exe", "spoolsv.exe", "[System Process]"}) {
    EXPECT_TRUE(IsSystemProcessName(name)) << name;
  }
  // Matching needs the whole name: a missing extension, a trailing blank, a longer name or an
  // empty name is not hidden.
  for (const char* name : {"svchost", "explorer.exe ", "system.exe", "notepad.exe", ""}) {
    EXPECT_FALSE(IsSystemProcessName(name)) << name;
  }
}

TEST_F(ProcessListTest, PriorityTextsByClass) {
  struct Case {
    uint32_t priority;
    const char* text;
  };
  // Only the normal, high and realtime classes have a text; every other class, and 0, shows empty.
  const Case cases[] = {
      {priority_class::kNormal, "Normal"},
      {priority_class::kHigh, "High"},
      {priority_class::kRealtime, "Real"},
      {priority_class::kIdle, ""},
      {priority_class::kAboveNormal, ""},
      {priority_class::kBelowNormal, ""},
      {0, ""},
  };
  for (const Case& c : cases) {
    // Each probe is started last and popped afterwards, so rows.back() is always the probe and the
    // next case starts clean.
    processes.Start("probe.exe", c.priority);
    const std::vector<ProcessRow> rows = ListProcessRows(processes, false, texts);
    EXPECT_EQ("probe.exe", rows.back().name);
    EXPECT_EQ(c.text, rows.back().priority) << std::hex << c.priority;
    processes.running.pop_back();
  }
}

TEST_F(ProcessListTest, ProcessThatCannotBeOpenedHasNoPriorityText) {
  // The class is high, but a process that cannot be opened gets no priority text.
  processes.Find(processes.Start("guarded.exe", priority_class::kHigh))->can_open = false;
  const std::vector<ProcessRow> rows = ListProcessRows(processes, false, texts);
  EXPECT_EQ("guarded.exe", rows.back().name);
  EXPECT_EQ("", rows.back().priority);
}

TEST_F(ProcessListTest, PriorityCommandsActOnEveryCopyOfTheExactName) {
  const uint32_t second = processes.Start("notepad.exe");
  const uint32_t other_case = processes.Start("NOTEPAD.EXE");
  // The count is 2 because "NOTEPAD.EXE" differs in case and is left alone: the command matches
  // names exactly.
  EXPECT_EQ(2, SetPriorityByName(processes, "notepad.exe", priority_class::kHigh));
  const std::vector<ProcessRow> rows = ListProcessRows(processes, false, texts);
  // Rows 1 and 2 are the two "notepad.exe" copies, after Trellium.exe.
  EXPECT_EQ("High", rows[1].priority);
  EXPECT_EQ("High", rows[2].priority);
  EXPECT_EQ(priority_class::kHigh, processes.Find(second)->priority);
  EXPECT_EQ(priority_class::kNormal, processes.Find(other_case)->priority);
  // "Low priority" sets the normal class, not a lower one.
  EXPECT_EQ(2, SetPriorityByName(processes, "notepad.exe", priority_class::kNormal));
  EXPECT_EQ(priority_class::kNormal, processes.Find(second)->priority);
}

TEST_F(ProcessListTest, EndingLeavesProcessesThatCannotBeOpened) {
  processes.Find(processes.Start("notepad.exe"))->can_open = false;
  // Of the two copies, only the one that can be opened is ended, and it is recorded with the
  // program's exit code.
  EXPECT_EQ(1, EndProcessesByName(processes, "notepad.exe"));
  ASSERT_EQ(1u, processes.ended.size());
  EXPECT_EQ(kEndedExitCode, processes.ended[0].exit_code);
  EXPECT_EQ("notepad.exe", Names(ListProcessRows(processes, false, texts)).back());
}

TEST_F(ProcessListTest, EndingNeverEndsTheProgramItself) {
  processes.Start("Trellium.exe");  // a second copy, started from elsewhere
  EXPECT_EQ(1, EndProcessesByName(processes, "Trellium.exe"));
  // The current process is still found, so only the other copy was ended.
  EXPECT_NE(nullptr, processes.Find(processes.current_process_id));
}

// The name is the part after the last backslash or drive colon, so a path ending in a backslash
// gives an empty name.
TEST(FileNameOf, NamePartOfAPath) {
  EXPECT_EQ("Trellium.exe", FileNameOf("C:\\Program Files\\Trellium\\Trellium.exe"));
  EXPECT_EQ("a.exe", FileNameOf("a.exe"));
  EXPECT_EQ("b.exe", FileNameOf("C:b.exe"));
  EXPECT_EQ("", FileNameOf("C:\\dir\\"));
}

}  // namespace
}  // namespace trellium
