// Areas 9 to 11: each finding with its error line, undo record and fix record byte for byte,
// beside healthy look-alikes that must stay unreported.
#include <gtest/gtest.h>

#include "registry_repair/check_fixture.h"
#include "registry_repair/checks_fonts_sounds_help.h"
#include "registry_repair/repair_areas.h"

namespace trellium {
namespace {

using Lines = std::vector<std::string>;

// Runs the font, sound and help-file checks of areas 9 to 11 through CheckFixture, comparing error
// lines, undo records and fix records byte for byte, and tests the two font path helpers directly.
// RunArea9 and RunArea11 hand a whole area to RunAreaChecks with a null last argument, while the
// sound test calls CheckSounds alone. A deleted value is written in the fix as its key plus a
// trailing backslash, then the name set to "=-". A whole key is written as "[-key]".
void RunArea9(RegistryScan& scan) { RunAreaChecks(scan, 9, nullptr); }
void RunArea11(RegistryScan& scan) { RunAreaChecks(scan, 11, nullptr); }

TEST(FontsTest, ReportsFontsWhoseFileIsMissingAndTestsFullPathsWhereTheyPoint) {
  CheckFixture f;
  f.Files({"C:\\WINDOWS\\Fonts\\arial.ttf", "C:\\Other Fonts\\Full.ttf",
           "C:\\Other Fonts\\Device.ttf"});
  f.Reg(R"reg([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Fonts]
"Arial (TrueType)"="arial.ttf"
"Gone (TrueType)"="gone.ttf"
"Full (TrueType)"="C:\\Other Fonts\\Full.ttf"
"FullGone (TrueType)"="C:\\Other Fonts\\gone.ttf"
"Device (TrueType)"="\\??\\C:\\Other Fonts\\Device.ttf"
"Empty"=""
"Number"=dword:00000001

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Fonts]
"Old"="old.fon"

)reg");
  const CheckOutput out = f.Run(9, RunArea9);
  // A bare name is reported as its upper-cased name alone. A full path keeps its folder, also
  // upper-cased.
  EXPECT_EQ((Lines{"Font file does not exist: OLD.FON", "Font file does not exist: GONE.TTF",
                   "Font file does not exist: C:\\OTHER FONTS\\GONE.TTF"}),
            out.errors);
  const std::string old = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Fonts)";
  const std::string nt = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Fonts)";
  // Two findings under the same NT key still get one record each, with the key repeated.
  EXPECT_EQ((Lines{"[" + old + "]", R"("Old"="old.fon")", "", "[" + nt + "]",
                   R"x("Gone (TrueType)"="gone.ttf")x", "", "[" + nt + "]",
                   R"x("FullGone (TrueType)"="C:\\Other Fonts\\gone.ttf")x", ""}),
            out.undo);
  EXPECT_EQ(
      (Lines{"[" + old + "\\]", R"("Old"=-)", "", "[" + nt + "\\]", R"x("Gone (TrueType)"=-)x", "",
             "[" + nt + "\\]", R"x("FullGone (TrueType)"=-)x", ""}),
      out.fix);
}

TEST(FontsTest, RecognisesFullPathsInEveryForm) {
  const std::pair<const char*, bool> cases[] = {
      {"C:\\Fonts\\a.ttf", true},         {"\\??\\unix\\usr\\share\\fonts\\a.ttf", true},
      {"\\\\server\\share\\a.ttf", true}, {"arial.ttf", false},
      {"sub\\arial.ttf", false},          {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, IsFullFontPath(c.first)) << c.first;
  // The braces fill windows, program_files and profile in that order.
  const FolderSet folders{"C:\\WINDOWS\\", "C:\\Program Files\\", "C:\\Users\\u\\"};
  EXPECT_EQ("C:\\Fonts\\a.ttf", FontFilePath("\\??\\C:\\Fonts\\a.ttf", folders));
  EXPECT_EQ("\\??\\unix\\usr\\a.ttf", FontFilePath("\\??\\unix\\usr\\a.ttf", folders));
  EXPECT_EQ("C:\\WINDOWS\\Fonts\\a.ttf", FontFilePath("%WinDir%\\Fonts\\a.ttf", folders));
}

// Ding and DefOnly are sound. In the others the current sound, the default sound or both are
// missing. None has an empty current sound and a missing sound under .Modified.
TEST(SoundsTest, ReportsEventsWithoutSoundsAndReplacesMissingSoundsByTheOtherOne) {
  CheckFixture f;
  f.Files({"C:\\Media\\ding.wav"});
  f.Reg(R"([HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\Ding\.Current]
@="C:\\Media\\ding.wav"

[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\None\.Current]
@=""

[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\None\.Modified]
@="C:\\Media\\old.wav"

[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\CurGone\.Current]
@="C:\\Media\\gone.wav"

[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\CurGone\.Default]
@="C:\\Media\\ding.wav"

[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\BothGone\.Current]
@="C:\\Media\\gone1.wav"

[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\BothGone\.Default]
@="C:\\Media\\gone2.wav"

[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\DefGone\.Current]
@=""

[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\DefGone\.Default]
@="C:\\Media\\gone3.wav"

[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\DefOnly\.Default]
@="C:\\Media\\ding.wav"

)");
  // Area 10 is run as CheckSounds alone.
  const CheckOutput out = f.Run(10, CheckSounds);
  // An event left with no usable sound is reported by its name, "None", and not by a file path.
  EXPECT_EQ(
      (Lines{"Sound file does not exist: C:\\MEDIA\\GONE1.WAV",
             "Sound file does not exist: C:\\MEDIA\\GONE2.WAV",
             "Sound file does not exist: C:\\MEDIA\\GONE.WAV",
             "Sound file does not exist: C:\\MEDIA\\GONE3.WAV", "Sound file does not exist: None"}),
      out.errors);
  const std::string k = R"(HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\)";
  // An event deleted whole is saved whole, every subkey with it.
  EXPECT_EQ((Lines{"[" + k + "BothGone\\.Current]",
                   R"(@="C:\\Media\\gone1.wav")",
                   "",
                   "[" + k + "BothGone\\.Default]",
                   R"(@="C:\\Media\\gone2.wav")",
                   "",
                   "[" + k + "CurGone\\.Current]",
                   R"(@="C:\\Media\\gone.wav")",
                   "",
                   "[" + k + "DefGone\\.Default]",
                   R"(@="C:\\Media\\gone3.wav")",
                   "",
                   "[" + k + "None]",
                   "",
                   "[" + k + "None\\.Current]",
                   R"(@="")",
                   "",
                   "[" + k + "None\\.Modified]",
                   R"(@="C:\\Media\\old.wav")",
                   ""}),
            out.undo);
  // A missing sound takes the other slot's upper-cased path. CurGone's current becomes DING.WAV.
  // BothGone's two slots swap their missing paths. DefGone's default takes the empty current
  // value. None is deleted whole.
  EXPECT_EQ((Lines{"[" + k + "BothGone\\.Current]", R"(@="C:\\MEDIA\\GONE2.WAV")", "",
                   "[" + k + "BothGone\\.Default]", R"(@="C:\\MEDIA\\GONE1.WAV")", "",
                   "[" + k + "CurGone\\.Current]", R"(@="C:\\MEDIA\\DING.WAV")", "",
                   "[" + k + "DefGone\\.Default]", R"(@="")", "", "[-" + k + "None]", ""}),
            out.fix);
}

// winhlp32.hlp is found through the expanded %WINDIR%\HELP, matched without regard to case. The
// trailing backslash after C:\Help doesn't stop trailing.chm from being found. The empty folder
// value produces nothing.
TEST(HelpFilesTest, ReportsHelpFilesMissingFromTheirFolder) {
  CheckFixture f;
  f.Files({"C:\\WINDOWS\\Help\\winhlp32.hlp", "C:\\Help\\trailing.chm"});
  f.Reg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\Help]
"winhlp32.hlp"="%WINDIR%\\HELP"
"gone.hlp"="C:\\Help"
"trailing.chm"="C:\\Help\\"
"empty.hlp"=""

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\HTML Help]
"gone.chm"="C:\\Docs"

)");
  const CheckOutput out = f.Run(11, RunArea11);
  // The folder and the name are joined with one backslash and upper-cased.
  EXPECT_EQ((Lines{"Help file does not exist: C:\\HELP\\GONE.HLP",
                   "Help file does not exist: C:\\DOCS\\GONE.CHM"}),
            out.errors);
  const std::string help = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\Help)";
  const std::string html = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\HTML Help)";
  EXPECT_EQ((Lines{"[" + help + "]", R"("gone.hlp"="C:\\Help")", "", "[" + html + "]",
                   R"("gone.chm"="C:\\Docs")", ""}),
            out.undo);
  // The two help keys are checked in turn, each finding deleting one value.
  EXPECT_EQ(
      (Lines{"[" + help + "\\]", R"("gone.hlp"=-)", "", "[" + html + "\\]", R"("gone.chm"=-)", ""}),
      out.fix);
}

}  // namespace
}  // namespace trellium
