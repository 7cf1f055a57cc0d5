// The IE tweaks window on the in-memory machine.
#include "tweaks/unit7a.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "support/ui_fixture.h"

namespace trellium {
namespace {

using vcl::user::Click;
using vcl::user::TypeText;

// The cache folder, with a trailing backslash so relative names can be appended directly. The
// fixture registers it as the Cache shell folder and creates it.
constexpr const char* kCache = "C:\\Cache\\";

// Copies the integer's four bytes as they lie in memory, the data layout used for DWORD values
// here.
std::string Dword(int32_t number) {
  std::string data(4, '\0');
  std::memcpy(&data[0], &number, 4);
  return data;
}

// String data is stored with its terminating null. Expected values are built with this helper so
// the comparison includes that null.
std::string Sz(const std::string& text) { return text + std::string(1, '\0'); }

void Put(MemoryMachine& machine, RootKey root, const std::string& key, const std::string& name,
         uint32_t type, const std::string& data) {
  KeyHandle handle;
  bool created;
  // The SetValue result is not checked, so a seed that fails to write only shows up in the test's
  // later expectations.
  ASSERT_EQ(reg_status::kOk,
            machine.registry.CreateKey(root, key, reg_access::kAllAccess, &handle, &created));
  machine.registry.SetValue(handle, name, type, data);
  machine.registry.CloseKey(handle);
}

// Type and data of a value under HKEY_CURRENT_USER; type 0 when it is missing.
std::pair<uint32_t, std::string> Get(MemoryMachine& machine, const std::string& key,
                                     const std::string& name) {
  KeyHandle handle;
  // A missing key and a missing value both come back with type 0.
  std::pair<uint32_t, std::string> value{0, ""};
  if (machine.registry.OpenKey(RootKey::CurrentUser, key, reg_access::kRead, &handle) !=
      reg_status::kOk) {
    return value;
  }
  if (machine.registry.QueryValue(handle, name, &value.first, &value.second) != reg_status::kOk) {
    value.first = 0;
  }
  machine.registry.CloseKey(handle);
  return value;
}

class TForm7aTest : public ::testing::Test {
 protected:
  // machine_ and binding_ are references into fixture_, which is declared first and so is built
  // first.
  TForm7aTest() : machine_(fixture_.machine), binding_(fixture_.binding) {
    Put(machine_, RootKey::CurrentUser, kShellFoldersKey, "Cache", reg_type::kString, Sz(kCache));
    machine_.files.CreateFolders(kCache);
  }
  void AddCacheFile(const std::string& relative, size_t size) {
    ASSERT_TRUE(machine_.files.AddFile(kCache + relative, std::string(size, 'c')));
  }
  TForm7a& Form() {
    // The form is built on first use, so a test can seed the registry and files before the window
    // reads them.
    if (!form_) form_ = std::make_unique<TForm7a>(fixture_.ui);
    return *form_;
  }
  // Shows the window and runs the script while it is open.
  void Show(std::function<void()> script) {
    binding_.WhenShown("TForm7a", [script](vcl::Form&) { script(); });
    Form().ShowModal();
  }
  // Clicks Apply and answers the question.
  void Apply(bool yes = true) {
    // The answer is queued before the click because the question window opens during the click
    // itself.
    binding_.WhenShownClick("TForm11b", yes ? "Button1A" : "Button2A");
    Click(Form().Button1Label);
  }

  UiFixture fixture_;
  MemoryMachine& machine_;
  vcl::ScriptedBinding& binding_;
  std::unique_ptr<TForm7a> form_;
};

TEST_F(TForm7aTest, SwitchesShowWhatTheRegistryHolds) {
  using Seed = std::function<void(MemoryMachine&)>;
  // Switch 1 is on only when AllowWindowReuse reads as 0. Text, a missing value and 2 all read
  // differently from 1, and 1 and 2 turn it off. Switch 2 is on when FormSuggest Passwords is YES
  // in any case, as plain or expandable text. Switch 3 is on unless NoBrowserOptions reads as 1,
  // and text reads as 0.
  struct Case {
    const char* name;
    Seed seed;
    bool on[3];
  } cases[] = {
      {"all missing", [](MemoryMachine&) {}, {true, false, true}},
      {"reuse 1, yes in lower case, options barred",
       [](MemoryMachine& m) {
         Put(m, RootKey::CurrentUser, kInternetExplorerMainKey, "AllowWindowReuse",
             reg_type::kDword, Dword(1));
         Put(m, RootKey::CurrentUser, kInternetExplorerMainKey, "FormSuggest Passwords",
             reg_type::kString, Sz("yes"));
         Put(m, RootKey::CurrentUser, kInternetExplorerRestrictionsKey, "NoBrowserOptions",
             reg_type::kDword, Dword(1));
       },
       {false, true, false}},
      {"numbers stored as text read as 0; a number is no YES",
       [](MemoryMachine& m) {
         Put(m, RootKey::CurrentUser, kInternetExplorerMainKey, "AllowWindowReuse",
             reg_type::kString, Sz("1"));
         Put(m, RootKey::CurrentUser, kInternetExplorerMainKey, "FormSuggest Passwords",
             reg_type::kDword, Dword(1));
         Put(m, RootKey::CurrentUser, kInternetExplorerRestrictionsKey, "NoBrowserOptions",
             reg_type::kString, Sz("1"));
       },
       {true, false, true}},
      {"no, and an expandable YES",
       [](MemoryMachine& m) {
         Put(m, RootKey::CurrentUser, kInternetExplorerMainKey, "FormSuggest Passwords",
             reg_type::kExpandString, Sz("Yes"));
         Put(m, RootKey::CurrentUser, kInternetExplorerMainKey, "AllowWindowReuse",
             reg_type::kDword, Dword(2));
       },
       {false, true, true}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh fixture, so seeds do not carry over between cases.
    UiFixture fixture;
    c.seed(fixture.machine);
    TForm7a form(fixture.ui);
    form.ShowModal();
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(c.on[n - 1], form.switch_on(n)) << c.name << ", switch " << n;
      vcl::Image* on[3] = {&form.Check1B, &form.Check2B, &form.Check3B};
      vcl::Image* off[3] = {&form.Check1A, &form.Check2A, &form.Check3A};
      // A switch counts as shown on when its "on" picture lies above its "off" picture.
      EXPECT_EQ(c.on[n - 1], on[n - 1]->ZIndex() > off[n - 1]->ZIndex()) << c.name;
    }
  }
}

TEST_F(TForm7aTest, ApplyWritesEverySettingByTheSwitchTable) {
  struct Case {
    bool toggle[3];
    int32_t reuse;
    const char* passwords;
    int32_t no_options;
  } cases[] = {
      {{false, false, false}, 0, "NO", 0},  // all missing: on, off, on
      {{true, true, true}, 1, "YES", 1},
      {{false, true, false}, 0, "YES", 0},
  };
  for (const Case& c : cases) {
    UiFixture fixture;
    TForm7a form(fixture.ui);
    fixture.binding.WhenShownClick("TForm11b", "Button1A");
    fixture.binding.WhenShown("TForm7a", [&](vcl::Form&) {
      vcl::Label* labels[3] = {&form.CheckLabel1, &form.CheckLabel2, &form.CheckLabel3};
      for (int n = 0; n < 3; ++n) {
        if (c.toggle[n]) Click(*labels[n]);
      }
      Click(form.Button1Label);
    });
    form.ShowModal();
    MemoryMachine& m = fixture.machine;
    EXPECT_EQ(std::make_pair(reg_type::kDword, Dword(c.reuse)),
              Get(m, kInternetExplorerMainKey, "AllowWindowReuse"));
    EXPECT_EQ(std::make_pair(reg_type::kString, Sz(c.passwords)),
              Get(m, kInternetExplorerMainKey, "FormSuggest Passwords"));
    // The policy key did not exist: writing creates it.
    EXPECT_EQ(std::make_pair(reg_type::kDword, Dword(c.no_options)),
              Get(m, kInternetExplorerRestrictionsKey, "NoBrowserOptions"));
    // No download path was set, so an empty string is written.
    EXPECT_EQ(std::make_pair(reg_type::kString, Sz("")),
              Get(m, kInternetExplorerKey, "Download Directory"));
    // Apply shows the confirmation question and then the saved notice, in that order.
    ASSERT_EQ((std::vector<std::string>{"TForm7a", "TForm11b", "TForm11a"}),
              fixture.binding.ShownClasses());
    EXPECT_EQ("Are you sure to apply these tweaks?",
              fixture.binding.showings()[1].Text("InfoLabel"));
    EXPECT_EQ("New settings are saved!", fixture.binding.showings()[2].Text("InfoLabel"));
  }
}

TEST_F(TForm7aTest, ApplyRereadsTheRegistryAndNoWritesNothing) {
  // The lower-case "yes" turns switch 2 on. After a confirmed Apply it is rewritten as upper-case
  // "YES".
  Put(machine_, RootKey::CurrentUser, kInternetExplorerMainKey, "FormSuggest Passwords",
      reg_type::kString, Sz("yes"));
  Show([this] {
    Click(Form().CheckLabel1);
    Apply(false);
    // Answering No writes nothing, yet the switch keeps the state the user clicked.
    EXPECT_EQ(0u, Get(machine_, kInternetExplorerMainKey, "AllowWindowReuse").first);
    EXPECT_FALSE(Form().switch_on(1)) << "a refused Apply keeps what the user set";
    // The confirmed Apply rereads the registry, so the switches then show what was written: reuse
    // 1 turns switch 1 off.
    Apply(true);
    EXPECT_FALSE(Form().switch_on(1));
    EXPECT_TRUE(Form().switch_on(2));
  });
  EXPECT_EQ(std::make_pair(reg_type::kString, Sz("YES")),
            Get(machine_, kInternetExplorerMainKey, "FormSuggest Passwords"));
  EXPECT_EQ(std::make_pair(reg_type::kDword, Dword(1)),
            Get(machine_, kInternetExplorerMainKey, "AllowWindowReuse"));
}

TEST_F(TForm7aTest, CacheSizeEstimateAndItsCaptions) {
  struct Case {
    const char* name;
    std::function<void(MemoryMachine&)> seed;
    int64_t min_mib;
    int64_t max_mib;
    const char* caption;
  } cases[] = {
      {"index.dat and desktop.ini only",
       [](MemoryMachine& m) {
         m.files.AddFile("C:\\Cache\\index.dat", std::string(300000, 'i'));
         m.files.AddFile("C:\\Cache\\Content\\index.dat", std::string(300000, 'i'));
         m.files.AddFile("C:\\Cache\\desktop.ini", std::string(4000, 'd'));
       },
       0, 0, "IE cache size"},
      {"3 MiB directly in the folder",
       [](MemoryMachine& m) {
         for (int i = 0; i < 3; ++i) {
           m.files.AddFile("C:\\Cache\\f" + std::to_string(i), std::string(1048576, 'f'));
         }
       },
       3, 3, "IE cache size more"},
      {"40 MiB in many folders: counting stops entering folders at 10 MiB",
       [](MemoryMachine& m) {
         for (int i = 0; i < 40; ++i) {
           m.files.AddFile("C:\\Cache\\D" + std::to_string(100 + i) + "\\f",
                           std::string(1048576, 'f'));
         }
       },
       10, 39, "IE cache size more"},
      {"files behind a folder link are not the cache's",
       [](MemoryMachine& m) {
         m.files.AddFile("D:\\home\\big", std::string(5 * 1048576, 'h'));
         m.files.AddFolderLink("C:\\Cache\\outside", "D:\\home");
       },
       0, 0, "IE cache size"},
  };
  for (const Case& c : cases) {
    UiFixture fixture;
    // The folder is registered in lower case while the files sit under "C:\Cache", so the cache is
    // found regardless of letter case.
    Put(fixture.machine, RootKey::CurrentUser, kShellFoldersKey, "Cache", reg_type::kString,
        Sz("c:\\cache"));
    c.seed(fixture.machine);
    TForm7a form(fixture.ui);
    form.ShowModal();
    // stoll reads the leading number of the size caption, in MiB.
    const int64_t mib = std::stoll(form.Label1b.caption());
    EXPECT_GE(mib, c.min_mib) << c.name;
    EXPECT_LE(mib, c.max_mib) << c.name;
    EXPECT_EQ(c.caption, form.Label1a.caption()) << c.name;
    // The clean link is enabled only when the shown size is not 0.
    EXPECT_EQ(mib != 0, form.Label1d.enabled()) << c.name;
    // The unit label sits 8 pixels to the right of the size caption's right edge.
    EXPECT_EQ(form.Label1b.left() + form.Label1b.width() + 8, form.Label1c.left());
    EXPECT_EQ("Mb", form.Label1c.caption());
  }
}

TEST_F(TForm7aTest, UnreadableCacheFolderShowsZeroAndDisablesTheLink) {
  KeyHandle key;
  // Reopens the key the fixture created and replaces the folder path with a DWORD. A value that is
  // not text yields no cache folder.
  machine_.registry.OpenKey(RootKey::CurrentUser, kShellFoldersKey, reg_access::kAllAccess, &key);
  machine_.registry.SetValue(key, "Cache", reg_type::kDword, Dword(5));
  machine_.registry.CloseKey(key);
  // Without a cache folder nothing is measured, not even the current drive.
  machine_.files.AddFile("C:\\Program Files\\Trellium\\big", std::string(2 * 1048576, 'b'));
  Show([this] {
    EXPECT_EQ("", Form().cache_folder());
    EXPECT_EQ(0, Form().cache_size());
    EXPECT_EQ("IE cache size", Form().Label1a.caption());
    // The link is disabled, so the click is refused.
    EXPECT_FALSE(Click(Form().Label1d));
  });
}

TEST_F(TForm7aTest, CleanCacheNowOpensTheCacheCleanerAndKeepsTheShownSize) {
  AddCacheFile("big", 2 * 1048576);
  int opened = 0;
  fixture_.tools.Register(ToolWindow::TForm7c, [&opened](UiContext&) { ++opened; });
  Show([this] {
    EXPECT_EQ("2", Form().Label1b.caption());
    Click(Form().Label1d);
    // Opening the cleaner does not remeasure, so the caption still shows the size taken when the
    // window opened.
    EXPECT_EQ("2", Form().Label1b.caption());
  });
  EXPECT_EQ(1, opened);
}

TEST_F(TForm7aTest, FolderBrowserChoosesTheDownloadPathAndCancelKeepsIt) {
  Put(machine_, RootKey::CurrentUser, kInternetExplorerKey, "Download Directory", reg_type::kString,
      Sz("c:\\Downloads"));
  // The answers are used in order: an empty answer is a cancelled browse and leaves the path as it
  // was.
  machine_.shell.browse_answers = {"", "D:\\Files"};
  Show([this] {
    // The stored path is shown upper-cased, while a browsed path is shown and written as returned.
    EXPECT_EQ("C:\\DOWNLOADS", Form().PathEdit.text());
    EXPECT_FALSE(TypeText(Form().PathEdit, "typed")) << "the field is read-only";
    Click(Form().BrowseButtonA);  // cancelled
    EXPECT_EQ("C:\\DOWNLOADS", Form().PathEdit.text());
    Click(Form().BrowseButtonA);
    EXPECT_EQ("D:\\Files", Form().PathEdit.text());
    Apply();
  });
  ASSERT_EQ(2u, machine_.shell.browse_requests.size());
  EXPECT_EQ("Choose default download path", machine_.shell.browse_requests[0].title);
  // The first browse starts in the folder shown at that moment.
  EXPECT_EQ("C:\\DOWNLOADS", machine_.shell.browse_requests[0].initial_folder);
  EXPECT_EQ(std::make_pair(reg_type::kString, Sz("D:\\Files")),
            Get(machine_, kInternetExplorerKey, "Download Directory"));
}

TEST_F(TForm7aTest, DragStripIsAboveTheCacheCaptionAndLeftOfTheMinimisePicture) {
  // The drag strip's bottom line is at 112. Its right limit is 242, 8 pixels short of 250.
  EXPECT_EQ(112, Form().DragLineY());
  EXPECT_EQ(250 - 8, Form().DragLimitX());
  EXPECT_EQ("IE Tweaks", Form().ActionLabel.caption());
}

}  // namespace
}  // namespace trellium
