/*
 * Builds the key lines, deletion lines and quoted strings of a registry script. The checks run
 * first, so that a path or text cannot break a line or name a different key.
 */
#include "registry_repair/script_records.h"

#include "platform/registry_script.h"

namespace trellium {

bool IsScriptableKeyPath(const std::string& path) {
  if (registry_script::BreaksScriptLine(path)) return false;
  // A leading backslash is the separator after the root; any other empty part is not a name.
  const size_t start = !path.empty() && path[0] == '\\' ? 1 : 0;
  for (size_t i = start; i < path.size(); ++i) {
    if (path[i] != '\\') continue;
    // A backslash right at the start, after any leading separator, marks an empty first part, as
    // does a doubled one; a single trailing backslash passes because i + 1 reaches the end.
    if (i == start) return false;
    if (i + 1 < path.size() && path[i + 1] == '\\') return false;
  }
  return true;
}

bool IsScriptableText(const std::string& text) { return !registry_script::BreaksScriptLine(text); }

std::string KeyLine(RootKey root, const std::string& path) {
  std::string line = "[";
  line += RootKeyName(root);
  if (!path.empty() && path[0] != '\\') line += '\\';
  return line + path + "]";
}

std::string KeyDeletionLine(RootKey root, const std::string& path) {
  const size_t start = !path.empty() && path[0] == '\\' ? 1 : 0;
  return std::string("[-") + RootKeyName(root) + "\\" + path.substr(start) + "]";
}

std::string Quoted(const std::string& text) {
  return "\"" + registry_script::EscapeQuoted(text) + "\"";
}

}  // namespace trellium
