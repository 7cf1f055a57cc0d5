// What every check of the registry repair shares while a scan runs: the scanning flag, the
// per-area error lists, the walk over a list of names with its progress, the emptiness test,
// and the recording of a finding (error line, undo record and fix record together).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/language_catalogue.h"
#include "app/registry_access.h"
#include "platform/platform.h"
#include "registry_repair/path_resolution.h"
#include "registry_repair/repair_run.h"

namespace trellium {

constexpr int kAreaCount = 11;

// numerator / denominator rounded to the nearest whole number, halves to the even neighbour
// (12.5 gives 12, 13.5 gives 14). denominator must not be 0.
uint64_t RoundHalfEven(uint64_t numerator, uint64_t denominator);

// The progress text of entry index of count: "42 %" for entry 10 of 24.
std::string ProgressText(size_t index, size_t count);

enum class Emptiness {
  kEmpty,      // no value anywhere in the tree
  kHoldsData,  // a value somewhere, or a part whose content could not be read
  kCutShort,   // the scan was stopped during the test: nothing is known
};

class RegistryScan {
 public:
  // How the scan reaches its window. Each may be empty.
  struct Hooks {
    std::function<void()> process_messages;
    // The area's result label during a check (area 1 to 11).
    std::function<void(int area, const std::string& text)> show_progress;
  };

  RegistryScan(const Platform& platform, const LanguageCatalogue& texts,
               const PathResolver& resolver, RegistryRepairRun* run, uint32_t os_major_version,
               Hooks hooks);

  // The scanning flag: set for the length of a scan, cleared by the stop question.
  bool scanning() const { return scanning_; }
  void set_scanning(bool scanning) { scanning_ = scanning; }

  // Error lines of area 1 to 11.
  const std::vector<std::string>& errors(int area) const { return errors_[area - 1]; }
  size_t TotalErrors() const;
  std::vector<std::vector<std::string>> AllErrors() const {
    return {errors_.begin(), errors_.end()};
  }
  // Empties the eleven lists.
  void ClearErrors();

  // The scan loop: for each name of the list, pending messages first; nothing more once the
  // flag is clear; progress every tenth entry; empty names skipped; then step(name).
  template <typename Step>
  void ForEachName(int area, const std::vector<std::string>& names, Step&& step) {
    const size_t count = names.size();
    for (size_t i = 0; i < count; ++i) {
      ProcessMessages();
      if (!scanning_) continue;
      if (i % 10 == 0 && hooks_.show_progress) ShowProgress(area, ProgressText(i, count));
      if (names[i].empty()) continue;
      step(names[i]);
    }
  }

  // The emptiness test of root\key and its whole tree (pending messages handled at each key).
  Emptiness TestEmpty(RootKey root, const std::string& key);

  // Each records one finding: the undo record and the fix record, and only when both could be
  // made, the error line in the area's list. False when the finding was dropped because it could
  // not be removed safely.
  //
  // Key export and key deletion of the same key.
  bool ReportKey(int area, const std::string& line, RootKey root, const std::string& key);
  // Key export of saved_key, key deletion of deleted_key (a part of it).
  bool ReportKeyPart(int area, const std::string& line, RootKey root, const std::string& saved_key,
                     const std::string& deleted_key);
  // Value writer and value deletion; the fix's key line keeps key as given.
  bool ReportValue(int area, const std::string& line, RootKey root, const std::string& key,
                   const std::string& name);
  // Value writer of the default value and its replacement by text.
  bool ReportDefaultReplacement(int area, const std::string& line, RootKey root,
                                const std::string& key, const std::string& text);

  // "Error text" + ": " + detail.
  std::string ErrorLine(const std::string& error_text, const std::string& detail) const {
    return error_text + ": " + detail;
  }

  // A file (not a folder) of that name exists.
  bool FileExists(const std::string& path);
  bool FolderExists(const std::string& path);

  RegistryAccess& registry() { return registry_; }
  const PathResolver& resolver() const { return resolver_; }
  const LanguageCatalogue& texts() const { return texts_; }
  const Platform& platform() const { return platform_; }
  uint32_t os_major_version() const { return os_major_version_; }

  void ProcessMessages() {
    if (hooks_.process_messages) hooks_.process_messages();
  }
  void ShowProgress(int area, const std::string& text) {
    if (hooks_.show_progress) hooks_.show_progress(area, text);
  }

 private:
  void CountValues(RootKey root, const std::string& key, uint32_t* counter);

  Platform platform_;
  const LanguageCatalogue& texts_;
  const PathResolver& resolver_;
  RegistryRepairRun* run_;
  uint32_t os_major_version_;
  Hooks hooks_;
  RegistryAccess registry_;
  bool scanning_ = false;
  std::array<std::vector<std::string>, kAreaCount> errors_;
};

}  // namespace trellium
