// Log files: 8-bit text lines naming what a run removed.
#pragma once

#include <string>
#include <vector>

namespace trellium {

class FileSystem;

// Every line followed by CR LF.
std::string EncodeLines(const std::vector<std::string>& lines);
bool SaveLines(FileSystem* files, const std::string& path, const std::vector<std::string>& lines);

// The registry repair's log: each area's error lines followed by an empty line (areas without
// errors leave nothing), one more empty line, then report_text + ": " + the number of lines.
std::vector<std::string> RepairLogLines(const std::vector<std::vector<std::string>>& areas,
                                        const std::string& report_text);

}  // namespace trellium
