// A registry the size of a well-used machine, with a few hundred findings spread over every check,
// and the file tree its healthy entries point into.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/registry_service.h"

namespace trellium {

struct SyntheticCounts {
  size_t keys = 0;    // keys created
  size_t values = 0;  // values set
  size_t files = 0;   // files created
  // Error lines the analysis must report, per area (1 to 11 at index 0 to 10).
  std::array<size_t, 11> findings{};
};

// scale 1 is the full size (over 150,000 keys); smaller scales shrink every part, findings too
// (at least one of each kind). Names start with "TrlBench" so they stand apart from a real
// machine's own entries.
SyntheticCounts BuildSyntheticMachine(const Platform& platform, double scale);

// The trees the checks read, for the enumeration floor: every key and value below them.
std::vector<std::pair<RootKey, std::string>> ScannedTrees();

}  // namespace trellium
