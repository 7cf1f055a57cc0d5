// A private-profile (INI) lookup over a file's bytes, answering as GetPrivateProfileStringA does.
#pragma once

#include <string>

namespace trellium {

// Value of key in section of the INI text, or default_text when either is missing.
std::string IniLookup(const std::string& file_bytes, const std::string& section,
                      const std::string& key, const std::string& default_text);

}  // namespace trellium
