// The OE tweaks window on the in-memory machine.
#include "tweaks/unit7b.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/ui_fixture.h"

namespace trellium {
namespace {

using vcl::user::Click;

// Identity written as the default user; IdentityKey and MailKey build their key paths from it, so
// every per-identity value the fixture seeds lives under this key.
constexpr const char* kId = "{11111111-2222-3333-4444-555555555555}";
// The store root, address book folder and attachment folder the fixture seeds in the registry and
// also creates on the in-memory disk, so every folder check passes unless a test changes one.
constexpr const char* kStore = "C:\\Mail\\Store";
constexpr const char* kBook = "C:\\Mail\\Book";
constexpr const char* kFiles = "C:\\Mail\\Files";

// Copies the integer's four bytes in host order, the raw data a DWORD value is compared against;
// on a little-endian host Dword(2) gives the bytes 02 00 00 00.
std::string Dword(int32_t number) {
  std::string data(4, '\0');
  std::memcpy(&data[0], &number, 4);
  return data;
}

// Appends one NUL so expected string data matches the stored form with its terminator;
// Sz("D:\\New") is 7 bytes, six characters plus the NUL.
std::string Sz(const std::string& text) { return text + std::string(1, '\0'); }

class TForm7bTest : public ::testing::Test {
 protected:
  // Seeds a complete identity: the default user, its attachment path, the store root as an
  // expandable string and the WAB file name; then builds the folders and files the move tests copy
  // from.
  TForm7bTest() : machine_(fixture_.machine), binding_(fixture_.binding) {
    Put(RootKey::CurrentUser, kIdentitiesKey, "Default User ID", reg_type::kString, Sz(kId));
    Put(RootKey::CurrentUser, IdentityKey(), "Attachment Path", reg_type::kString, Sz(kFiles));
    Put(RootKey::CurrentUser, MailKey(), "Store Root", reg_type::kExpandString, Sz(kStore));
    Put(RootKey::CurrentUser, kWabFileNameKey, "", reg_type::kString,
        Sz(std::string(kBook) + "\\User.wab"));
    // D:\New exists from the start, so the browse answers in the move tests name a real folder,
    // and it stays empty unless a test adds a file or a copy runs.
    for (const char* folder : {kStore, kBook, kFiles, "D:\\New"}) {
      machine_.files.CreateFolders(folder);
    }
    machine_.files.AddFile(std::string(kStore) + "\\Inbox.dbx", "inbox");
    machine_.files.AddFile(std::string(kStore) + "\\Sent Items.dbx", "sent");
    machine_.files.AddFile(std::string(kStore) + "\\Folders.dbx", "folders");
    // A non-.dbx file in the store lets the store move test check that notes.txt is left behind.
    machine_.files.AddFile(std::string(kStore) + "\\notes.txt", "notes");
    machine_.files.AddFile(std::string(kBook) + "\\User.wab", "contacts");
  }
  static std::string IdentityKey() { return std::string(kIdentitiesKey) + "\\" + kId; }
  static std::string MailKey() {
    return IdentityKey() + "\\Software\\Microsoft\\Outlook Express\\5.0";
  }
  // Creates the key when missing and overwrites any existing value, which lets the folder-check
  // loop re-seed the same values for each case; a failed CreateKey ends only this helper through
  // ASSERT_EQ.
  void Put(RootKey root, const std::string& key, const std::string& name, uint32_t type,
           const std::string& data) {
    KeyHandle handle;
    bool created;
    ASSERT_EQ(reg_status::kOk,
              machine_.registry.CreateKey(root, key, reg_access::kAllAccess, &handle, &created));
    machine_.registry.SetValue(handle, name, type, data);
    machine_.registry.CloseKey(handle);
  }
  // Type 0 marks a key or value that cannot be read, so tests compare .first with 0 to prove a
  // value was never written.
  std::pair<uint32_t, std::string> Get(RootKey root, const std::string& key,
                                       const std::string& name) {
    KeyHandle handle;
    std::pair<uint32_t, std::string> value{0, ""};
    if (machine_.registry.OpenKey(root, key, reg_access::kRead, &handle) != reg_status::kOk) {
      return value;
    }
    if (machine_.registry.QueryValue(handle, name, &value.first, &value.second) !=
        reg_status::kOk) {
      value.first = 0;
    }
    machine_.registry.CloseKey(handle);
    return value;
  }
  // "<missing>" stands for a file that cannot be read, so tests can assert that a copy did not
  // happen.
  std::string Read(const std::string& path) {
    std::string bytes;
    return machine_.files.ReadWholeFile(path, &bytes) ? bytes : "<missing>";
  }
  // Built on first use, so each TForm7b is created after the test has seeded or changed the
  // registry; the folder-check loop resets form_ to get a fresh window per case.
  TForm7b& Form() {
    if (!form_) form_ = std::make_unique<TForm7b>(fixture_.ui);
    return *form_;
  }
  // Shows the window, lets the script change it, clicks Apply with the given answers to the
  // apply question and (when asked) the copy question.
  void Apply(std::function<void()> change, std::vector<bool> answers) {
    // Each queued answer is meant for the next TForm11b showing: yes clicks Button1A, no clicks
    // Button2A; tests pass an empty list when only a TForm11a box is expected.
    for (bool yes : answers) binding_.WhenShownClick("TForm11b", yes ? "Button1A" : "Button2A");
    // Runs inside the modal loop once the tweaks window is shown, so the script sees the window
    // filled from the registry before clicking Apply.
    binding_.WhenShown("TForm7b", [this, change](vcl::Form&) {
      change();
      Click(Form().Button1Label);
    });
    Form().ShowModal();
  }
  // The message boxes shown, as "class: text".
  std::vector<std::string> Boxes() {
    std::vector<std::string> boxes;
    for (const vcl::ModalShowing& s : binding_.showings()) {
      // The tweaks window itself is skipped, so the list holds only the info (TForm11a) and
      // question (TForm11b) boxes, in the order they appeared.
      if (s.form_class != "TForm7b") boxes.push_back(s.form_class + ": " + s.Text("InfoLabel"));
    }
    return boxes;
  }

  UiFixture fixture_;
  MemoryMachine& machine_;
  vcl::ScriptedBinding& binding_;
  std::unique_ptr<TForm7b> form_;
};

// Stored "C:\Mail\Store" appears as "C:\MAIL\STORE\"; the address book edit shows only the folder,
// while the file name part is kept apart, upper-cased. Answering no stops after the apply
// question.
TEST_F(TForm7bTest, ShowsTheStoredFoldersUpperCasedWithTrailingBackslashes) {
  Apply(
      [this] {
        EXPECT_EQ("C:\\MAIL\\STORE\\", Form().Edit1.text());
        EXPECT_EQ("C:\\MAIL\\BOOK\\", Form().Edit2.text());
        EXPECT_EQ("C:\\MAIL\\FILES\\", Form().Edit3.text());
        EXPECT_EQ("USER.WAB", Form().stored_address_book_name());
        EXPECT_TRUE(Form().Edit1.read_only());
      },
      {false});
  EXPECT_EQ((std::vector<std::string>{"TForm11b: Are you sure to apply these tweaks?"}), Boxes());
}

// With Default User ID deleted no question is expected, so no answers are queued; Apply only
// reports the TForm11a box and writes no switch, which shows as type 0 for Hide Messenger.
TEST_F(TForm7bTest, WithoutAnIdentityEveryApplyIsImpossible) {
  KeyHandle key;
  machine_.registry.OpenKey(RootKey::CurrentUser, kIdentitiesKey, reg_access::kAllAccess, &key);
  machine_.registry.DeleteValue(key, "Default User ID");
  machine_.registry.CloseKey(key);
  Apply([] {}, {});
  EXPECT_EQ((std::vector<std::string>{"TForm11a: Operation impossible!"}), Boxes());
  EXPECT_EQ(0u, Get(RootKey::LocalMachine, kOutlookExpressKey, "Hide Messenger").first);
}

TEST_F(TForm7bTest, FolderChecksComeInFieldOrderBeforeAnythingIsWritten) {
  struct Case {
    const char* store;
    const char* book;
    const char* files;
    const char* message;
  } cases[] = {
      // Stored unexpanded and upper-cased, an environment variable names no folder.
      {"%USERPROFILE%\\Local Settings\\Mail", kBook, kFiles, "Letters folder not found!"},
      {kStore, "C:\\Gone", "C:\\Gone", "Address book folder not found!"},
      {kStore, kBook, "C:\\Gone", "Attachement folder not found!"},
      {"", kBook, kFiles, "Letters folder not found!"},
  };
  // Each case rewrites all three folder values and rebuilds the window; counting boxes before
  // Apply lets the assert demand exactly one new box per case. The second case breaks both the
  // address book and attachment folders, yet only the address book message appears, so the first
  // failing field wins.
  for (const Case& c : cases) {
    Put(RootKey::CurrentUser, MailKey(), "Store Root", reg_type::kExpandString, Sz(c.store));
    Put(RootKey::CurrentUser, kWabFileNameKey, "", reg_type::kString,
        Sz(std::string(c.book) + "\\User.wab"));
    Put(RootKey::CurrentUser, IdentityKey(), "Attachment Path", reg_type::kString, Sz(c.files));
    form_.reset();
    const size_t before = Boxes().size();
    Apply(
        [this, &c] {
          // Only the environment-variable case checks the edit, proving the value is shown
          // unexpanded, upper-cased and with a trailing backslash added.
          if (std::string(c.store).find('%') != std::string::npos) {
            EXPECT_EQ("%USERPROFILE%\\LOCAL SETTINGS\\MAIL\\", Form().Edit1.text());
          }
        },
        {});
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(before + 1, boxes.size()) << c.message;
    EXPECT_EQ(std::string("TForm11a: ") + c.message, boxes.back());
  }
  // After every failed case, neither a machine-wide nor a per-identity switch was written.
  EXPECT_EQ(0u, Get(RootKey::LocalMachine, kOutlookExpressKey, "Hide Messenger").first);
  EXPECT_EQ(0u, Get(RootKey::CurrentUser, MailKey(), "NoSplash").first);
}

// Seeds the three switches: NoSplash 1 reads as switch 1 off, Hide Messenger 0 as switch 2 on, and
// Safe Attachments 2 as switch 3 on. The three clicks flip each one, which the asserts check as
// NoSplash 0, Hide Messenger 2 and Safe Attachments 1.
TEST_F(TForm7bTest, SwitchesAreReadAndWrittenByTheTable) {
  Put(RootKey::CurrentUser, MailKey(), "NoSplash", reg_type::kDword, Dword(1));
  Put(RootKey::LocalMachine, kOutlookExpressKey, "Hide Messenger", reg_type::kDword, Dword(0));
  Put(RootKey::CurrentUser, MailKey() + "\\Mail", "Safe Attachments", reg_type::kDword, Dword(2));
  Apply(
      [this] {
        EXPECT_FALSE(Form().switch_on(1));
        EXPECT_TRUE(Form().switch_on(2));
        EXPECT_TRUE(Form().switch_on(3)) << "only 1 bars executable attachments";
        Click(Form().CheckLabel1);
        Click(Form().Check2B);  // messenger off
        Click(Form().Check3B);
      },
      {true});
  EXPECT_EQ(std::make_pair(reg_type::kDword, Dword(0)),
            Get(RootKey::CurrentUser, MailKey(), "NoSplash"));
  EXPECT_EQ(std::make_pair(reg_type::kDword, Dword(2)),
            Get(RootKey::LocalMachine, kOutlookExpressKey, "Hide Messenger"));
  EXPECT_EQ(std::make_pair(reg_type::kDword, Dword(1)),
            Get(RootKey::CurrentUser, MailKey() + "\\Mail", "Safe Attachments"));
  // Nothing moved: no folder value written, no copy question.
  EXPECT_EQ(reg_type::kExpandString, Get(RootKey::CurrentUser, MailKey(), "Store Root").first);
  EXPECT_EQ((std::vector<std::string>{"TForm11b: Are you sure to apply these tweaks?",
                                      "TForm11a: New settings are saved!"}),
            Boxes());
}

// Only the attachment path changes, so one answer is enough: no copy question follows. The new
// path is stored as a plain string without a trailing backslash, and the browse dialog starts from
// the folder shown in Edit3.
TEST_F(TForm7bTest, MovingOnlyTheAttachmentsAsksNoCopyQuestion) {
  machine_.shell.browse_answers = {"D:\\New"};
  Apply([this] { Click(Form().BrowseButton3A); }, {true});
  EXPECT_EQ(std::make_pair(reg_type::kString, Sz("D:\\New")),
            Get(RootKey::CurrentUser, IdentityKey(), "Attachment Path"));
  EXPECT_EQ((std::vector<std::string>{"TForm11b: Are you sure to apply these tweaks?",
                                      "TForm11a: New settings are saved!"}),
            Boxes());
  ASSERT_EQ(1u, machine_.shell.browse_requests.size());
  EXPECT_EQ("Attachement folder", machine_.shell.browse_requests[0].title);
  EXPECT_EQ("C:\\MAIL\\FILES\\", machine_.shell.browse_requests[0].initial_folder);
}

// The two answers are yes to apply, then yes to copy. Inbox.dbx already in D:\New keeps its
// content, the other .dbx files are copied, notes.txt is not, and the old store is left in place.
TEST_F(TForm7bTest, MovingTheStoreCopiesItsFilesButKeepsOnesAlreadyThere) {
  machine_.files.AddFile("D:\\New\\Inbox.dbx", "newer inbox");
  machine_.shell.browse_answers = {"D:\\New"};
  Apply([this] { Click(Form().BrowseButton1A); }, {true, true});
  EXPECT_EQ(std::make_pair(reg_type::kString, Sz("D:\\New")),
            Get(RootKey::CurrentUser, MailKey(), "Store Root"));
  EXPECT_EQ("newer inbox", Read("D:\\New\\Inbox.dbx"));
  EXPECT_EQ("sent", Read("D:\\New\\Sent Items.dbx"));
  EXPECT_EQ("folders", Read("D:\\New\\Folders.dbx"));
  EXPECT_EQ("<missing>", Read("D:\\New\\notes.txt"));
  EXPECT_EQ("inbox", Read(std::string(kStore) + "\\Inbox.dbx")) << "the old store stays";
  EXPECT_EQ((std::vector<std::string>{"TForm11b: Are you sure to apply these tweaks?",
                                      "TForm11b: Are you sure to copy files to new folder?",
                                      "TForm11a: New settings are saved!"}),
            Boxes());
  EXPECT_FALSE(Form().copying());
}

// The new WAB value joins the chosen folder with the stored upper-cased file name. The stale
// USER.WAB already in D:\New is replaced by the old book's content.
TEST_F(TForm7bTest, MovingTheAddressBookKeepsItsNameAndOverwritesTheNewCopy) {
  machine_.files.AddFile("D:\\New\\USER.WAB", "stale contacts");
  machine_.shell.browse_answers = {"D:\\New"};
  Apply([this] { Click(Form().BrowseButton2A); }, {true, true});
  EXPECT_EQ(std::make_pair(reg_type::kString, Sz("D:\\New\\USER.WAB")),
            Get(RootKey::CurrentUser, kWabFileNameKey, ""));
  EXPECT_EQ("contacts", Read("D:\\New\\USER.WAB"));
  EXPECT_EQ("<missing>", Read("D:\\New\\Inbox.dbx")) << "the store did not move";
}

// Moving both the store and the book still asks a single copy question, since only two answers are
// queued. Answering no writes both registry values but leaves D:\New empty.
TEST_F(TForm7bTest, NoToTheCopyQuestionKeepsTheRegistryChangesOnly) {
  machine_.shell.browse_answers = {"D:\\New", "D:\\New"};
  Apply(
      [this] {
        Click(Form().BrowseButton1A);
        Click(Form().BrowseButton2A);
      },
      {true, false});
  EXPECT_EQ(std::make_pair(reg_type::kString, Sz("D:\\New")),
            Get(RootKey::CurrentUser, MailKey(), "Store Root"));
  EXPECT_EQ(std::make_pair(reg_type::kString, Sz("D:\\New\\USER.WAB")),
            Get(RootKey::CurrentUser, kWabFileNameKey, ""));
  EXPECT_TRUE(machine_.files.List("D:\\New", "*").empty());
  EXPECT_EQ("TForm11a: New settings are saved!", Boxes().back());
}

TEST_F(TForm7bTest, ChoosingTheSameFolderStillCountsAsAMove) {
  // The answer is upper-case with no trailing backslash, so it differs from the edit text
  // "C:\MAIL\STORE\" and counts as a new folder.
  machine_.shell.browse_answers = {"C:\\MAIL\\STORE"};
  Apply([this] { Click(Form().BrowseButton1A); }, {true, true});
  // The chosen text has no trailing backslash: a change. Copying onto itself changes nothing.
  EXPECT_EQ(std::make_pair(reg_type::kString, Sz("C:\\MAIL\\STORE")),
            Get(RootKey::CurrentUser, MailKey(), "Store Root"));
  EXPECT_EQ("inbox", Read(std::string(kStore) + "\\Inbox.dbx"));
  // Three boxes: the apply question, the copy question and the saved notice.
  EXPECT_EQ(3u, Boxes().size());
}

// Both a switch click and a folder choice are made, then no is answered; neither value is written
// and only the apply question is shown.
TEST_F(TForm7bTest, NoToTheApplyQuestionWritesNothing) {
  machine_.shell.browse_answers = {"D:\\New"};
  Apply(
      [this] {
        Click(Form().CheckLabel2);
        Click(Form().BrowseButton1A);
      },
      {false});
  EXPECT_EQ(0u, Get(RootKey::LocalMachine, kOutlookExpressKey, "Hide Messenger").first);
  EXPECT_EQ(reg_type::kExpandString, Get(RootKey::CurrentUser, MailKey(), "Store Root").first);
  EXPECT_EQ(1u, Boxes().size());
}

// Builds the form without showing it, so no box appears and no answers are needed.
TEST_F(TForm7bTest, DragStripIsAboveTheHintAndLeftOfTheMinimisePicture) {
  EXPECT_EQ(34, Form().DragLineY());
  EXPECT_EQ(250 - 8, Form().DragLimitX());
  EXPECT_EQ("Outlook Express tweaks", Form().ActionLabel.caption());
}

}  // namespace
}  // namespace trellium
