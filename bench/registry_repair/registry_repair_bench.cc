// A full Analyze of the registry repair's eleven areas on a registry the size of a well-used
// machine, beside the floor: the time the same machine needs just to enumerate every key and value
// the checks read. Natively on the memory machine; built for Windows, on the real registry.
//
// Usage: registry_repair_bench [--scale S] [--runs N] [--no-build]
//   --scale S    size of the synthetic registry (1 = full size, the default)
//   --runs N     repeat floor and Analyze N times and keep the best (default 3, 1 under Wine)
//   --no-build   the registry was built by an earlier run (under Wine: the same prefix)
//   --list       print every finding
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/language_catalogue.h"
#include "bench_machine.h"
#include "platform/file_system.h"
#include "platform/registry_editor.h"
#include "platform/registry_service.h"
#include "platform/system_services.h"
#include "registry_repair/path_resolution.h"
#include "registry_repair/repair_areas.h"
#include "registry_repair/repair_run.h"
#include "registry_repair/scan_loop.h"
#include "synthetic_registry.h"

namespace trellium {
namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock milliseconds from start to now, kept as a fraction, read on the steady clock so clock
// adjustments during a run cannot skew it.
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time of this process: on a busy machine the wall clock also counts other programs.
double CpuMillisecondsSince(std::clock_t start) {
  // The tick difference is multiplied by 1000.0 before dividing, so fractions survive: 2500 ticks
  // at 1,000,000 ticks per second give 2.5 ms.
  return 1000.0 * (std::clock() - start) / CLOCKS_PER_SEC;
}

// Counts every call into the registry service.
class CountingRegistry : public RegistryService {
 public:
  // Forwards each call unchanged to inner, which must outlive this wrapper; failing calls and
  // CloseKey count too, so the total measures traffic rather than successful reads.
  explicit CountingRegistry(RegistryService* inner) : inner_(inner) {}
  long OpenKey(RootKey root, const std::string& path, uint32_t access, KeyHandle* key) override {
    ++calls;
    return inner_->OpenKey(root, path, access, key);
  }
  long CreateKey(RootKey root, const std::string& path, uint32_t access, KeyHandle* key,
                 bool* created) override {
    ++calls;
    return inner_->CreateKey(root, path, access, key, created);
  }
  long QueryInfoKey(KeyHandle key, KeyInfo* info) override {
    ++calls;
    return inner_->QueryInfoKey(key, info);
  }
  long EnumKey(KeyHandle key, uint32_t index, std::string* name) override {
    ++calls;
    return inner_->EnumKey(key, index, name);
  }
  long EnumValue(KeyHandle key, uint32_t index, std::string* name) override {
    ++calls;
    return inner_->EnumValue(key, index, name);
  }
  long QueryValue(KeyHandle key, const std::string& name, uint32_t* type,
                  std::string* data) override {
    ++calls;
    return inner_->QueryValue(key, name, type, data);
  }
  long SetValue(KeyHandle key, const std::string& name, uint32_t type,
                const std::string& data) override {
    ++calls;
    return inner_->SetValue(key, name, type, data);
  }
  long DeleteValue(KeyHandle key, const std::string& name) override {
    ++calls;
    return inner_->DeleteValue(key, name);
  }
  long DeleteKey(RootKey root, const std::string& path) override {
    ++calls;
    return inner_->DeleteKey(root, path);
  }
  void CloseKey(KeyHandle key) override {
    ++calls;
    inner_->CloseKey(key);
  }
  // Public so the caller reads it after the work; it is never reset, so each measurement makes a
  // fresh wrapper to count from zero.
  uint64_t calls = 0;

 private:
  RegistryService* inner_;
};

// Times every run of the registry editor (the key exports of the undo records).
class TimedEditor : public RegistryEditorService {
 public:
  explicit TimedEditor(RegistryEditorService* inner) : inner_(inner) {}
  // However long the inner Run blocks is added to the total, including any waiting; the inner
  // result is passed back untouched.
  EditorRun Run(const std::string& parameters, uint32_t wait_ms) override {
    const Clock::time_point start = Clock::now();
    const EditorRun result = inner_->Run(parameters, wait_ms);
    milliseconds += MillisecondsSince(start);
    ++runs;
    return result;
  }
  double milliseconds = 0;
  int runs = 0;

 private:
  RegistryEditorService* inner_;
};

struct FloorCount {
  uint64_t keys = 0;
  uint64_t values = 0;
};

// The least a program can do to see what the checks see: open every key once, read every value.
void Enumerate(RegistryService* registry, RootKey root, const std::string& path,
               FloorCount* count) {
  KeyHandle key;
  // A key that cannot be opened, such as a tree this machine lacks, is not counted and is not
  // descended into.
  if (registry->OpenKey(root, path, reg_access::kRead, &key) != reg_status::kOk) return;
  ++count->keys;
  KeyInfo info;
  std::vector<std::string> subkeys;
  // When QueryInfoKey fails, the key still counts once, but none of its values or subkeys are
  // visited.
  if (registry->QueryInfoKey(key, &info) == reg_status::kOk) {
    std::string name;
    std::string data;
    uint32_t type;
    for (uint32_t i = 0; i < info.value_count; ++i) {
      // Stops at the first index that fails, so any later values of this key are not counted.
      if (registry->EnumValue(key, i, &name) != reg_status::kOk) break;
      // The read's status is ignored: a value counts once it has been enumerated, whether or not
      // its data came back.
      registry->QueryValue(key, name, &type, &data);
      ++count->values;
    }
    subkeys.reserve(info.subkey_count);
    for (uint32_t i = 0; i < info.subkey_count; ++i) {
      if (registry->EnumKey(key, i, &name) != reg_status::kOk) break;
      subkeys.push_back(name);
    }
  }
  // The key is closed before descending, so the walk holds only one handle at a time however deep
  // the tree goes.
  registry->CloseKey(key);
  // Depth-first by full path from the same root: subkey B of A is opened as A\B.
  for (const std::string& subkey : subkeys) Enumerate(registry, root, path + "\\" + subkey, count);
}

// findings holds one list of lines per area, with area 1 at position 0.
struct AnalyzeResult {
  double milliseconds = 0;
  double cpu_milliseconds = 0;
  uint64_t registry_calls = 0;
  double editor_milliseconds = 0;
  int editor_runs = 0;
  std::vector<std::vector<std::string>> findings;
};

// Copies the platform and swaps in the counting and timing wrappers, so every registry and editor
// call made by the scan passes through them while the other services stay the base ones; the
// wrappers live on this frame only.
AnalyzeResult Analyze(const Platform& base, const std::string& undo_root) {
  CountingRegistry registry(base.registry);
  TimedEditor editor(base.registry_editor);
  Platform platform = base;
  platform.registry = &registry;
  platform.registry_editor = &editor;
  LanguageCatalogue texts;
  std::string undo_folder = undo_root;

  // Timing starts after the wrappers and the language catalogue exist, so building them is not
  // measured.
  const Clock::time_point start = Clock::now();
  const std::clock_t cpu_start = std::clock();
  const PathResolver resolver(platform);
  RegistryRepairRun run(platform, &undo_folder, undo_root);
  run.Start();
  RegistryScan scan(platform, texts, resolver, &run, platform.system->GetVersion().major, {});
  scan.set_scanning(true);
  // Every area from 1 to kAreaCount is checked in order on the same scan, so all findings gather
  // in that one scan.
  for (int k = 1; k <= kAreaCount; ++k) RunAreaChecks(scan, k, nullptr);
  AnalyzeResult result;
  // Both clocks stop before the findings are copied out, so gathering the results is not timed.
  result.milliseconds = MillisecondsSince(start);
  result.cpu_milliseconds = CpuMillisecondsSince(cpu_start);
  result.registry_calls = registry.calls;
  result.editor_milliseconds = editor.milliseconds;
  result.editor_runs = editor.runs;
  result.findings = scan.AllErrors();
  return result;
}

// Returns 2 on an unknown flag, 1 when a freshly built memory machine's findings differ from the
// seed, and 0 otherwise.
int Main(int argc, char** argv) {
  double scale = 1;
  // 0 means unset and is replaced once the machine is known; a non-numeric --runs value also gives
  // 0 through atoi and so falls back to the default.
  int runs = 0;
  bool build = true;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    // A flag given last without its value fails the i + 1 < argc test and falls through to the
    // usage message.
    if (!std::strcmp(argv[i], "--scale") && i + 1 < argc) {
      scale = std::atof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--no-build")) {
      build = false;
    } else if (!std::strcmp(argv[i], "--list")) {
      list = true;
    } else {
      std::fprintf(stderr, "usage: %s [--scale S] [--runs N] [--no-build] [--list]\n", argv[0]);
      return 2;
    }
  }
  std::unique_ptr<BenchMachine> machine = BenchMachine::Create();
  const Platform platform = machine->platform();
  // One run on the real registry, three on the memory machine; negative counts are treated as
  // unset too.
  if (runs <= 0) runs = machine->is_real() ? 1 : 3;
  std::printf("machine: %s, scale %.3g, system major version %u\n",
              machine->is_real() ? "real registry" : "memory machine", scale,
              platform.system->GetVersion().major);

  SyntheticCounts counts;
  if (build) {
    const Clock::time_point start = Clock::now();
    // Without a build, counts stays zeroed, so the seeded column and the comparison with the seed
    // are skipped.
    counts = BuildSyntheticMachine(platform, scale);
    std::printf("built: %zu keys, %zu values, %zu files in %.0f ms\n", counts.keys, counts.values,
                counts.files, MillisecondsSince(start));
  }
  // Read after building and before the floor and Analyze runs, so it is the peak that building
  // alone reached.
  const long built_kb = PeakMemoryKb();

  double floor_ms = 0;
  double floor_cpu_ms = 0;
  FloorCount floor;
  uint64_t floor_calls = 0;
  // Each run gets a fresh counter; the lowest wall time and the lowest processor time are kept
  // separately and may come from different runs.
  for (int r = 0; r < runs; ++r) {
    CountingRegistry registry(platform.registry);
    FloorCount count;
    const Clock::time_point start = Clock::now();
    const std::clock_t cpu_start = std::clock();
    for (const auto& tree : ScannedTrees()) Enumerate(&registry, tree.first, tree.second, &count);
    const double ms = MillisecondsSince(start);
    const double cpu_ms = CpuMillisecondsSince(cpu_start);
    if (r == 0 || ms < floor_ms) floor_ms = ms;
    if (r == 0 || cpu_ms < floor_cpu_ms) floor_cpu_ms = cpu_ms;
    // The key, value and call counts are those of the last run, not of the fastest one.
    floor = count;
    floor_calls = registry.calls;
  }
  std::printf(
      "floor: %llu keys and %llu values enumerated in %.1f ms, processor %.1f ms (%llu calls, "
      "%.0f ns each)\n",
      static_cast<unsigned long long>(floor.keys), static_cast<unsigned long long>(floor.values),
      floor_ms, floor_cpu_ms, static_cast<unsigned long long>(floor_calls),
      floor_cpu_ms * 1e6 / floor_calls);

  // The undo and export files of the runs (the registry editor writes its exports there).
  const std::string undo_root = "C:\\TrlBenchUndo\\";
  AnalyzeResult best;
  double best_cpu_ms = 0;
  // The result with the lowest wall time is kept whole, while best_cpu_ms tracks the lowest
  // processor time on its own, so the printed processor time and call count can come from
  // different runs.
  for (int r = 0; r < runs; ++r) {
    AnalyzeResult result = Analyze(platform, undo_root);
    if (r == 0 || result.cpu_milliseconds < best_cpu_ms) best_cpu_ms = result.cpu_milliseconds;
    if (r == 0 || result.milliseconds < best.milliseconds) best = std::move(result);
  }
  // Wall time less the editor runs: 900 ms with 300 ms spent in the editor leaves 600 ms, which is
  // compared with the floor's wall time, not its processor time.
  const double scan_ms = best.milliseconds - best.editor_milliseconds;
  std::printf(
      "analyze: %.1f ms, processor %.1f ms (%.2f x floor), %llu registry calls (%.0f ns each); "
      "registry editor: %d runs, %.1f ms; scan without the editor: %.1f ms = %.2f x floor\n",
      best.milliseconds, best_cpu_ms, best_cpu_ms / floor_cpu_ms,
      static_cast<unsigned long long>(best.registry_calls), best_cpu_ms * 1e6 / best.registry_calls,
      best.editor_runs, best.editor_milliseconds, scan_ms, scan_ms / floor_ms);

  bool as_built = true;
  size_t total = 0;
  for (int k = 1; k <= kAreaCount; ++k) {
    // Indexed by area directly, so AllErrors must return at least kAreaCount lists.
    const size_t found = best.findings[k - 1].size();
    total += found;
    std::printf("  area %2d: %4zu findings", k, found);
    if (build) std::printf(" (seeded %zu)", counts.findings[k - 1]);
    std::printf("\n");
    // One area whose count differs from its seed is enough to mark the whole run as not matching.
    if (build && found != counts.findings[k - 1]) as_built = false;
    if (list) {
      for (const std::string& line : best.findings[k - 1]) std::printf("    %s\n", line.c_str());
    }
  }
  std::printf("findings: %zu\n", total);
  // Printed only on the memory machine; on the real registry build PeakMemoryKb always reads 0.
  if (!machine->is_real()) {
    std::printf("peak memory: %.1f MB after building, %.1f MB after Analyze\n", built_kb / 1024.0,
                PeakMemoryKb() / 1024.0);
  }
  // The memory machine holds nothing but the synthetic registry: it must find exactly the seed.
  if (build && !machine->is_real() && !as_built) {
    // The check is skipped with --no-build, where there is no seed to compare against.
    std::printf("FAILED: the findings differ from the seeded ones\n");
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace trellium

int main(int argc, char** argv) { return trellium::Main(argc, argv); }
