/*
 * Builds command-line parameters for the registry editor and runs it through the service, for
 * importing a script or an undo script and for exporting one key to a file. Each run method first
 * checks that every path can sit inside double quotes unchanged; otherwise it returns kNotStarted
 * without calling the service.
 */
#include "app/registry_editor.h"

namespace trellium {

std::string ImportParameters(const std::string& script_path) {
  return " /s \"" + script_path + "\"";
}

// Differs from ImportParameters only by the second space before the opening quote.
std::string UndoImportParameters(const std::string& script_path) {
  return " /s  \"" + script_path + "\"";
}

// For example "\\Software\\" gives "Software"; the same trimming as NormalizeKeyPath.
std::string ExportKeyPath(const std::string& key_path) {
  size_t begin = 0;
  size_t end = key_path.size();
  while (begin < end && key_path[begin] == '\\') ++begin;
  while (end > begin && key_path[end - 1] == '\\') --end;
  return key_path.substr(begin, end - begin);
}

std::string ExportParameters(const std::string& output_file, RootKey root,
                             const std::string& key_path) {
  // An output of "C:\\k.reg" and a key of "Software\\X" give ` /s /e "C:\k.reg" "<root
  // name>\Software\X"`.
  return " /s /e \"" + output_file + "\" \"" + RootKeyName(root) + "\\" + ExportKeyPath(key_path) +
         "\"";
}

bool FitsQuotedParameter(const std::string& text) {
  for (char c : text) {
    // Any of these characters would close the quoted parameter or break the command line.
    if (c == '"' || c == '\r' || c == '\n' || c == '\0') return false;
  }
  // Backslashes before a quotation mark escape it on a command line.
  return text.empty() || text.back() != '\\';
}

EditorRun RegistryEditor::Import(const std::string& script_path, uint32_t wait_ms) {
  if (!FitsQuotedParameter(script_path)) return EditorRun::kNotStarted;
  return service_->Run(ImportParameters(script_path), wait_ms);
}

EditorRun RegistryEditor::ImportUndo(const std::string& undo_path, uint32_t wait_ms) {
  if (!FitsQuotedParameter(undo_path)) return EditorRun::kNotStarted;
  return service_->Run(UndoImportParameters(undo_path), wait_ms);
}

EditorRun RegistryEditor::Export(const std::string& output_file, RootKey root,
                                 const std::string& key_path, uint32_t wait_ms) {
  const std::string path = ExportKeyPath(key_path);
  // An empty path would export a whole root.
  if (path.empty() || !FitsQuotedParameter(output_file) || !FitsQuotedParameter(path)) {
    return EditorRun::kNotStarted;
  }
  // The path is already trimmed, so ExportParameters trimming it again changes nothing.
  return service_->Run(ExportParameters(output_file, root, path), wait_ms);
}

}  // namespace trellium
