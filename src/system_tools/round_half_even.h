// Rounding to the nearest integer with halves going to the even neighbour (25.5 -> 26,
// 50.5 -> 50), the rounding every percentage of these tools uses.
#pragma once

#include <cmath>
#include <cstdint>

namespace trellium {

inline int64_t RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  int64_t result = static_cast<int64_t>(lower);
  if (fraction > 0.5 || (fraction == 0.5 && (result % 2 != 0))) ++result;
  return result;
}

}  // namespace trellium
