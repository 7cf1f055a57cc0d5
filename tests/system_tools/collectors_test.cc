// The collectors against the in-memory machine natively and against Wine's registry and file
// system under Wine, with the same registry values seeded on both (and put back afterwards).
#include "system_tools/collectors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/registry_access.h"
#include "platform/file_system.h"
#include "platform/machine_info.h"
#include "platform/registry_service.h"
#include "support/test_machine.h"
#include "system_tools/system_info_text.h"

namespace trellium {
namespace {

// Each ASCII character becomes two bytes, the character and then a zero, which is little-endian
// UTF-16 for ASCII; no terminator is added, so callers append their own zero bytes. For example
// "ab" gives 'a', 0, 'b', 0.
std::string Utf16Bytes(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

// The four bytes of number in the host's byte order, ready to be stored as a DWORD value.
std::string Dword(uint32_t number) {
  return std::string(reinterpret_cast<const char*>(&number), 4);
}

// A value of HKEY_LOCAL_MACHINE set for one test and restored (or removed) afterwards.
class SeededValue {
 public:
  // Only reads: it records the value's type and data when the key opens and the value can be
  // queried. Otherwise existed_ stays false, and the destructor deletes the value instead of
  // restoring it.
  SeededValue(RegistryService* service, std::string key, std::string name)
      : service_(service), key_(std::move(key)), name_(std::move(name)) {
    KeyHandle handle;
    if (service_->OpenKey(RootKey::LocalMachine, key_, reg_access::kRead, &handle) ==
        reg_status::kOk) {
      existed_ = service_->QueryValue(handle, name_, &type_, &data_) == reg_status::kOk;
      service_->CloseKey(handle);
    }
  }
  // CreateKey opens the key or makes it, so the restore still works after a test removed the
  // value. If even that fails, the registry is left as the test left it. A key that the seeding
  // created is not deleted, only the value.
  ~SeededValue() {
    KeyHandle handle;
    bool created = false;
    if (service_->CreateKey(RootKey::LocalMachine, key_, reg_access::kAllAccess, &handle,
                            &created) != reg_status::kOk) {
      return;
    }
    if (existed_) {
      service_->SetValue(handle, name_, type_, data_);
    } else {
      service_->DeleteValue(handle, name_);
    }
    service_->CloseKey(handle);
  }
  // Creates the key when it is missing and reports only whether the write itself succeeded.
  bool Set(uint32_t type, const std::string& data) {
    KeyHandle handle;
    bool created = false;
    if (service_->CreateKey(RootKey::LocalMachine, key_, reg_access::kAllAccess, &handle,
                            &created) != reg_status::kOk) {
      return false;
    }
    const bool ok = service_->SetValue(handle, name_, type, data) == reg_status::kOk;
    service_->CloseKey(handle);
    return ok;
  }
  // A key that cannot be opened means there is nothing to remove, so it counts as success. The
  // result of DeleteValue is ignored, so an absent value passes too.
  bool Remove() {
    KeyHandle handle;
    if (service_->OpenKey(RootKey::LocalMachine, key_, reg_access::kAllAccess, &handle) !=
        reg_status::kOk) {
      return true;
    }
    service_->DeleteValue(handle, name_);
    service_->CloseKey(handle);
    return true;
  }

 private:
  RegistryService* service_;
  std::string key_;
  std::string name_;
  // type_ and data_ are only used when existed_ is true.
  bool existed_ = false;
  uint32_t type_ = 0;
  std::string data_;
};

// Each test gets a fresh TestMachine. platform_ is taken once in SetUp, so the collectors and
// every seeded value go through the same registry service.
class CollectorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = TestMachine::Create();
    platform_ = machine_->platform();
  }
  // The returned pointer restores the value when the test ends. Several seeds in one test are put
  // back in the reverse order of their creation.
  std::unique_ptr<SeededValue> Seed(const std::string& key, const std::string& name) {
    return std::make_unique<SeededValue>(platform_.registry, key, name);
  }
  std::unique_ptr<TestMachine> machine_;
  Platform platform_;
};

TEST_F(CollectorsTest, ComputerNameWithDomainInUpperCase) {
  auto domain = Seed(kTcpipParametersKey, "Domain");
  // The explicit length keeps the terminating zero in the data, as registry strings carry it.
  // Built from the bare literal, the string would stop at the embedded zero.
  ASSERT_TRUE(domain->Set(reg_type::kString, std::string("corp.example\0", 13)));
  const TCompInfo info = GetCompInfo(platform_);
  EXPECT_FALSE(info.Name.empty());
  EXPECT_EQ(platform_.machine_info->ComputerName(), info.Name);
  EXPECT_EQ("CORP.EXAMPLE", info.Domain);
  // The domain follows the name after one blank.
  EXPECT_EQ(info.Name + " CORP.EXAMPLE", ComputerNameText(info));
  // An empty domain, only the terminator, leaves the bare name with no trailing blank.
  ASSERT_TRUE(domain->Set(reg_type::kString, std::string("\0", 1)));
  EXPECT_EQ(info.Name, ComputerNameText(GetCompInfo(platform_)));
}

TEST_F(CollectorsTest, BiosVersionAndDate) {
  auto version = Seed(kSystemDescriptionKey, "SystemBiosVersion");
  auto date = Seed(kSystemDescriptionKey, "SystemBiosDate");
  // As Windows keeps them: the version a multi-string, the date a string.
  ASSERT_TRUE(
      version->Set(reg_type::kMultiString, std::string("VBOX   - 1\0Default System BIOS\0\0", 33)));
  ASSERT_TRUE(date->Set(reg_type::kString, std::string("06/23/99\0", 9)));
  TBiosInfo info = GetBiosInfo(platform_);
  // Only the first string of the multi-string becomes the version.
  EXPECT_EQ("VBOX   - 1", info.Version);
  EXPECT_EQ("06/23/99", info.Date);
  EXPECT_EQ("VBOX   - 1, 06/23/99", BiosText(info));

  // Binary data is read as a path-like text, from the drive letter on.
  ASSERT_TRUE(version->Set(reg_type::kBinary, Utf16Bytes("xyC:\\BIOS\\v1") + std::string(4, '\0')));
  // The "xy" before the drive letter is dropped, and the trailing zero bytes end the text.
  EXPECT_EQ("C:\\BIOS\\v1", GetBiosInfo(platform_).Version);
  // Binary data holding no drive-letter path yields an empty version.
  ASSERT_TRUE(version->Set(reg_type::kBinary, Utf16Bytes("ASUS 1002")));
  EXPECT_EQ("", GetBiosInfo(platform_).Version);
  // A DWORD version and a removed date both read as empty, not as numbers or defaults.
  ASSERT_TRUE(version->Set(reg_type::kDword, Dword(7)));
  ASSERT_TRUE(date->Remove());
  info = GetBiosInfo(platform_);
  EXPECT_EQ("", info.Version);
  EXPECT_EQ("", info.Date);
}

TEST_F(CollectorsTest, OperatingSystemProductAndBuild) {
  auto product = Seed(kCurrentVersionKey, "ProductName");
  auto build = Seed(kCurrentVersionKey, "BuildLab");
  ASSERT_TRUE(product->Set(reg_type::kString, std::string("Microsoft Windows XP\0", 21)));
  ASSERT_TRUE(build->Set(reg_type::kString, std::string("2600.xpsp.080413-2111\0", 22)));
  // Product and build are both upper-cased and joined with the fixed label shown in the
  // expectation.
  EXPECT_EQ("MICROSOFT WINDOWS XP, biuld 2600.XPSP.080413-2111", OsText(GetOSInfo(platform_)));
  ASSERT_TRUE(product->Remove());
  ASSERT_TRUE(build->Set(reg_type::kDword, Dword(2600)));  // another type reads as empty
  const TOSInfo info = GetOSInfo(platform_);
  // Without a product value the fixed fallback name is used.
  EXPECT_EQ("WinNT/XP", info.Product);
  // The empty read of a non-string build ends up as "Unknown".
  EXPECT_EQ("Unknown", info.Build);
}

TEST_F(CollectorsTest, VideoAndMonitorDescriptions) {
  // Wine writes the display's device keys afresh when the screen is first asked about.
  GetVideoInfo(platform_);
  // Both are asked first so that Wine's rewrite of the display keys happens before the seeds
  // record their originals. A rewrite afterwards would replace the seeded descriptions.
  GetMonitorDetails(platform_);
  auto video = Seed(kDisplayClassKey, "DriverDesc");
  auto monitor = Seed(kMonitorClassKey, "DriverDesc");
  ASSERT_TRUE(video->Set(reg_type::kString, std::string("Radeon 9600\0", 12)));
  ASSERT_TRUE(monitor->Set(reg_type::kString, std::string("Plug and Play Monitor\0", 22)));
  EXPECT_EQ("RADEON 9600", GetVideoInfo(platform_).Description);
  const TMonitorInfo info = GetMonitorDetails(platform_);
  EXPECT_EQ("PLUG AND PLAY MONITOR", info.Description);
  // The width comes from the machine information, not from the registry.
  EXPECT_EQ(platform_.machine_info->ScreenWidth(), info.Width);
  ASSERT_TRUE(monitor->Remove());
  // With the monitor value gone, the fixed fallback text is returned.
  EXPECT_EQ("Standart monitor", GetMonitorDetails(platform_).Description);
}

TEST_F(CollectorsTest, PageFileFoundBesideItsSize) {
  auto paging = Seed(kMemoryManagementKey, "PagingFiles");
  auto pages = Seed(kMemoryManagementKey, "SystemPages");
  // The file is 2 621 440 bytes, 2.5 MiB, and SizeMB expects 2, so the size is measured from the
  // file on disk and cut to whole MiB.
  const std::string folder = machine_->ScratchFolder();
  ASSERT_TRUE(platform_.files->WriteWholeFile(folder + "\\pagefile.sys",
                                              std::string(2621440, 'p')));  // 2.5 MiB
  ASSERT_TRUE(pages->Set(reg_type::kDword, Dword(183000)));
  // The sizes listed after the path (1536 and 3072) are not used; the file on disk decides the
  // size.
  const std::string listed = folder + "\\pagefile.sys 1536 3072";
  // Windows keeps a multi-string, Wine a string; binary data holds UTF-16.
  const struct {
    uint32_t type;
    std::string data;
  } forms[] = {
      {reg_type::kMultiString, listed + std::string("\0\0", 2)},
      {reg_type::kString, listed + std::string("\0", 1)},
      {reg_type::kBinary, Utf16Bytes(listed) + std::string(2, '\0')},
  };
  // All three value types must give the same result.
  for (const auto& form : forms) {
    ASSERT_TRUE(paging->Set(form.type, form.data));
    const TPageFileInfo info = GetPageFileInfo(platform_);
    // The path keeps the single blank that follows the file name in the value.
    EXPECT_EQ(folder + "\\pagefile.sys ", info.Path) << form.type;
    EXPECT_EQ(2, info.SizeMB) << form.type;
    EXPECT_EQ(183000, info.SystemPages);
    // The text appends " (2 Mb, 183000 pages)" to the path, so two blanks meet after the name.
    EXPECT_EQ(folder + "\\pagefile.sys  (2 Mb, 183000 pages)", PageFileText(info));
  }
  // Without ".SYS" the first four characters name no file: no size.
  ASSERT_TRUE(paging->Set(reg_type::kString, folder + "\\swapfile 0 0" + std::string(1, '\0')));
  TPageFileInfo info = GetPageFileInfo(platform_);
  // The first four characters are cut from the folder path rather than from a fixed drive.
  EXPECT_EQ(folder.substr(0, 4), info.Path);
  // With no size the text is the path alone.
  EXPECT_EQ(info.Path, PageFileText(info));
  // Automatic placement: a wildcard drive, searched for nothing.
  ASSERT_TRUE(paging->Set(reg_type::kMultiString, std::string("?:\\pagefile.sys\0\0", 17)));
  info = GetPageFileInfo(platform_);
  EXPECT_EQ("?:\\pagefile.sys", info.Path);
  // No file matches the wildcard, so no size is found.
  EXPECT_EQ(0, info.SizeMB);
  ASSERT_TRUE(paging->Remove());
  ASSERT_TRUE(pages->Remove());
  // With both values removed, the path is empty, pages are 0 and the text is empty.
  info = GetPageFileInfo(platform_);
  EXPECT_EQ("", info.Path);
  EXPECT_EQ(0, info.SystemPages);
  EXPECT_EQ("", PageFileText(info));
}

TEST_F(CollectorsTest, SystemDriveIsFixedWithItsDetails) {
  TDriveClasses classes;
  const std::string text = GetDrives(platform_, &classes);
  // The drive list text is printed when the check fails.
  EXPECT_NE(std::string::npos, classes.Fixed.find('C')) << text;
  const TDriveDetails details = GetDriveDetails(platform_, 'C');
  EXPECT_FALSE(details.FileSystem.empty());
  // "Unknown" is the default for a drive whose volume cannot be read, so this shows C's details
  // really were read.
  EXPECT_NE("Unknown", details.FileSystem);
  EXPECT_GT(details.SizeMB, 0);
  EXPECT_GE(details.SizeMB, details.FreeMB);
  // A letter without a drive answers the defaults.
  const char missing = classes.Removable.find('Q') == std::string::npos &&
                               classes.Fixed.find('Q') == std::string::npos &&
                               classes.Optical.find('Q') == std::string::npos &&
                               classes.Other.find('Q') == std::string::npos
                           ? 'Q'
                           : 'W';
  // Q is used when no class lists it; otherwise W is used.
  const TDriveDetails none = GetDriveDetails(platform_, missing);
  EXPECT_EQ("Unknown", none.VolumeName);
  EXPECT_EQ("Unknown", none.FileSystem);
  EXPECT_EQ(0, none.SizeMB);
  EXPECT_EQ(0, none.FreeMB);
}

}  // namespace
}  // namespace trellium
