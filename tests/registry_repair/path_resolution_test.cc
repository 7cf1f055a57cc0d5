// Command-line resolution and the system-folder fallback. Built in both trees: the upper-casing
// comes from the machine's code page (CharUpperBuffA under Wine), the files from its file system.
#include "registry_repair/path_resolution.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "platform/system_services.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

// Tests the path helpers directly. Resolve turns a command line into one upper-cased file path.
// ExpandPrefixes replaces folder variables that are followed by a backslash. UpperLocale
// upper-cases by the machine's code page. SystemFolderFallback looks for a path's file name in the
// Windows folder and its System and System32 folders. ComputeFolderSet reads the three folders
// from the platform. ExampleFolders gives fixed folders so expected strings don't depend on the
// machine, while TestMachine supplies the code page and a scratch file system.
FolderSet ExampleFolders() {
  FolderSet folders;
  folders.windows = "C:\\WINDOWS\\";
  folders.program_files = "C:\\Program Files\\";
  folders.profile = "C:\\Documents and Settings\\User\\";
  return folders;
}

// Each case pairs a command line with the single upper-cased path Resolve must return for it.
struct ResolveCase {
  const char* input;
  const char* expected;
};

TEST(ResolveTest, WorkedExamplesAndEdgeCases) {
  // A quoted path is taken whole and its arguments dropped. A rundll32 or start word is skipped,
  // unless rundll32 has a full path. A ",index" is dropped. An unquoted path ends at the first
  // extension, so C:\TOOLS.EXE\BIN\A.DLL gives C:\TOOLS.EXE. A drive starts at the letter before
  // the colon, so "ab:\x" gives B:\X. Expanded folders keep their case.
  const ResolveCase cases[] = {
      // The worked examples.
      {"\"C:\\Program Files\\App\\app.exe\" /start", "C:\\PROGRAM FILES\\APP\\APP.EXE"},
      {"rundll32.exe C:\\WINDOWS\\system32\\shell32.dll,Control_RunDLL",
       "C:\\WINDOWS\\SYSTEM32\\SHELL32.DLL"},
      {"C:\\WINDOWS\\system32\\rundll32.exe C:\\PROGRA~1\\X\\y.dll,Run",
       "C:\\WINDOWS\\SYSTEM32\\RUNDLL32.EXE"},
      {"%SystemRoot%\\system32\\mstsc.exe", "C:\\WINDOWS\\SYSTEM32\\MSTSC.EXE"},
      {"%ProgramFiles%\\Tool\\tool.exe -min", "C:\\Program Files\\TOOL\\TOOL.EXE"},
      {"C:\\X\\icons.ico,0", "C:\\X\\ICONS.ICO"},
      {"start notepad.exe", "NOTEPAD.EXE"},
      {"shell32.dll,3", "SHELL32.DLL"},
      {"regsvr32 /s, \"C:\\X\\a.ocx\"", "C:\\X\\A.OCX"},
      {"regsvr32 /s \"C:\\X\\a.ocx\"", "C:\\X\\A.OCX"},
      {"x:a,b", "X:A"},
      {"   ", ""},
      // Edge cases.
      {"C:\\TOOLS.EXE\\BIN\\A.DLL", "C:\\TOOLS.EXE"},
      {"%WINDIR%SYSTEM32", "%WINDIR%SYSTEM32"},
      {"%windir%\\notepad.exe", "C:\\WINDOWS\\NOTEPAD.EXE"},
      {"%USERPROFILE%\\Desktop\\a.lnk", "C:\\Documents and Settings\\User\\DESKTOP\\A.LNK"},
      {"%PROGRAMFILES(X86)%\\y.exe", "C:\\Program Files\\Y.EXE"},
      {"%WINDIR%\\a.bat %windir%\\b.cmd", "C:\\WINDOWS\\A.BAT"},
      {"\t \"c:\\caf\xe9\\\xe9t\xe9.exe\"\r\n", "C:\\CAF\xc9\\\xc9T\xc9.EXE"},
      {"\x01\x1f", ""},
      {"", ""},
      {"ab,c:d.e", "C:D.E"},
      {"abc,def", "ABC"},
      {"a.b.c,1", "A.B.C,1"},  // three characters after the last dot, comma or not
      {"C:\\a\\b.cpl,@2", "C:\\A\\B.CPL"},
      {"START C:\\x.exe", "C:\\X.EXE"},
      {"start", "START"},
      {"C:\\Apps\\x.apl", "C:\\APPS\\X.APL"},
      {"D:\\dir\\tool.exe\" -a \"E:\\other", "D:\\DIR\\TOOL.EXE"},
      {"ab:\\x", "B:\\X"},
  };
  // The machine's code page does the upper-casing, which is why the accented case expects 0xE9 to
  // become 0xC9.
  std::unique_ptr<TestMachine> machine = TestMachine::Create();
  CodePage* code_page = machine->platform().code_page;
  const FolderSet folders = ExampleFolders();
  for (const ResolveCase& c : cases) {
    EXPECT_EQ(c.expected, Resolve(c.input, folders, code_page)) << "input: " << c.input;
  }
}

TEST(ResolveTest, ExpandPrefixesAloneKeepsTheRestAsItIs) {
  const FolderSet folders = ExampleFolders();
  // %x% is not a known folder and stays as it is. %programfiles% matches whatever its case.
  EXPECT_EQ("C:\\WINDOWS\\a %x% C:\\Program Files\\b",
            ExpandPrefixes("%SystemRoot%\\a %x% %programfiles%\\b", folders));
  // Without a backslash after it, the variable is left as it stands.
  EXPECT_EQ("%WINDIR%", ExpandPrefixes("%WINDIR%", folders));
}

// CharUpperA under Wine (Windows-1252, English locale), measured on every byte: the letters a-z,
// the accented letters E0-FE except the division sign F7, and the four letters whose capitals
// sit in 80-9F. Micro sign, sharp s and every other byte stay as they are.
unsigned char MeasuredUpper(unsigned char byte) {
  if (byte >= 'a' && byte <= 'z') return byte - 0x20;
  // For example, 0xE9 becomes 0xC9, as in the accented Resolve case.
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return byte - 0x20;
  switch (byte) {
    case 0x9A:
      return 0x8A;
    case 0x9C:
      return 0x8C;
    case 0x9E:
      return 0x8E;
    case 0xFF:
      return 0x9F;
  }
  return byte;
}

TEST(ResolveTest, LocaleUpperCasingAgreesWithCharUpperOnEveryByte) {
  std::unique_ptr<TestMachine> machine = TestMachine::Create();
  CodePage* code_page = machine->platform().code_page;
  std::string all;
  std::string expected;
  // Byte 0 is left out here and checked on its own at the end.
  for (int byte = 1; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(std::string(1, static_cast<char>(MeasuredUpper(byte))), code_page->UpperLocale(one))
        << "byte " << byte;
    all.push_back(static_cast<char>(byte));
    expected.push_back(static_cast<char>(MeasuredUpper(byte)));
  }
  // Upper-casing all 255 bytes in one string must give the same result as doing them one at a
  // time.
  EXPECT_EQ(expected, code_page->UpperLocale(all));
  // The NUL byte is part of the text, not its end.
  EXPECT_EQ(std::string("A\0B", 3), code_page->UpperLocale(std::string("a\0b", 3)));
}

TEST(SystemFolderFallbackTest, LooksInTheWindowsFolderThenSystemThenSystem32) {
  std::unique_ptr<TestMachine> machine = TestMachine::Create();
  FileSystem* files = machine->platform().files;
  // The scratch folder stands in as the Windows folder, with the trailing backslash the FolderSet
  // fields carry.
  const std::string windows = machine->ScratchFolder() + "\\";
  // This creates folder.dll as a folder, so a file lookup for that name must fail.
  ASSERT_TRUE(files->CreateFolders(windows + "System32\\folder.dll"));
  ASSERT_TRUE(files->CreateFolders(windows + "System"));
  ASSERT_TRUE(files->WriteWholeFile(windows + "notepad.exe", "x"));
  ASSERT_TRUE(files->WriteWholeFile(windows + "System\\old.drv", "x"));
  ASSERT_TRUE(files->WriteWholeFile(windows + "System32\\shell32.dll", "x"));
  FolderSet folders = ExampleFolders();
  folders.windows = windows;

  const struct {
    const char* path;
    bool found;
  } cases[] = {
      {"C:\\ELSEWHERE\\NOTEPAD.EXE", true},
      {"OLD.DRV", true},
      {"D:SHELL32.DLL", true},
      {"C:\\X\\Y:SHELL32.DLL", true},
      {"C:\\GONE\\MISSING.DLL", false},
      {"C:\\GONE\\FOLDER.DLL", false},  // a folder of that name is no file
      {"C:\\GONE\\", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.found, SystemFolderFallback(c.path, folders, files)) << c.path;
  }
}

TEST(FolderSetTest, FoldersEndWithABackslashAndProfileIsAppDataParent) {
  std::unique_ptr<TestMachine> machine = TestMachine::Create();
  const Platform platform = machine->platform();
  const FolderSet folders = ComputeFolderSet(platform);
  // The windows and program files folders are the platform's paths with one backslash added.
  EXPECT_EQ(platform.system->WindowsFolder() + "\\", folders.windows);
  EXPECT_EQ(platform.shell->FolderPath(shell_folder::kProgramFiles) + "\\", folders.program_files);
  const std::string app_data = platform.shell->FolderPath(shell_folder::kAppData);
  ASSERT_FALSE(folders.profile.empty());
  EXPECT_EQ('\\', folders.profile.back());
  // The profile must start app data's path, at position 0.
  EXPECT_EQ(0u, app_data.find(folders.profile));
  // No backslash follows the profile part, so app data sits directly in the profile folder.
  EXPECT_EQ(std::string::npos, app_data.find('\\', folders.profile.size()));
  // The fixed values hold only on a machine that isn't real.
  if (!machine->is_real()) {
    EXPECT_EQ("C:\\WINDOWS\\", folders.windows);
    EXPECT_EQ("C:\\Program Files\\", folders.program_files);
    EXPECT_EQ("C:\\Documents and Settings\\User\\", folders.profile);
  }
}

}  // namespace
}  // namespace trellium
