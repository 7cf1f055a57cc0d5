// The smaller in-memory services: profile reader, code page, system answers.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/profile_reader.h"
#include "platform/system_services.h"

namespace trellium {

class MemoryProfileReader : public ProfileReader {
 public:
  explicit MemoryProfileReader(FileSystem* files) : files_(files) {}
  std::string GetString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& default_text) override;

 private:
  FileSystem* files_;
};

// Windows-1252 with the English locale's upper-casing.
class MemoryCodePage : public CodePage {
 public:
  std::u16string ToUtf16(const std::string& text) override;
  std::string FromUtf16(const std::u16string& text) override;
  std::string UpperLocale(const std::string& text) override;
};

struct RecordedMessageBox {
  std::string text;
  std::string caption;
  uint32_t flags;
};

class MemorySystemServices : public SystemServices {
 public:
  OsVersion GetVersion() override { return version; }
  std::string ProgramFilePath() override { return program_file_path; }
  std::string WindowsFolder() override { return windows_folder; }
  void Pause(uint32_t ms) override { paused_ms += ms; }
  // Looked up in environment without regard to case.
  std::string EnvironmentVariable(const std::string& name) override;
  bool MutexExists(const std::string& name) override { return mutexes.count(name) != 0; }
  bool CreateNamedMutex(const std::string& name) override {
    mutexes.insert(name);
    return true;
  }
  void ShowMessageBox(const std::string& text, const std::string& caption,
                      uint32_t flags) override {
    message_boxes.push_back({text, caption, flags});
  }
  // Local time is UTC + utc_offset_minutes; formats are the English (United States) ones.
  bool FileTimeToLocalCalendar(uint64_t utc_file_time, CalendarTime* local) override;
  std::string FormatShortDate(const CalendarTime& date) override;
  std::string FormatLongTime(const CalendarTime& time) override;

  // Scripted answers and what the program did, open to tests.
  OsVersion version{true, true, 6, 1, 7601};
  std::string program_file_path = "C:\\Program Files\\Trellium\\Trellium.exe";
  std::string windows_folder = "C:\\WINDOWS";
  uint64_t paused_ms = 0;  // total of every pause, which takes no time here
  std::map<std::string, std::string> environment;  // name -> value, e.g. "TEMP"
  std::set<std::string> mutexes;
  std::vector<RecordedMessageBox> message_boxes;
  int32_t utc_offset_minutes = 0;
};

}  // namespace trellium
