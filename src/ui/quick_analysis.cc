/*
 * Counts three kinds of problems and changes nothing: registry errors from extension keys and
 * SharedDLLs values, startup entries whose program is missing, and files in a temporary folder
 * tree. Each scan adds to its own counter, so running a scan twice counts its items twice; the
 * caller reads the counters through the accessors afterwards. Each loop runs the message callback
 * before it looks at an item, which keeps the window responsive during long scans.
 */
#include "ui/quick_analysis.h"

#include <vector>

#include "cleanup/clean_walk.h"
#include "platform/file_system.h"

namespace trellium {
namespace {

const char kSharedDllsKey[] = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
const char kQuickRunKey[] = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kQuickMsConfigKey[] = "\\SOFTWARE\\Microsoft\\Shared Tools\\MSConfig\\startupreg\\";

// Folds only ASCII a to z, so the name test below ignores case: "Index.dat" becomes "INDEX.DAT",
// and other bytes stay as they are.
std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

QuickAnalysis::QuickAnalysis(const Platform& platform, const PathResolver& resolver,
                             std::function<void()> handle_messages)
    : platform_(platform),
      resolver_(resolver),
      handle_messages_(std::move(handle_messages)),
      registry_(platform.registry) {}

bool QuickAnalysis::FileExists(const std::string& path) {
  // An empty path counts as absent, so an empty SharedDLLs value name adds one registry error.
  if (path.empty()) return false;
  uint32_t attributes = 0;
  // A directory with that name does not count as the file.
  return platform_.files->GetAttributes(path, &attributes) &&
         (attributes & file_attr::kDirectory) == 0;
}

void QuickAnalysis::ScanRegistryErrors() {
  std::vector<std::string> names;
  registry_.ListSubkeys(RootKey::ClassesRoot, "\\", &names);
  for (const std::string& name : names) {
    HandleMessages();
    // Only names starting with a dot are extension keys. For example, ".txt" whose default value
    // names "txtfile" counts one error when no "txtfile" key exists; an empty default value counts
    // nothing.
    if (name.empty() || name[0] != '.') continue;
    const std::string class_name = registry_.ReadString(RootKey::ClassesRoot, name, "");
    if (!class_name.empty() && !registry_.KeyExists(RootKey::ClassesRoot, class_name)) {
      ++registry_errors_;
    }
  }
  names.clear();
  registry_.ListValues(RootKey::LocalMachine, kSharedDllsKey, &names);
  for (const std::string& path : names) {
    HandleMessages();
    if (!FileExists(path)) ++registry_errors_;
  }
}

void QuickAnalysis::TestStartupCommand(const std::string& command) {
  std::string resolved;
  // Only the missing verdict is used; resolved is filled but not read.
  if (StartupProgramMissing(command, resolver_, platform_.files, &resolved)) ++startup_errors_;
}

void QuickAnalysis::ScanStartup(RootKey root) {
  std::vector<std::string> names;
  registry_.ListValues(root, kQuickRunKey, &names);
  for (const std::string& name : names) {
    HandleMessages();
    if (name.empty()) {
      ++startup_errors_;  // a Run key's default value starts nothing
      continue;
    }
    TestStartupCommand(registry_.ReadString(root, kQuickRunKey, name));
  }
}

void QuickAnalysis::ScanVistaStartup() {
  std::vector<std::string> names;
  registry_.ListSubkeys(RootKey::LocalMachine, kQuickMsConfigKey, &names);
  for (const std::string& record : names) {
    HandleMessages();
    // Each record's command is read from its own subkey; the base key already ends in a backslash,
    // so plain concatenation gives the subkey path.
    if (record.empty()) continue;
    TestStartupCommand(
        registry_.ReadString(RootKey::LocalMachine, kQuickMsConfigKey + record, "command"));
  }
}

void QuickAnalysis::ScanTempIEDir(const std::string& folder) {
  // An unknown cache folder would otherwise list the current directory.
  if (folder.empty()) return;
  for (const FoundFile& entry : platform_.files->List(folder, "*.*")) {
    HandleMessages();
    if (entry.attributes & file_attr::kDirectory) {
      // The limit is checked only before entering a folder, and every file of the current folder
      // is still counted, so the total can go past kTempCountEnough.
      if (temp_files_ < kTempCountEnough && clean_walk::EntersFolder(entry)) {
        // The recursion keeps the trailing-backslash rule: "C:\Cache\" plus "A1" gives
        // "C:\Cache\A1\".
        ScanTempIEDir(folder + entry.name + "\\");
      }
      continue;
    }
    const std::string name = UpperAscii(entry.name);
    if (name != "DESKTOP.INI" && name != "INDEX.DAT") ++temp_files_;
  }
}

std::string CountText(uint32_t count, bool behind_more, const std::string& more) {
  // Zero always shows as plain "0", even behind More; otherwise 5 behind More with more set to
  // "More" gives "More 5".
  if (count == 0) return "0";
  if (behind_more) return more + " " + std::to_string(count);
  return std::to_string(count);
}

}  // namespace trellium
