#include "platform/memory/memory_services.h"

#include "platform/memory/cp1252.h"
#include "platform/memory/ini_lookup.h"

namespace trellium {

std::string MemoryProfileReader::GetString(const std::string& path, const std::string& section,
                                           const std::string& key,
                                           const std::string& default_text) {
  std::string bytes;
  if (files_->ReadWholeFile(path, &bytes)) return IniLookup(bytes, section, key, default_text);
  // The system reader takes a file missing from an existing folder for an empty file, and
  // answers a file it cannot open (no such folder, a folder named as the file) differently.
  const size_t slash = path.find_last_of("\\/");
  const std::string folder =
      slash == std::string::npos ? files_->CurrentDirectory() : path.substr(0, slash + 1);
  const bool missing_from_folder = !files_->Exists(path) && files_->FolderExists(folder);
  return IniAnswerWithoutFile(default_text, missing_from_folder);
}

std::u16string MemoryCodePage::ToUtf16(const std::string& text) { return cp1252::ToUtf16(text); }
std::string MemoryCodePage::FromUtf16(const std::u16string& text) {
  return cp1252::FromUtf16(text);
}
std::string MemoryCodePage::UpperLocale(const std::string& text) { return cp1252::Upper(text); }

std::string MemorySystemServices::EnvironmentVariable(const std::string& name) {
  for (const auto& entry : environment) {
    if (cp1252::Upper(entry.first) == cp1252::Upper(name)) return entry.second;
  }
  return std::string();
}

}  // namespace trellium
