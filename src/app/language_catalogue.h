// Every visible text comes from here: (section, key, English default) read from a language file.
// Requests: Text("Section", "Key", "Default"), literals only, as tools/check_texts.py reads them.
#pragma once

#include <string>

#include "platform/profile_reader.h"

namespace trellium {

class LanguageCatalogue {
 public:
  LanguageCatalogue() = default;
  LanguageCatalogue(ProfileReader* reader, std::string file_path)
      : reader_(reader), file_path_(std::move(file_path)) {}

  void Open(ProfileReader* reader, const std::string& file_path) {
    reader_ = reader;
    file_path_ = file_path;
  }

  // Reads through to the file on every call, so an edited file shows at once. Never fails: a
  // missing file, section or key gives the default unchanged.
  std::string Text(const std::string& section, const std::string& key,
                   const std::string& english_default) const {
    if (!reader_) return english_default;
    return reader_->GetString(file_path_, section, key, english_default);
  }

  const std::string& file_path() const { return file_path_; }

 private:
  ProfileReader* reader_ = nullptr;
  std::string file_path_;
};

}  // namespace trellium
