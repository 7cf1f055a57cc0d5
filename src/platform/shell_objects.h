// Shortcut targets and version resources: the two shell objects the startup manager reads.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace trellium {

class ShellObjectService {
 public:
  virtual ~ShellObjectService() = default;

  // IPersistFile::Load of path (mode 0), then IShellLinkA::GetPath with SLGP_RAWPATH into a
  // 260-character buffer. Missing file, not a shortcut, or Load failing: false, *target
  // unchanged.
  virtual bool ReadShortcutTarget(const std::string& path, std::string* target) = 0;

  // GetFileVersionInfoSizeA/GetFileVersionInfoA, then the first entry of
  // "\VarFileInfo\Translation" (language low word, code page high word). No resource, an
  // unreadable one or no translation: false.
  virtual bool ReadTranslation(const std::string& path, uint16_t* language,
                               uint16_t* code_page) = 0;

  // VerQueryValueA of sub_block (for example "\StringFileInfo\040904B0\CompanyName") in the
  // file's version resource. No resource or no such entry: false, *text unchanged.
  virtual bool QueryVersionString(const std::string& path, const std::string& sub_block,
                                  std::string* text) = 0;
};

// The scripted stand-in: shortcuts and version resources are whatever the test plants, keyed by
// the full path without regard to letter case.
class MemoryShellObjects : public ShellObjectService {
 public:
  struct VersionResource {
    uint16_t language = 0;
    uint16_t code_page = 0;
    bool has_translation = true;
    std::map<std::string, std::string> strings;  // sub block -> text
  };

  void PlantShortcut(const std::string& path, const std::string& target) {
    shortcuts_[Key(path)] = target;
  }
  void PlantVersion(const std::string& path, VersionResource resource) {
    versions_[Key(path)] = std::move(resource);
  }

  bool ReadShortcutTarget(const std::string& path, std::string* target) override {
    auto found = shortcuts_.find(Key(path));
    if (found == shortcuts_.end()) return false;
    *target = found->second;
    return true;
  }
  bool ReadTranslation(const std::string& path, uint16_t* language, uint16_t* code_page) override {
    auto found = versions_.find(Key(path));
    if (found == versions_.end() || !found->second.has_translation) return false;
    *language = found->second.language;
    *code_page = found->second.code_page;
    return true;
  }
  bool QueryVersionString(const std::string& path, const std::string& sub_block,
                          std::string* text) override {
    auto found = versions_.find(Key(path));
    if (found == versions_.end()) return false;
    auto entry = found->second.strings.find(sub_block);
    if (entry == found->second.strings.end()) return false;
    *text = entry->second;
    return true;
  }

 private:
  static std::string Key(std::string path) {
    for (char& c : path)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return path;
  }
  std::map<std::string, std::string> shortcuts_;
  std::map<std::string, VersionResource> versions_;
};

}  // namespace trellium
