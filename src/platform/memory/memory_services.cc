#include "platform/memory/memory_services.h"

#include "platform/memory/cp1252.h"
#include "platform/memory/ini_lookup.h"

namespace trellium {

std::string MemoryProfileReader::GetString(const std::string& path, const std::string& section,
                                           const std::string& key,
                                           const std::string& default_text) {
  std::string bytes;
  if (!files_->ReadWholeFile(path, &bytes)) return default_text;
  return IniLookup(bytes, section, key, default_text);
}

std::u16string MemoryCodePage::ToUtf16(const std::string& text) { return cp1252::ToUtf16(text); }
std::string MemoryCodePage::FromUtf16(const std::u16string& text) {
  return cp1252::FromUtf16(text);
}
std::string MemoryCodePage::UpperLocale(const std::string& text) { return cp1252::Upper(text); }

}  // namespace trellium
