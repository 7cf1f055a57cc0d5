// The machine the benchmark measures: the in-memory one natively, the real one under Wine.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace trellium {

class BenchMachine {
 public:
  static std::unique_ptr<BenchMachine> Create();
  virtual ~BenchMachine() = default;
  virtual Platform platform() = 0;
  virtual bool is_real() const = 0;
};

// Peak resident memory of this process in kilobytes; 0 where it cannot be read.
long PeakMemoryKb();

}  // namespace trellium
