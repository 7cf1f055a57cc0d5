// The IE cache cleaner window on the in-memory machine.
#include "cleanup/unit7c.h"

#include <gtest/gtest.h>

#include "cleanup/temp_folders.h"
#include "support/ui_fixture.h"

namespace trellium {
namespace {

using vcl::user::Click;

// Folder the fixture fills with cache files. The registry value below names it in lower case, and
// the form reports it upper-cased with a trailing backslash ("C:\\CACHE\\").
constexpr const char* kCache = "C:\\Cache\\";

// Each test gets a fresh in-memory machine whose shell Cache value and folder already exist. The
// form is built lazily, so a test can first script the binding and plant files.
class TForm7cTest : public ::testing::Test {
 protected:
  // fixture_ is declared before machine_ and binding_, so it is built first and the references
  // bind to live members. Reordering the fields would bind them to an unconstructed fixture.
  TForm7cTest() : machine_(fixture_.machine), binding_(fixture_.binding) {
    KeyHandle key;
    bool created;
    machine_.registry.CreateKey(RootKey::CurrentUser, kShellFoldersKey, reg_access::kAllAccess,
                                &key, &created);
    // The stored string keeps its terminating NUL. The expectation on cache_folder() shows that
    // the NUL does not leak into the folder path.
    machine_.registry.SetValue(key, "Cache", reg_type::kString,
                               std::string("c:\\cache") + std::string(1, '\0'));
    machine_.registry.CloseKey(key);
    machine_.files.CreateFolders(kCache);
  }
  // Fills the file with size copies of 'c', so byte totals equal the sum of the sizes. An ASSERT
  // in a void helper only returns from the helper, not from the test.
  void Add(const std::string& relative, size_t size) {
    ASSERT_TRUE(machine_.files.AddFile(kCache + relative, std::string(size, 'c')));
  }
  // Every call after the first returns the same window, so checks after ShowModal read the state
  // that the run left behind.
  TForm7c& Form() {
    if (!form_) form_ = std::make_unique<TForm7c>(fixture_.ui);
    return *form_;
  }

  UiFixture fixture_;
  MemoryMachine& machine_;
  vcl::ScriptedBinding& binding_;
  std::unique_ptr<TForm7c> form_;
};

// Three files of 600000 bytes make 1800000 bytes, and 1800000 / 1048576 is about 1.72. The
// megabyte label keeps only the whole part. Files in nested subfolders are deleted, but the
// subfolders stay.
TEST_F(TForm7cTest, CountsFilesAndWholeMegabytesCleaned) {
  Add("a.gif", 600000);
  Add("Content\\b.htm", 600000);
  Add("Content\\X\\c.js", 600000);
  Form().ShowModal();
  EXPECT_EQ("C:\\CACHE\\", Form().cache_folder());
  EXPECT_EQ("3", Form().Label1a.caption());
  EXPECT_EQ("1", Form().Label2a.caption()) << "1 800 000 bytes are 1.7 Mb, truncated";
  EXPECT_EQ(1800000u, Form().byte_total());
  EXPECT_TRUE(machine_.files.List(kCache, "*.gif").empty());
  EXPECT_TRUE(machine_.files.FolderExists(std::string(kCache) + "Content\\X"));
  EXPECT_EQ("Close", Form().Button1Label.caption());
  EXPECT_FALSE(Form().running());
  ASSERT_EQ((std::vector<std::string>{"TForm11a", "TForm7c"}), binding_.ShownClasses());
  EXPECT_EQ("Some files will be deleted after reboot!", binding_.showings()[0].Text("InfoLabel"));
}

// desktop.ini is neither deleted nor counted, even when it is the only file. The reboot note is
// shown anyway.
TEST_F(TForm7cTest, ACacheHoldingOnlyDesktopIniShowsNothingCleaned) {
  Add("desktop.ini", 5000);
  Form().ShowModal();
  EXPECT_EQ("0", Form().Label1a.caption());
  EXPECT_EQ("0", Form().Label2a.caption());
  EXPECT_TRUE(machine_.files.Exists(std::string(kCache) + "desktop.ini"));
  EXPECT_EQ("Some files will be deleted after reboot!", binding_.showings()[0].Text("InfoLabel"));
}

TEST_F(TForm7cTest, LockedIndexDatIsCountedAndDeletedAtRestart) {
  Add("Content.IE5\\INDEX.DAT", 2000);
  machine_.files.SetLocked(std::string(kCache) + "Content.IE5\\INDEX.DAT", true);
  Form().ShowModal();
  EXPECT_EQ("1", Form().Label1a.caption());
  EXPECT_EQ(2000u, Form().byte_total());
  KeyHandle key;
  ASSERT_EQ(reg_status::kOk, machine_.registry.OpenKey(RootKey::LocalMachine, kSessionManagerKey,
                                                       reg_access::kRead, &key));
  uint32_t type = 0;
  std::string list;
  ASSERT_EQ(reg_status::kOk,
            machine_.registry.QueryValue(key, kPendingFileRenameValue, &type, &list));
  machine_.registry.CloseKey(key);
  EXPECT_EQ("\\??\\C:\\CACHE\\Content.IE5\\INDEX.DAT" + std::string(3, '\0'), list);
}

// The file planted outside the cache proves that an empty cache folder does not make the walk fall
// back to some other root.
TEST_F(TForm7cTest, MissingCacheValueLeavesNothingToWalkButStillShowsTheNote) {
  KeyHandle key;
  machine_.registry.OpenKey(RootKey::CurrentUser, kShellFoldersKey, reg_access::kAllAccess, &key);
  machine_.registry.DeleteValue(key, "Cache");
  machine_.registry.CloseKey(key);
  machine_.files.AddFile("C:\\Program Files\\Trellium\\keep.dat", "x");
  Form().ShowModal();
  EXPECT_EQ("", Form().cache_folder());
  EXPECT_EQ("0", Form().Label1a.caption());
  EXPECT_TRUE(machine_.files.Exists("C:\\Program Files\\Trellium\\keep.dat"));
  EXPECT_EQ((std::vector<std::string>{"TForm11a", "TForm7c"}), binding_.ShownClasses());
}

// The fourth message pump falls inside the cleaning of the ten files. The Stop click raises the
// question box, and Button1A confirms it, so some but not all files are counted.
TEST_F(TForm7cTest, ConfirmedStopShowsTheNoteAndClosesTheWindow) {
  for (int i = 0; i < 10; ++i) Add("f" + std::to_string(i) + ".htm", 10);
  binding_.AtPump(4, [this] {
    EXPECT_EQ("Stop", Form().Button1Label.caption());
    EXPECT_FALSE(Form().CloseForm()) << "closing is refused while cleaning";
    Click(Form().Button1Label);
  });
  binding_.WhenShownClick("TForm11b", "Button1A");
  Form().ShowModal();
  EXPECT_LT(Form().file_count(), 10);
  EXPECT_GE(Form().file_count(), 1);
  EXPECT_EQ(vcl::Cursor::HourGlass, Form().cursor());
  // The note is shown, then the window closes by itself: no modal loop of its own.
  EXPECT_EQ((std::vector<std::string>{"TForm11b", "TForm11a"}), binding_.ShownClasses());
  EXPECT_FALSE(Form().IsShown());
}

// Button2A declines the stop, so all ten files are handled. The form's own showing then completes
// and is recorded after the boxes.
TEST_F(TForm7cTest, RefusedStopLetsTheCleaningGoOn) {
  for (int i = 0; i < 10; ++i) Add("f" + std::to_string(i) + ".htm", 10);
  binding_.AtPump(4, [this] { Click(Form().Button1Label); });
  binding_.WhenShownClick("TForm11b", "Button2A");
  Form().ShowModal();
  EXPECT_EQ(10, Form().file_count());
  EXPECT_EQ((std::vector<std::string>{"TForm11b", "TForm11a", "TForm7c"}), binding_.ShownClasses());
}

// Once cleaning has ended, the button reads Close, and clicking it closes the window itself rather
// than leaving the binding to close it.
TEST_F(TForm7cTest, TheButtonAfterTheCleaningClosesAtOnce) {
  Add("a.htm", 10);
  binding_.WhenShownClick("TForm7c", "Button1Label");
  Form().ShowModal();
  EXPECT_FALSE(binding_.showings().back().closed_by_binding);
  EXPECT_EQ(1u, binding_.ShownClasses().size() - 1);  // only the note before it
}

// The frame index climbs from 2 to 14, holds 14 for one more step, and falls to 1. It then goes on
// to 0 and -1 and back up, so indices of 1 or below act as a pause at the bottom.
TEST_F(TForm7cTest, AnimationRunsUpAndDownWithPausesAtTheEnds) {
  binding_.WhenShown("TForm7c", [this](vcl::Form&) {
    std::vector<int> frames;
    // The showing took the first step; the timer stopped when the cleaning ended.
    EXPECT_EQ(1, Form().frame_index());
    EXPECT_TRUE(binding_.running_timers().empty());
    for (int step = 0; step < 31; ++step) {
      Form().TimerEvent();
      frames.push_back(Form().frame_index());
    }
    const std::vector<int> expected = {2,  3,  4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14, 13, 12,
                                       11, 10, 9, 8, 7, 6, 5, 4, 3,  2,  1,  0,  -1, 0,  1};
    EXPECT_EQ(expected, frames);
    // Shown pictures: frame 14 for two steps, frame 1 for five at the bottom.
    EXPECT_EQ(Form().AImage01.picture(), Form().AImage15.picture());
  });
  Form().ShowModal();
  EXPECT_EQ(100, Form().Timer1.interval());
}

// shown[i] follows the frame sequence of the previous test. Indices 12 and 13 are frame 14, and
// indices 26 to 30 carry frames 1, 0, -1, 0, 1, which all show picture 1. Index 31 is frame 2.
TEST_F(TForm7cTest, ShownPictureFollowsTheFrames) {
  binding_.WhenShown("TForm7c", [this](vcl::Form&) {
    std::vector<std::string> shown;
    for (int step = 0; step < 32; ++step) {
      Form().TimerEvent();
      shown.push_back(Form().AImage15.picture().artwork);
    }
    auto count = [&](const std::string& frame) {
      return std::count(shown.begin(), shown.end(), "TForm7c." + frame);
    };
    // Steps 2..32: frame 14 twice in a row, frame 1 five times at the turn.
    EXPECT_EQ(2, count("AImage14"));
    EXPECT_EQ("TForm7c.AImage14", shown[12]);
    EXPECT_EQ("TForm7c.AImage14", shown[13]);
    EXPECT_EQ("TForm7c.AImage13", shown[14]);
    for (int i = 26; i <= 30; ++i) EXPECT_EQ("TForm7c.AImage01", shown[i]) << i;
    EXPECT_EQ("TForm7c.AImage02", shown[31]);
  });
  Form().ShowModal();
}

}  // namespace
}  // namespace trellium
