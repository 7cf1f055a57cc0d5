/*
 * Fills a platform's registry and file system with a synthetic machine: thousands of healthy
 * entries in the trees the registry repair reads, with a scaled number of broken ones spread among
 * them. Builder holds the platform, the scale and the SyntheticCounts it updates; its Key opens or
 * creates one key, writes chained values and closes the key when destroyed, counting only keys it
 * created and values that were written. Each broken entry calls Finding with its area, so
 * counts.findings records how many lines each area should report. ScannedTrees lists the roots the
 * benchmark's floor walks.
 */
#include "synthetic_registry.h"

#include <cmath>
#include <cstdio>

#include "platform/file_system.h"
#include "platform/system_services.h"

namespace trellium {
namespace {

constexpr RootKey kClasses = RootKey::ClassesRoot;
constexpr RootKey kMachine = RootKey::LocalMachine;
constexpr RootKey kUser = RootKey::CurrentUser;

const char kCurrentVersion[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\";
// Healthy entries point into this folder, where the builder writes the files they name.
const char kVendor[] = "C:\\Program Files\\TrlBench Vendor\\";
// Nothing is ever written below this folder, so any entry pointing into it names something
// missing.
const char kGone[] = "C:\\TrlBench Gone\\";

// Braced GUID text with the group in the first field and n in the last: Guid(0x100, 5) gives
// {00000100-7E11-4000-8000-000000000005}; only groups 0x100, 0x200, 0x300 and 0xA00 are written as
// keys, so a 0xBAD or 0xDEAD GUID never matches one.
std::string Guid(unsigned group, unsigned n) {
  char text[48];
  std::snprintf(text, sizeof(text), "{%08X-7E11-4000-8000-%012X}", group, n);
  return text;
}

// format must take exactly one size_t, as each caller's %zu does; longer text is cut at 63
// characters by snprintf.
std::string Number(const char* format, size_t n) {
  char text[64];
  std::snprintf(text, sizeof(text), format, n);
  return text;
}

class Builder {
 public:
  Builder(const Platform& platform, double scale, SyntheticCounts* counts)
      : platform_(platform), scale_(scale), counts_(counts) {}

  // Rounds full times scale to the nearest whole number but never below 1, so every kind of entry
  // and finding exists at any scale: at scale 0.01, 8000 extensions become 80, and 20 bad
  // handlers, 0.2, become 1.
  size_t Scaled(size_t full) const {
    return std::max<size_t>(1, static_cast<size_t>(std::llround(full * scale_)));
  }
  // Whether entry i of count is one of the findings of this kind.
  static bool Chosen(size_t i, size_t count, size_t findings) {
    if (findings == 0) return false;
    const size_t step = std::max<size_t>(1, count / findings);
    // The i / step bound stops picks past the last one: count 45 with 20 findings gives step 2,
    // and without it 41 and 43 would make 22.
    return i % step == step / 2 && i / step < findings;
  }

  // Opens (creating) a key for a run of value writes.
  class Key {
   public:
    // The key counts only when CreateKey reports it new, so keys that already exist are not
    // counted again; if the call fails the Key stays closed and every later write is skipped
    // without counting.
    Key(Builder* builder, RootKey root, const std::string& path) : builder_(builder) {
      bool created = false;
      open_ = builder->platform_.registry->CreateKey(root, path, reg_access::kAllAccess, &handle_,
                                                     &created) == reg_status::kOk;
      if (created) ++builder->counts_->keys;
    }
    // Only a handle that was actually opened is closed.
    ~Key() {
      if (open_) builder_->platform_.registry->CloseKey(handle_);
    }
    // Deleting the copy also leaves no implicit move, so a Key reaches its holder only through
    // guaranteed elision, as Open and auto key = b.Open(...) use, and its handle is closed exactly
    // once.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    // The terminating NUL is stored with the text, so "abc" becomes four bytes of data.
    Key& Str(const std::string& name, const std::string& text) {
      return Set(name, reg_type::kString, text + '\0');
    }
    Key& Dword(const std::string& name, uint32_t number) {
      std::string data(4, '\0');
      // Stored little-endian: 0x00000102 becomes the bytes 02 01 00 00.
      for (int i = 0; i < 4; ++i) data[i] = static_cast<char>(number >> (8 * i));
      return Set(name, reg_type::kDword, data);
    }
    Key& Binary(const std::string& name, const std::string& bytes) {
      return Set(name, reg_type::kBinary, bytes);
    }

   private:
    // A value counts only when the key is open and SetValue succeeds; every setter returns the Key
    // so writes chain.
    Key& Set(const std::string& name, uint32_t type, const std::string& data) {
      if (open_ &&
          builder_->platform_.registry->SetValue(handle_, name, type, data) == reg_status::kOk) {
        ++builder_->counts_->values;
      }
      return *this;
    }
    Builder* builder_;
    KeyHandle handle_ = 0;
    bool open_ = false;
  };

  Key Open(RootKey root, const std::string& path) { return Key(this, root, path); }

  // Creates the parent folders, everything before the last backslash, then writes a small file;
  // the count rises only when the write succeeds.
  void File(const std::string& path) {
    FileSystem* files = platform_.files;
    files->CreateFolders(path.substr(0, path.rfind('\\')));
    if (files->WriteWholeFile(path, "TrlBench")) ++counts_->files;
  }

  // area is 1-based: Finding(5, 2) adds two lines to findings[4].
  void Finding(int area, size_t lines = 1) { counts_->findings[area - 1] += lines; }

  const Platform& platform() const { return platform_; }

 private:
  Platform platform_;
  double scale_;
  SyntheticCounts* counts_;
};

// The libraries and programs the healthy entries name; 2,000 of them.
std::string Library(size_t i) { return kVendor + Number("lib%04zu.dll", i % 2000); }
// Like Library, the index wraps at 2000, so entry 2345 names tool0345.exe, one of the files
// BuildSyntheticMachine writes before anything else.
std::string Program(size_t i) { return kVendor + Number("tool%04zu.exe", i % 2000); }

// Writes under the classes root: extensions with their document classes, COM classes, interfaces,
// type libraries and registered applications, each kind with a scaled number of broken entries.
void BuildClasses(Builder& b) {
  // File extensions and their document classes.
  const size_t extensions = b.Scaled(8000);
  const size_t bad_handlers = b.Scaled(20), bad_icons = b.Scaled(10), bad_commands = b.Scaled(10);
  for (size_t i = 0; i < extensions; ++i) {
    const std::string doc = Number("TrlBench.Doc%05zu", i);
    // An orphan extension names its document class with ".Missing" appended, which is never
    // written, while the plain class below is still written.
    const bool orphan = Builder::Chosen(i, extensions, bad_handlers);
    b.Open(kClasses, Number(".trb%05zu", i))
        .Str("", orphan ? doc + ".Missing" : doc)
        .Str("Content Type", "application/x-trlbench");
    if (orphan) b.Finding(1);
    b.Open(kClasses, doc).Str("", "TrlBench document");
    // The offsets 3 and 5 shift the picks away from the orphans: at full scale orphans sit at 200
    // mod 400, bad icons at 397 mod 800 and bad commands at 395 mod 800.
    const bool bad_icon = Builder::Chosen(i + 3, extensions, bad_icons);
    b.Open(kClasses, doc + "\\DefaultIcon")
        .Str("", (bad_icon ? std::string(kGone) + "icon.dll" : Library(i)) + ",1");
    if (bad_icon) b.Finding(5);
    const bool bad_command = Builder::Chosen(i + 5, extensions, bad_commands);
    b.Open(kClasses, doc + "\\shell\\open\\command")
        .Str("", "\"" + (bad_command ? std::string(kGone) + "open.exe" : Program(i)) + "\" \"%1\"");
    if (bad_command) b.Finding(5);
  }

  // COM classes; each is reported twice when its server is missing (HKEY_CLASSES_ROOT and the
  // machine's classes are the same keys).
  const size_t classes = b.Scaled(25000);
  const size_t missing_servers = b.Scaled(30), bad_applications = b.Scaled(10);
  const size_t bad_class_names = b.Scaled(10);
  for (size_t i = 0; i < classes; ++i) {
    const std::string key = "CLSID\\" + Guid(0x100, i);
    const bool missing = Builder::Chosen(i, classes, missing_servers);
    const bool bad_application = Builder::Chosen(i + 11, classes, bad_applications);
    auto cls = b.Open(kClasses, key);
    cls.Str("", Number("TrlBench class %zu", i));
    // A bad application names an AppID in group 0xBAD that is never written; otherwise every
    // seventh class shares one of the 50 AppIDs written after the loop, so class 14 names AppID 14
    // and class 56 names AppID 6.
    if (bad_application) {
      cls.Str("AppID", Guid(0xBAD, i));
      b.Finding(5);
    } else if (i % 7 == 0) {
      cls.Str("AppID", Guid(0xA00, i % 50));
    }
    // Every third class uses a LocalServer32 naming an existing program, so a missing server is
    // seeded only in InprocServer32 classes, which is why its finding also requires i % 3 != 0 and
    // counts two lines.
    if (i % 3 == 0) {
      b.Open(kClasses, key + "\\LocalServer32").Str("", Program(i) + " /automation");
    } else {
      b.Open(kClasses, key + "\\InprocServer32")
          .Str("", missing ? std::string(kGone) + Number("server%zu.dll", i) : Library(i))
          .Str("ThreadingModel", "Apartment");
    }
    if (missing && i % 3 != 0) b.Finding(5, 2);
    if (i % 4 == 0) b.Open(kClasses, key + "\\ProgID").Str("", Number("TrlBench.Object.%zu", i));
    if (i % 5 == 0) b.Open(kClasses, key + "\\TypeLib").Str("", Guid(0x300, i % 3000));
  }
  for (size_t i = 0; i < 50; ++i) b.Open(kClasses, "AppID\\" + Guid(0xA00, i)).Str("", "App");
  // Named classes whose CLSID points into group 0xDEAD, which no class key uses.
  for (size_t i = 0; i < bad_class_names; ++i) {
    b.Open(kClasses, Number("TrlBench.Broken%03zu\\CLSID", i)).Str("", Guid(0xDEAD, i));
    b.Finding(5);
  }

  // Interfaces and type libraries.
  const size_t interfaces = b.Scaled(15000);
  const size_t empty_interfaces = b.Scaled(10), bad_libraries = b.Scaled(10),
               bad_proxies = b.Scaled(10);
  for (size_t i = 0; i < interfaces; ++i) {
    const std::string key = "Interface\\" + Guid(0x200, i);
    // An empty interface gets two subkeys without values and no name on the interface key itself.
    if (Builder::Chosen(i, interfaces, empty_interfaces)) {
      b.Open(kClasses, key + "\\ProxyStubClsid32");
      b.Open(kClasses, key + "\\NumMethods");
      b.Finding(6);
      continue;
    }
    const bool bad_library = Builder::Chosen(i + 13, interfaces, bad_libraries);
    const bool bad_proxy = Builder::Chosen(i + 17, interfaces, bad_proxies);
    b.Open(kClasses, key).Str("", Number("ITrlBench%zu", i));
    // A healthy proxy names class (i * 3 + 1) modulo the class count, which always exists:
    // interface 2 names class 7.
    b.Open(kClasses, key + "\\ProxyStubClsid32")
        .Str("", bad_proxy ? Guid(0xDEAD, i) : Guid(0x100, (i * 3 + 1) % classes));
    // i % Scaled(3000) stays within the type libraries written below, which use the same count.
    b.Open(kClasses, key + "\\TypeLib")
        .Str("", bad_library ? Guid(0xDEAD, i) : Guid(0x300, i % b.Scaled(3000)))
        .Str("Version", "1.0");
    if (bad_library || bad_proxy) b.Finding(6);
  }
  const size_t libraries = b.Scaled(3000);
  const size_t empty_libraries = b.Scaled(10), no_help = b.Scaled(10);
  for (size_t i = 0; i < libraries; ++i) {
    const std::string key = "TypeLib\\" + Guid(0x300, i);
    // An empty library has only its deepest key, 1.0\0\win32, created with no value in it.
    if (Builder::Chosen(i, libraries, empty_libraries)) {
      b.Open(kClasses, key + "\\1.0\\0\\win32");
      b.Finding(6);
      continue;
    }
    const bool help_missing = Builder::Chosen(i + 7, libraries, no_help);
    b.Open(kClasses, key + "\\1.0").Str("", Number("TrlBench library %zu", i));
    b.Open(kClasses, key + "\\1.0\\0\\win32").Str("", Library(i));
    b.Open(kClasses, key + "\\1.0\\FLAGS").Str("", "0");
    // A missing help folder is an empty HELPDIR rather than an absent one.
    b.Open(kClasses, key + "\\1.0\\HELPDIR").Str("", help_missing ? "" : kVendor);
    if (help_missing) b.Finding(6);
  }

  // Registered applications.
  const size_t applications = b.Scaled(1000), gone_applications = b.Scaled(20);
  for (size_t i = 0; i < applications; ++i) {
    const bool gone = Builder::Chosen(i, applications, gone_applications);
    b.Open(kClasses, Number("Applications\\trlbench%04zu.exe\\shell\\open\\command", i))
        .Str("", "\"" + (gone ? std::string(kGone) + Number("app%zu.exe", i) : Program(i)) +
                     "\" \"%1\"");
    if (gone) b.Finding(3);
  }
}

// Writes the machine-wide lists: app paths, shared DLLs, startup entries, uninstall records, the
// ARP cache, installer folders, fonts and help files.
void BuildMachineLists(Builder& b) {
  const std::string cv = kCurrentVersion;
  const size_t app_paths = b.Scaled(1000), gone_paths = b.Scaled(20);
  for (size_t i = 0; i < app_paths; ++i) {
    const bool gone = Builder::Chosen(i, app_paths, gone_paths);
    b.Open(kMachine, cv + Number("App Paths\\TRLBENCH%04zu.EXE", i))
        .Str("", gone ? std::string(kGone) + "gone.exe" : Program(i))
        .Str("Path", "C:\\Program Files\\TrlBench Vendor");
    if (gone) b.Finding(2);
  }
  {
    const size_t shared = b.Scaled(2000), gone_shared = b.Scaled(30);
    auto key = b.Open(kMachine, cv + "SharedDLLs");
    for (size_t i = 0; i < shared; ++i) {
      const bool gone = Builder::Chosen(i, shared, gone_shared);
      // Each SharedDLLs value is named by the library's path and holds a count from 1 to 3; only
      // healthy libraries get their file.
      const std::string library =
          (gone ? std::string(kGone) : std::string(kVendor)) + Number("shared%04zu.dll", i);
      key.Dword(library, 1 + i % 3);
      if (gone) {
        b.Finding(4);
      } else {
        b.File(library);
      }
    }
  }

  {
    auto run = b.Open(kMachine, cv + "Run");
    // These counts are fixed, not scaled: 30 machine entries with every sixth gone give 5
    // findings, 20 user entries with every fifth gone give 4, and 20 MSConfig entries with every
    // fourth gone give 5.
    for (size_t i = 0; i < 30; ++i) {
      const bool gone = i % 6 == 0;
      run.Str(Number("TrlBench%02zu", i),
              (gone ? std::string(kGone) + "trlstart.exe" : Program(i)) + " /tray");
      if (gone) b.Finding(7);
    }
    auto user_run = b.Open(kUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    for (size_t i = 0; i < 20; ++i) {
      const bool gone = i % 5 == 0;
      user_run.Str(Number("TrlBenchUser%02zu", i),
                   gone ? std::string(kGone) + "trluser.exe" : Program(i));
      if (gone) b.Finding(7);
    }
    for (size_t i = 0; i < 20; ++i) {
      const bool gone = i % 4 == 0;
      b.Open(kMachine, Number("SOFTWARE\\Microsoft\\Shared Tools\\MSConfig\\startupreg\\"
                              "TrlBench%02zu",
                              i))
          .Str("command", gone ? std::string(kGone) + "trlms.exe" : Program(i))
          .Str("item", "TrlBench");
      // Counted by the caller: only on major version 6.
      if (gone) b.Finding(7);
    }
  }

  const size_t records = b.Scaled(2000), bad_records = b.Scaled(20);
  for (size_t i = 0; i < records; ++i) {
    auto key = b.Open(kMachine, cv + Number("Uninstall\\TrlBench%04zu", i));
    key.Str("DisplayName", Number("TrlBench application %zu", i));
    // A chosen record keeps its DisplayName but gets no UninstallString.
    if (Builder::Chosen(i, records, bad_records)) {
      b.Finding(8);
    } else {
      key.Str("UninstallString", "\"" + Program(i) + "\" /uninstall");
    }
  }
  const size_t cache = b.Scaled(300), bad_cache = b.Scaled(20);
  for (size_t i = 0; i < cache; ++i) {
    const bool gone = Builder::Chosen(i, cache, bad_cache);
    const std::string path = gone ? std::string(kGone) + "cached.exe" : Program(i);
    // A fixed eight-byte prefix, then the path widened to UTF-16LE by pairing each character with
    // a zero byte, which holds for the plain ASCII paths used here; two more zero bytes end the
    // string when it is written.
    std::string bytes("\x30\x02\0\0\x01\0\0\0", 8);
    for (char c : path) bytes += std::string{c, '\0'};
    b.Open(kMachine, cv + Number("App Management\\ARPCache\\TrlBench%04zu", i))
        .Binary("SlowInfoCache", bytes + std::string(2, '\0'));
    if (gone) b.Finding(8);
  }
  {
    const size_t folders = b.Scaled(500), gone_folders = b.Scaled(20);
    auto key = b.Open(kMachine, cv + "Installer\\Folders");
    for (size_t i = 0; i < folders; ++i) {
      const bool gone = Builder::Chosen(i, folders, gone_folders);
      const std::string folder =
          (gone ? std::string(kGone) : std::string(kVendor)) + Number("folder%03zu\\", i);
      // The value's name is the folder path with its trailing backslash and its data is empty;
      // only healthy folders are created.
      key.Str(folder, "");
      if (gone) {
        b.Finding(8);
      } else {
        b.platform().files->CreateFolders(folder);
      }
    }
  }
  {
    const size_t fonts = b.Scaled(500), gone_fonts = b.Scaled(20);
    auto key = b.Open(kMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts");
    const std::string windows = b.platform().system->WindowsFolder();
    for (size_t i = 0; i < fonts; ++i) {
      const bool gone = Builder::Chosen(i, fonts, gone_fonts);
      const std::string file = Number("trlbench%04zu.ttf", i);
      // Font data is a bare file name looked up under the Windows Fonts folder, where healthy
      // files are written; a gone font gets "gone" prefixed, such as gonetrlbench0003.ttf, which
      // is never written.
      key.Str(Number("TrlBench %04zu (TrueType)", i), gone ? "gone" + file : file);
      if (gone) {
        b.Finding(9);
      } else {
        b.File(windows + "\\Fonts\\" + file);
      }
    }
  }
  {
    auto help = b.Open(kMachine, "SOFTWARE\\Microsoft\\Windows\\Help");
    // The bound is rescaled on every pass; one entry in thirty, i = 0, 30, 60 and so on, names the
    // gone folder, so 300 entries give 10 findings.
    for (size_t i = 0; i < b.Scaled(300); ++i) {
      const bool gone = i % 30 == 0;
      const std::string name = Number("trlbench%04zu.hlp", i);
      // The data is the folder holding the help file, and that file is written only for healthy
      // entries.
      help.Str(name, gone ? std::string(kGone) : "C:\\Program Files\\TrlBench Vendor\\Help");
      if (gone) {
        b.Finding(11);
      } else {
        b.File("C:\\Program Files\\TrlBench Vendor\\Help\\" + name);
      }
    }
  }
}

// Writes the user lists: extensions under Explorer's FileExts and sound scheme entries.
void BuildUserLists(Builder& b) {
  const std::string exts = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";
  const size_t user_extensions = b.Scaled(1000), orphans = b.Scaled(20);
  for (size_t i = 0; i < user_extensions; ++i) {
    const std::string key = exts + Number(".trb%05zu", i);
    // OpenWithList exists for every extension; a chosen one lacks OpenWithProgids and counts as an
    // orphan for area 1.
    b.Open(kUser, key + "\\OpenWithList");
    if (Builder::Chosen(i, user_extensions, orphans)) {
      b.Finding(1);
    } else {
      // The progid is the value's name with empty binary data, naming the document class
      // BuildClasses wrote for the same index, which exists because Scaled(1000) never exceeds
      // Scaled(8000).
      b.Open(kUser, key + "\\OpenWithProgids").Binary(Number("TrlBench.Doc%05zu", i), "");
    }
  }
  const std::string sounds = "AppEvents\\Schemes\\Apps\\.Default\\";
  // 200 fixed entries: those at 0, 20, 40 and so on have an empty .Current, and those at 10, 30,
  // 50 and so on name a gone wave, ten of each, twenty findings for area 10.
  for (size_t i = 0; i < 200; ++i) {
    const std::string key = sounds + Number("TrlBench%03zu", i);
    const std::string wave = kVendor + Number("sound%03zu.wav", i);
    if (i % 20 == 0) {
      b.Open(kUser, key + "\\.Current").Str("", "");
      b.Finding(10);
      continue;
    }
    const bool gone = i % 20 == 10;
    b.Open(kUser, key + "\\.Current").Str("", gone ? std::string(kGone) + "gone.wav" : wave);
    b.Open(kUser, key + "\\.Default").Str("", wave);
    if (gone) b.Finding(10);
    // The wave file is written even when .Current names a gone one, since .Default still names it.
    b.File(wave);
  }
}

}  // namespace

// The 2,000 libraries and programs are written first so that every healthy reference from the
// later builders resolves; the counts returned hold the keys created, values written, files
// written and findings seeded per area.
SyntheticCounts BuildSyntheticMachine(const Platform& platform, double scale) {
  SyntheticCounts counts;
  Builder b(platform, scale, &counts);
  for (size_t i = 0; i < 2000; ++i) {
    b.File(Library(i));
    b.File(Program(i));
  }
  BuildClasses(b);
  BuildMachineLists(b);
  BuildUserLists(b);
  return counts;
}

// The roots the benchmark's floor walks, in this order; a root that does not exist fails to open
// and is skipped by the walk.
std::vector<std::pair<RootKey, std::string>> ScannedTrees() {
  const std::string cv = kCurrentVersion;
  return {
      {kMachine, "SOFTWARE\\Classes"},
      {kMachine, cv + "App Paths"},
      {kMachine, cv + "SharedDLLs"},
      {kMachine, cv + "Run"},
      {kMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSConfig\\startupreg"},
      {kMachine, cv + "Uninstall"},
      {kMachine, cv + "App Management\\ARPCache"},
      {kMachine, cv + "Installer\\Folders"},
      {kMachine, cv + "Fonts"},
      {kMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"},
      {kMachine, "SOFTWARE\\Microsoft\\Windows\\Help"},
      {kMachine, "SOFTWARE\\Microsoft\\Windows\\HTML Help"},
      {kUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run"},
      {kUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts"},
      {kUser, "AppEvents\\Schemes\\Apps\\.Default"},
  };
}

}  // namespace trellium
