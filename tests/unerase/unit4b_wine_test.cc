// The "Unerase deleted files" window as a real window under Wine, on the fixture volume linked as
// the prefix's drive D: (wine-drive.sh): Find reads the raw device, a folder lists its files with
// the shell's icons, Preview opens the Details window, and Restore writes the ticked files. Only
// the folder dialog and the opening of the folder are answered by the test; everything else is
// the real services. Needs a display (xvfb-run).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "fixture_drive.h"
#include "oracle.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "support/test_machine.h"
#include "ui/shared_boxes.h"
#include "unerase/unit4b.h"
#include "vcl/win32/win32_binding.h"

namespace trellium {
namespace {

using vcl::user::ChooseItem;
using vcl::user::Click;
using vcl::user::SelectItem;
using vcl::user::SelectNode;
using vcl::user::TickItem;

// The real shell, but the folder dialog answers with a fixed folder and nothing is opened.
class AnsweringShell : public ShellService {
 public:
  AnsweringShell(ShellService* real, std::string folder)
      : real_(real), folder_(std::move(folder)) {}
  intptr_t Execute(const std::string& verb, const std::string& file, const std::string&,
                   const std::string&, int) override {
    opened.push_back(verb + " " + file);
    return 42;
  }
  std::string FolderPath(int folder) override { return real_->FolderPath(folder); }
  bool RecycleFile(const std::string& path) override { return real_->RecycleFile(path); }
  bool BrowseForFolder(const std::string& title, const std::string& initial,
                       std::string* chosen) override {
    browsed.push_back(title + "|" + initial);
    *chosen = folder_;
    return true;
  }
  uintptr_t ExtractFileIcon(const std::string& file, int index) override {
    const uintptr_t icon = real_->ExtractFileIcon(file, index);
    if (icon) ++icons;
    return icon;
  }
  void DestroyFileIcon(uintptr_t icon) override { real_->DestroyFileIcon(icon); }
  bool OpenFile(const std::string& filter, const std::string& initial_folder,
                std::string* chosen) override {
    return real_->OpenFile(filter, initial_folder, chosen);
  }

  std::vector<std::string> opened;
  std::vector<std::string> browsed;
  int icons = 0;

 private:
  ShellService* real_;
  std::string folder_;
};

// Steps run one per timer tick, never inside one another (long runs pump messages), except that a
// step about to open a modal window calls LetNextRunInside(). A step that returns false is tried
// again at the next tick (a window not shown yet).
class Steps {
 public:
  Steps() {
    timer_.SetInterval(100);
    timer_.OnTimer = [this] {
      if (next_ >= steps_.size() || running_) return;
      const size_t index = next_++;
      running_ = true;
      const bool done = steps_[index]();
      running_ = false;
      if (!done && ++retries_ < 100) next_ = index;
    };
  }
  void Add(std::function<bool()> step) { steps_.push_back(std::move(step)); }
  void Add(std::function<void()> step) {
    steps_.push_back([step] {
      step();
      return true;
    });
  }
  void Start() { timer_.SetEnabled(true); }
  void LetNextRunInside() { running_ = false; }
  size_t done() const { return next_; }

 private:
  vcl::Timer timer_{"StepTimer"};
  std::vector<std::function<bool()>> steps_;
  size_t next_ = 0;
  int retries_ = 0;
  bool running_ = false;
};

// A shown form of this thread by class; null when none. The window a modal step opens is not
// always the active one on a display without a window manager.
vcl::Form* ShownForm(vcl::Win32Binding& binding, const std::string& form_class) {
  struct Search {
    vcl::Win32Binding* binding;
    const std::string* form_class;
    vcl::Form* found;
  } search{&binding, &form_class, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        vcl::Form* form = s->binding->FormOfWindow(window);
        if (form && form->class_name() == *s->form_class && IsWindowVisible(window)) {
          s->found = form;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

vcl::TreeNode* NodeOf(vcl::TreeView& tree, const std::string& path) {
  for (vcl::TreeNode* node : tree.AllNodes()) {
    if (node->Path("\\") == path) return node;
  }
  return nullptr;
}

int RowOf(vcl::ListView& list, const std::string& name) {
  for (int i = 0; i < list.ItemCount(); ++i) {
    if (list.Item(i).caption == name) return i;
  }
  return -1;
}

std::string OracleBytes(const std::string& fls_path) {
  for (const OracleEntry& entry : ReadOracle(kFlowVariant)) {
    std::string bytes;
    if (entry.path == fls_path && ReadOracleData(kFlowVariant, entry.address, &bytes)) {
      return bytes;
    }
  }
  return "";
}

TEST(TForm4bWineTest, FindPreviewAndRestoreOnDriveD) {
  std::unique_ptr<TestMachine> machine = TestMachine::Create();
  ASSERT_TRUE(PrepareFixtureDrive(*machine)) << "drive D: is not the fixture volume";
  const std::string output = machine->ScratchFolder() + "\\restored";
  Platform platform = machine->platform();
  ASSERT_TRUE(platform.files->CreateFolders(output));
  AnsweringShell shell(platform.shell, output);
  platform.shell = &shell;

  vcl::Win32Binding binding(nullptr);
  AppState app;
  PrepareSettings(platform, &app);
  UiContext ui;
  ui.platform = platform;
  ui.app = &app;
  TForm11a info_box(ui);
  TForm11b confirm_box(ui);
  ui.info_box = &info_box;
  ui.confirm_box = &confirm_box;

  TForm4b form(ui);
  Steps steps;
  steps.Add([&] {
    const auto& drives = form.DriveBox.items();
    const auto d = std::find(drives.begin(), drives.end(), "D:");
    ASSERT_NE(d, drives.end()) << "D: is not offered as a fixed drive";
    ASSERT_TRUE(ChooseItem(form.DriveBox, static_cast<int>(d - drives.begin())));
    ASSERT_TRUE(Click(form.Button1Label));
    EXPECT_FALSE(form.busy());
    ASSERT_EQ(form.DList.roots().size(), 1u);
    EXPECT_EQ(form.DList.roots()[0]->children().size(), 4u);
    vcl::TreeNode* docs = NodeOf(form.DList, "D:\\Docs");
    ASSERT_NE(docs, nullptr);
    ASSERT_TRUE(SelectNode(form.DList, docs));
    ASSERT_GE(form.FList.ItemCount(), 10);
    EXPECT_EQ(form.FList.Item(0).caption, "resident.txt");
    EXPECT_EQ(form.FList.Item(0).sub_items,
              (std::vector<std::string>{"300", "3/14/2021 1:05:18 PM"}));
    EXPECT_GT(shell.icons, 0) << "no icon from shell32.dll";
    EXPECT_GE(form.FList.Item(0).image_index, 0);
    ASSERT_TRUE(SelectItem(form.FList, 0));
    steps.LetNextRunInside();
    Click(form.Button2Label);  // the Details window; the next step runs inside it
  });
  steps.Add(std::function<bool()>([&] {
    vcl::Form* details = ShownForm(binding, "TForm3d");
    if (!details) return false;
    auto* label = static_cast<vcl::Label*>(details->FindControl("InfoLabel"));
    auto* text = static_cast<vcl::Memo*>(details->FindControl("InfoList"));
    EXPECT_EQ(label->caption(), "resident.txt");
    EXPECT_EQ(text->lines(), std::vector<std::string>{OracleBytes("Docs/resident.txt")});
    details->Close();
    return true;
  }));
  steps.Add([&] {
    ASSERT_TRUE(TickItem(form.FList, RowOf(form.FList, "resident.txt"), true));
    ASSERT_TRUE(TickItem(form.FList, RowOf(form.FList, "two-clusters.bin"), true));
    ASSERT_TRUE(TickItem(form.FList, RowOf(form.FList, "frag-a.bin"), true));
    ASSERT_TRUE(Click(form.Button3Label));
    EXPECT_FALSE(form.busy());
  });
  steps.Add([&] {
    // A window a failed step left open would keep the window from closing.
    for (const char* left : {"TForm3d", "TForm11a", "TForm11b"}) {
      if (vcl::Form* open = ShownForm(binding, left)) open->Close();
    }
    form.Close();
  });
  steps.Start();
  form.ShowModal();
  EXPECT_EQ(steps.done(), 4u);

  EXPECT_EQ(shell.browsed, std::vector<std::string>{"Select folder to save undeleted files|D:"});
  EXPECT_EQ(shell.opened, std::vector<std::string>{"open " + output});
  for (const char* name : {"resident.txt", "two-clusters.bin", "frag-a.bin"}) {
    SCOPED_TRACE(name);
    std::string restored;
    ASSERT_TRUE(platform.files->ReadWholeFile(output + "\\" + name, &restored));
    const std::string wanted = OracleBytes(std::string("Docs/") + name);
    ASSERT_FALSE(wanted.empty());
    EXPECT_EQ(restored.size(), wanted.size());
    EXPECT_TRUE(restored == wanted) << "differs from the oracle";
  }
  EXPECT_FALSE(platform.files->Exists(output + "\\keep.txt"));
}

}  // namespace
}  // namespace trellium
