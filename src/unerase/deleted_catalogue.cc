/*
 * Stores each folder and entry once per upper-cased key. A hash map from key to position in a
 * vector gives the lookups, while the vectors keep the order in which keys were first written.
 */
#include "unerase/deleted_catalogue.h"

namespace trellium {

std::string DeletedCatalogue::Key(const std::string& text) const {
  // Without a code page, the key comes from UpperAscii instead of the locale's upper case.
  return code_page_ ? code_page_->UpperLocale(text) : UpperAscii(text);
}

void DeletedCatalogue::Clear() {
  folders_.clear();
  // shrink_to_fit asks for the folder storage to be released as well as emptied.
  folders_.shrink_to_fit();
  folder_index_.clear();
  entry_count_ = 0;
}

bool DeletedCatalogue::HasFolder(const std::string& path) const {
  return folder_index_.count(Key(path)) != 0;
}

void DeletedCatalogue::Write(const std::string& folder, const std::string& name,
                             const std::string& value) {
  const std::string folder_key = Key(folder);
  auto found = folder_index_.find(folder_key);
  size_t folder_at;
  if (found == folder_index_.end()) {
    folder_at = folders_.size();
    folders_.push_back(Folder{folder, {}, {}});
    folder_index_.emplace(folder_key, folder_at);
  } else {
    folder_at = found->second;
  }
  Folder& target = folders_[folder_at];
  // emplace only inserts new keys: writing "x.txt" and then "X.TXT" keeps one entry named "x.txt"
  // that holds the second value, and entry_count stays 1.
  auto entry = target.index.emplace(Key(name), target.entries.size());
  if (entry.second) {
    target.entries.push_back(Entry{name, value});
    ++entry_count_;
  } else {
    target.entries[entry.first->second].value = value;
  }
}

const DeletedCatalogue::Folder* DeletedCatalogue::FindFolder(const std::string& path) const {
  auto found = folder_index_.find(Key(path));
  // The pointer points into folders_, so a later Write that adds a folder, or a Clear, can
  // invalidate it.
  return found == folder_index_.end() ? nullptr : &folders_[found->second];
}

std::string DeletedCatalogue::Read(const std::string& folder, const std::string& name) const {
  const Folder* found = FindFolder(folder);
  if (!found) return std::string();
  auto entry = found->index.find(Key(name));
  return entry == found->index.end() ? std::string() : found->entries[entry->second].value;
}

}  // namespace trellium
