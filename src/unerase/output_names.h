// Names for restored files. A file name comes from the volume and is untrusted: it may hold
// separators, "..", a device name or characters Windows refuses. Such a name never reaches the
// output folder; the file takes the fallback name instead.
#pragma once

#include <string>

namespace trellium {

// True when name can be created as a plain file directly inside a folder: not empty, at most
// 255 characters, no control characters or any of \ / : * ? " < > |, not "." or "..", no
// trailing dot or blank, and not a device name (CON, NUL, COM1, LPT1.txt, ...).
bool IsSafeOutputName(const std::string& name);

// The fallback name for list row index: "File 7.doc" — the extension (with its dot) only when
// it is itself safe, otherwise "File 7".
std::string FallbackOutputName(int row_index, const std::string& name);

// folder + "\" + name, without doubling a trailing backslash of the folder.
std::string JoinOutputPath(const std::string& folder, const std::string& name);

}  // namespace trellium
