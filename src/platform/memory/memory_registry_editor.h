// The registry editor of the in-memory machine: reads the same parameter strings as regedit.exe,
// imports both script versions into the memory registry and exports keys the way the editor
// writes them (version 5, UTF-16LE with byte-order mark).
#pragma once

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/registry_editor.h"
#include "platform/registry_service.h"

namespace trellium {

struct RecordedEditorRun {
  std::string parameters;
  uint32_t wait_ms;
};

class MemoryRegistryEditor : public RegistryEditorService {
 public:
  MemoryRegistryEditor(RegistryService* registry, FileSystem* files, CodePage* code_page)
      : registry_(registry), files_(files), code_page_(code_page) {}

  // Does its whole work before returning, so every run ends within its wait.
  EditorRun Run(const std::string& parameters, uint32_t wait_ms) override;

  // Applies a script's bytes as an import does.
  void Import(const std::string& script_bytes);
  // Writes the key (e.g. "HKEY_CURRENT_USER\Software\X") with its tree into file; false, and no
  // file written, when the root is unknown or the key does not open.
  bool Export(const std::string& file, const std::string& key_name);

  // Test controls: an editor that cannot be started, and every run asked for.
  bool available = true;
  std::vector<RecordedEditorRun> runs;

 private:
  // False when the editor would end the process (an unknown root or a bare root to delete).
  bool DeleteNamedKey(const std::string& key_name);
  void DeleteTree(RootKey root, const std::string& path);
  void ExportTree(RootKey root, const std::string& path, const std::u16string& shown_path,
                  std::u16string* out);
  std::u16string ValueLine(const std::string& name, uint32_t type, const std::string& data);

  RegistryService* registry_;
  FileSystem* files_;
  CodePage* code_page_;
};

// The arguments of a command line as CommandLineToArgvW splits it; the first is the program.
std::vector<std::string> SplitCommandLine(const std::string& command_line);

}  // namespace trellium
