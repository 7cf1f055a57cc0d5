// "Secure your work": options, the four categories with their result labels and Details, the
// log as the four lists in a row, stopping, and walks that stay inside their folders.
#include "cleanup/unit8a.h"

#include <gtest/gtest.h>

#include "app/registry_access.h"
#include "registry_repair/log_file.h"
#include "support/ui_fixture.h"

namespace trellium {
namespace {

using vcl::user::Click;
using Lines = std::vector<std::string>;

// Installed below as shell folder 0x08. Option 1's list and the deletions come from this folder.
constexpr const char* kRecent = "C:\\Documents and Settings\\User\\Recent";
// Installed below as shell folder 0x20. Option 4's list comes from this folder, and the last test
// swaps it for the drive root.
constexpr const char* kCache =
    "C:\\Documents and Settings\\User\\Local Settings\\Temporary Internet Files";

class SecureWorkTest : public ::testing::Test {
 protected:
  // The undo folder is set and created so that a registry run can write its numbered undo and log
  // files there. Deleting HKCU\Software\Microsoft leaves each test to import what it needs through
  // Reg.
  SecureWorkTest() {
    fixture_.app.undo_folder = "C:\\Undo\\";
    machine().files.CreateFolders("C:\\Undo\\");
    machine().files.CreateFolders(kRecent);
    machine().files.CreateFolders(kCache);
    machine().shell.folders[0x08] = kRecent;
    machine().shell.folders[0x20] = kCache;
    RegistryAccess(&machine().registry).DeleteKey(RootKey::CurrentUser, "Software\\Microsoft");
  }
  // Prepends the REGEDIT4 header and blank line for the importer. Each record block passed in ends
  // with its own blank line.
  void Reg(const std::string& records) {
    machine().registry_editor.Import("REGEDIT4\r\n\r\n" + records);
  }
  MemoryMachine& machine() { return fixture_.machine; }
  vcl::ScriptedBinding& binding() { return fixture_.binding; }
  // The form lives on this stack frame, and the script runs from the WhenShown hook inside
  // ShowModal, so it drives the window while it is modal. Checks that need the form must therefore
  // stay inside the script, because it is destroyed on return.
  void WithWindow(const std::function<void(TForm8a&)>& script) {
    TForm8a form(fixture_.ui);
    binding().WhenShown("TForm8a", [&](vcl::Form&) { script(form); });
    form.ShowModal();
  }
  bool Exists(const std::string& path) { return machine().files.Exists(path); }
  std::string Read(const std::string& path) {
    std::string bytes;
    machine().files.ReadWholeFile(path, &bytes);
    return bytes;
  }
  // Reads the result label of each option in order. The expectations below compare against four
  // entries.
  static Lines ResultLabels(TForm8a& form) {
    Lines labels;
    for (int n = 1; n <= TForm8a::kOptionCount; ++n)
      labels.push_back(form.ResultLabel(n).caption());
    return labels;
  }

  UiFixture fixture_;
};

// This line is expected in list 2 whenever option 2 runs, although no test imports that key.
const std::string kDialogLine =
    "[HKCU]\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU";

// Unticking an option swaps its pair of images: after option 2 is unticked, Check2A sits above
// Check2B. After option 3 is ticked again, Check3B sits above Check3A. With all four unticked, the
// run is refused with a notice box.
TEST_F(SecureWorkTest, OpensWithEveryOptionTickedAndTogglesThem) {
  WithWindow([&](TForm8a& form) {
    EXPECT_EQ("Secure your work", form.ActionLabel.caption());
    EXPECT_EQ(Lines(4, "Checked"), ResultLabels(form));
    EXPECT_EQ("IE history", form.CheckLabel4.caption());
    Click(form.CheckLabel2);
    Click(form.Check3B);
    EXPECT_FALSE(form.option(2));
    EXPECT_FALSE(form.option(3));
    EXPECT_GT(form.Check2A.ZIndex(), form.Check2B.ZIndex());
    EXPECT_EQ((Lines{"Checked", "Skipped", "Skipped", "Checked"}), ResultLabels(form));
    Click(form.Check3A);
    EXPECT_TRUE(form.option(3));
    EXPECT_GT(form.Check3B.ZIndex(), form.Check3A.ZIndex());
    for (int n : {1, 3, 4}) Click(form.OptionLabel(n));
    Click(form.Button1Label);  // nothing ticked
  });
  EXPECT_EQ((Lines{"TForm8a", "TForm11a"}), binding().ShownClasses());
  EXPECT_EQ("Please check operation!", binding().showings()[1].Text("InfoLabel"));
}

// Only option 1 and option 4 run. In Recent, only the .lnk file is deleted and listed as "path
// (size b)". In the cache, desktop.ini stays and the locked index.dat is listed but deferred to
// restart. The undo folder stays empty, and afterwards the button reads Clean and the controls are
// enabled again.
TEST_F(SecureWorkTest, FileOptionsDeleteAndListFilesButWriteNoUndoOrLog) {
  machine().files.AddFile(std::string(kRecent) + "\\report.doc.lnk", std::string(1234, 'x'));
  machine().files.AddFile(std::string(kRecent) + "\\desktop.ini", "x");
  machine().files.AddFile(std::string(kRecent) + "\\notes.txt", "x");
  machine().files.AddFile(std::string(kCache) + "\\Content.IE5\\AB12\\page[1].htm", "12345");
  machine().files.AddFile(std::string(kCache) + "\\desktop.ini", "x");
  machine().files.AddFile(std::string(kCache) + "\\Content.IE5\\index.dat", "xx");
  machine().files.SetLocked(std::string(kCache) + "\\Content.IE5\\index.dat", true);
  Reg("[HKEY_CURRENT_USER\\Software\\WinRAR\\ArcHistory]\r\n\"0\"=\"C:\\\\a.rar\"\r\n\r\n");
  WithWindow([&](TForm8a& form) {
    Click(form.CheckLabel2);
    Click(form.CheckLabel3);
    Click(form.Button1Label);
    EXPECT_EQ((Lines{std::string(kRecent) + "\\report.doc.lnk (1234 b)"}), form.list(1));
    EXPECT_EQ((Lines{std::string(kCache) + "\\Content.IE5\\AB12\\page[1].htm (5 b)",
                     std::string(kCache) + "\\Content.IE5\\index.dat (2 b)"}),
              form.list(4));
    EXPECT_EQ((Lines{"1 items", "Skipped", "Skipped", "2 items"}), ResultLabels(form));
    EXPECT_EQ("Clean", form.Button1Label.caption());
    EXPECT_TRUE(form.CheckLabel1.enabled());
    EXPECT_TRUE(form.Label2b.enabled());
    EXPECT_TRUE(form.Button2Label.enabled());
  });
  EXPECT_FALSE(Exists(std::string(kRecent) + "\\report.doc.lnk"));
  EXPECT_TRUE(Exists(std::string(kRecent) + "\\desktop.ini"));
  EXPECT_TRUE(Exists(std::string(kRecent) + "\\notes.txt"));
  EXPECT_TRUE(Exists(std::string(kCache) + "\\desktop.ini"));
  EXPECT_FALSE(Exists(std::string(kCache) + "\\Content.IE5\\AB12\\page[1].htm"));
  // The locked index is left for the restart.
  std::string pending;
  KeyHandle key;
  ASSERT_EQ(reg_status::kOk, machine().registry.OpenKey(RootKey::LocalMachine, kSessionManagerKey,
                                                        reg_access::kRead, &key));
  uint32_t type = 0;
  machine().registry.QueryValue(key, kPendingFileRenameValue, &type, &pending);
  machine().registry.CloseKey(key);
  EXPECT_NE(std::string::npos, pending.find("index.dat"));
  EXPECT_TRUE(RegistryAccess(&machine().registry)
                  .ValueExists(RootKey::CurrentUser, "Software\\WinRAR\\ArcHistory", "0"));
  EXPECT_TRUE(machine().files.List("C:\\Undo\\", "*.*").empty());
  EXPECT_EQ((Lines{"TForm8a", "TForm11a"}), binding().ShownClasses());
  EXPECT_EQ("Some files will be deleted after reboot!", binding().showings()[1].Text("InfoLabel"));
}

// Registry lines take the form [root]\path\name=DATA, with the data upper-cased. List 3 holds the
// machine value that points at a missing file. The log concatenates lists 1 to 4, each followed by
// an empty line, and a numbered undo .reg file appears next to it.
TEST_F(SecureWorkTest, TheLogIsTheFourListsEachFollowedByAnEmptyLine) {
  machine().files.AddFile(std::string(kRecent) + "\\a.lnk", "xyz");
  machine().files.AddFile(std::string(kCache) + "\\b.gif", "x");
  Reg("[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Word\\File Name MRU]\r\n"
      "\"Value\"=\"C:\\\\Docs\\\\a.doc\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\WinRAR\\ArcHistory]\r\n\"0\"=\"C:\\\\a.rar\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n\"Path\"=\"C:\\\\Gone\\\\tool.exe\"\r\n\r\n");
  WithWindow([&](TForm8a& form) {
    Click(form.Button1Label);
    const Lines list2 = {
        "[HKCU]\\SOFTWARE\\Microsoft\\Office\\11.0\\Word\\File Name MRU\\Value=C:\\DOCS\\A.DOC",
        kDialogLine, "[HKCU]\\SOFTWARE\\WinRAR\\ArcHistory\\0=C:\\A.RAR"};
    EXPECT_EQ(list2, form.list(2));
    EXPECT_EQ((Lines{"[HKLM]\\SOFTWARE\\Vendor\\Path=C:\\GONE\\TOOL.EXE"}), form.list(3));
    EXPECT_EQ((Lines{"1 items", "3 items", "1 items", "1 items"}), ResultLabels(form));
    Lines log;
    for (int n = 1; n <= 4; ++n) {
      log.insert(log.end(), form.list(n).begin(), form.list(n).end());
      log.emplace_back();
    }
    EXPECT_EQ(EncodeLines(log), Read("C:\\Undo\\Trellium_Log_1.txt"));
  });
  EXPECT_TRUE(Exists("C:\\Undo\\Trellium_Undo_1.reg"));
}

// Details show the category's explanation in TForm3c while its list is empty, both before a run
// and after a run that found nothing. For a category with entries, they show the list in TForm3d.
TEST_F(SecureWorkTest, DetailsShowTheListOrTheCategorysExplanation) {
  Reg("[HKEY_CURRENT_USER\\Software\\WinRAR\\ArcHistory]\r\n\"0\"=\"C:\\\\a.rar\"\r\n\r\n");
  Lines details;
  binding().WhenShown(
      "TForm3d", [&](vcl::Form& form) { details = static_cast<TForm3d&>(form).InfoList.lines(); });
  WithWindow([&](TForm8a& form) {
    Click(form.Label1b);  // before any run: the explanation
    Click(form.CheckLabel4);
    Click(form.Button1Label);
    Click(form.Label1b);  // no shortcuts were found
    Click(form.Label2b);
  });
  EXPECT_EQ((Lines{"TForm8a", "TForm3c", "TForm3c", "TForm3d"}), binding().ShownClasses());
  EXPECT_EQ("To see last opened documents open folder \"Start-Documents\"",
            binding().showings()[1].Text("InfoLabel"));
  EXPECT_EQ("Application history: 2 items cleaned", binding().showings()[3].Text("InfoLabel"));
  EXPECT_EQ((Lines{kDialogLine, "[HKCU]\\SOFTWARE\\WinRAR\\ArcHistory\\0=C:\\A.RAR"}), details);
}

// The pump count works out as follows: two pumps for the skipped options, two for the first keys,
// one into Vendor, and ten for the values, which makes 15. Pump 16 therefore stops the run before
// the machine key, and option 4 never starts, so its label stays Checked.
TEST_F(SecureWorkTest, StopDuringRegistryHistoryLeavesTheMachineKeyAndTheCache) {
  std::string records = "[HKEY_CURRENT_USER\\Software\\Vendor]\r\n";
  for (int i = 0; i < 10; ++i) {
    records +=
        "\"v" + std::to_string(i) + "\"=\"C:\\\\Gone\\\\f" + std::to_string(i) + ".exe\"\r\n";
  }
  Reg(records +
      "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n\"p\"=\"C:\\\\Gone\\\\x.exe\"\r\n\r\n");
  machine().files.AddFile(std::string(kCache) + "\\b.gif", "x");
  binding().WhenShownClick("TForm11b", "Button1A");
  WithWindow([&](TForm8a& form) {
    Click(form.CheckLabel1);
    Click(form.CheckLabel2);
    // Pumps: 1 after option 1's turn, 2 after option 2's, 3 and 4 at the walk's first two
    // keys, 5 into Vendor, then one per value: after the whole user's key, the next pump is the
    // one before the machine's walk.
    binding().AtPump(16, [&] {
      EXPECT_FALSE(form.CloseForm());
      Click(form.Button1Label);
    });
    Click(form.Button1Label);
    EXPECT_EQ(10u, form.list(3).size());
    EXPECT_EQ((Lines{"Skipped", "Skipped", "10 items", "Checked"}), ResultLabels(form));
  });
  EXPECT_TRUE(RegistryAccess(&machine().registry)
                  .ValueExists(RootKey::LocalMachine, "SOFTWARE\\Vendor", "p"));
  EXPECT_TRUE(Exists(std::string(kCache) + "\\b.gif"));
  EXPECT_EQ((Lines{"TForm8a", "TForm11b", "TForm11a"}), binding().ShownClasses());
  EXPECT_EQ("Some files will be deleted after reboot!", binding().showings()[2].Text("InfoLabel"));
}

// Folder links are not followed. Recent's away.lnk is neither listed nor deleted. In the cache,
// away is skipped, and loop does not lead the walk back in, so c.gif appears only once.
TEST_F(SecureWorkTest, WalksDoNotFollowFolderLinksOutOfTheirFolder) {
  machine().files.AddFile("D:\\Elsewhere\\keep.lnk", "x");
  machine().files.AddFile("D:\\Elsewhere\\keep.gif", "x");
  machine().files.AddFolderLink(std::string(kRecent) + "\\away.lnk", "D:\\Elsewhere");
  machine().files.AddFolderLink(std::string(kCache) + "\\away", "D:\\Elsewhere");
  machine().files.AddFolderLink(std::string(kCache) + "\\loop", kCache);
  machine().files.AddFile(std::string(kCache) + "\\c.gif", "x");
  WithWindow([&](TForm8a& form) {
    Click(form.CheckLabel2);
    Click(form.CheckLabel3);
    Click(form.Button1Label);
    EXPECT_TRUE(form.list(1).empty());
    EXPECT_EQ((Lines{std::string(kCache) + "\\c.gif (1 b)"}), form.list(4));
  });
  EXPECT_TRUE(Exists("D:\\Elsewhere\\keep.lnk"));
  EXPECT_TRUE(Exists("D:\\Elsewhere\\keep.gif"));
}

// With the drive root set as the cache folder and only option 4 ticked, the walk removes nothing
// and reports 0 items.
TEST_F(SecureWorkTest, AFolderThatHoldsTheUsersFilesIsNeverEmptied) {
  machine().shell.folders[0x20] = "C:\\";
  machine().files.AddFile("C:\\boot.ini", "x");
  WithWindow([&](TForm8a& form) {
    Click(form.CheckLabel1);
    Click(form.CheckLabel2);
    Click(form.CheckLabel3);
    Click(form.Button1Label);
    EXPECT_EQ("0 items", form.Label4a.caption());
  });
  EXPECT_TRUE(Exists("C:\\boot.ini"));
}

}  // namespace
}  // namespace trellium
