/*
 * Backs the benchmark with a Win32Machine that reports itself as real, so it runs on the actual
 * registry; peak memory always reads 0 here.
 */
#include "bench_machine.h"
#include "platform/win32/win32_platform.h"

namespace trellium {
namespace {

class Win32BenchMachine : public BenchMachine {
 public:
  Platform platform() override { return machine_.platform(); }
  bool is_real() const override { return true; }

 private:
  Win32Machine machine_;
};

}  // namespace

std::unique_ptr<BenchMachine> BenchMachine::Create() {
  return std::make_unique<Win32BenchMachine>();
}

long PeakMemoryKb() { return 0; }

}  // namespace trellium
