// The real Windows services. This header stays free of <windows.h>.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/profile_reader.h"
#include "platform/raw_volume.h"
#include "platform/registry_editor.h"
#include "platform/registry_service.h"
#include "platform/system_services.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_system_tools.h"

namespace trellium {

// Registry access over the ANSI API: each method returns a Win32 status, ERROR_SUCCESS on success,
// and KeyHandle values are the registry's own handles.
class Win32Registry : public RegistryService {
 public:
  // *key is written only on success, and that key must later go to CloseKey.
  long OpenKey(RootKey root, const std::string& path, uint32_t access, KeyHandle* key) override;
  // created may be null; on success it tells whether the key was new.
  long CreateKey(RootKey root, const std::string& path, uint32_t access, KeyHandle* key,
                 bool* created) override;
  long QueryInfoKey(KeyHandle key, KeyInfo* info) override;
  long EnumKey(KeyHandle key, uint32_t index, std::string* name) override;
  long EnumValue(KeyHandle key, uint32_t index, std::string* name) override;
  // data may be null to learn just the type, and type may be null too.
  long QueryValue(KeyHandle key, const std::string& name, uint32_t* type,
                  std::string* data) override;
  long SetValue(KeyHandle key, const std::string& name, uint32_t type,
                const std::string& data) override;
  long DeleteValue(KeyHandle key, const std::string& name) override;
  // path is taken under root, in the same way as the paths of OpenKey.
  long DeleteKey(RootKey root, const std::string& path) override;
  void CloseKey(KeyHandle key) override;
};

class Win32FileSystem : public FileSystem {
 public:
  std::string CurrentDirectory() override;
  bool Exists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  bool GetAttributes(const std::string& path, uint32_t* attributes) override;
  bool CreateFolders(const std::string& path) override;
  std::vector<FoundFile> List(const std::string& folder, const std::string& pattern) override;
  bool ReadWholeFile(const std::string& path, std::string* bytes) override;
  bool WriteWholeFile(const std::string& path, const std::string& bytes) override;
  bool AppendToFile(const std::string& path, const char* data, size_t size,
                    std::string* error) override;
  bool RemoveFile(const std::string& path) override;
  bool SetAttributes(const std::string& path, uint32_t attributes) override;
  bool Copy(const std::string& source, const std::string& target, bool overwrite) override;
  bool DeleteAtRestart(const std::string& path) override;
};

class Win32ProfileReader : public ProfileReader {
 public:
  std::string GetString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& default_text) override;
};

// All conversions go through the system's ANSI code page.
class Win32CodePage : public CodePage {
 public:
  std::u16string ToUtf16(const std::string& text) override;
  std::string FromUtf16(const std::u16string& text) override;
  std::string UpperLocale(const std::string& text) override;
};

// Version, paths, environment, mutexes, message boxes and time formatting, all taken from the
// running system.
class Win32SystemServices : public SystemServices {
 public:
  OsVersion GetVersion() override;
  std::string ProgramFilePath() override;
  std::string WindowsFolder() override;
  std::string EnvironmentVariable(const std::string& name) override;
  void Pause(uint32_t ms) override;
  // True only when a mutex of that name could be opened.
  bool MutexExists(const std::string& name) override;
  bool CreateNamedMutex(const std::string& name) override;
  void ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags) override;
  bool FileTimeToLocalCalendar(uint64_t utc_file_time, CalendarTime* local) override;
  std::string FormatShortDate(const CalendarTime& date) override;
  std::string FormatLongTime(const CalendarTime& time) override;
};

// Raw reads of a volume addressed by its drive letter.
class Win32RawVolume : public RawVolumeService {
 public:
  // True only when all size bytes were read starting at offset.
  bool Read(char drive, uint64_t offset, uint32_t size, void* buffer) override;
  std::string FileSystemName(char drive) override;
};

class Win32RegistryEditor : public RegistryEditorService {
 public:
  // Starts regedit.exe hidden with parameters and waits up to wait_ms, or without limit for
  // kWaitWithoutLimit.
  EditorRun Run(const std::string& parameters, uint32_t wait_ms) override;
};

// Owns one of each real service.
class Win32Machine {
 public:
  // Fills a Platform with pointers to this object's members, so the Platform is usable only while
  // this Win32Machine lives and stays where it is.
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

  // Each member backs one Platform field; physical_memory is the one whose field has another name,
  // memory.
  Win32Registry registry;
  Win32FileSystem files;
  Win32ProfileReader profile;
  Win32CodePage code_page;
  Win32SystemServices system;
  Win32RegistryEditor registry_editor;
  Win32RawVolume raw_volume;
  Win32Shell shell;
  Win32MachineInfo machine_info;
  Win32Processor processor;
  Win32Processes processes;
  Win32Memory physical_memory;
  Win32ShellObjects shell_objects;
};

}  // namespace trellium
