/*
 * Shared machinery of the registry checks: the rounding behind the progress text, the recursive
 * emptiness test and the Report methods that record each finding. A Report method first has the
 * repair run write the undo record and the fix record, and it appends the error line only when
 * both succeeded. This keeps the error lists, the undo file and the fix file in step. The
 * emptiness test handles pending messages at every key, so a Stop can clear the scanning flag
 * while the test runs.
 */
#include "registry_repair/scan_loop.h"

#include "platform/file_system.h"
#include "platform/registry_editor.h"
#include "platform/registry_service.h"

namespace trellium {

uint64_t RoundHalfEven(uint64_t numerator, uint64_t denominator) {
  const uint64_t whole = numerator / denominator;
  // Doubling the remainder compares it with half the denominator without fractions: 25/2 gives
  // whole 12 and twice_rest 2, equal, so 12 stays because it is even; 27/2 gives 13 and rounds up
  // to 14.
  const uint64_t twice_rest = 2 * (numerator % denominator);
  if (twice_rest > denominator) return whole + 1;
  if (twice_rest == denominator) return whole + (whole & 1);
  return whole;
}

std::string ProgressText(size_t index, size_t count) {
  if (count == 0) return "0 %";
  // Entry 10 of 24: 1000/24 is 41 rest 16, twice 32 exceeds 24, so the text is "42 %".
  return std::to_string(RoundHalfEven(uint64_t{index} * 100, count)) + " %";
}

RegistryScan::RegistryScan(const Platform& platform, const LanguageCatalogue& texts,
                           const PathResolver& resolver, RegistryRepairRun* run,
                           uint32_t os_major_version, Hooks hooks)
    : platform_(platform),
      texts_(texts),
      resolver_(resolver),
      run_(run),
      os_major_version_(os_major_version),
      hooks_(std::move(hooks)),
      registry_(platform.registry) {}

size_t RegistryScan::TotalErrors() const {
  size_t total = 0;
  for (const auto& list : errors_) total += list.size();
  return total;
}

void RegistryScan::ClearErrors() {
  for (auto& list : errors_) list.clear();
}

void RegistryScan::CountValues(RootKey root, const std::string& key, uint32_t* counter) {
  ProcessMessages();
  // A counter above 0 already decides the answer, so the walk stops; a cleared flag abandons it
  // and leaves the counter where it stands.
  if (!scanning_ || *counter > 0) return;
  RegistryService* service = platform_.registry;
  KeyHandle handle;
  const long opened =
      service->OpenKey(root, NormalizeKeyPath(key), reg_access::kAllAccess, &handle);
  if (opened != reg_status::kOk) {
    // A part that exists but cannot be read is not known to be empty.
    if (opened != reg_status::kNotFound) ++*counter;
    return;
  }
  KeyInfo info;
  std::vector<std::string> names;
  if (service->QueryInfoKey(handle, &info) != reg_status::kOk) {
    ++*counter;
  } else {
    *counter += info.value_count;
    // Subkeys are listed only while nothing has been found. Their names are gathered before the
    // handle is closed, so no key stays open across the recursion.
    if (*counter == 0) {
      names.reserve(info.subkey_count);
      std::string name;
      for (uint32_t i = 0; i < info.subkey_count; ++i) {
        if (service->EnumKey(handle, i, &name) != reg_status::kOk) {
          ++*counter;  // the subkeys could not all be seen
          break;
        }
        names.push_back(name);
      }
    }
  }
  service->CloseKey(handle);
  // When enumeration broke off early, names is shorter than subkey_count; the i < names.size()
  // check keeps the index in range, while messages are still handled for every index.
  for (uint32_t i = 0; i < info.subkey_count; ++i) {
    ProcessMessages();
    if (*counter == 0 && i < names.size() && !names[i].empty()) {
      // Child paths are built as key + name + backslash, so key is expected to end with a
      // backslash.
      CountValues(root, key + names[i] + "\\", counter);
    }
  }
}

Emptiness RegistryScan::TestEmpty(RootKey root, const std::string& key) {
  uint32_t counter = 0;
  CountValues(root, key, &counter);
  if (counter > 0) return Emptiness::kHoldsData;
  // A test the Stop cut short leaves the counter at 0 without having looked everywhere.
  return scanning_ ? Emptiness::kEmpty : Emptiness::kCutShort;
}

bool RegistryScan::ReportKey(int area, const std::string& line, RootKey root,
                             const std::string& key) {
  // RemoveKey writes both records for the same key; when it fails, no error line is listed.
  if (!run_->RemoveKey(root, key)) return false;
  errors_[area - 1].push_back(line);
  return true;
}

bool RegistryScan::ReportKeyPart(int area, const std::string& line, RootKey root,
                                 const std::string& saved_key, const std::string& deleted_key) {
  // The mark taken before the fix record lets a failed export take that record back, so the fix
  // never deletes a key that the undo file lacks.
  const RegistryRepairRun::Mark before = run_->mark();
  if (!run_->fix().AddKeyDeletion(root, deleted_key)) return false;
  if (run_->undo_run().SaveKey(root, saved_key, kWaitWithoutLimit) != BackupResult::kSaved) {
    run_->Rollback(before);
    return false;
  }
  errors_[area - 1].push_back(line);
  return true;
}

bool RegistryScan::ReportValue(int area, const std::string& line, RootKey root,
                               const std::string& key, const std::string& name) {
  if (!run_->RemoveValue(root, key, name)) return false;
  errors_[area - 1].push_back(line);
  return true;
}

bool RegistryScan::ReportDefaultReplacement(int area, const std::string& line, RootKey root,
                                            const std::string& key, const std::string& text) {
  if (!run_->ReplaceDefaultValue(root, key, text)) return false;
  errors_[area - 1].push_back(line);
  return true;
}

// An empty path is refused before the file system is asked, and a folder of that name counts as
// absent.
bool RegistryScan::FileExists(const std::string& path) {
  if (path.empty()) return false;
  uint32_t attributes = 0;
  return platform_.files->GetAttributes(path, &attributes) &&
         (attributes & file_attr::kDirectory) == 0;
}

bool RegistryScan::FolderExists(const std::string& path) {
  return !path.empty() && platform_.files->FolderExists(path);
}

}  // namespace trellium
