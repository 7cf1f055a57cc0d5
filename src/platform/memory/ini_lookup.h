// A private-profile (INI) lookup over a file's bytes, answering as GetPrivateProfileStringA with
// a 2048-character buffer does under Wine (measured by tests/platform/profile_reader_test.cc).
#pragma once

#include <string>

namespace trellium {

// Value of key in section of the INI file's bytes, or default_text when either is missing.
// Names match with ASCII letters folded; the first of repeated sections or keys wins; blanks
// around names and values go; one pair of enclosing quotes goes; at most 2047 characters.
std::string IniLookup(const std::string& file_bytes, const std::string& section,
                      const std::string& key, const std::string& default_text);

// The answer when there is no file to read. A file missing from an existing folder reads as an
// empty file (the default then loses enclosing quotes, as a value would); a file that cannot be
// opened at all (its folder missing, or a folder named as the file) gives the default as is.
// Either way the default's trailing blanks go and at most 2047 characters come back.
std::string IniAnswerWithoutFile(const std::string& default_text, bool missing_from_folder);

}  // namespace trellium
