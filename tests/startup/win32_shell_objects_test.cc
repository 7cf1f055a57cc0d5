// The real shell objects under Wine: version strings of a program built with a version resource,
// shortcut targets of shortcuts saved by the shell itself, and file icons.
#include <windows.h>
// After windows.h, which they need.
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/win32/win32_platform.h"
#include "startup/startup_list.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

std::string VersionedProgram() { return SourceRoot() + "\\" + TRELLIUM_VERSIONED_PROGRAM; }

// Saves a shortcut to target at path through the shell's own link object.
bool SaveShortcut(const std::string& path, const std::string& target) {
  // COM has to be initialized on this thread before the shell link object can be created, and it
  // is torn down again once the link is released, whatever happened in between.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool saved = false;
  IShellLinkA* link = nullptr;
  // The ANSI link interface is used so that the narrow target string can be passed to SetPath as
  // it is.
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    // The path is set first, and the same object's IPersistFile then writes the link to disk, so a
    // link is saved only when SetPath succeeded.
    if (SUCCEEDED(link->SetPath(target.c_str())) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      wchar_t wide[MAX_PATH];
      // IPersistFile::Save takes a wide path, so the narrow path is converted with the active code
      // page into a buffer of MAX_PATH characters.
      MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
      // TRUE also makes the saved file the link object's current file.
      saved = SUCCEEDED(file->Save(wide, TRUE));
      file->Release();
    }
    link->Release();
  }
  CoUninitialize();
  return saved;
}

// Each test gets a fresh TestMachine, and scratch_ ends in a backslash so file names can be
// appended to it directly.
class Win32ShellObjectsTest : public ::testing::Test {
 protected:
  Win32ShellObjectsTest() : machine_(TestMachine::Create()) {
    scratch_ = machine_->ScratchFolder() + "\\";
  }
  std::unique_ptr<TestMachine> machine_;
  std::string scratch_;
  Win32ShellObjects objects_;
};

TEST_F(Win32ShellObjectsTest, VersionDetailsComeFromTheFirstTranslation) {
  ASSERT_TRUE(machine_->platform().files->Exists(VersionedProgram())) << VersionedProgram();
  uint16_t language = 0;
  uint16_t code_page = 0;
  ASSERT_TRUE(objects_.ReadTranslation(VersionedProgram(), &language, &code_page));
  // The key is built from the first translation that ReadTranslation reports, as eight hexadecimal
  // digits.
  EXPECT_EQ("040904B0", TranslationKey(language, code_page));
  // The last argument is the text returned for every field that cannot be read.
  const TINternalInfo info = GetFileDetails(&objects_, VersionedProgram(), "Unknown");
  EXPECT_EQ("Trellium Test Makers", info.company_name);
  EXPECT_EQ("3.2.1", info.product_version);
  // Asked as "LegalTradeMarks": the resource's names compare without regard to case.
  EXPECT_EQ("None", info.legal_trademarks);
  EXPECT_EQ("Built for the version test", info.comments);

  const std::string plain = scratch_ + "plain.txt";
  ASSERT_TRUE(machine_->platform().files->WriteWholeFile(plain, "no resource"));
  // A file without a version resource and a file that does not exist must both give the default
  // text for every field.
  for (const std::string& path : {plain, scratch_ + "missing.exe"}) {
    const TINternalInfo none = GetFileDetails(&objects_, path, "Unknown");
    EXPECT_EQ("Unknown", none.company_name) << path;
    EXPECT_EQ("Unknown", none.product_version) << path;
    EXPECT_EQ("Unknown", none.comments) << path;
  }
}

TEST_F(Win32ShellObjectsTest, ShortcutTargetsAreReadRawAndBrokenOnesAreNot) {
  const std::string shortcut = scratch_ + "Versioned.lnk";
  ASSERT_TRUE(SaveShortcut(shortcut, VersionedProgram()));
  std::string target = "unchanged";
  ASSERT_TRUE(objects_.ReadShortcutTarget(shortcut, &target));
  // The comparison ignores case, so only the characters of the stored path have to match the one
  // passed to SetPath.
  EXPECT_EQ(0, _stricmp(VersionedProgram().c_str(), target.c_str())) << target;

  const std::string not_a_link = scratch_ + "Broken.lnk";
  ASSERT_TRUE(machine_->platform().files->WriteWholeFile(not_a_link, "not a shortcut"));
  for (const std::string& path : {not_a_link, scratch_ + "Missing.lnk"}) {
    // The output is reset before each call, which shows that a failed read leaves it untouched.
    target = "unchanged";
    EXPECT_FALSE(objects_.ReadShortcutTarget(path, &target)) << path;
    EXPECT_EQ("unchanged", target) << path;
  }
}

TEST_F(Win32ShellObjectsTest, IconsOfFilesAndTheShell32Fallback) {
  // Icon index 2 of shell32.dll serves as the fallback; a nonzero handle means an icon was
  // extracted, and that handle has to be released.
  const uintptr_t fallback = objects_.ExtractFileIcon("shell32.dll", 2);
  EXPECT_NE(0u, fallback);
  objects_.ReleaseIcon(fallback);
  const std::string plain = scratch_ + "plain.txt";
  ASSERT_TRUE(machine_->platform().files->WriteWholeFile(plain, "no icons"));
  // A file with no icon resources and a file that does not exist both give a zero handle.
  EXPECT_EQ(0u, objects_.ExtractFileIcon(plain, 0));
  EXPECT_EQ(0u, objects_.ExtractFileIcon(scratch_ + "missing.exe", 0));
  objects_.ReleaseIcon(0);  // ignored
}

}  // namespace
}  // namespace trellium
