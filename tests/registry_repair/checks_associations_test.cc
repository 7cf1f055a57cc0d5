// Areas 1 to 4: each finding with its error line, undo record and fix record byte for byte,
// beside healthy look-alikes that must stay unreported.
#include <gtest/gtest.h>

#include "registry_repair/check_fixture.h"
#include "registry_repair/checks_associations.h"

namespace trellium {
namespace {

using Lines = std::vector<std::string>;

// Area 1 covers both hives: classes-root extensions whose default names a missing class come
// first, then per-user FileExts entries. Each finding's key is saved whole to undo and deleted
// whole in the fix.
TEST(FileAssociationsTest, ReportsExtensionsWithoutHandlerThenUserExtensionsWithoutPrograms) {
  CheckFixture f;
  // Look-alikes that stay unreported: .txt names an existing class, .emp has an empty default,
  // .nod has no default and nodot lacks the leading dot. Under FileExts, .aaa and .bbb hold a
  // value in their list subkeys and eee lacks the dot. By contrast .ccc (an empty OpenWithList)
  // and .ddd (only a UserChoice) are reported.
  f.Reg(R"([HKEY_CLASSES_ROOT\txtfile]
@="Text Document"

[HKEY_CLASSES_ROOT\.txt]
@="txtfile"

[HKEY_CLASSES_ROOT\.abc]
@="MissingClass"
"Content Type"="text/abc"

[HKEY_CLASSES_ROOT\.abc\ShellNew]
"NullFile"=""

[HKEY_CLASSES_ROOT\.emp]
@=""

[HKEY_CLASSES_ROOT\.nod]
"Content Type"="x/y"

[HKEY_CLASSES_ROOT\nodot]
@="MissingClass"

[HKEY_CLASSES_ROOT\.ro]
@="MissingClass"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.aaa\OpenWithList]
"a"="app.exe"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.bbb\OpenWithProgids]
"bbbfile"=hex(0):

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.ccc\OpenWithList]

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.ddd\UserChoice]
"Progid"="dddfile"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\eee]

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.ro2]

)");
  // Both locked keys would otherwise qualify: .ro names a missing class and .ro2 is an empty
  // FileExts entry. Once read-only they are kept out of the errors, the undo and the fix.
  f.ReadOnly(RootKey::ClassesRoot, ".ro");
  f.ReadOnly(RootKey::CurrentUser,
             "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.ro2");

  const CheckOutput out = f.Run(1, CheckFileAssociations);
  // .abc is reported even though it carries a Content Type and a ShellNew subkey; only the missing
  // class decides.
  EXPECT_EQ((Lines{"Invalid handler: .abc", "Invalid handler: .ccc", "Invalid handler: .ddd"}),
            out.errors);
  // The undo copy walks each finding's whole subtree: a header line per key, then its values, then
  // a blank line. Empty keys are included, so .abc's ShellNew and the user-side list subkeys are
  // saved along with their parents.
  EXPECT_EQ(
      (Lines{
          R"([HKEY_CLASSES_ROOT\.abc])",
          R"(@="MissingClass")",
          R"("Content Type"="text/abc")",
          "",
          R"([HKEY_CLASSES_ROOT\.abc\ShellNew])",
          R"("NullFile"="")",
          "",
          R"([HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.ccc])",
          "",
          R"([HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.ccc\OpenWithList])",
          "",
          R"([HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.ddd])",
          "",
          R"([HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.ddd\UserChoice])",
          R"("Progid"="dddfile")",
          "",
      }),
      out.undo);
  // The fix holds one "[-...]" record per finding, for the top extension key only, and a registry
  // script deletion of that key takes its subkeys with it.
  EXPECT_EQ(
      (Lines{
          R"([-HKEY_CLASSES_ROOT\.abc])",
          "",
          R"([-HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.ccc])",
          "",
          R"([-HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.ddd])",
          "",
      }),
      out.fix);
}

// Area 2 reports an App Paths entry when its default program is missing, when its Path folder is
// missing, or when it has neither value.
TEST(ProgramLocationsTest, ReportsAppPathsWhoseProgramOrFolderIsGone) {
  CheckFixture f;
  f.Files({"C:\\Tools\\tool.exe"});
  f.Folders({"C:\\Tools"});
  // Not reported: TOOL.EXE and QUOTED.EXE name a file that exists (the quoted form with an
  // argument resolves to the same file), FOLDER.EXE has only an existing Path, ADMIN.EXE carries
  // RunAsOnNonAdminInstall=1, and SUB.EXE has a subkey. GONE.EXE is still reported although its
  // Path folder exists.
  f.Reg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\TOOL.EXE]
@="C:\\Tools\\tool.exe"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\QUOTED.EXE]
@="\"C:\\Tools\\tool.exe\" /x"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\GONE.EXE]
@="C:\\Gone\\gone.exe"
"Path"="C:\\Tools"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\FOLDER.EXE]
"Path"="C:\\Tools"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\NOFOLDER.EXE]
"Path"="C:\\Nowhere"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\EMPTY.EXE]

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\LOCKEDEMPTY.EXE]

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\LOCKED.EXE]
@="C:\\Gone\\locked.exe"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\ADMIN.EXE]
@="C:\\Gone\\admin.exe"
"RunAsOnNonAdminInstall"=dword:00000001

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\SUB.EXE]
@="C:\\Gone\\sub.exe"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\SUB.EXE\SupportedProtocols]

)");
  const std::string app_paths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
  // LOCKED.EXE names a missing program, yet it stays unreported once it is read-only; compare
  // LOCKEDEMPTY.EXE in the expected errors.
  f.ReadOnly(RootKey::LocalMachine, app_paths + "LOCKEDEMPTY.EXE");
  f.ReadOnly(RootKey::LocalMachine, app_paths + "LOCKED.EXE");

  // Error lines name the entry by its key name, not by the program path it holds.
  const CheckOutput out = f.Run(2, CheckProgramLocations);
  // Sorted as the hive enumerates; an entry with neither value is reported even when locked.
  EXPECT_EQ((Lines{"File not found: EMPTY.EXE", "File not found: GONE.EXE",
                   "File not found: LOCKEDEMPTY.EXE", "File not found: NOFOLDER.EXE"}),
            out.errors);
  const std::string k =
      R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\)";
  // Undo records carry only the values each key actually had, so EMPTY.EXE and LOCKEDEMPTY.EXE get
  // a bare header and a blank line.
  EXPECT_EQ((Lines{"[" + k + "EMPTY.EXE]", "", "[" + k + "GONE.EXE]", R"(@="C:\\Gone\\gone.exe")",
                   R"("Path"="C:\\Tools")", "", "[" + k + "LOCKEDEMPTY.EXE]", "",
                   "[" + k + "NOFOLDER.EXE]", R"("Path"="C:\\Nowhere")", ""}),
            out.undo);
  EXPECT_EQ((Lines{"[-" + k + "EMPTY.EXE]", "", "[-" + k + "GONE.EXE]", "",
                   "[-" + k + "LOCKEDEMPTY.EXE]", "", "[-" + k + "NOFOLDER.EXE]", ""}),
            out.fix);
}

// Area 3 checks the command of any verb under Applications\<name>\shell, edit as well as open. The
// finding names the program path in upper case.
TEST(RegisteredApplicationsTest, ReportsApplicationsWhoseCommandNamesAMissingProgram) {
  CheckFixture f;
  f.Files({"C:\\Apps\\app1.exe"});
  // Not reported: app1.exe's program exists, and noopen.exe and nostart.exe carry NoOpenWith or
  // NoStartPage, where a zero dword still counts. nocommand.exe has no shell key at all.
  f.Reg(R"([HKEY_CLASSES_ROOT\Applications\app1.exe\shell\open\command]
@="\"C:\\Apps\\app1.exe\" \"%1\""

[HKEY_CLASSES_ROOT\Applications\gone.exe\shell\open\command]
@="C:\\Gone\\gone.exe %1"

[HKEY_CLASSES_ROOT\Applications\editonly.exe\shell\edit\command]
@="C:\\Gone\\edit.exe \"%1\""

[HKEY_CLASSES_ROOT\Applications\noopen.exe]
"NoOpenWith"=""

[HKEY_CLASSES_ROOT\Applications\noopen.exe\shell\open\command]
@="C:\\Gone\\noopen.exe"

[HKEY_CLASSES_ROOT\Applications\nostart.exe]
"NoStartPage"=dword:00000000

[HKEY_CLASSES_ROOT\Applications\nostart.exe\shell\open\command]
@="C:\\Gone\\nostart.exe"

[HKEY_CLASSES_ROOT\Applications\rundllfull.exe\shell\open\command]
@="C:\\WINDOWS\\system32\\rundll32.exe C:\\Gone\\lib.dll,Entry"

[HKEY_CLASSES_ROOT\Applications\rundllbare.exe\shell\open\command]
@="rundll32.exe C:\\Gone\\bare.dll,Entry"

[HKEY_CLASSES_ROOT\Applications\nocommand.exe]
"FriendlyAppName"="No command"

[HKEY_CLASSES_ROOT\Applications\locked.exe\shell\open\command]
@="C:\\Gone\\locked.exe"

)");
  // locked.exe names a missing program but is left out once its key is read-only.
  f.ReadOnly(RootKey::ClassesRoot, "Applications\\locked.exe");

  // Error order follows the application keys (editonly, gone, rundllbare), not the program paths.
  const CheckOutput out = f.Run(3, CheckRegisteredApplications);
  // A bare rundll32 line resolves to its library; one naming rundll32's own path keeps RUNDLL32.
  EXPECT_EQ((Lines{"Program does not exist: C:\\GONE\\EDIT.EXE",
                   "Program does not exist: C:\\GONE\\GONE.EXE",
                   "Program does not exist: C:\\GONE\\BARE.DLL"}),
            out.errors);
  // Undo writes every key on the way down to the command, the empty intermediate ones included,
  // each followed by a blank line.
  EXPECT_EQ((Lines{
                R"([HKEY_CLASSES_ROOT\Applications\editonly.exe])",
                "",
                R"([HKEY_CLASSES_ROOT\Applications\editonly.exe\shell])",
                "",
                R"([HKEY_CLASSES_ROOT\Applications\editonly.exe\shell\edit])",
                "",
                R"([HKEY_CLASSES_ROOT\Applications\editonly.exe\shell\edit\command])",
                R"(@="C:\\Gone\\edit.exe \"%1\"")",
                "",
                R"([HKEY_CLASSES_ROOT\Applications\gone.exe])",
                "",
                R"([HKEY_CLASSES_ROOT\Applications\gone.exe\shell])",
                "",
                R"([HKEY_CLASSES_ROOT\Applications\gone.exe\shell\open])",
                "",
                R"([HKEY_CLASSES_ROOT\Applications\gone.exe\shell\open\command])",
                R"(@="C:\\Gone\\gone.exe %1")",
                "",
                R"([HKEY_CLASSES_ROOT\Applications\rundllbare.exe])",
                "",
                R"([HKEY_CLASSES_ROOT\Applications\rundllbare.exe\shell])",
                "",
                R"([HKEY_CLASSES_ROOT\Applications\rundllbare.exe\shell\open])",
                "",
                R"([HKEY_CLASSES_ROOT\Applications\rundllbare.exe\shell\open\command])",
                R"(@="rundll32.exe C:\\Gone\\bare.dll,Entry")",
                "",
            }),
            out.undo);
  // The fix deletes only the application's top key, one record per finding.
  EXPECT_EQ((Lines{R"([-HKEY_CLASSES_ROOT\Applications\editonly.exe])", "",
                   R"([-HKEY_CLASSES_ROOT\Applications\gone.exe])", "",
                   R"([-HKEY_CLASSES_ROOT\Applications\rundllbare.exe])", ""}),
            out.fix);
}

// Area 4 treats each SharedDLLs value whose name is a missing file as one finding. The value name
// is the path, and it keeps its original case in the error line, unlike area 3.
TEST(SharedLibrariesTest, ReportsCountersOfMissingLibrariesWithTheirOwnType) {
  CheckFixture f;
  f.Files({"C:\\Lib\\present.dll"});
  // present.dll exists and is skipped. The two missing libraries use different value types, which
  // shows that each is saved in its own type.
  f.Reg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\SharedDLLs]
"C:\\Lib\\present.dll"=dword:00000001
"C:\\Lib\\gone.dll"=dword:00000002
"C:\\Lib\\Gone Too.ocx"=hex:01,00,00,00

)");
  const CheckOutput out = f.Run(4, CheckSharedLibraries);
  EXPECT_EQ((Lines{"Library does not exist: C:\\Lib\\gone.dll",
                   "Library does not exist: C:\\Lib\\Gone Too.ocx"}),
            out.errors);
  const std::string key =
      R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\SharedDLLs)";
  // Each finding gets its own key header and blank line in undo, even though both sit under the
  // same key. The dword stays a dword and the raw hex stays hex.
  EXPECT_EQ((Lines{"[" + key + "]", R"("C:\\Lib\\gone.dll"=dword:00000002)", "", "[" + key + "]",
                   R"("C:\\Lib\\Gone Too.ocx"=hex:01,00,00,00)", ""}),
            out.undo);
  // The key line keeps the trailing backslash of the scanned path.
  EXPECT_EQ((Lines{"[" + key + "\\]", R"("C:\\Lib\\gone.dll"=-)", "", "[" + key + "\\]",
                   R"("C:\\Lib\\Gone Too.ocx"=-)", ""}),
            out.fix);
}

}  // namespace
}  // namespace trellium
