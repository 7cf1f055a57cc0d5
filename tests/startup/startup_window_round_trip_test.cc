// Through the window: Add a program for the current user, read its details, Delete it, import
// the undo file: the Run value is back exactly. Natively on the in-memory machine, under Wine
// with the real registry, regedit.exe, shell objects and a program with a version resource.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>

#include "app/registry_access.h"
#include "app/registry_editor.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/machine_info.h"
#include "platform/registry_service.h"
#include "platform/shell.h"
#include "platform/shell_objects.h"
#include "startup/unit6a.h"
#include "startup/unit6c.h"
#include "support/test_machine.h"
#include "ui/shared_boxes.h"
#include "vcl/scripted/scripted_binding.h"

namespace trellium {
namespace {

using vcl::user::Click;
using vcl::user::SelectItem;

// The Run value name that Add writes; it is the chosen program's file name before its first dot.
constexpr const char* kValueName = "trellium_versioned";
constexpr const char* kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The machine's shell, except that the open-file dialog answers as the test says.
class ChosenFileShell : public ShellService {
 public:
  explicit ChosenFileShell(ShellService* real) : real_(real) {}
  intptr_t Execute(const std::string& verb, const std::string& file, const std::string& parameters,
                   const std::string& directory, int show) override {
    return real_->Execute(verb, file, parameters, directory, show);
  }
  std::string FolderPath(int folder) override { return real_->FolderPath(folder); }
  bool RecycleFile(const std::string& path) override { return real_->RecycleFile(path); }
  bool BrowseForFolder(const std::string& title, const std::string& initial_folder,
                       std::string* chosen) override {
    return real_->BrowseForFolder(title, initial_folder, chosen);
  }
  uintptr_t ExtractFileIcon(const std::string& file, int index) override {
    return real_->ExtractFileIcon(file, index);
  }
  void DestroyFileIcon(uintptr_t icon) override { real_->DestroyFileIcon(icon); }
  // The filter and initial folder are ignored; each call consumes one queued answer.
  bool OpenFile(const std::string&, const std::string&, std::string* chosen) override {
    if (answers.empty()) return false;
    *chosen = answers.front();
    answers.pop_front();
    return true;
  }
  std::deque<std::string> answers;

 private:
  ShellService* real_;
};

// Returns the raw data of kValueName under the user Run key and sets *type, or "<no key>" or
// "<missing>". The key is closed after the query either way.
std::string RawValue(RegistryService* registry, uint32_t* type) {
  KeyHandle key;
  if (registry->OpenKey(RootKey::CurrentUser, kRun, reg_access::kRead, &key) != reg_status::kOk)
    return "<no key>";
  std::string data;
  const long status = registry->QueryValue(key, kValueName, type, &data);
  registry->CloseKey(key);
  return status == reg_status::kOk ? data : "<missing>";
}

TEST(StartupWindowRoundTripTest, AddDetailsDeleteAndUndoThroughTheWindow) {
  vcl::ScriptedBinding binding;
  auto machine = TestMachine::Create();
  Platform platform = machine->platform();
  // The wrapper replaces the shell in this copy of the platform before ui.platform is set, so the
  // window and its Add dialog get their file answers from the test.
  ChosenFileShell shell(platform.shell);
  platform.shell = &shell;
  const std::string scratch = machine->ScratchFolder() + "\\";
  AppState app;
  app.program_folder = scratch;
  app.undo_folder = scratch + "Undo\\";
  // Major version 5 leaves MSConfig records out of the startup list, so only the Run keys and
  // folders are read.
  app.os_major_version = 5;
  UiContext ui;
  ui.platform = platform;
  ui.app = &app;
  // The information and confirmation boxes live here and are reached by the window through ui.
  TForm11a info_box(ui);
  TForm11b confirm_box(ui);
  ui.info_box = &info_box;
  ui.confirm_box = &confirm_box;

  std::string program;
#ifdef TRELLIUM_VERSIONED_PROGRAM
  // When the build provides the compiled version-resource program, its real file is used, so the
  // real shell objects read its version strings.
  program = SourceRoot() + "\\" + TRELLIUM_VERSIONED_PROGRAM;
#else
  // The same program on the in-memory machine: a file with the same version strings.
  program = "C:\\Program Files\\Trellium Test\\trellium_versioned.exe";
  ASSERT_TRUE(platform.files->CreateFolders("C:\\Program Files\\Trellium Test"));
  ASSERT_TRUE(platform.files->WriteWholeFile(program, "MZ"));
  // Planting a version resource needs the in-memory shell objects. The ASSERT stops the test if
  // the platform has others.
  auto* objects = dynamic_cast<MemoryShellObjects*>(platform.shell_objects);
  ASSERT_NE(nullptr, objects);
  MemoryShellObjects::VersionResource resource;
  resource.language = 0x0409;
  resource.code_page = 0x04B0;
  resource.strings = {{"\\StringFileInfo\\040904B0\\CompanyName", "Trellium Test Makers"},
                      {"\\StringFileInfo\\040904B0\\ProductVersion", "3.2.1"},
                      {"\\StringFileInfo\\040904B0\\Comments", "Built for the version test"}};
  objects->PlantVersion(program, resource);
#endif
  ASSERT_TRUE(platform.files->Exists(program)) << program;
  RegistryAccess registry(platform.registry);
  // Clears a value left by an earlier run, so the Run key starts without it.
  registry.DeleteValue(RootKey::CurrentUser, kRunKey, kValueName);

  // Add, for the current user.
  shell.answers = {program};
  std::string added;
  uint32_t type = 0;
  std::vector<std::string> details;
  {
    TForm6a form(ui);
    // Registered before the window shows. When the Add dialog (TForm6c) appears, its Button1A is
    // clicked without touching the all-users box, so the value goes to the current user.
    binding.WhenShownClick("TForm6c", "Button1A");
    binding.WhenShown("TForm6a", [&](vcl::Form&) {
      // Add runs synchronously inside this click. By the time it returns, the value is written and
      // the list rebuilt with the new row.
      Click(form.Panel1Button1Label);
      added = RawValue(platform.registry, &type);
      for (int row = 0; row < form.Panel1List.ItemCount(); ++row) {
        // Rows are matched by their File column (sub_items[0]); selecting the row fills the detail
        // pane labels read next.
        if (form.Panel1List.Item(row).sub_items[0] != kValueName) continue;
        SelectItem(form.Panel1List, row);
        // The details are, in order: the row's user caption, its location and the pane's producer,
        // version and description.
        details = {form.Panel1List.Item(row).caption, form.Panel1List.Item(row).sub_items[1],
                   form.Panel1Label1b.caption(), form.Panel1Label2b.caption(),
                   form.Panel1Label3b.caption()};
        // Delete it again, answering Yes.
        binding.WhenShownClick("TForm11b", "Button1A");
        Click(form.Panel1Button2Label);
        break;
      }
    });
    form.ShowModal();
  }
  // The Run value holds the path as chosen, with its terminating NUL, and as a string type.
  EXPECT_EQ(program + std::string(1, '\0'), added);
  EXPECT_EQ(reg_type::kString, type);
  ASSERT_EQ(5u, details.size());
  // Current-user rows are captioned with the machine's user name; without machine info the
  // expected caption is empty.
  EXPECT_EQ(platform.machine_info ? platform.machine_info->UserName() : "", details[0]);
  // The list shows the location upper-cased.
  EXPECT_EQ(UpperAscii(program), details[1]);
  EXPECT_EQ("Trellium Test Makers", details[2]);
  EXPECT_EQ("3.2.1", details[3]);
  EXPECT_EQ("Built for the version test", details[4]);
  EXPECT_EQ("<missing>", RawValue(platform.registry, &type));

  std::string log;
  // The first deletion under this undo folder writes log number 1.
  EXPECT_TRUE(platform.files->ReadWholeFile(app.undo_folder + "Trellium_Log_1.txt", &log));
  // The log line joins the message, the value name and the upper-cased location, and ends with
  // CRLF.
  EXPECT_EQ("Deleted autostartup value trellium_versioned = " + UpperAscii(program) + "\r\n", log);

  // The undo file, imported by the registry editor, puts the value back as it was.
  EXPECT_EQ(
      EditorRun::kFinished,
      RegistryEditor(platform.registry_editor).ImportUndo(app.undo_folder + "Trellium_Undo_1.reg"));
  EXPECT_EQ(added, RawValue(platform.registry, &type));
  EXPECT_EQ(reg_type::kString, type);
  // Removes the restored value, leaving the user Run key as found.
  registry.DeleteValue(RootKey::CurrentUser, kRunKey, kValueName);
}

// A record deleted from the uninstall section comes back whole from its undo file.
TEST(StartupWindowRoundTripTest, UninstallRecordDeleteAndUndoThroughTheWindow) {
  vcl::ScriptedBinding binding;
  auto machine = TestMachine::Create();
  const Platform platform = machine->platform();
  const std::string scratch = machine->ScratchFolder() + "\\";
  AppState app;
  app.program_folder = scratch;
  app.undo_folder = scratch + "Undo\\";
  UiContext ui;
  ui.platform = platform;
  ui.app = &app;
  TForm11a info_box(ui);
  TForm11b confirm_box(ui);
  ui.info_box = &info_box;
  ui.confirm_box = &confirm_box;

  const std::string subkey = "Trellium Round Trip Record";
  const std::string key = std::string(kUninstallKey) + "\\" + subkey;
  RegistryAccess registry(platform.registry);
  // Deletes any record left by an earlier run, so the listing and the value comparison start from
  // a known key.
  registry.DeleteKey(RootKey::LocalMachine, key);
  registry.WriteString(RootKey::LocalMachine, key, "DisplayName", "Trellium Round Trip");
  // Quotation marks and a percent sign in the data exercise escaping in the exported undo file.
  registry.WriteString(RootKey::LocalMachine, key, "UninstallString",
                       "\"C:\\Gone Away\\uninst.exe\" /x \"100%\"");
  registry.WriteInteger(RootKey::LocalMachine, key, "EstimatedSize", 1234);
  // The nested subkey checks that the export and the undo cover the record's whole tree, not just
  // its values.
  registry.WriteString(RootKey::LocalMachine, key + "\\Nested", "Kept", "yes");
  std::vector<std::string> before;
  // The value names present before deletion, compared after the undo import.
  registry.ListValues(RootKey::LocalMachine, key, &before);

  bool listed = false;
  {
    TForm6a form(ui);
    binding.WhenShown("TForm6a", [&](vcl::Form&) {
      // TopLabel2 switches the window to the uninstall section and lists its records in
      // Panel2List.
      Click(form.TopLabel2);
      for (int row = 0; row < form.Panel2List.ItemCount(); ++row) {
        // uninstall_rows() is indexed like Panel2List, so the row's subkey identifies the record.
        if (form.uninstall_rows()[row].subkey != subkey) continue;
        listed = true;
        SelectItem(form.Panel2List, row);
        binding.WhenShownClick("TForm11b", "Button1A");
        Click(form.Panel2Button2Label);
        break;
      }
    });
    form.ShowModal();
  }
  ASSERT_TRUE(listed);
  // The whole key is gone after the deletion, nested subkey included.
  EXPECT_FALSE(registry.KeyExists(RootKey::LocalMachine, key));
  std::string log;
  EXPECT_TRUE(platform.files->ReadWholeFile(app.undo_folder + "Trellium_Log_1.txt", &log));
  EXPECT_EQ("Deleted uninstall key " + subkey + "\r\n", log);

  EXPECT_EQ(
      EditorRun::kFinished,
      RegistryEditor(platform.registry_editor).ImportUndo(app.undo_folder + "Trellium_Undo_1.reg"));
  std::vector<std::string> after;
  registry.ListValues(RootKey::LocalMachine, key, &after);
  // Both lists are sorted so the comparison does not depend on the order in which the import
  // recreates values.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
  // ReadString returns text upper-cased, so the expected data is upper case. The quotation marks
  // and the percent sign survived the round trip.
  EXPECT_EQ("\"C:\\GONE AWAY\\UNINST.EXE\" /X \"100%\"",
            registry.ReadString(RootKey::LocalMachine, key, "UninstallString"));
  EXPECT_EQ(1234, registry.ReadInteger(RootKey::LocalMachine, key, "EstimatedSize"));
  EXPECT_EQ("YES", registry.ReadString(RootKey::LocalMachine, key + "\\Nested", "Kept"));
  // Removes the restored record so the machine's uninstall section is left as found.
  registry.DeleteKey(RootKey::LocalMachine, key);
}

}  // namespace
}  // namespace trellium
