// Private-profile (INI) reader.
#pragma once

#include <string>

namespace trellium {

class ProfileReader {
 public:
  virtual ~ProfileReader() = default;

  // Value of key in section of the INI file at path, read as GetPrivateProfileStringA reads it
  // with a 2048-character buffer: names match without regard to case, blanks around the value
  // are trimmed, one pair of enclosing quotes is dropped, at most 2047 characters come back.
  // The default, unchanged, when the file, section or key is missing.
  virtual std::string GetString(const std::string& path, const std::string& section,
                                const std::string& key, const std::string& default_text) = 0;
};

}  // namespace trellium
