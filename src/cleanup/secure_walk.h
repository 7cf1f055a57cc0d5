// The file walk of "Secure your work": every entry of a folder matching a mask, depth first,
// deleted outright. Subfolders are entered only when their own names match the mask, and never
// when they are reparse points, so the walk stays inside the folder it was given.
#pragma once

#include <string>

#include "cleanup/clean_walk.h"
#include "platform/platform.h"

namespace trellium {

// folder ends with a backslash; mask is a wildcard pattern ("*.lnk", "*.*"). desktop.ini is
// kept; index.dat that cannot be deleted now is deleted at restart. Each file whose deletion
// was attempted goes to host.handled.
void CleanMatching(const Platform& platform, const clean_walk::Host& host,
                   const std::string& folder, const std::string& mask);

// The line of the Details list for one file: path + " (" + size + " b)".
std::string FileLine(const std::string& path, uint64_t size);

}  // namespace trellium
