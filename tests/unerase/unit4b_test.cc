// The "Unerase deleted files" window on a libntfs-3g volume mapped as D: of the in-memory machine,
// driven through the scripted binding as the user would.
#include "unerase/unit4b.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "oracle.h"
#include "support/ui_fixture.h"
#include "volume_fixture.h"

namespace trellium {
namespace {

using vcl::user::ChooseItem;
using vcl::user::ChooseMenuItem;
using vcl::user::Click;
using vcl::user::SelectItem;
using vcl::user::SelectNode;
using vcl::user::TickItem;

// Names both the fixture image and the oracle data set, so the bytes Oracle() expects always come
// from the same image that is mapped as D:.
constexpr const char* kVariant = "v512_4096";

// Each test gets a fresh UiFixture with its own in-memory machine and scripted binding. The window
// under test is built only on demand.
class TForm4bTest : public ::testing::Test {
 protected:
  // D: is typed fixed and E: a CD-ROM. The drive box offers only C: and D:, so non-fixed drives
  // stay out of it.
  TForm4bTest() : machine_(fixture_.machine), binding_(fixture_.binding) {
    MapVolume(FixtureImagePath(kVariant));
    machine_.machine_info.drives['D'].type = drive_type::kFixed;
    machine_.machine_info.drives['E'].type = drive_type::kCdRom;
    // Without its root folder a fixed drive is reported as "Drive not found!" before any raw read,
    // as AFixedDriveWithoutItsRootFolderIsNotFound checks.
    machine_.files.CreateFolders("D:\\");
  }

  // Mapping D: again replaces its image. The file system name is what the window checks first, so
  // "FAT32" reaches the NTFS-only message.
  void MapVolume(const std::string& image, const std::string& file_system = "NTFS") {
    machine_.raw_volume.Map('D', image, file_system);
  }
  // Built lazily so that the files, shell answers and language set earlier in a test are in place
  // when the window is constructed. After form_.reset() the next call builds a new window.
  TForm4b& Form() {
    if (!form_) form_ = std::make_unique<TForm4b>(fixture_.ui);
    return *form_;
  }
  // Opens the window, picks D: and presses Find; then runs the rest of the script.
  void FindThen(const std::function<void()>& then) {
    // WhenShown attaches the script to the next showing of TForm4b, and ShowModal below returns
    // once it has run. Click on Find returns only after the search has ended, so `then` sees the
    // finished state. An ASSERT failing inside the lambda ends only the lambda, not the test.
    binding_.WhenShown("TForm4b", [this, then](vcl::Form&) {
      // Index 1 is D: because the box lists {"C:", "D:"}.
      ASSERT_TRUE(ChooseItem(Form().DriveBox, 1));
      Click(Form().Button1Label);
      then();
    });
    Form().ShowModal();
  }
  // Linear search by the node's backslash-joined path, such as "D:\\Docs". When absent it records
  // a non-fatal failure and returns nullptr, which the caller passes on.
  vcl::TreeNode* Node(const std::string& path) {
    for (vcl::TreeNode* node : Form().DList.AllNodes()) {
      if (node->Path("\\") == path) return node;
    }
    ADD_FAILURE() << path << " is not in the tree";
    return nullptr;
  }
  // Index of the first row whose caption matches, or -1 with a recorded failure.
  int Row(const std::string& name) {
    const auto& items = Form().FList.items();
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].caption == name) return static_cast<int>(i);
    }
    ADD_FAILURE() << name << " is not listed";
    return -1;
  }
  // Row captions in list order, for exact comparisons.
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (const vcl::ListItem& item : Form().FList.items()) captions.push_back(item.caption);
    return captions;
  }
  // Oracle paths use forward slashes relative to the volume root ("Docs/resident.txt"), unlike
  // tree paths. The first entry that matches and whose data can be read wins. Otherwise the result
  // is empty and a failure is recorded.
  std::string Oracle(const std::string& fls_path) {
    for (const OracleEntry& entry : ReadOracle(kVariant)) {
      std::string bytes;
      if (entry.path == fls_path && ReadOracleData(kVariant, entry.address, &bytes)) return bytes;
    }
    ADD_FAILURE() << fls_path << " has no oracle data";
    return "";
  }
  // Reads the restored copy from the in-memory machine. A missing file fails the expectation and
  // yields empty bytes.
  std::string Restored(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(machine_.files.ReadWholeFile(path, &bytes)) << path;
    return bytes;
  }
  // The window is idle again: controls enabled, labels back, gauge hidden.
  void ExpectIdle() {
    TForm4b& f = Form();
    EXPECT_FALSE(f.busy());
    EXPECT_EQ(f.Button1Label.caption(), "Find");
    EXPECT_EQ(f.Button3Label.caption(), "Restore");
    EXPECT_FALSE(f.Gauge1.visible());
    for (vcl::Control* control : std::initializer_list<vcl::Control*>{
             &f.DriveBox, &f.DList, &f.FList, &f.Button1A, &f.Button2A, &f.Button3A, &f.Button4A,
             &f.Button4Label}) {
      // The control's name in the message tells which control stayed disabled.
      EXPECT_TRUE(control->enabled()) << control->name();
    }
    EXPECT_EQ(f.cursor(), vcl::Cursor::Default);
  }

  // Must be declared before machine_ and binding_: members initialise in declaration order, and
  // those references bind into this fixture.
  UiFixture fixture_;
  MemoryMachine& machine_;
  vcl::ScriptedBinding& binding_;
  // Null until Form() first runs.
  std::unique_ptr<TForm4b> form_;
};

TEST_F(TForm4bTest, FindFillsTheTreeAndAFolderListsItsFiles) {
  // Filled at construction, before the window is shown.
  EXPECT_EQ(Form().DriveBox.items(), (std::vector<std::string>{"C:", "D:"}));
  FindThen([this] {
    ExpectIdle();
    TForm4b& f = Form();
    // One root, the drive itself, with the top-level folders found beneath it.
    ASSERT_EQ(f.DList.roots().size(), 1u);
    const vcl::TreeNode& drive = *f.DList.roots()[0];
    EXPECT_EQ(drive.text(), "D:");
    EXPECT_TRUE(drive.expanded());
    std::vector<std::string> top;
    for (const auto& child : drive.children()) {
      top.push_back(child->text());
      // The D: folder of the machine is empty: every folder found is gone.
      EXPECT_EQ(child->image_index(), 1) << child->text();
    }
    // Compared in order, so any change in the order folders are added shows here.
    EXPECT_EQ(top, (std::vector<std::string>{"Folder 65", "LONGFO~1", "Docs", "Trash"}));
    EXPECT_EQ(f.FList.ItemCount(), 0) << "nothing is listed before a folder is chosen";

    ASSERT_TRUE(SelectNode(f.DList, Node("D:\\Docs")));
    EXPECT_EQ(f.current_folder(), "D:\\Docs\\");
    ASSERT_GE(f.FList.ItemCount(), 10);
    const vcl::ListItem& first = f.FList.Item(0);
    EXPECT_EQ(first.caption, "resident.txt");
    // Sub-items are the size in bytes, then the date and time.
    EXPECT_EQ(first.sub_items, (std::vector<std::string>{"300", "3/14/2021 1:05:18 PM"}));
    EXPECT_FALSE(first.checked);
    const std::vector<std::string> docs = Captions();
    // $hidden.txt must not be listed among Docs' files.
    EXPECT_EQ(docs.end(), std::find(docs.begin(), docs.end(), "$hidden.txt"));
    // The drive node lists the files of the root folder.
    ASSERT_TRUE(SelectNode(f.DList, f.DList.roots()[0].get()));
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"root-file.txt", "root-big.bin", "Caf\xE9.txt"}));
    // A nested folder lists only its own file, not its parent's.
    ASSERT_TRUE(SelectNode(f.DList, Node("D:\\Trash\\Inner")));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"deep.txt"}));
  });
  // Only the window itself was shown: the search raised no message box.
  EXPECT_EQ(binding_.ShownClasses(), (std::vector<std::string>{"TForm4b"}));
}

TEST_F(TForm4bTest, RowIconsComeFromTheExtensionFileOrTheShellAndAreGivenBack) {
  // A file named like the extension in the program folder lends its icon.
  machine_.files.AddFile("C:\\Program Files\\Trellium\\.txt", "icon");
  // The fake shell's set of files that carry icons. The requests below show ".txt" rows asking for
  // icon 0 of the extension file and the binary row asking for icon 2 of shell32.dll.
  machine_.shell.icon_files.insert(".TXT");
  FindThen([this] {
    TForm4b& f = Form();
    ASSERT_TRUE(SelectNode(f.DList, Node("D:\\Docs")));
    const vcl::ListItem& text_row = f.FList.Item(Row("resident.txt"));
    const vcl::ListItem& binary_row = f.FList.Item(Row("two-clusters.bin"));
    ASSERT_GE(text_row.image_index, 0);
    ASSERT_GE(binary_row.image_index, 0);
    EXPECT_NE(text_row.image_index, binary_row.image_index);
    // Rows with the same extension share one image index.
    EXPECT_EQ(f.FList.Item(Row("dup.txt")).image_index, text_row.image_index);
    EXPECT_NE(std::find(machine_.shell.icon_requests.begin(), machine_.shell.icon_requests.end(),
                        ".txt#0"),
              machine_.shell.icon_requests.end());
    EXPECT_NE(std::find(machine_.shell.icon_requests.begin(), machine_.shell.icon_requests.end(),
                        "shell32.dll#2"),
              machine_.shell.icon_requests.end());
    // One icon per extension, however many rows share it.
    EXPECT_LT(f.FileIcons.count(), f.FList.ItemCount());
    // Every icon still alive in the shell is held in FileIcons, one per entry.
    EXPECT_EQ(static_cast<int>(machine_.shell.live_icons.size()), f.FileIcons.count());
  });
  form_.reset();
  // Destroying the window must give back every icon it extracted.
  EXPECT_TRUE(machine_.shell.live_icons.empty()) << "icons outlived the window";
}

TEST_F(TForm4bTest, StopKeepsWhatWasFoundAndTheWindowStaysOpenMeanwhile) {
  // A full search first, to learn how many pumps it takes.
  size_t all = 0;
  // A full search: the entry count and the pump total become the yardsticks for the stopped
  // search.
  FindThen([this, &all] { all = Form().recovery().catalogue().entry_count(); });
  const int pumps = binding_.pumps();
  ASSERT_GT(all, 5u);
  // The next ShowModal then builds a new window, with an empty catalogue.
  form_.reset();

  size_t kept = 0;
  binding_.WhenShown("TForm4b", [this, pumps, &kept](vcl::Form&) {
    ASSERT_TRUE(ChooseItem(Form().DriveBox, 1));
    // Counted from here, so the later comparison covers only this search's pumps.
    const int start = binding_.pumps();
    // Mid-search: the close picture and the Close button are refused; then Stop, Yes.
    binding_.AtPump(pumps / 2, [this] {
      EXPECT_TRUE(Form().busy());
      EXPECT_EQ(Form().Button1Label.caption(), "Stop");
      EXPECT_TRUE(Form().Gauge1.visible());
      EXPECT_FALSE(Form().Button4Label.enabled());
      EXPECT_FALSE(Form().DList.enabled());
      Click(Form().SystemButton2A);
    });
    // At four fifths Stop is pressed. The confirm box is answered with Button1A, the Yes of the
    // comment above.
    binding_.AtPump(pumps * 4 / 5, [this] { Click(Form().Button1Label); });
    binding_.WhenShownClick("TForm11b", "Button1A");
    // Starts the search. It returns only once the search has stopped.
    Click(Form().Button1Label);
    // Fewer pumps than a full search proves the stop took effect early.
    EXPECT_LT(binding_.pumps() - start, pumps);
    ExpectIdle();
    kept = Form().recovery().catalogue().entry_count();
    EXPECT_FALSE(Form().DList.roots().empty()) << "the tree keeps the folders found";
  });
  Form().ShowModal();
  // Two showings of TForm4b (full search, then stopped search) and one confirm box.
  ASSERT_EQ(binding_.ShownClasses(), (std::vector<std::string>{"TForm4b", "TForm4b", "TForm11b"}));
  EXPECT_EQ(binding_.showings()[2].Text("InfoLabel"), "Are you sure to cancel operation?");
  EXPECT_TRUE(binding_.showings()[1].closed_by_binding) << "closed while searching";
  EXPECT_GT(kept, 0u);
  // Some entries were kept, but fewer than the full search found.
  EXPECT_LT(kept, all);
}

TEST_F(TForm4bTest, StopAnsweredNoLetsTheSearchFinish) {
  // Stop is pressed at the third pump and answered with Button2A (No). The search must then run to
  // its end with all four top folders.
  binding_.AtPump(3, [this] { Click(Form().Button1Label); });
  binding_.WhenShownClick("TForm11b", "Button2A");
  FindThen([this] { ExpectIdle(); });
  EXPECT_EQ(binding_.ShownClasses(), (std::vector<std::string>{"TForm4b", "TForm11b"}));
  EXPECT_EQ(Form().DList.roots()[0]->children().size(), 4u);
}

TEST_F(TForm4bTest, RestoreWritesTheTickedFilesExactlyIntoTheChosenFolder) {
  machine_.files.CreateFolders("C:\\Restored");
  // The folder dialog answers with C:\Restored.
  machine_.shell.browse_answers = {"C:\\Restored"};
  FindThen([this] {
    TForm4b& f = Form();
    ASSERT_TRUE(SelectNode(f.DList, Node("D:\\Docs")));
    ASSERT_TRUE(TickItem(f.FList, Row("resident.txt"), true));
    ASSERT_TRUE(TickItem(f.FList, Row("two-clusters.bin"), true));
    ASSERT_TRUE(TickItem(f.FList, Row("frag-a.bin"), true));
    ASSERT_TRUE(Click(f.Button3Label));
    ExpectIdle();
  });
  ASSERT_EQ(machine_.shell.browse_requests.size(), 1u);
  EXPECT_EQ(machine_.shell.browse_requests[0].title, "Select folder to save undeleted files");
  // The dialog starts at the drive that was searched.
  EXPECT_EQ(machine_.shell.browse_requests[0].initial_folder, "D:");
  EXPECT_EQ(Restored("C:\\Restored\\resident.txt"), Oracle("Docs/resident.txt"));
  // The whole recorded size comes back, not just a cluster's worth.
  EXPECT_EQ(Restored("C:\\Restored\\resident.txt").size(), 300u);
  EXPECT_EQ(Restored("C:\\Restored\\two-clusters.bin"), Oracle("Docs/two-clusters.bin"));
  EXPECT_EQ(Restored("C:\\Restored\\two-clusters.bin").size(), 5000u);
  EXPECT_EQ(Restored("C:\\Restored\\frag-a.bin"), Oracle("Docs/frag-a.bin"));
  // keep.txt was not ticked, so it is not written.
  EXPECT_FALSE(machine_.files.Exists("C:\\Restored\\keep.txt")) << "not ticked";
  // After restoring, the output folder is opened exactly once, with "open" and a normal show.
  ASSERT_EQ(machine_.shell.requests.size(), 1u);
  EXPECT_EQ(machine_.shell.requests[0].verb, "open");
  EXPECT_EQ(machine_.shell.requests[0].file, "C:\\Restored");
  EXPECT_EQ(machine_.shell.requests[0].show, show_command::kShowNormal);
}

TEST_F(TForm4bTest, WithNothingTickedTheSelectedRowIsRestoredAndTheFolderIsAskedOnce) {
  machine_.files.CreateFolders("C:\\Out");
  machine_.shell.browse_answers = {"C:\\Out"};
  FindThen([this] {
    TForm4b& f = Form();
    ASSERT_TRUE(SelectNode(f.DList, Node("D:\\Docs")));
    ChooseMenuItem(f.CheckAllItem);
    // Check all ticks every row, and Uncheck all then clears them, so only the selection counts
    // below.
    EXPECT_TRUE(std::all_of(f.FList.items().begin(), f.FList.items().end(),
                            [](const vcl::ListItem& item) { return item.checked; }));
    ChooseMenuItem(f.UnCheckAllItem);
    const int resident = Row("resident.txt");
    ASSERT_TRUE(SelectItem(f.FList, resident));
    ASSERT_TRUE(Click(f.Button3Label));
    // With nothing ticked, Restore ticks the selected row and restores it.
    EXPECT_TRUE(f.FList.Checked(resident)) << "the selected row is ticked";
    // The chosen folder is kept on the window for later restores.
    EXPECT_EQ(f.output_folder(), "C:\\Out");
    // A second restore reuses the folder.
    ASSERT_TRUE(SelectNode(f.DList, Node("D:\\Docs\\Old")));
    ASSERT_TRUE(SelectItem(f.FList, 0));
    ASSERT_TRUE(Click(f.Button3Label));
  });
  // Two restores, one folder dialog: the second reused output_folder.
  EXPECT_EQ(machine_.shell.browse_requests.size(), 1u);
  EXPECT_EQ(Restored("C:\\Out\\resident.txt"), Oracle("Docs/resident.txt"));
  EXPECT_EQ(Restored("C:\\Out\\report.txt"), Oracle("Docs/Old/report.txt"));
  // The folder is opened after each of the two restores.
  EXPECT_EQ(machine_.shell.requests.size(), 2u);

  // Shown again, the window forgets the folder; a cancelled dialog restores nothing.
  machine_.shell.requests.clear();
  // A new window: output_folder starts empty and the dialog is asked again. Here it is cancelled,
  // as the comment above says.
  FindThen([this] {
    ASSERT_TRUE(SelectNode(Form().DList, Node("D:\\Docs")));
    ASSERT_TRUE(SelectItem(Form().FList, 0));
    ASSERT_TRUE(Click(Form().Button3Label));
    EXPECT_EQ(Form().output_folder(), "");
    // A cancelled dialog leaves the selected row unticked.
    EXPECT_FALSE(Form().FList.Checked(0));
  });
  EXPECT_EQ(machine_.shell.browse_requests.size(), 2u);
  EXPECT_TRUE(machine_.shell.requests.empty());
}

TEST_F(TForm4bTest, StoppedRestoreEndsAfterTheCurrentFileAndStillOpensTheFolder) {
  machine_.files.CreateFolders("C:\\Out");
  machine_.shell.browse_answers = {"C:\\Out"};
  FindThen([this] {
    TForm4b& f = Form();
    ASSERT_TRUE(SelectNode(f.DList, Node("D:\\Docs")));
    ChooseMenuItem(f.CheckAllItem);
    // At the second pump of the restore, Restore reads Stop, Find is disabled and the gauge shows.
    // Stop is then pressed and confirmed with Button1A.
    binding_.AtPump(2, [this] {
      EXPECT_EQ(Form().Button3Label.caption(), "Stop");
      EXPECT_FALSE(Form().Button1Label.enabled());
      EXPECT_TRUE(Form().Gauge1.visible());
      Click(Form().Button3Label);
    });
    binding_.WhenShownClick("TForm11b", "Button1A");
    ASSERT_TRUE(Click(f.Button3Label));
    ExpectIdle();
    EXPECT_TRUE(f.FList.Checked(1)) << "ticks stay as they were";
  });
  // The file in progress when Stop came is finished, and later ones are not written. The folder is
  // still opened.
  EXPECT_TRUE(machine_.files.Exists("C:\\Out\\resident.txt"));
  EXPECT_FALSE(machine_.files.Exists("C:\\Out\\frag-a.bin"));
  ASSERT_EQ(machine_.shell.requests.size(), 1u);
  EXPECT_EQ(machine_.shell.requests[0].file, "C:\\Out");
}

TEST_F(TForm4bTest, RestoreProgressCountsTheTickedRowsHandled) {
  machine_.files.CreateFolders("C:\\Out");
  machine_.shell.browse_answers = {"C:\\Out"};
  std::vector<int> shown;
  FindThen([this, &shown] {
    TForm4b& f = Form();
    ASSERT_TRUE(SelectNode(f.DList, Node("D:\\Docs")));
    ASSERT_GE(f.FList.ItemCount(), 10);
    // Three ticked rows out of ten or more, so progress counts ticked rows, not all rows.
    for (int row : {1, 4, 8}) ASSERT_TRUE(TickItem(f.FList, row, true));
    // Every pump of the restore looks at the gauge.
    for (int pump = 1; pump <= 200; ++pump) {
      binding_.AtPump(pump, [this, &shown] {
        if (!Form().busy()) return;
        const int progress = Form().Gauge1.progress();
        if (shown.empty() || shown.back() != progress) shown.push_back(progress);
      });
    }
    ASSERT_TRUE(Click(f.Button3Label));
  });
  // Progress is handled*100/3 truncated: 0, 1*100/3 = 33, 2*100/3 = 66. The value 100 is never
  // seen while busy.
  EXPECT_EQ(shown, (std::vector<int>{0, 33, 66}));
}

TEST_F(TForm4bTest, HoverDragStripAndTheFrenchPreviewLabel) {
  // Built before showing so that the script can capture the window by reference.
  TForm4b& f = Form();
  binding_.WhenShown("TForm4b", [&f](vcl::Form&) {
    vcl::user::MoveMouse(f.Button3Label);
    // Moving onto Find after Restore must unlight Restore.
    vcl::user::MoveMouse(f.Button1Label);
    EXPECT_TRUE(f.Button1B.visible());
    EXPECT_FALSE(f.Button3B.visible()) << "only the button under the mouse is lit";
    // Moving off the buttons unlights Find.
    vcl::user::MoveMouse(f.WndImage);
    EXPECT_FALSE(f.Button1B.visible());
  });
  f.ShowModal();
  // Above the hint and left of the minimise picture the window drags.
  EXPECT_EQ(f.WMNCHitTest(f.ClientToScreen({300, 10}), vcl::hit::kClient), vcl::hit::kCaption);
  EXPECT_EQ(f.WMNCHitTest(f.ClientToScreen({620, 10}), vcl::hit::kClient), vcl::hit::kClient);
  EXPECT_EQ(f.WMNCHitTest(f.ClientToScreen({300, 100}), vcl::hit::kClient), vcl::hit::kClient);
  // Default font size for the preview label.
  EXPECT_EQ(f.Button2Label.font().size, 9);

  fixture_.app.language = kLanguageFrench;
  // Built directly after the language change, since the label size is set when the window is made.
  TForm4b french(fixture_.ui);
  EXPECT_EQ(french.Button2Label.font().size, 7);
}

TEST_F(TForm4bTest, PreviewShowsTheFileStartOrSaysItIsImpossible) {
  const std::string resident = Oracle("Docs/resident.txt");
  // The binary preview is the first 4096 bytes, with bytes 0 to 30 turned into spaces; byte 31
  // itself is kept. The text file is expected whole, line breaks included.
  std::string cluster = Oracle("Docs/two-clusters.bin").substr(0, 4096);
  for (char& c : cluster) {
    if (static_cast<unsigned char>(c) < 31) c = ' ';
  }
  // Precondition: the text case exercises line breaks.
  ASSERT_NE(resident.find('\n'), std::string::npos) << "a text with line breaks";
  struct Case {
    const char* name;
    const char* shown;  // the window or box that opens
    std::string text;   // its InfoList or InfoLabel
  };
  const Case cases[] = {
      {"resident.txt", "TForm3d", resident + "\r\n"},  // one line of the text box
      {"two-clusters.bin", "TForm3d", cluster + "\r\n"},
      {"empty.txt", "TForm11a", "Preview is impossible!"},
  };
  FindThen([&] {
    ASSERT_TRUE(SelectNode(Form().DList, Node("D:\\Docs")));
    // With no row selected, Preview opens nothing, so the showings are the window plus one per
    // case.
    Click(Form().Button2Label);  // no row selected: nothing
    for (const Case& c : cases) {
      ASSERT_TRUE(SelectItem(Form().FList, Row(c.name)));
      ASSERT_TRUE(Click(Form().Button2Label));
    }
  });
  const auto& showings = binding_.showings();
  ASSERT_EQ(showings.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].name);
    // i + 1 skips the showing of TForm4b itself.
    const vcl::ModalShowing& shown = showings[i + 1];
    EXPECT_EQ(shown.form_class, cases[i].shown);
    if (shown.form_class == "TForm3d") {
      EXPECT_EQ(shown.Text("InfoLabel"), cases[i].name);
      EXPECT_TRUE(shown.Text("InfoList") == cases[i].text);
    } else {
      EXPECT_EQ(shown.Text("InfoLabel"), cases[i].text);
    }
  }
}

TEST_F(TForm4bTest, VolumesThatCannotBeReadGiveAClearMessageAndChangeNothing) {
  const std::string image = ReadHostFile(FixtureImagePath(kVariant));
  // The noise case writes up to 16384 + 256 KiB, well within an image of over 1 MiB.
  ASSERT_GT(image.size(), 1u << 20);
  std::string small_sectors = image;
  Put16(&small_sectors, 0x0B, 256);
  std::string no_mft_cluster = image;
  Put64(&no_mft_cluster, 0x30, 0);
  std::string unsigned_mft = image;
  // Replaces the first two bytes of the record, where its signature starts.
  unsigned_mft.replace(16384, 2, "XX");  // the MFT's first record, at cluster 4
  // Keeps 8192 bytes: the boot sector survives, but the MFT at 16384 does not.
  const std::string truncated = image.substr(0, 8192);
  // Every record after the MFT's own first one: the signature, then noise.
  std::string noise = image;
  // A fixed seed makes the noise identical on every run. Each byte takes bits 16 to 23 of the
  // linear congruential state.
  uint32_t state = 12345;
  for (size_t at = 16384 + 1024; at < 16384 + 256 * 1024; ++at) {
    state = state * 1103515245u + 12345u;
    noise[at] = static_cast<char>(state >> 16);
  }
  // Each 1024-byte record then starts with "FI", followed by noise.
  for (size_t at = 16384 + 1024; at < 16384 + 256 * 1024; at += 1024) noise.replace(at, 2, "FI");

  struct Case {
    const char* what;
    std::string bytes;
    const char* file_system;
    const char* message;  // empty: the search runs to its end
  };
  const Case cases[] = {
      {"FAT", image, "FAT32", "The software supports only NTFS-drives!"},
      {"256-byte sectors", small_sectors, "NTFS", "Access to boot sector denied!"},
      {"no MFT cluster", no_mft_cluster, "NTFS", "Access to boot sector denied!"},
      {"MFT record unsigned", unsigned_mft, "NTFS", "Access to MFT denied!"},
      {"cut after the boot sector", truncated, "NTFS", "Access to MFT denied!"},
      {"records of noise", noise, "NTFS", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A per-test, per-case file name keeps the cases from overwriting each other.
    const std::string path = TempImagePath(std::string(c.what) + ".img");
    WriteHostFile(path, c.bytes);
    MapVolume(path, c.file_system);
    // Each case uses a new window on the newly mapped D:.
    form_.reset();
    // The showings so far, so each case counts only its own.
    const size_t before = binding_.showings().size();
    FindThen([this] { ExpectIdle(); });
    const auto& showings = binding_.showings();
    // A non-empty message means the window plus one TForm11a box, and an empty tree.
    if (*c.message) {
      ASSERT_EQ(showings.size(), before + 2);
      EXPECT_EQ(showings[before + 1].form_class, "TForm11a");
      EXPECT_EQ(showings[before + 1].Text("InfoLabel"), c.message);
      EXPECT_TRUE(Form().DList.roots().empty());
    } else {
      // The noise case shows no box at all, only the window.
      EXPECT_EQ(showings.size(), before + 1);
    }
    // No file list in any case, including the noise search that ran to its end.
    EXPECT_EQ(Form().FList.ItemCount(), 0);
  }
}

TEST_F(TForm4bTest, AFailedFindOnAnotherVolumeLeavesNothingToRestoreFromTheWrongDevice) {
  // F: passes the drive and file system checks, then its boot sector is refused; the reader
  // now has F:'s geometry, so the list from D: must not stay restorable.
  std::string bad = ReadHostFile(FixtureImagePath(kVariant));
  // The same 256-byte sector corruption as in the previous test, this time on F:.
  Put16(&bad, 0x0B, 256);
  const std::string bad_path = TempImagePath("bad.img");
  WriteHostFile(bad_path, bad);
  machine_.machine_info.drives['F'].type = drive_type::kFixed;
  machine_.raw_volume.Map('F', bad_path);
  machine_.files.CreateFolders("F:\\");
  machine_.files.CreateFolders("C:\\Out");
  machine_.shell.browse_answers = {"C:\\Out"};
  FindThen([this] {
    TForm4b& f = Form();
    ASSERT_TRUE(SelectNode(f.DList, Node("D:\\Docs")));
    // Index 2 is F:, after C: and D:.
    ASSERT_TRUE(ChooseItem(f.DriveBox, 2));
    ASSERT_TRUE(Click(f.Button1Label));
    // The failed Find clears the tree, the list and the current folder left from D:.
    EXPECT_TRUE(f.DList.roots().empty());
    EXPECT_EQ(f.FList.ItemCount(), 0);
    EXPECT_EQ(f.current_folder(), "");
    // Restore now finds nothing to restore and asks for no folder.
    Click(f.Button3Label);
  });
  ASSERT_EQ(binding_.ShownClasses(), (std::vector<std::string>{"TForm4b", "TForm11a"}));
  EXPECT_EQ(binding_.showings()[1].Text("InfoLabel"), "Access to boot sector denied!");
  EXPECT_TRUE(machine_.shell.browse_requests.empty());
  // The icons loaded for D:'s Docs list are given back on the failed Find.
  EXPECT_TRUE(machine_.shell.live_icons.empty());
}

TEST_F(TForm4bTest, AFixedDriveWithoutItsRootFolderIsNotFound) {
  // F: is fixed and mapped, but its root folder is never created.
  machine_.machine_info.drives['F'].type = drive_type::kFixed;
  machine_.raw_volume.Map('F', FixtureImagePath(kVariant));
  binding_.WhenShown("TForm4b", [this](vcl::Form&) {
    EXPECT_EQ(Form().DriveBox.items(), (std::vector<std::string>{"C:", "D:", "F:"}));
    ASSERT_TRUE(ChooseItem(Form().DriveBox, 2));
    Click(Form().Button1Label);
  });
  Form().ShowModal();
  ASSERT_EQ(binding_.ShownClasses(), (std::vector<std::string>{"TForm4b", "TForm11a"}));
  EXPECT_EQ(binding_.showings()[1].Text("InfoLabel"), "Drive not found!");
  // Refused before touching the raw device.
  EXPECT_EQ(machine_.raw_volume.read_calls(), 0);
}

TEST_F(TForm4bTest, NoFixedDriveLeavesTheBoxEmptyAndFindSaysDriveNotFound) {
  // Only a CD-ROM remains, so no drive is offered.
  machine_.machine_info.drives.clear();
  machine_.machine_info.drives['E'].type = drive_type::kCdRom;
  binding_.WhenShown("TForm4b", [this](vcl::Form&) {
    EXPECT_TRUE(Form().DriveBox.items().empty());
    // Find with nothing chosen reports the same message and reads nothing.
    Click(Form().Button1Label);
  });
  Form().ShowModal();
  ASSERT_EQ(binding_.ShownClasses(), (std::vector<std::string>{"TForm4b", "TForm11a"}));
  EXPECT_EQ(binding_.showings()[1].Text("InfoLabel"), "Drive not found!");
  EXPECT_EQ(machine_.raw_volume.read_calls(), 0);
}

}  // namespace
}  // namespace trellium
