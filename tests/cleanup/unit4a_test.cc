// The temporary files cleaner window on the in-memory machine.
#include "cleanup/unit4a.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ui_fixture.h"

namespace trellium {
namespace {

using vcl::user::ChooseItem;
using vcl::user::Click;

// kProfile keeps the case used in the registry, while the other three are upper-cased, as the form
// reports resolved folders.
constexpr const char* kProfile = "C:\\Documents and Settings\\User\\";
constexpr const char* kTemp = "C:\\DOCUMENTS AND SETTINGS\\USER\\LOCAL SETTINGS\\TEMP\\";
constexpr const char* kCache =
    "C:\\DOCUMENTS AND SETTINGS\\USER\\LOCAL SETTINGS\\TEMPORARY INTERNET FILES\\";
constexpr const char* kRecent = "C:\\DOCUMENTS AND SETTINGS\\USER\\RECENT\\";

class TForm4aTest : public ::testing::Test {
 protected:
  // TMP and TEMP name the same folder, so the temporary files walk covers it once. Drive A is
  // fixed but lies before C, D is a CD-ROM, and E is a second fixed drive, which the drive box
  // test relies on. The three folders are created so their walks have somewhere to go.
  TForm4aTest() : machine_(fixture_.machine), binding_(fixture_.binding) {
    machine_.system.environment = {{"TMP", "%USERPROFILE%\\Local Settings\\Temp"},
                                   {"TEMP", "%USERPROFILE%\\Local Settings\\Temp"},
                                   {"USERPROFILE", "C:\\Documents and Settings\\User"}};
    ShellFolder("Local Settings", std::string(kProfile) + "Local Settings");
    ShellFolder("Cache", std::string(kProfile) + "Local Settings\\Temporary Internet Files");
    ShellFolder("Recent", std::string(kProfile) + "Recent");
    machine_.machine_info.drives['A'].type = drive_type::kFixed;
    machine_.machine_info.drives['D'].type = drive_type::kCdRom;
    machine_.machine_info.drives['E'].type = drive_type::kFixed;
    for (const char* folder : {kTemp, kCache, kRecent}) machine_.files.CreateFolders(folder);
  }

  // Stores the folder under the shell folders key with the trailing NUL that registry string data
  // carries.
  void ShellFolder(const std::string& name, const std::string& folder) {
    KeyHandle key;
    bool created;
    machine_.registry.CreateKey(RootKey::CurrentUser, kShellFoldersKey, reg_access::kAllAccess,
                                &key, &created);
    machine_.registry.SetValue(key, name, reg_type::kString, folder + std::string(1, '\0'));
    machine_.registry.CloseKey(key);
  }
  // Fails the test at once if the in-memory file system rejects the path, so later Exists checks
  // do not pass by accident.
  void Add(const std::string& path, uint32_t attributes = file_attr::kArchive) {
    ASSERT_TRUE(machine_.files.AddFile(path, "x", attributes)) << path;
  }
  bool Exists(const std::string& path) { return machine_.files.Exists(path); }
  // The form is created on first use, after the constructor has set up the machine, so it resolves
  // its folders from that state.
  TForm4a& Form() {
    if (!form_) form_ = std::make_unique<TForm4a>(fixture_.ui);
    return *form_;
  }
  // Opens the window, unticks or ticks the options given, and clicks Clean.
  void Clean(std::initializer_list<int> toggles = {}) {
    binding_.WhenShown("TForm4a", [this, toggles](vcl::Form&) {
      for (int option : toggles) {
        vcl::Label* labels[4] = {&Form().CheckLabel1, &Form().CheckLabel2, &Form().CheckLabel3,
                                 &Form().CheckLabel4};
        Click(*labels[option - 1]);
      }
      Click(Form().Button1Label);
    });
    Form().ShowModal();
  }
  // The list is sorted so that the tests do not depend on walk order.
  std::vector<std::string> Cleaned() {
    std::vector<std::string> sorted = Form().cleaned();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
  std::vector<std::string> Recycled() {
    std::vector<std::string> paths;
    for (const RecycledFile& file : machine_.shell.recycle_bin) paths.push_back(file.original_path);
    std::sort(paths.begin(), paths.end());
    return paths;
  }
  // Returns the raw data of the pending rename value, or "" if the Session Manager key cannot be
  // opened.
  std::string PendingDeletions() {
    KeyHandle key;
    if (machine_.registry.OpenKey(RootKey::LocalMachine, kSessionManagerKey, reg_access::kRead,
                                  &key) != reg_status::kOk) {
      return "";
    }
    uint32_t type = 0;
    std::string data;
    machine_.registry.QueryValue(key, kPendingFileRenameValue, &type, &data);
    machine_.registry.CloseKey(key);
    return data;
  }

  UiFixture fixture_;
  MemoryMachine& machine_;
  vcl::ScriptedBinding& binding_;
  std::unique_ptr<TForm4a> form_;
};

TEST_F(TForm4aTest, NoOptionTickedAsksForOneAndTouchesNothing) {
  Add(std::string(kTemp) + "a.tmp");
  // Unticking 1 to 3 leaves no option ticked, because 4 starts unticked.
  Clean({1, 2, 3});
  ASSERT_EQ((std::vector<std::string>{"TForm4a", "TForm11a"}), binding_.ShownClasses());
  EXPECT_EQ("Please check operation!", binding_.showings()[1].Text("InfoLabel"));
  EXPECT_TRUE(Exists(std::string(kTemp) + "a.tmp"));
  EXPECT_EQ("0", Form().Label5b.caption());
}

TEST_F(TForm4aTest, EachOptionWalksItsFolderWithItsDeleteMethod) {
  // b.log shows the temporary folder walk takes any file, not only leftover extensions.
  Add(std::string(kTemp) + "a.tmp");
  Add(std::string(kTemp) + "sub\\b.log");
  Add(std::string(kCache) + "X1\\page.htm");
  Add(std::string(kRecent) + "Letter.lnk");
  Add("E:\\old\\c.bak");
  Clean();
  // Sorting puts the cache path first: after "...\TEMP", 'O' (0x4F) sorts before '\' (0x5C).
  // RECENT then follows LOCAL SETTINGS.
  EXPECT_EQ((std::vector<std::string>{
                kCache + std::string("X1\\page.htm"), kTemp + std::string("a.tmp"),
                kTemp + std::string("sub\\b.log"), kRecent + std::string("Letter.lnk")}),
            Cleaned());
  // Temporary folders go to the Recycle Bin; cache and recent shortcuts are deleted.
  EXPECT_EQ(
      (std::vector<std::string>{kTemp + std::string("a.tmp"), kTemp + std::string("sub\\b.log")}),
      Recycled());
  EXPECT_FALSE(Exists(std::string(kCache) + "X1\\page.htm"));
  EXPECT_FALSE(Exists(std::string(kRecent) + "Letter.lnk"));
  // Only files are removed from the cache; its subfolders stay.
  EXPECT_TRUE(Exists(std::string(kCache) + "X1\\"));
  EXPECT_TRUE(Exists("E:\\old\\c.bak")) << "option 4 starts unticked";
  EXPECT_EQ("4", Form().Label5b.caption());
  EXPECT_EQ("Clean", Form().Button1Label.caption());
  // After a run with option 2: the restart note, then the Details window with the list.
  ASSERT_EQ((std::vector<std::string>{"TForm4a", "TForm11a", "TForm3d"}), binding_.ShownClasses());
  EXPECT_EQ("Some files will be deleted after reboot!", binding_.showings()[1].Text("InfoLabel"));
  EXPECT_EQ("Files cleaned: 4", binding_.showings()[2].Text("InfoLabel"));
  std::string lines;
  for (const std::string& path : Form().cleaned()) lines += path + "\r\n";
  EXPECT_EQ(lines, binding_.showings()[2].Text("InfoList"));
}

// Each case builds its own fixture. Because locked files stay after their attempt, a folder walked
// twice would list its file twice, so the count tells how many walks ran.
TEST_F(TForm4aTest, TmpAndTempNamingOneFolderWalkItOnce) {
  struct Case {
    const char* tmp;
    const char* temp;
    size_t listed;
  } cases[] = {
      {"c:\\tmp", "C:\\TMP\\", 1},           // one folder after DelPercent
      {"C:\\tmp", "%SystemRoot%\\Temp", 2},  // two folders
      {"", "C:\\tmp", 1},                    // TMP unset
      {"C:\\nowhere", "C:\\tmp", 1},         // a missing first folder
  };
  // Case one: "c:\tmp" and "C:\TMP\" become the same folder after DelPercent and the trailing
  // backslash, giving 1. Case two names two folders, giving 2. Cases three and four each leave
  // only C:\tmp to walk.
  for (const Case& c : cases) {
    UiFixture fixture;
    fixture.machine.system.environment = {{"TMP", c.tmp}, {"TEMP", c.temp}};
    // Files in use stay after their attempt, so a second walk would list them again.
    fixture.machine.files.AddFile("C:\\tmp\\a.tmp", "x");
    fixture.machine.files.AddFile("C:\\WINDOWS\\TEMP\\b.tmp", "x");
    fixture.machine.files.SetLocked("C:\\tmp\\a.tmp", true);
    fixture.machine.files.SetLocked("C:\\WINDOWS\\TEMP\\b.tmp", true);
    TForm4a form(fixture.ui);
    fixture.binding.WhenShown("TForm4a", [&form](vcl::Form&) { Click(form.Button1Label); });
    form.ShowModal();
    EXPECT_EQ(c.listed, form.cleaned().size()) << c.tmp << " / " << c.temp;
    // The counter counts attempts, so locked files that stay are still counted.
    EXPECT_EQ(std::to_string(c.listed), form.Label5b.caption());
  }
}

TEST_F(TForm4aTest, ExactlyReadOnlyArchiveIsSkippedAndReadOnlyAloneAttempted) {
  // Only exactly read-only plus archive is skipped. Adding hidden, or system as in the cache file,
  // brings a file back into the walk.
  Add(std::string(kTemp) + "kept.dat", file_attr::kReadOnly | file_attr::kArchive);
  Add(std::string(kTemp) + "alone.dat", file_attr::kReadOnly);
  Add(std::string(kTemp) + "hidden.dat",
      file_attr::kReadOnly | file_attr::kHidden | file_attr::kArchive);
  Add(std::string(kCache) + "system.dat",
      file_attr::kReadOnly | file_attr::kSystem | file_attr::kArchive);
  Add(std::string(kCache) + "kept.gif", file_attr::kReadOnly | file_attr::kArchive);
  Clean();
  EXPECT_EQ((std::vector<std::string>{kCache + std::string("system.dat"),
                                      kTemp + std::string("alone.dat"),
                                      kTemp + std::string("hidden.dat")}),
            Cleaned());
  // The bin takes read-only files; a plain delete cannot, but the counter counts attempts.
  EXPECT_EQ("3", Form().Label5b.caption());
  EXPECT_EQ((std::vector<std::string>{kTemp + std::string("alone.dat"),
                                      kTemp + std::string("hidden.dat")}),
            Recycled());
  // The cache file was attempted and counted but stays, since it went through plain delete rather
  // than the bin.
  EXPECT_TRUE(Exists(std::string(kCache) + "system.dat"));
  EXPECT_TRUE(Exists(std::string(kTemp) + "kept.dat"));
  EXPECT_TRUE(Exists(std::string(kCache) + "kept.gif"));
}

// desktop.ini is matched without regard to case and is kept in all three folder walks, including a
// cache subfolder.
TEST_F(TForm4aTest, DesktopIniSurvivesEveryFolderWalkInAnyCase) {
  Add(std::string(kTemp) + "DESKTOP.INI");
  Add(std::string(kCache) + "Content\\desktop.ini");
  Add(std::string(kRecent) + "Desktop.Ini");
  Clean();
  EXPECT_TRUE(Form().cleaned().empty());
  EXPECT_TRUE(Exists(std::string(kTemp) + "DESKTOP.INI"));
  EXPECT_TRUE(Exists(std::string(kCache) + "Content\\desktop.ini"));
  EXPECT_TRUE(Exists(std::string(kRecent) + "Desktop.Ini"));
  // Nothing listed: no Details window after the note.
  EXPECT_EQ((std::vector<std::string>{"TForm4a", "TForm11a"}), binding_.ShownClasses());
}

// Clean({1, 3}) leaves only option 2, the cache walk, ticked.
TEST_F(TForm4aTest, LockedIndexDatIsListedAndDeletedAtRestart) {
  const std::string index = std::string(kCache) + "Content.IE5\\index.dat";
  Add(index);
  machine_.files.SetLocked(index, true);
  Clean({1, 3});
  EXPECT_EQ((std::vector<std::string>{index}), Cleaned());
  EXPECT_TRUE(Exists(index));
  EXPECT_EQ("\\??\\" + index + std::string(3, '\0'), PendingDeletions());
  EXPECT_EQ("Some files will be deleted after reboot!", binding_.showings()[1].Text("InfoLabel"));
}

// When the delete succeeds at once, no restart entry is queued.
TEST_F(TForm4aTest, UnlockedIndexDatGoesAtOnceWithoutARestartEntry) {
  Add(std::string(kCache) + "index.dat");
  Clean({1, 3});
  EXPECT_FALSE(Exists(std::string(kCache) + "index.dat"));
  EXPECT_EQ("", PendingDeletions());
}

TEST_F(TForm4aTest, OtherTemporaryFilesOfTheChosenDrive) {
  for (const char* name : {"a.tmp", "b.BAK", "c.$$$", "d.old", "deep\\e.gid", "f.temp", "g.tm",
                           "Data.bak", "RECYCLER\\S-1-5\\h.tmp", "Recycled\\i.bak"}) {
    Add(std::string("E:\\") + name);
  }
  // A folder linking out of the drive is not entered.
  Add("F:\\home\\mine.bak");
  machine_.files.AddFolderLink("E:\\Documents", "F:\\home");
  // Options 1 to 3 are unticked and 4 ticked. Item 1 of the drive box is E:\, after C:\.
  binding_.WhenShown("TForm4a", [this](vcl::Form&) {
    Click(Form().CheckLabel1);
    Click(Form().CheckLabel2);
    Click(Form().CheckLabel3);
    Click(Form().CheckLabel4);
    ASSERT_TRUE(ChooseItem(Form().DriveBox, 1));
    Click(Form().Button1Label);
  });
  Form().ShowModal();
  // Only the five leftover extensions are taken, at any depth. Data.bak is refused by name, and
  // files under recycle folders are skipped.
  EXPECT_EQ((std::vector<std::string>{"E:\\a.tmp", "E:\\b.BAK", "E:\\c.$$$", "E:\\d.old",
                                      "E:\\deep\\e.gid"}),
            Cleaned());
  // The drive walk sends every file it takes to the Recycle Bin.
  EXPECT_EQ(Cleaned(), Recycled());
  for (const char* kept : {"E:\\f.temp", "E:\\g.tm", "E:\\Data.bak", "E:\\RECYCLER\\S-1-5\\h.tmp",
                           "E:\\Recycled\\i.bak", "F:\\home\\mine.bak"}) {
    EXPECT_TRUE(Exists(kept)) << kept;
  }
  // No restart note without option 2; the Details window lists the five.
  EXPECT_EQ((std::vector<std::string>{"TForm4a", "TForm3d"}), binding_.ShownClasses());
}

TEST_F(TForm4aTest, DriveBoxOffersFixedDrivesFromCOnAndShowsTheFirst) {
  binding_.WhenShown("TForm4a", [this](vcl::Form&) {
    EXPECT_EQ((std::vector<std::string>{"C:\\", "E:\\"}), Form().DriveBox.items());
    EXPECT_EQ("C:\\", Form().DriveBox.text());
    EXPECT_TRUE(Form().option(1) && Form().option(2) && Form().option(3) && !Form().option(4));
    // Each option has two stacked pictures. The B picture lies above A while the option is ticked,
    // and clicking the upper picture flips both the option and the order.
    EXPECT_EQ(Form().Check1B.ZIndex() > Form().Check1A.ZIndex(), true);
    EXPECT_EQ(Form().Check4A.ZIndex() > Form().Check4B.ZIndex(), true);
    Click(Form().Check4A);
    EXPECT_TRUE(Form().option(4));
    EXPECT_GT(Form().Check4B.ZIndex(), Form().Check4A.ZIndex());
    Click(Form().Check4B);
    EXPECT_FALSE(Form().option(4));
  });
  Form().ShowModal();
}

TEST_F(TForm4aTest, StopMidWalkWindsDownThroughTheEndOfRun) {
  for (int i = 0; i < 10; ++i) Add(std::string(kTemp) + "f" + std::to_string(i) + ".tmp");
  // Five pumps into a ten-file run the form is mid-walk: Stop is shown and the other controls are
  // disabled until the run ends.
  binding_.AtPump(5, [this] {
    EXPECT_TRUE(Form().running());
    EXPECT_EQ("Stop", Form().Button1Label.caption());
    EXPECT_FALSE(Form().Button2Label.enabled());
    EXPECT_FALSE(Form().DriveBox.enabled());
    EXPECT_FALSE(Form().Label5c.enabled());
    Click(Form().Button1Label);
  });
  binding_.WhenShownClick("TForm11b", "Button1A");  // Yes
  Clean();
  const size_t listed = Form().cleaned().size();
  EXPECT_GE(listed, 1u);
  EXPECT_LT(listed, 10u);
  EXPECT_EQ(std::to_string(listed), Form().Label5b.caption());
  // Each listed file went to the bin, so exactly the unlisted ones remain in the folder.
  EXPECT_EQ(10u - listed, machine_.files.List(kTemp, "*").size());
  EXPECT_FALSE(Form().running());
  EXPECT_EQ("Clean", Form().Button1Label.caption());
  EXPECT_EQ(vcl::Cursor::Default, Form().cursor());
  EXPECT_TRUE(Form().Button2Label.enabled());
  // A stopped run still tells about the restart and shows what it did.
  EXPECT_EQ((std::vector<std::string>{"TForm4a", "TForm11b", "TForm11a", "TForm3d"}),
            binding_.ShownClasses());
  EXPECT_EQ("Are you sure to cancel operation?", binding_.showings()[1].Text("InfoLabel"));
}

TEST_F(TForm4aTest, RefusedStopLetsTheRunFinish) {
  for (int i = 0; i < 10; ++i) Add(std::string(kTemp) + "f" + std::to_string(i) + ".tmp");
  // Answering No lets the walk go on, so all ten files are listed.
  binding_.AtPump(5, [this] { Click(Form().Button1Label); });
  binding_.WhenShownClick("TForm11b", "Button2A");  // No
  Clean();
  EXPECT_EQ(10u, Form().cleaned().size());
}

TEST_F(TForm4aTest, ClosingDuringARunIsRefused) {
  for (int i = 0; i < 5; ++i) Add(std::string(kTemp) + "f" + std::to_string(i) + ".tmp");
  bool tried = false;
  // Both the close picture and Close() are tried mid-run. The window stays shown with no modal
  // result, and the run still finishes all five files.
  binding_.AtPump(3, [this, &tried] {
    EXPECT_TRUE(Click(Form().SystemButton2A));  // the title-strip close picture
    Form().Close();
    tried = true;
    EXPECT_TRUE(Form().IsShown());
    EXPECT_EQ(vcl::modal::kNone, Form().modal_result());
  });
  Clean();
  EXPECT_TRUE(tried);
  EXPECT_EQ(5u, Form().cleaned().size());
}

TEST_F(TForm4aTest, DetailsLinkDoesNothingWhileTheListIsEmptyOrARunIsUnderWay) {
  Add(std::string(kTemp) + "a.tmp");
  // Calling the handler directly at pump 1 checks that a run in progress blocks Details even
  // without going through a click.
  binding_.AtPump(1, [this] {
    Form().Label5cClick();  // during the run
  });
  binding_.WhenShown("TForm4a", [this](vcl::Form&) {
    Click(Form().Label5c);  // nothing listed yet
    Click(Form().Button1Label);
    Click(Form().Label5c);  // after the run: the list again
  });
  Form().ShowModal();
  // One Details window opens by itself after the run and the second comes from the click that
  // follows. The first click, before the run, opens nothing.
  EXPECT_EQ((std::vector<std::string>{"TForm4a", "TForm11a", "TForm3d", "TForm3d"}),
            binding_.ShownClasses());
}

TEST_F(TForm4aTest, NeverEmptiesADriveRootOrTheProfileItselfAsATemporaryFolder) {
  // The candidate temporary folders are a drive root, the profile itself, and a folder holding the
  // profile. Each is refused as a place to empty, so the document and boot.ini must survive and
  // nothing is listed.
  for (const char* temp : {"C:\\", "%USERPROFILE%\\", "C:\\Documents and Settings"}) {
    UiFixture fixture;
    fixture.machine.system.environment = {
        {"TMP", temp}, {"TEMP", temp}, {"USERPROFILE", "C:\\Documents and Settings\\User"}};
    KeyHandle key;
    bool created;
    fixture.machine.registry.CreateKey(RootKey::CurrentUser, kShellFoldersKey,
                                       reg_access::kAllAccess, &key, &created);
    const std::string local = std::string(kProfile) + "Local Settings" + std::string(1, '\0');
    fixture.machine.registry.SetValue(key, "Local Settings", reg_type::kString, local);
    fixture.machine.registry.CloseKey(key);
    fixture.machine.files.AddFile(std::string(kProfile) + "My Documents\\thesis.doc", "work");
    fixture.machine.files.AddFile("C:\\boot.ini", "boot");
    TForm4a form(fixture.ui);
    fixture.binding.WhenShown("TForm4a", [&form](vcl::Form&) { Click(form.Button1Label); });
    form.ShowModal();
    EXPECT_TRUE(form.cleaned().empty()) << temp;
    EXPECT_TRUE(fixture.machine.files.Exists(std::string(kProfile) + "My Documents\\thesis.doc"));
    EXPECT_TRUE(fixture.machine.files.Exists("C:\\boot.ini"));
  }
}

TEST_F(TForm4aTest, FolderLinksOpenExplorerOnlyOnExistingFolders) {
  // TMP names a missing folder, and Recent is pointed at a missing one. Of the three links, only
  // the existing TEMP folder and the cache folder open Explorer, in that order, each passed
  // upper-cased with a trailing backslash.
  machine_.system.environment = {{"TMP", "C:\\nowhere"}, {"TEMP", "C:\\Temp2"}};
  machine_.files.CreateFolders("C:\\Temp2");
  ShellFolder("Recent", "C:\\gone");
  binding_.WhenShown("TForm4a", [this](vcl::Form&) {
    Click(Form().Label1);
    Click(Form().Label2);
    Click(Form().Label3);
  });
  Form().ShowModal();
  ASSERT_EQ(2u, machine_.shell.requests.size());
  EXPECT_EQ("open", machine_.shell.requests[0].verb);
  EXPECT_EQ("explorer.exe", machine_.shell.requests[0].file);
  EXPECT_EQ("C:\\TEMP2\\", machine_.shell.requests[0].parameters);
  EXPECT_EQ(show_command::kShowNormal, machine_.shell.requests[0].show);
  EXPECT_EQ(kCache, machine_.shell.requests[1].parameters);
}

TEST_F(TForm4aTest, DragStripIsTheTopSixtyPixelsLeftOfTheMinimisePicture) {
  // The form is created without being shown; its drag strip limits and captions are fixed at
  // construction.
  EXPECT_EQ(60, Form().DragLineY());
  EXPECT_EQ(280, Form().DragLimitX());
  EXPECT_EQ("Remove temporary files", Form().ActionLabel.caption());
  EXPECT_EQ("Files cleaned:", Form().Label5a.caption());
}

}  // namespace
}  // namespace trellium
