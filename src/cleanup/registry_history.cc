/*
 * Removes registry history under HKCU, and also under HKLM for the applications history, after
 * saving each removal into the undo run. Every removal follows the same order. First it notes the
 * undo buffer size, then saves the value or key, then truncates back to that size if the save
 * fails. Next CommitRecord writes the undo file, and only then does it delete and pass the line to
 * host_.listed. IsEmptyTree and CountValues share value_counter_, which counts values found and
 * things that could not be read. Each walk yields to window messages through host_, and most of
 * them check the run flag.
 */
#include "cleanup/registry_history.h"

#include <vector>

#include "app/registry_access.h"
#include "app/registry_editor.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace trellium {

// Ten HKCU key paths with leading and trailing backslashes, cleaned in this order by
// CleanRecentLists.
const char* const kRecentListKeys[kRecentListCount] = {
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\LastVisitedMRU\\",
    "\\SOFTWARE\\Microsoft\\Search Assistant\\ACMru\\5603\\",
    "\\SOFTWARE\\Microsoft\\Search Assistant\\ACMru\\5604\\",
    "\\SOFTWARE\\Microsoft\\Search Assistant\\ACMru\\5647\\",
    "\\SOFTWARE\\Microsoft\\Internet Explorer\\TypedURLs\\",
    "\\SOFTWARE\\Microsoft\\MediaPlayer\\Player\\RecentFileList\\",
    "\\SOFTWARE\\Gabest\\Media Player Classic\\Recent File List\\",
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit\\",
    "\\SOFTWARE\\WinRAR\\ArcHistory\\",
    "\\SOFTWARE\\WinRAR\\DialogEditHistory\\ArcName\\",
};

namespace {

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

bool ReadStoredString(RegistryService* registry, RootKey root, const std::string& path,
                      const std::string& name, std::string* text) {
  KeyHandle key;
  if (registry->OpenKey(root, NormalizeKeyPath(path), reg_access::kQueryValue, &key) !=
      reg_status::kOk) {
    return false;
  }
  uint32_t type = 0;
  std::string data;
  const long queried = registry->QueryValue(key, name, &type, &data);
  // The key is closed before the result is checked, so every return path leaves it closed.
  registry->CloseKey(key);
  if (queried != reg_status::kOk) return false;
  // Only string and expandable-string types are accepted, and expandable text is returned
  // unexpanded. Data "C:\a" followed by NULs gives "C:\a".
  if (type != reg_type::kString && type != reg_type::kExpandString) return false;
  *text = data.substr(0, data.find('\0'));
  return true;
}

bool RegistryHistory::CommitRecord(size_t mark) {
  // If the file cannot be written, the buffer is cut back to mark, so the unsaved record is not
  // written with a later removal.
  if (run_->SaveUndoFile()) return true;
  run_->undo().Truncate(mark);
  return false;
}

bool RegistryHistory::SaveAndDeleteValue(RootKey root, const std::string& path,
                                         const std::string& name) {
  // The mark is taken before the save, so truncating also takes back a partly built record.
  const size_t mark = run_->undo().size();
  if (run_->SaveValue(root, path, name) != BackupResult::kSaved) {
    run_->undo().Truncate(mark);
    return false;
  }
  if (!CommitRecord(mark)) return false;
  RegistryAccess(platform_.registry).DeleteValue(root, path, name);
  return true;
}

void RegistryHistory::CountValues(const std::string& path, int depth) {
  host_.handle_messages();
  // Once any value is counted, the rest of the tree is skipped; one value is enough to show the
  // tree is not empty.
  if (!host_.running() || value_counter_ > 0) return;
  RegistryAccess registry(platform_.registry);
  KeyHandle key;
  KeyInfo info;
  // What cannot be read, or lies deeper than any real tree, may hold values.
  if (depth > kMaxKeyDepth || !registry.OpenRead(RootKey::CurrentUser, path, &key)) {
    ++value_counter_;
    return;
  }
  std::vector<std::string> names;
  // Every subkey name is collected first. A failed query or enumeration marks the tree as
  // incompletely read.
  bool complete = platform_.registry->QueryInfoKey(key, &info) == reg_status::kOk;
  for (uint32_t index = 0; complete && index < info.subkey_count; ++index) {
    std::string name;
    complete = platform_.registry->EnumKey(key, index, &name) == reg_status::kOk;
    names.push_back(std::move(name));
  }
  // The key is closed before recursing, so deeper levels do not keep this handle open.
  platform_.registry->CloseKey(key);
  if (!complete) {
    ++value_counter_;
    return;
  }
  value_counter_ += static_cast<int>(info.value_count);
  for (const std::string& name : names) {
    host_.handle_messages();
    // An empty name would give the same path with a doubled backslash, so it is skipped.
    if (host_.running() && !name.empty() && value_counter_ == 0) {
      CountValues(path + name + "\\", depth + 1);
    }
  }
}

bool RegistryHistory::IsEmptyTree(const std::string& path) {
  value_counter_ = 0;
  CountValues(path, 0);
  // A stop during counting gives false, even when no value was found.
  return host_.running() && value_counter_ == 0;
}

void RegistryHistory::SweepEmptySoftwareKeys() {
  RegistryAccess registry(platform_.registry);
  std::vector<std::string> names;
  registry.ListSubkeys(RootKey::CurrentUser, "\\Software\\", &names);
  for (const std::string& name : names) {
    host_.handle_messages();
    if (!host_.running() || name.empty()) continue;
    if (!IsEmptyTree(kSoftwareKey + name + "\\")) continue;
    const std::string key = kSoftwareKey + name;
    const size_t mark = run_->undo().size();
    // The whole key is exported. If the export fails, its record is taken back and the key is
    // kept.
    if (run_->SaveKey(RootKey::CurrentUser, key, kEditorWaitMs) != BackupResult::kSaved) {
      run_->undo().Truncate(mark);
      continue;
    }
    if (!CommitRecord(mark)) continue;
    registry.DeleteKey(RootKey::CurrentUser, key);
    host_.listed("[HKCU]" + key);
  }
}

void RegistryHistory::CleanOfficeReg(const std::string& path, OfficeLines lines, int depth) {
  if (depth > kMaxKeyDepth) return;
  RegistryAccess registry(platform_.registry);
  std::vector<std::string> names;
  // No subkeys, or a key that cannot be listed, ends this branch.
  if (registry.ListSubkeys(RootKey::CurrentUser, path, &names) == 0) return;
  for (const std::string& name : names) {
    host_.handle_messages();
    const std::string upper = UpperAscii(name);
    const std::string key = path + name;
    // A key name holding both markers is handled for both values.
    const struct {
      const char* marker;
      const char* value;
    } kinds[] = {{"FILE NAME MRU", "Value"}, {"LAST QUERY", "LastSearchText"}};
    for (const auto& kind : kinds) {
      if (!Contains(upper, kind.marker)) continue;
      if (!registry.ValueExists(RootKey::CurrentUser, key, kind.value)) continue;
      std::string line = "[HKCU]" + key + "\\" + kind.value;
      if (lines == OfficeLines::kWithData) {
        // The data is read before the value is removed, so the line shows what was deleted.
        line += "=" + registry.ReadString(RootKey::CurrentUser, key, kind.value);
      }
      if (SaveAndDeleteValue(RootKey::CurrentUser, key, kind.value)) host_.listed(line);
    }
    // Recursion reaches every subkey, including ones whose values were just removed.
    if (!name.empty()) CleanOfficeReg(key + "\\", lines, depth + 1);
  }
}

void RegistryHistory::CleanDialogHistory() {
  RegistryAccess registry(platform_.registry);
  const size_t mark = run_->undo().size();
  const BackupResult saved = run_->SaveKey(RootKey::CurrentUser, kDialogHistoryKey, kEditorWaitMs);
  if (saved != BackupResult::kSaved) run_->undo().Truncate(mark);
  // A history that exists but could not be saved stays as it is.
  if (saved == BackupResult::kRefused) return;
  if (saved == BackupResult::kSaved && !CommitRecord(mark)) return;
  // Deleting and then creating the key leaves it present but empty.
  registry.DeleteKey(RootKey::CurrentUser, kDialogHistoryKey);
  registry.CreateKey(RootKey::CurrentUser, kDialogHistoryKey);
  host_.listed(std::string("[HKCU]") + kDialogHistoryKey);
}

void RegistryHistory::CleanTempReg(const std::string& path) {
  RegistryAccess registry(platform_.registry);
  std::vector<std::string> names;
  registry.ListValues(RootKey::CurrentUser, path, &names);
  for (const std::string& name : names) {
    host_.handle_messages();
    // After a stop the loop keeps handling messages but touches no more values.
    if (!host_.running()) continue;
    const std::string data = registry.ReadString(RootKey::CurrentUser, path, name);
    if (data.empty()) continue;
    if (SaveAndDeleteValue(RootKey::CurrentUser, path, name)) {
      host_.listed("[HKCU]" + path + name + "=" + data);
    }
  }
}

void RegistryHistory::CleanRecentLists() {
  for (const char* key : kRecentListKeys) CleanTempReg(key);
}

void RegistryHistory::CleanApplicationsHistory(RootKey root, const std::string& path, int depth) {
  if (depth > kMaxKeyDepth) return;
  const std::string upper_path = UpperAscii(path);
  if (Contains(upper_path, "MICROSOFT") || Contains(upper_path, "CLASSES")) return;
  host_.handle_messages();
  if (!host_.running()) return;
  const std::string prefix = root == RootKey::LocalMachine ? "[HKLM]" : "[HKCU]";
  RegistryAccess registry(platform_.registry);
  std::vector<std::string> subkeys;
  std::vector<std::string> values;
  registry.ListSubkeys(root, path, &subkeys);
  // Both lists are read in full before any value is deleted, so deletions cannot shift what is
  // listed.
  registry.ListValues(root, path, &values);
  for (const std::string& name : values) {
    host_.handle_messages();
    if (!host_.running()) continue;
    std::string data;
    if (!ReadStoredString(platform_.registry, root, path, name, &data)) continue;
    // Only text that looks like a path is tested: at least 5 characters with ":" and "\", such as
    // "C:\x\y.exe". Text holding "~" or "$" is skipped.
    if (data.size() < 5 || !Contains(data, ":") || !Contains(data, "\\")) continue;
    if (Contains(data, "~") || Contains(data, "$")) continue;
    // Data beginning with "A" counts as dead without a test.
    if (data[0] != 'A') {
      // The resolved form replaces the data, and the listed line shows it. The value is kept if
      // that path exists or SystemFolderFallback accepts it.
      data = resolver_.Resolve(data);
      if (platform_.files->Exists(data) || resolver_.SystemFolderFallback(data)) continue;
    }
    if (SaveAndDeleteValue(root, path, name)) host_.listed(prefix + path + name + "=" + data);
  }
  for (const std::string& name : subkeys) {
    if (name.empty()) continue;
    host_.handle_messages();
    // Subkeys are entered after this key's values; each subkey's path is checked again for the
    // excluded words.
    CleanApplicationsHistory(root, path + name + "\\", depth + 1);
  }
}

}  // namespace trellium
