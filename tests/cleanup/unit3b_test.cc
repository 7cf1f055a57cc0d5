// The registry history cleaner window: a whole run, its counter and Details, its undo and log
// files, the stop question and closing.
#include "cleanup/unit3b.h"

#include <gtest/gtest.h>

#include "app/registry_access.h"
#include "registry_repair/log_file.h"
#include "support/ui_fixture.h"

namespace trellium {
namespace {

using vcl::user::Click;
using Lines = std::vector<std::string>;

class HistoryCleanerTest : public ::testing::Test {
 protected:
  // The undo folder must exist before a run, because the run writes its numbered undo and log
  // files there.
  HistoryCleanerTest() {
    fixture_.app.undo_folder = "C:\\Undo\\";
    machine().files.CreateFolders("C:\\Undo\\");
    // Whatever start-up left under the user's software key, the tests start from a known tree.
    RegistryAccess(&machine().registry).DeleteKey(RootKey::CurrentUser, "Software\\Microsoft");
    // The Details window is captured at the moment it opens, so the tests can check its lines and
    // label after it has closed.
    binding().WhenShown("TForm3d", [this](vcl::Form& form) {
      auto& details = static_cast<TForm3d&>(form);
      details_lines_ = details.InfoList.lines();
      details_label_ = details.InfoLabel.caption();
    });
  }
  // Registry import needs the REGEDIT4 header and a blank line before the first key record.
  void Reg(const std::string& records) {
    machine().registry_editor.Import("REGEDIT4\r\n\r\n" + records);
  }
  MemoryMachine& machine() { return fixture_.machine; }
  vcl::ScriptedBinding& binding() { return fixture_.binding; }
  // The script runs inside ShowModal once the window is up. The form lives on this stack frame, so
  // checks after WithWindow returns must use machine state or captured data.
  void WithWindow(const std::function<void(TForm3b&)>& script) {
    TForm3b form(fixture_.ui);
    binding().WhenShown("TForm3b", [&](vcl::Form&) { script(form); });
    form.ShowModal();
  }
  bool Exists(const std::string& path) { return machine().files.Exists(path); }
  std::string Read(const std::string& path) {
    std::string bytes;
    machine().files.ReadWholeFile(path, &bytes);
    return bytes;
  }

  UiFixture fixture_;
  Lines details_lines_;
  std::string details_label_;
};

TEST_F(HistoryCleanerTest, ARunRemovesListsAndSavesEverythingItRemoved) {
  // The records cover each kind of line: an empty tree (Hollow, listed by its top key), Office MRU
  // values, the dialog history key, typed URLs with their upper-cased data, and values naming a
  // missing file under both HKCU and HKLM.
  Reg("[HKEY_CURRENT_USER\\Software\\Hollow\\Inner]\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Word\\File Name MRU]\r\n"
      "\"Value\"=\"C:\\\\Docs\\\\a.doc\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\"
      "OpenSaveMRU\\txt]\r\n\"a\"=\"C:\\\\x.txt\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\TypedURLs]\r\n"
      "\"url1\"=\"http://example.org/\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Vendor]\r\n\"Last\"=\"C:\\\\Gone\\\\tool.exe\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n\"Path\"=\"C:\\\\Gone\\\\tool.exe\"\r\n\r\n");
  // An older Trellium.reg in the undo folder is expected to be gone after the run, replaced by the
  // numbered Trellium_Undo_1.reg.
  machine().files.AddFile("C:\\Undo\\Trellium.reg", "REGEDIT4\r\n");
  WithWindow([&](TForm3b& form) {
    EXPECT_EQ("Clean registry", form.ActionLabel.caption());
    EXPECT_EQ("Items cleaned:", form.Label1.caption());
    EXPECT_EQ("0", form.Label2.caption());
    // The click runs the whole clean before returning, so the state below is already final.
    Click(form.Button1Label);
    EXPECT_FALSE(form.running());
    EXPECT_EQ("Clean", form.Button1Label.caption());
    EXPECT_TRUE(form.Button2Label.enabled());
    const Lines expected = {
        "[HKCU]\\SOFTWARE\\Hollow",
        "[HKCU]\\SOFTWARE\\Microsoft\\Office\\11.0\\Word\\File Name MRU\\Value",
        "[HKCU]\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU",
        "[HKCU]\\SOFTWARE\\Microsoft\\Internet Explorer\\TypedURLs\\url1=HTTP://EXAMPLE.ORG/",
        "[HKCU]\\SOFTWARE\\Vendor\\Last=C:\\GONE\\TOOL.EXE",
        "[HKLM]\\SOFTWARE\\Vendor\\Path=C:\\GONE\\TOOL.EXE"};
    EXPECT_EQ(expected, form.cleaned());
    EXPECT_EQ(std::to_string(expected.size()), form.Label2.caption());
    // The Details window opened by itself with the same lines and the counter.
    EXPECT_EQ(expected, details_lines_);
    EXPECT_EQ("Items cleaned: 6", details_label_);
    // The log holds the same lines, encoded by EncodeLines.
    EXPECT_EQ(EncodeLines(expected), Read("C:\\Undo\\Trellium_Log_1.txt"));
  });
  EXPECT_TRUE(Exists("C:\\Undo\\Trellium_Undo_1.reg"));
  EXPECT_FALSE(Exists("C:\\Undo\\Trellium.reg"));
  // The Details window follows the cleaner window without any question window between them.
  EXPECT_EQ((Lines{"TForm3b", "TForm3d"}), binding().ShownClasses());
}

// With no imported records, only the dialog history key is listed. Because nothing was saved for
// undo, neither an undo file nor a log file is written.
TEST_F(HistoryCleanerTest, ARunThatSavedNothingWritesNoFilesButListsTheDialogHistory) {
  WithWindow([&](TForm3b& form) {
    Click(form.Button1Label);
    EXPECT_EQ((Lines{"[HKCU]\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\"
                     "OpenSaveMRU"}),
              form.cleaned());
    EXPECT_EQ("1", form.Label2.caption());
  });
  EXPECT_TRUE(machine().files.List("C:\\Undo\\", "*.*").empty());
  EXPECT_EQ(1u, details_lines_.size());
}

TEST_F(HistoryCleanerTest, StopKeepsWhatWasSavedAndWritesItsFiles) {
  // Twenty HKCU values come ahead of the single HKLM one, so a stop at pump 20 happens before the
  // HKLM value is reached.
  std::string records = "[HKEY_CURRENT_USER\\Software\\Vendor]\r\n";
  for (int i = 0; i < 20; ++i) {
    records +=
        "\"v" + std::to_string(i) + "\"=\"C:\\\\Gone\\\\f" + std::to_string(i) + ".exe\"\r\n";
  }
  Reg(records +
      "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n\"p\"=\"C:\\\\Gone\\\\x.exe\"\r\n\r\n");
  // The Yes answer is registered before the run, because the question window opens from inside the
  // click on Stop.
  binding().WhenShownClick("TForm11b", "Button1A");  // Yes to the stop question
  WithWindow([&](TForm3b& form) {
    // While running, the second button is disabled and closing is refused. Clicking the first
    // button now acts as Stop and raises the question.
    binding().AtPump(20, [&] {
      EXPECT_FALSE(form.Button2Label.enabled());
      EXPECT_FALSE(form.CloseForm());
      Click(form.Button1Label);
    });
    // The first click starts the run; AtPump then interrupts it part way.
    Click(form.Button1Label);
    EXPECT_FALSE(form.running());
    // Fewer than 21 lines shows the run ended before it listed every value.
    EXPECT_LT(form.cleaned().size(), 21u);
    EXPECT_EQ(std::to_string(form.cleaned().size()), form.Label2.caption());
    EXPECT_TRUE(form.CloseForm());
  });
  EXPECT_TRUE(RegistryAccess(&machine().registry)
                  .ValueExists(RootKey::LocalMachine, "SOFTWARE\\Vendor", "p"));
  EXPECT_TRUE(Exists("C:\\Undo\\Trellium_Undo_1.reg"));
  EXPECT_TRUE(Exists("C:\\Undo\\Trellium_Log_1.txt"));
  EXPECT_EQ((Lines{"TForm3b", "TForm11b", "TForm3d"}), binding().ShownClasses());
  // Index 1 is the question window, the second window shown.
  EXPECT_EQ("Are you sure to cancel operation?", binding().showings()[1].Text("InfoLabel"));
}

TEST_F(HistoryCleanerTest, DetailsShowsNothingBeforeARun) {
  // Label3 is the Details link; with nothing cleaned yet it opens no window.
  WithWindow([&](TForm3b& form) { Click(form.Label3); });
  EXPECT_EQ((Lines{"TForm3b"}), binding().ShownClasses());
}

}  // namespace
}  // namespace trellium
