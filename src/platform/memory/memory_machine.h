// A whole Windows machine in memory, for native tests and benchmarks.
#pragma once

#include "platform/memory/memory_file_system.h"
#include "platform/memory/memory_machine_info.h"
#include "platform/memory/memory_physical.h"
#include "platform/memory/memory_processes.h"
#include "platform/memory/memory_processor.h"
#include "platform/memory/memory_raw_volume.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_registry_editor.h"
#include "platform/memory/memory_services.h"
#include "platform/memory/memory_shell.h"
#include "platform/platform.h"
#include "platform/shell_objects.h"

namespace trellium {

// Owns one of each in-memory service. Copying is deleted because members keep pointers to their
// siblings, such as files to registry and shell to files, so a copy would point back into the
// original.
class MemoryMachine {
 public:
  // Members are built in declaration order, so registry, files and code_page are constructed
  // before the members that receive their addresses.
  MemoryMachine()
      : profile(&files), registry_editor(&registry, &files, &code_page), shell(&files) {
    // Deletions at restart are kept in the registry, as Windows keeps them.
    files.SetRestartRegistry(&registry);
  }
  MemoryMachine(const MemoryMachine&) = delete;
  MemoryMachine& operator=(const MemoryMachine&) = delete;

  // The returned pointers all lead into this machine's members. They stay valid only while the
  // machine lives, and every call hands out the same ones.
  Platform platform() {
    Platform p;
    p.registry = &registry;
    p.files = &files;
    p.profile = &profile;
    p.code_page = &code_page;
    p.system = &system;
    p.registry_editor = &registry_editor;
    p.raw_volume = &raw_volume;
    p.shell = &shell;
    p.machine_info = &machine_info;
    p.processor = &processor;
    p.processes = &processes;
    p.memory = &physical_memory;
    p.shell_objects = &shell_objects;
    return p;
  }

  MemoryRegistry registry;
  MemoryFileSystem files;
  MemoryProfileReader profile;
  MemoryCodePage code_page;
  MemorySystemServices system;
  MemoryRegistryEditor registry_editor;
  MemoryRawVolume raw_volume;
  MemoryShell shell;
  MemoryMachineInfo machine_info;
  MemoryProcessor processor;
  MemoryProcesses processes;
  MemoryPhysical physical_memory;
  MemoryShellObjects shell_objects;
};

}  // namespace trellium
