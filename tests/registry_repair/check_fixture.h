// A small machine for one check: registry and files from the test, then the check's error lines,
// undo records and fix records as text lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/language_catalogue.h"
#include "platform/memory/memory_machine.h"
#include "registry_repair/path_resolution.h"
#include "registry_repair/repair_run.h"
#include "registry_repair/scan_loop.h"

namespace trellium {

struct CheckOutput {
  std::vector<std::string> errors;  // the area's error lines
  std::vector<std::string> undo;    // undo buffer after its two header lines
  std::vector<std::string> fix;     // fix lines after their two header lines
};

class CheckFixture {
 public:
  CheckFixture() { machine.files.SetCurrentDirectory("C:\\Program Files\\Trellium"); }

  // Imports registry script records (the "REGEDIT4" header is added).
  void Reg(const std::string& records) {
    machine.registry_editor.Import("REGEDIT4\r\n\r\n" + records);
  }
  void Files(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) machine.files.AddFile(path, "x");
  }
  void Folders(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) machine.files.CreateFolders(path);
  }
  void SetValue(RootKey root, const std::string& key, const std::string& name, uint32_t type,
                const std::string& data) {
    KeyHandle handle;
    bool created;
    machine.registry.CreateKey(root, key, reg_access::kAllAccess, &handle, &created);
    machine.registry.SetValue(handle, name, type, data);
    machine.registry.CloseKey(handle);
  }
  // A key the user may read but not change.
  void ReadOnly(RootKey root, const std::string& key) {
    machine.registry.RestrictAccess(root, key, reg_access::kRead);
  }

  // Runs check on a fresh run and scan; area picks the error list returned.
  CheckOutput Run(int area, const std::function<void(RegistryScan&)>& check,
                  uint32_t os_major_version = 6) {
    const Platform platform = machine.platform();
    PathResolver resolver(platform);
    RegistryRepairRun run(platform, &undo_folder, "C:\\Program Files\\Trellium\\");
    run.Start();
    RegistryScan scan(platform, texts, resolver, &run, os_major_version, hooks);
    scan.set_scanning(true);
    check(scan);
    CheckOutput out;
    out.errors = scan.errors(area);
    const auto& undo = run.undo_run().undo().lines();
    for (size_t i = 2; i < undo.size(); ++i)
      out.undo.push_back(machine.code_page.FromUtf16(undo[i]));
    const auto& fix = run.fix().lines();
    out.fix.assign(fix.begin() + 2, fix.end());
    return out;
  }

  MemoryMachine machine;
  LanguageCatalogue texts;
  std::string undo_folder = "C:\\Undo\\";
  RegistryScan::Hooks hooks;
};

}  // namespace trellium
