// Areas 9 to 11 of the registry repair: font registrations, sound events and help files whose
// files are missing.
#pragma once

#include <string>

#include "registry_repair/path_resolution.h"

namespace trellium {

class RegistryScan;

// The two Fonts keys and the two help keys, each checked in this order.
extern const char* const kFontKeys[2];
extern const char* const kHelpKeys[2];

// Area 9, once per Fonts key.
void CheckFonts(RegistryScan& scan, const std::string& fonts_key);
// Area 10.
void CheckSounds(RegistryScan& scan);
// Area 11, once per help key.
void CheckHelpFiles(RegistryScan& scan, const std::string& help_key);

// True for a font file text that names its own place ("C:\Fonts\a.ttf", "\??\unix\...",
// "\\server\share\a.ttf") rather than a file of the Fonts folder.
bool IsFullFontPath(const std::string& text);

// Where a full font path points: environment prefixes expanded, and the device form of a drive
// path ("\??\C:\Fonts\a.ttf") as the drive path.
std::string FontFilePath(const std::string& stored, const FolderSet& folders);

}  // namespace trellium
