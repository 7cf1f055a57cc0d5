/*
 * Backs the benchmark with an in-memory MemoryMachine that reports itself as not real, and reads
 * peak resident memory through getrusage, giving 0 when that call fails.
 */
#include <sys/resource.h>

#include "bench_machine.h"
#include "platform/memory/memory_machine.h"

namespace trellium {
namespace {

class MemoryBenchMachine : public BenchMachine {
 public:
  Platform platform() override { return machine_.platform(); }
  bool is_real() const override { return false; }

 private:
  MemoryMachine machine_;
};

}  // namespace

std::unique_ptr<BenchMachine> BenchMachine::Create() {
  return std::make_unique<MemoryBenchMachine>();
}

long PeakMemoryKb() {
  rusage usage{};
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

}  // namespace trellium
