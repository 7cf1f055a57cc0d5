// Areas 5 and 6: each finding with its error line, undo record and fix record byte for byte,
// beside healthy look-alikes that must stay unreported.
#include <gtest/gtest.h>

#include "registry_repair/check_fixture.h"
#include "registry_repair/checks_com.h"

namespace trellium {
namespace {

using Lines = std::vector<std::string>;

// Runs the COM checks of areas 5 and 6 against a CheckFixture seeded with files, registry text and
// read-only keys, then compares each check's error lines, undo records and fix records with the
// expected ones, in order and byte for byte. SeedClasses builds one class table that both class
// tests read, so the classes-root run and the machine run can be compared on the same data. Each
// test calls Run with an area number and one check function and reads the returned CheckOutput.
// Beside every broken entry sits a look-alike that must produce nothing: a case-insensitive match,
// a file found in a system folder, an empty server, or a read-only key.
void SeedClasses(CheckFixture& f) {
  f.Files({"C:\\WINDOWS\\System32\\sysdll.dll", "C:\\Lib\\present.dll"});
  f.Reg(R"([HKEY_CLASSES_ROOT\AppID\{GOOD-APP}]

[HKEY_CLASSES_ROOT\CLSID\{C1}\InprocServer32]
@="C:\\Old\\gone.dll"
"ThreadingModel"="Both"

[HKEY_CLASSES_ROOT\CLSID\{C2}\InprocServer32]
@="C:\\Old\\sysdll.dll"

[HKEY_CLASSES_ROOT\CLSID\{C3}\InprocServer32]
@="C:\\Old\\excluded.dll"

[HKEY_CLASSES_ROOT\CLSID\{C3}\TypeLib]
@="{d63e0ce2-a0a2-11d0-9c02-00c04fc99c8e}"

[HKEY_CLASSES_ROOT\CLSID\{C4}]
"AppID"="{BAD-APP}"

[HKEY_CLASSES_ROOT\CLSID\{C4}\LocalServer32]
@="C:\\Old\\srv.exe /automation"

[HKEY_CLASSES_ROOT\CLSID\{C5}]
"AppID"="{good-app}"

[HKEY_CLASSES_ROOT\CLSID\{C5}\InprocServer32]
@="c:\\lib\\present.dll"

[HKEY_CLASSES_ROOT\CLSID\{C6}]
@="No server at all"

[HKEY_CLASSES_ROOT\CLSID\{C7}\InprocServer32]
@="%SystemRoot%\\system32\\gone2.dll"

[HKEY_CLASSES_ROOT\CLSID\{C8}\InprocServer32]
@="C:\\Old\\locked.dll"

[HKEY_CLASSES_ROOT\CLSID\{C9}\InprocServer32]
@=""

[HKEY_CLASSES_ROOT\CLSID\{C9}\LocalServer32]
@="C:\\Old\\local9.exe"

)");
  // {C8} names a missing locked.dll, but the read-only mark keeps it out of the errors, undo and
  // fix of both class tests.
  f.ReadOnly(RootKey::ClassesRoot, "CLSID\\{C8}");
}

// The expected error order is {C1}, {C4} twice, {C7}, {C9}. {C4} fails twice: its AppID {BAD-APP}
// has no AppID key, and its server is missing. {C5}'s "{good-app}" still matches the seeded
// {GOOD-APP} key.
TEST(ComClassesTest, ReportsMissingServersAndUnregisteredApplicationIds) {
  CheckFixture f;
  SeedClasses(f);
  // Area 5 is passed along with the single check function, so only CheckComClasses contributes to
  // this output.
  const CheckOutput out = f.Run(5, CheckComClasses);
  // The error text names only the upper-cased file name, never its folder. {C2} is absent because
  // sysdll.dll exists in System32, as are {C3}, {C5}, {C6} and {C8}. {C9}'s empty InprocServer32
  // is passed over, and its LocalServer32 is what gets reported.
  EXPECT_EQ((Lines{"File not found: GONE.DLL", "Invalid CLSID: {C4}", "File not found: SRV.EXE",
                   "File not found: GONE2.DLL", "File not found: LOCAL9.EXE"}),
            out.errors);
  // Each record key is built from this prefix and a class name, e.g. "[" + k + "{C4}]".
  const std::string k = R"(HKEY_CLASSES_ROOT\CLSID\)";
  // The whole {C4} class, AppID value and server subkey alike, is saved for each of its two
  // findings.
  const Lines c4 = {"[" + k + "{C4}]",
                    R"("AppID"="{BAD-APP}")",
                    "",
                    "[" + k + "{C4}\\LocalServer32]",
                    R"(@="C:\\Old\\srv.exe /automation")",
                    ""};
  // A server finding saves the whole class key with every subkey. That is why {C9} also saves its
  // empty InprocServer32, although only LocalServer32 is deleted.
  Lines undo = {"[" + k + "{C1}]",
                "",
                "[" + k + "{C1}\\InprocServer32]",
                R"(@="C:\\Old\\gone.dll")",
                R"("ThreadingModel"="Both")",
                ""};
  // The class with both faults is saved once for each.
  undo.insert(undo.end(), c4.begin(), c4.end());
  undo.insert(undo.end(), c4.begin(), c4.end());
  const Lines rest = {"[" + k + "{C7}]",
                      "",
                      "[" + k + "{C7}\\InprocServer32]",
                      R"(@="%SystemRoot%\\system32\\gone2.dll")",
                      "",
                      "[" + k + "{C9}]",
                      "",
                      "[" + k + "{C9}\\InprocServer32]",
                      R"(@="")",
                      "",
                      "[" + k + "{C9}\\LocalServer32]",
                      R"(@="C:\\Old\\local9.exe")",
                      ""};
  undo.insert(undo.end(), rest.begin(), rest.end());
  // The undo records follow the error order, one block per finding.
  EXPECT_EQ(undo, out.undo);
  // Only the server subkey goes, unless the class itself is broken.
  EXPECT_EQ((Lines{"[-" + k + "{C1}\\InprocServer32]", "", "[-" + k + "{C4}]", "",
                   "[-" + k + "{C4}\\LocalServer32]", "", "[-" + k + "{C7}\\InprocServer32]", "",
                   "[-" + k + "{C9}\\LocalServer32]", ""}),
            out.fix);
}

// The seed is written to the classes root, yet the records here name keys under
// HKEY_LOCAL_MACHINE\SOFTWARE\Classes. In this fixture, both views hold the same classes.
TEST(ComClassesTest, MachineClassesAreTheSameClassesWithoutTheApplicationIdStep) {
  CheckFixture f;
  SeedClasses(f);
  const CheckOutput out = f.Run(5, CheckMachineComClasses);
  // There is no "Invalid CLSID" line, so {C4} appears once, for srv.exe alone.
  EXPECT_EQ((Lines{"File not found: GONE.DLL", "File not found: SRV.EXE",
                   "File not found: GONE2.DLL", "File not found: LOCAL9.EXE"}),
            out.errors);
  const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\CLSID\)";
  EXPECT_EQ((Lines{"[" + k + "{C1}]",
                   "",
                   "[" + k + "{C1}\\InprocServer32]",
                   R"(@="C:\\Old\\gone.dll")",
                   R"("ThreadingModel"="Both")",
                   "",
                   "[" + k + "{C4}]",
                   R"("AppID"="{BAD-APP}")",
                   "",
                   "[" + k + "{C4}\\LocalServer32]",
                   R"(@="C:\\Old\\srv.exe /automation")",
                   "",
                   "[" + k + "{C7}]",
                   "",
                   "[" + k + "{C7}\\InprocServer32]",
                   R"(@="%SystemRoot%\\system32\\gone2.dll")",
                   "",
                   "[" + k + "{C9}]",
                   "",
                   "[" + k + "{C9}\\InprocServer32]",
                   R"(@="")",
                   "",
                   "[" + k + "{C9}\\LocalServer32]",
                   R"(@="C:\\Old\\local9.exe")",
                   ""}),
            out.undo);
  // With no AppID finding, {C4} loses only its LocalServer32 subkey, while the class key itself
  // stays.
  EXPECT_EQ((Lines{"[-" + k + "{C1}\\InprocServer32]", "", "[-" + k + "{C4}\\LocalServer32]", "",
                   "[-" + k + "{C7}\\InprocServer32]", "", "[-" + k + "{C9}\\LocalServer32]", ""}),
            out.fix);
}

// Bad.All's icon and both commands are missing, and Bad.Class names a CLSID that has no class.
// Good.Name passes because "{c5}" matches {C5} and its icon file exists. Fallback.Cmd passes
// because notepad.exe is in the Windows folder. Locked.Name passes because it is read-only. The
// other keys must stay unreported as well.
TEST(ActiveXNamesTest, ReportsMissingClassesIconsAndCommands) {
  CheckFixture f;
  f.Files({"C:\\Lib\\present.dll", "C:\\WINDOWS\\notepad.exe"});
  f.Reg(R"([HKEY_CLASSES_ROOT\CLSID\{C5}]
@="Present"

[HKEY_CLASSES_ROOT\Good.Name\CLSID]
@="{c5}"

[HKEY_CLASSES_ROOT\Good.Name\DefaultIcon]
@="C:\\Lib\\present.dll,0"

[HKEY_CLASSES_ROOT\Bad.Class\CLSID]
@="{missing}"

[HKEY_CLASSES_ROOT\Bad.Class\DefaultIcon]
@="C:\\Gone\\icon.dll,1"

[HKEY_CLASSES_ROOT\Bad.All\DefaultIcon]
@="C:\\Gone\\icon.dll,3"

[HKEY_CLASSES_ROOT\Bad.All\shell\open\command]
@="\"C:\\Gone\\open.exe\" \"%1\""

[HKEY_CLASSES_ROOT\Bad.All\shell\edit\command]
@="C:\\Gone\\edit.exe %1"

[HKEY_CLASSES_ROOT\Ico.Plain\DefaultIcon]
@="C:\\Gone\\picture.ico"

[HKEY_CLASSES_ROOT\Explorer.Cmd\shell\open\command]
@="C:\\Gone\\explorer.exe /e"

[HKEY_CLASSES_ROOT\Rundll.Cmd\shell\open\command]
@="rundll32.exe C:\\Gone\\x.dll,Run"

[HKEY_CLASSES_ROOT\Percent.Cmd\shell\open\command]
@="%SomeTool%\\gone.exe"

[HKEY_CLASSES_ROOT\Fallback.Cmd\shell\open\command]
@="C:\\Gone\\notepad.exe %1"

[HKEY_CLASSES_ROOT\Excluded.Name\CLSID]
@="{C3F8B282-5B69-47F0-80C3-A22A97FF2EB5}"

[HKEY_CLASSES_ROOT\Excluded.Name\DefaultIcon]
@="C:\\Gone\\excluded.dll,0"

[HKEY_CLASSES_ROOT\urn:schemas\DefaultIcon]
@="C:\\Gone\\urn.dll,0"

[HKEY_CLASSES_ROOT\lnkfile\DefaultIcon]
@="C:\\Gone\\lnk.dll,0"

[HKEY_CLASSES_ROOT\.ext\DefaultIcon]
@="C:\\Gone\\ext.dll,0"

[HKEY_CLASSES_ROOT\Locked.Name\DefaultIcon]
@="C:\\Gone\\locked.dll,0"

)");
  // Locked.Name's icon is missing, so only this read-only mark keeps it out of the output.
  f.ReadOnly(RootKey::ClassesRoot, "Locked.Name");

  const CheckOutput out = f.Run(5, CheckActiveXNames);
  // Bad.All sorts before Bad.Class, so its icon and command lines come first. Bad.Class's own
  // missing icon gets no line, since the whole key is removed for its CLSID.
  EXPECT_EQ((Lines{"Invalid icon: ICON.DLL", "Invalid command: OPEN.EXE",
                   "Invalid command: EDIT.EXE", "Invalid CLSID: {MISSING}"}),
            out.errors);
  const std::string k = R"(HKEY_CLASSES_ROOT\)";
  // Bad.Class is saved whole with both subkeys, while each Bad.All finding saves only its own
  // subkey.
  EXPECT_EQ(
      (Lines{"[" + k + "Bad.All\\DefaultIcon]", R"(@="C:\\Gone\\icon.dll,3")", "",
             "[" + k + "Bad.All\\shell\\open\\command]", R"(@="\"C:\\Gone\\open.exe\" \"%1\"")", "",
             "[" + k + "Bad.All\\shell\\edit\\command]", R"(@="C:\\Gone\\edit.exe %1")", "",
             "[" + k + "Bad.Class]", "", "[" + k + "Bad.Class\\CLSID]", R"(@="{missing}")", "",
             "[" + k + "Bad.Class\\DefaultIcon]", R"(@="C:\\Gone\\icon.dll,1")", ""}),
      out.undo);
  // Bad.All keeps its key and loses one subkey per finding, whereas Bad.Class is deleted as a
  // single key.
  EXPECT_EQ(
      (Lines{"[-" + k + "Bad.All\\DefaultIcon]", "", "[-" + k + "Bad.All\\shell\\open\\command]",
             "", "[-" + k + "Bad.All\\shell\\edit\\command]", "", "[-" + k + "Bad.Class]", ""}),
      out.fix);
}

// {I1} holds only empty subkeys. {I2} points at a type library that doesn't exist, and at a proxy
// class that doesn't exist either. {I3}'s two proxy subkeys name missing classes. {I4} is
// complete, {I5} has a value two levels down, and {I6} is read-only.
TEST(InterfacesTest, ReportsEmptyInterfacesAndMissingLibrariesAndProxies) {
  CheckFixture f;
  f.Reg(R"([HKEY_CLASSES_ROOT\CLSID\{PS}]
@="Proxy"

[HKEY_CLASSES_ROOT\TypeLib\{LIB}\1.0]
@="Good library"

[HKEY_CLASSES_ROOT\Interface\{I1}\NumMethods]

[HKEY_CLASSES_ROOT\Interface\{I1}\ProxyStubClsid32]

[HKEY_CLASSES_ROOT\Interface\{I2}]
@="IMissingLibrary"

[HKEY_CLASSES_ROOT\Interface\{I2}\ProxyStubClsid32]
@="{NOPS}"

[HKEY_CLASSES_ROOT\Interface\{I2}\TypeLib]
@="{NOLIB}"
"Version"="1.0"

[HKEY_CLASSES_ROOT\Interface\{I3}]
@="IMissingProxies"

[HKEY_CLASSES_ROOT\Interface\{I3}\ProxyStubClsid]
@="{nops1}"

[HKEY_CLASSES_ROOT\Interface\{I3}\ProxyStubClsid32]
@="{NOPS2}"

[HKEY_CLASSES_ROOT\Interface\{I4}]
@="IGood"

[HKEY_CLASSES_ROOT\Interface\{I4}\ProxyStubClsid32]
@="{PS}"

[HKEY_CLASSES_ROOT\Interface\{I4}\TypeLib]
@="{LIB}"

[HKEY_CLASSES_ROOT\Interface\{I5}\Deep\Deeper]
"x"="1"

[HKEY_CLASSES_ROOT\Interface\{I6}\Empty]

)");
  // {I6}, like {I1}, has only an empty subkey, and this mark keeps it unreported.
  f.ReadOnly(RootKey::ClassesRoot, "Interface\\{I6}");

  const CheckOutput out = f.Run(6, CheckInterfaces);
  // {I1} is reported by its own name, and the others by the upper-cased value they point at, such
  // as {nops1} becoming {NOPS1}. {I2}'s missing proxy {NOPS} gets no line, since the TypeLib
  // finding already removes the whole interface.
  EXPECT_EQ((Lines{"Invalid TypeLib: {I1}", "Invalid TypeLib: {NOLIB}", "Invalid CLSID: {NOPS1}",
                   "Invalid CLSID: {NOPS2}"}),
            out.errors);
  const std::string k = R"(HKEY_CLASSES_ROOT\Interface\)";
  // Whole-interface findings save every subkey. {I3}'s findings save only the proxy subkey each
  // one refers to.
  EXPECT_EQ((Lines{"[" + k + "{I1}]",
                   "",
                   "[" + k + "{I1}\\NumMethods]",
                   "",
                   "[" + k + "{I1}\\ProxyStubClsid32]",
                   "",
                   "[" + k + "{I2}]",
                   R"(@="IMissingLibrary")",
                   "",
                   "[" + k + "{I2}\\ProxyStubClsid32]",
                   R"(@="{NOPS}")",
                   "",
                   "[" + k + "{I2}\\TypeLib]",
                   R"(@="{NOLIB}")",
                   R"("Version"="1.0")",
                   "",
                   "[" + k + "{I3}\\ProxyStubClsid]",
                   R"(@="{nops1}")",
                   "",
                   "[" + k + "{I3}\\ProxyStubClsid32]",
                   R"(@="{NOPS2}")",
                   ""}),
            out.undo);
  // {I1} and {I2} go whole, while {I3} keeps its key and loses each proxy subkey separately.
  EXPECT_EQ(
      (Lines{"[-" + k + "{I1}]", "", "[-" + k + "{I2}]", "", "[-" + k + "{I3}\\ProxyStubClsid]", "",
             "[-" + k + "{I3}\\ProxyStubClsid32]", ""}),
      out.fix);
}

// {L1} has only empty keys down to win32. The first versions of {L2} and {L5} have a HELPDIR with
// an empty or absent value. {L3}'s HELPDIR names a folder that doesn't exist, yet it stays
// unreported. {L4} has an empty HELPDIR only in its second version, 2.0, and its first version has
// none.
TEST(TypeLibrariesTest, ReportsEmptyLibrariesAndEmptyHelpFolderOfTheFirstVersion) {
  CheckFixture f;
  f.Reg(R"([HKEY_CLASSES_ROOT\TypeLib\{L1}\1.0\0\win32]

[HKEY_CLASSES_ROOT\TypeLib\{L2}\1.0]
@="Library two"

[HKEY_CLASSES_ROOT\TypeLib\{L2}\1.0\HELPDIR]
@=""

[HKEY_CLASSES_ROOT\TypeLib\{L3}\1.0]
@="Library three"

[HKEY_CLASSES_ROOT\TypeLib\{L3}\1.0\HELPDIR]
@="C:\\Nowhere"

[HKEY_CLASSES_ROOT\TypeLib\{L4}\1.0]
@="Library four"

[HKEY_CLASSES_ROOT\TypeLib\{L4}\2.0\HELPDIR]

[HKEY_CLASSES_ROOT\TypeLib\{L5}\1.0\FLAGS]
@="0"

[HKEY_CLASSES_ROOT\TypeLib\{L5}\1.0\HELPDIR]

[HKEY_CLASSES_ROOT\TypeLib\{L6}\1.0]
@="Library six"

)");
  // Area 6 runs the type-library check on its own.
  const CheckOutput out = f.Run(6, CheckTypeLibraries);
  // An empty-library finding gives the library name. A help finding gives the path of the HELPDIR
  // key, followed by "=" and the empty value.
  EXPECT_EQ((Lines{"Invalid TypeLib: {L1}",
                   "Help file does not exist: [HCKR]\\Typelib\\{L2}\\1.0\\HELPDIR=",
                   "Help file does not exist: [HCKR]\\Typelib\\{L5}\\1.0\\HELPDIR="}),
            out.errors);
  // The records spell the key "Typelib", whatever spelling was seeded.
  const std::string k = R"(HKEY_CLASSES_ROOT\Typelib\)";
  // {L1} is saved level by level, down to the deepest empty key. {L5}'s HELPDIR has no value, so
  // its record has no value line.
  EXPECT_EQ((Lines{"[" + k + "{L1}]", "", "[" + k + "{L1}\\1.0]", "", "[" + k + "{L1}\\1.0\\0]", "",
                   "[" + k + "{L1}\\1.0\\0\\win32]", "", "[" + k + "{L2}\\1.0\\HELPDIR]", R"(@="")",
                   "", "[" + k + "{L5}\\1.0\\HELPDIR]", ""}),
            out.undo);
  // Only the HELPDIR subkey goes for a help finding. The library and its version key stay.
  EXPECT_EQ((Lines{"[-" + k + "{L1}]", "", "[-" + k + "{L2}\\1.0\\HELPDIR]", "",
                   "[-" + k + "{L5}\\1.0\\HELPDIR]", ""}),
            out.fix);
}

}  // namespace
}  // namespace trellium
