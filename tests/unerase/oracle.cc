/*
 * Reads the Sleuth Kit fixture output that the recovery tests compare against. ReadFlsListing
 * turns each tab-separated fls line into an OracleEntry, converting its UTF-8 path to Windows-1252
 * through Utf8ToCp1252 and FromUnicode. ReadOracle loads a variant's fls.txt and then adds
 * fls-all.txt names that are listed as live but whose record number unallocated.txt lists as free.
 * ReadOracleData fetches the bytes stored for one address, and every path is built under
 * FixtureRoot.
 */
#include "oracle.h"

#include <fstream>
#include <set>
#include <sstream>

namespace trellium {
namespace {

// Splits on every separator, so empty fields are kept. A trailing separator adds no final empty
// field because getline stops at the end of the text.
std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, separator)) fields.push_back(field);
  return fields;
}

bool ReadFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *bytes = all.str();
  return true;
}

// Codes below 0x80 and from 0xA0 to 0xFF keep their own byte. Other codes are looked up among the
// 32 table slots for bytes 0x80 to 0x9F. Zero slots never match here, because code 0 has already
// returned.
char FromUnicode(uint32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  static const uint16_t k80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i) {
    if (k80[i] == code) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

std::string FixtureRoot() {
#ifdef _WIN32
  return "C:\\trellium-unerase";
#else
  return TRELLIUM_UNERASE_FIXTURES;
#endif
}

std::vector<std::string> FixtureVariants() {
  return {"v512_512", "v512_4096", "v512_65536", "v4096_4096", "v4096_65536"};
}

std::string Utf8ToCp1252(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    uint32_t code = c;
    size_t length = 1;
    // The lead byte sets the sequence length and its payload bits. Any other byte is taken as a
    // single code of its own value.
    if (c >= 0xF0) {
      length = 4;
      code = c & 0x07;
    } else if (c >= 0xE0) {
      length = 3;
      code = c & 0x0F;
    } else if (c >= 0xC0) {
      length = 2;
      code = c & 0x1F;
    }
    // A sequence cut short by the end of the text keeps only the bits read so far.
    for (size_t k = 1; k < length && i + k < text.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    // A character beyond the basic plane is two UTF-16 units, each without a Windows-1252 form.
    if (code > 0xFFFF) out += '?';
    out += FromUnicode(code);
    i += length;
  }
  return out;
}

std::vector<OracleEntry> ReadFlsListing(const std::string& path) {
  std::vector<OracleEntry> entries;
  std::string text;
  if (!ReadFile(path, &text)) return entries;
  for (const std::string& raw : Split(text, '\n')) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> fields = Split(line, '\t');
    // Lines with fewer than seven fields, such as a trailing empty line, are skipped.
    if (fields.size() < 7) continue;
    // "-/r * 73-128-2:"
    const std::vector<std::string> head = Split(fields[0], ' ');
    OracleEntry entry;
    // The type field is "-/d" for a folder: three characters with 'd' at index 2.
    entry.directory = head[0].size() == 3 && head[0][2] == 'd';
    entry.address = head.back();
    if (!entry.address.empty() && entry.address.back() == ':') entry.address.pop_back();
    // The record number is the text before the first '-': "73-128-2" gives 73, and "16" with no
    // '-' gives 16.
    entry.inode = std::stoll(entry.address.substr(0, entry.address.find('-')));
    entry.path = Utf8ToCp1252(fields[1]);
    // Keeps only the time before its " (" suffix.
    entry.created = fields[5].substr(0, fields[5].find(" ("));
    entry.size = std::stoll(fields[6]);
    // A second token other than "*" marks a name that fls lists as live.
    entry.stale_index_entry = head.size() > 1 && head[1] != "*";
    entries.push_back(entry);
  }
  return entries;
}

std::vector<OracleEntry> ReadOracle(const std::string& variant) {
  const std::string folder = FixtureRoot() + "/" + variant;
  std::vector<OracleEntry> entries = ReadFlsListing(folder + "/fls.txt");
  std::string text;
  // An empty fls.txt or a missing unallocated.txt yields no oracle at all.
  if (entries.empty() || !ReadFile(folder + "/unallocated.txt", &text)) return {};
  std::set<int64_t> free_records;
  for (const std::string& line : Split(text, '\n')) {
    if (!line.empty()) free_records.insert(std::stoll(line));
  }
  std::set<std::string> known;
  for (const OracleEntry& entry : entries) known.insert(entry.address);
  for (const OracleEntry& entry : ReadFlsListing(folder + "/fls-all.txt")) {
    // Adds only stale file names whose record is free and whose address fls.txt does not already
    // list.
    if (entry.stale_index_entry && !entry.directory && free_records.count(entry.inode) &&
        !known.count(entry.address)) {
      entries.push_back(entry);
    }
  }
  return entries;
}

bool ReadOracleData(const std::string& variant, const std::string& address, std::string* bytes) {
  return ReadFile(FixtureRoot() + "/" + variant + "/data/" + address, bytes);
}

}  // namespace trellium
