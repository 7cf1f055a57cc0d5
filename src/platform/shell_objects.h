// Shortcut targets, version resources and file icons: what the startup manager reads from the
// shell.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

  // ExtractIconA(file, index): a 16 x 16-drawable icon handle owned by the caller, who gives it
  // back with ReleaseIcon. A bare file name is looked up on the search path. Missing file, no
  // icon at that index, or not a file with icons: 0.
  virtual uintptr_t ExtractFileIcon(const std::string& file, uint32_t index) = 0;
  // DestroyIcon of a handle from ExtractFileIcon; 0 is ignored.
  virtual void ReleaseIcon(uintptr_t icon) = 0;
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
  // The file's icon at index; each extraction hands out a new token (icon_base + n).
  void PlantIcon(const std::string& file, uint32_t index) { icons_[{Key(file), index}] = true; }
  // Which file and index a token was extracted from.
  std::pair<std::string, uint32_t> IconSource(uintptr_t token) const {
    auto found = handed_out_.find(token);
    return found == handed_out_.end() ? std::make_pair(std::string(), 0u) : found->second;
  }
  // Tokens handed out and not given back.
  size_t live_icons() const { return handed_out_.size() - released_; }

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
  uintptr_t ExtractFileIcon(const std::string& file, uint32_t index) override {
    if (!icons_.count({Key(file), index})) return 0;
    const uintptr_t token = kIconBase + handed_out_.size();
    handed_out_[token] = {Key(file), index};
    return token;
  }
  void ReleaseIcon(uintptr_t icon) override {
    if (icon != 0 && handed_out_.count(icon)) ++released_;
  }

  static constexpr uintptr_t kIconBase = 0x1000;

 private:
  static std::string Key(std::string path) {
    for (char& c : path)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return path;
  }
  std::map<std::string, std::string> shortcuts_;
  std::map<std::string, VersionResource> versions_;
  std::map<std::pair<std::string, uint32_t>, bool> icons_;
  std::map<uintptr_t, std::pair<std::string, uint32_t>> handed_out_;
  size_t released_ = 0;
};

}  // namespace trellium
