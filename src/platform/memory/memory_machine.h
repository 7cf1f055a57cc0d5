// A whole Windows machine in memory, for native tests and benchmarks.
#pragma once

#include "platform/memory/memory_file_system.h"
#include "platform/memory/memory_raw_volume.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_registry_editor.h"
#include "platform/memory/memory_services.h"
#include "platform/memory/memory_shell.h"
#include "platform/platform.h"

namespace trellium {

class MemoryMachine {
 public:
  MemoryMachine() : profile(&files), registry_editor(&registry, &files, &code_page) {}
  MemoryMachine(const MemoryMachine&) = delete;
  MemoryMachine& operator=(const MemoryMachine&) = delete;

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
};

}  // namespace trellium
