/*
 * Builds a registry-editor script as a list of lines. Reset starts it with the version header and
 * a blank line. Each Add call appends a key line and its action, followed by a blank line, or
 * returns false without changing anything when the path or text cannot be written into the script.
 * Encode turns the lines into file content, and Save writes it out in one piece.
 */
#include "registry_repair/fix_script.h"

#include "platform/file_system.h"
#include "platform/registry_script.h"
#include "registry_repair/log_file.h"
#include "registry_repair/script_records.h"

namespace trellium {

void FixScript::Reset() {
  lines_.clear();
  lines_.push_back(registry_script::kVersion4Header);
  lines_.emplace_back();
}

bool FixScript::AddKeyDeletion(RootKey root, const std::string& key_path) {
  // The editor refuses to delete a root, and a path of backslashes alone names nothing.
  if (!IsScriptableKeyPath(key_path) || key_path.find_first_not_of('\\') == std::string::npos) {
    return false;
  }
  lines_.push_back(KeyDeletionLine(root, key_path));
  lines_.emplace_back();
  return true;
}

bool FixScript::AddValueDeletion(RootKey root, const std::string& key_path,
                                 const std::string& name) {
  if (!IsScriptableKeyPath(key_path) || !IsScriptableText(name)) return false;
  lines_.push_back(KeyLine(root, key_path));
  // A value line "name"=- deletes that value from the key line above it.
  lines_.push_back(Quoted(name) + "=-");
  lines_.emplace_back();
  return true;
}

bool FixScript::AddDefaultValueReplacement(RootKey root, const std::string& key_path,
                                           const std::string& text) {
  if (!IsScriptableKeyPath(key_path) || !IsScriptableText(text)) return false;
  lines_.push_back(KeyLine(root, key_path));
  // A line @="text" sets the key's default value.
  lines_.push_back("@=" + Quoted(text));
  lines_.emplace_back();
  return true;
}

std::string FixScript::Encode() const { return EncodeLines(lines_); }

bool FixScript::Save(FileSystem* files, const std::string& path) const {
  // The result is exactly that of WriteWholeFile, so a failed write returns false.
  return files->WriteWholeFile(path, Encode());
}

}  // namespace trellium
