// How the program asks the registry editor to import a script or export a key.
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry_editor.h"
#include "platform/registry_service.h"

namespace trellium {

// Imports, and exports outside the registry repair, wait this long for the editor.
constexpr uint32_t kEditorWaitMs = 10000;

// " /s " and the script's path in quotation marks, the form every import uses.
std::string ImportParameters(const std::string& script_path);
// The undo manager's form: one more blank before the opening quotation mark.
std::string UndoImportParameters(const std::string& script_path);
// " /s /e ", the output file in quotation marks, a blank, and root name, a backslash and the key
// path (without leading or trailing backslashes) in quotation marks. The leading blank matters:
// the editor takes the first word of its command line for its own name, and without the blank
// "/s" would be lost, leaving an export that stops at a message box when the key cannot be read.
std::string ExportParameters(const std::string& output_file, RootKey root,
                             const std::string& key_path);

// True when text can stand between quotation marks on the editor's command line without
// changing what the command does: no quotation mark, no line break or NUL, and no backslash
// right before the closing quotation mark.
bool FitsQuotedParameter(const std::string& text);

// The registry editor as the callers use it. Texts that do not fit a quoted parameter are never
// passed on: such a run is refused and answers kNotStarted, since nothing ran.
class RegistryEditor {
 public:
  explicit RegistryEditor(RegistryEditorService* service) : service_(service) {}

  EditorRun Import(const std::string& script_path, uint32_t wait_ms = kEditorWaitMs);
  EditorRun ImportUndo(const std::string& undo_path, uint32_t wait_ms = kEditorWaitMs);
  // Exports root\key_path with its whole tree into output_file.
  EditorRun Export(const std::string& output_file, RootKey root, const std::string& key_path,
                   uint32_t wait_ms);

  RegistryEditorService* service() const { return service_; }

 private:
  RegistryEditorService* service_;
};

// The key path as the export names it: without its leading and trailing backslashes.
std::string ExportKeyPath(const std::string& key_path);

}  // namespace trellium
