// The pieces of registry script records that carry outside text (key paths, value names, string
// data), built so that no such text can end a line early or close a quotation early.
#pragma once

#include <string>

#include "platform/registry_service.h"

namespace trellium {

// True when a key path (relative to a root, with or without a leading backslash) can be written
// into a key line and names the same key there: no CR, LF or NUL, and no empty part (two
// backslashes in a row, which the editor would collapse into another key). One trailing
// backslash is allowed.
bool IsScriptableKeyPath(const std::string& path);

// True when a value name or string can be written between quotation marks: no CR, LF or NUL.
bool IsScriptableText(const std::string& text);

// "[" + root name + path + "]"; a path that does not start with a backslash gets one.
std::string KeyLine(RootKey root, const std::string& path);

// "[-" + root name + "\" + path without its leading backslash + "]".
std::string KeyDeletionLine(RootKey root, const std::string& path);

// Text between quotation marks: backslashes doubled, then quotation marks escaped.
std::string Quoted(const std::string& text);

}  // namespace trellium
