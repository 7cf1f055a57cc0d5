#include "platform/memory/ini_lookup.h"

#include "platform/memory/cp1252.h"

namespace trellium {
namespace {

constexpr size_t kMaxAnswer = 2047;  // a 2048-character buffer keeps one place for the terminator

std::string Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
    --end;
  return text.substr(begin, end - begin);
}

bool SameName(const std::string& a, const std::string& b) {
  return cp1252::Upper(a) == cp1252::Upper(b);
}

}  // namespace

std::string IniLookup(const std::string& file_bytes, const std::string& section,
                      const std::string& key, const std::string& default_text) {
  bool in_section = false;
  size_t pos = 0;
  while (pos < file_bytes.size()) {
    size_t end = file_bytes.find('\n', pos);
    if (end == std::string::npos) end = file_bytes.size();
    std::string line = Trim(file_bytes.substr(pos, end - pos));
    pos = end + 1;
    if (!line.empty() && line[0] == '[') {
      size_t close = line.find(']');
      std::string name =
          Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      in_section = SameName(name, section);
      continue;
    }
    if (!in_section) continue;
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (!SameName(Trim(line.substr(0, equals)), key)) continue;
    std::string value = Trim(line.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    if (value.size() > kMaxAnswer) value.resize(kMaxAnswer);
    return value;
  }
  return default_text;
}

}  // namespace trellium
