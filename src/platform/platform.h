// Every platform service the program uses, gathered for the windows and routines.
#pragma once

namespace trellium {

class RegistryService;
class FileSystem;
class ProfileReader;
class CodePage;
class SystemServices;
class ShellService;
class RawVolumeService;
class RegistryEditorService;
class MachineInfoService;
class ProcessorService;
class ProcessService;
class MemoryService;
class ShellObjectService;

// Non-owning: whoever builds a Platform keeps the services alive.
struct Platform {
  RegistryService* registry = nullptr;
  FileSystem* files = nullptr;
  ProfileReader* profile = nullptr;
  CodePage* code_page = nullptr;
  SystemServices* system = nullptr;
  ShellService* shell = nullptr;
  RawVolumeService* raw_volume = nullptr;
  RegistryEditorService* registry_editor = nullptr;
  MachineInfoService* machine_info = nullptr;
  ProcessorService* processor = nullptr;
  ProcessService* processes = nullptr;
  MemoryService* memory = nullptr;
  ShellObjectService* shell_objects = nullptr;
};

}  // namespace trellium
