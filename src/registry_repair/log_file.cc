/*
 * Joins text lines with CR LF for the log files and builds the repair log from each area's error
 * lines.
 */
#include "registry_repair/log_file.h"

#include "platform/file_system.h"

namespace trellium {

std::string EncodeLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

bool SaveLines(FileSystem* files, const std::string& path, const std::vector<std::string>& lines) {
  return files->WriteWholeFile(path, EncodeLines(lines));
}

// With areas {a, b}, {} and {c}, the log is a, b, empty, c, empty, one more empty line, then the
// report line ending in ": 3".
std::vector<std::string> RepairLogLines(const std::vector<std::vector<std::string>>& areas,
                                        const std::string& report_text) {
  std::vector<std::string> lines;
  size_t total = 0;
  for (const std::vector<std::string>& area : areas) {
    if (area.empty()) continue;
    lines.insert(lines.end(), area.begin(), area.end());
    lines.emplace_back();
    total += area.size();
  }
  lines.emplace_back();
  lines.push_back(report_text + ": " + std::to_string(total));
  return lines;
}

}  // namespace trellium
