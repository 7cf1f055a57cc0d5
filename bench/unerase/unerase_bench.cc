// Times the search for deleted files (LoadMFT and the whole catalogue) on a volume image, natively
// through the in-memory machine's raw volume, beside the Sleuth Kit's "fls -r -d -p" on the same
// image, and reports peak memory against the MFT's size.
// Usage: unerase_bench IMAGE [--no-fls]
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/memory/memory_machine.h"
#include "unerase/deleted_file_recovery.h"

namespace {

// Wall-clock seconds since the given point, on the steady clock so that a change to the system
// clock during the run cannot skew the figure.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Adds user and system time into one count of processor seconds; for example 1 s 500000 µs user
// plus 0 s 250000 µs system gives 1.75.
double CpuSeconds(const struct rusage& usage) {
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}

// Runs fls with its output discarded; its wall time, processor time and peak memory.
bool TimeFls(const char* image, double* seconds, double* cpu, long* peak_kib) {
  // Taken before the fork, so fls's wall time also covers starting its process.
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return false;
  // In the child, standard output goes to /dev/null so that writing the listing costs fls nothing;
  // if exec fails, status 127 makes the parent report failure.
  if (pid == 0) {
    const int null_fd = open("/dev/null", O_WRONLY);
    dup2(null_fd, 1);
    execlp("fls", "fls", "-r", "-d", "-p", image, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  // wait4 reaps the child and returns its own resource usage, so the processor time and peak
  // memory are those of fls alone, not the benchmark's.
  if (wait4(pid, &status, 0, &usage) < 0) return false;
  *seconds = Seconds(start);
  *cpu = CpuSeconds(usage);
  *peak_kib = usage.ru_maxrss;
  // The times are filled in even when fls fails, but only an exit status of 0 counts as a run.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: unerase_bench IMAGE [--no-fls]\n");
    return 2;
  }
  const char* image = argv[1];
  // Only the second argument is compared, so any other extra argument leaves the fls comparison
  // on.
  const bool with_fls = !(argc > 2 && std::strcmp(argv[2], "--no-fls") == 0);
  using namespace trellium;

  MemoryMachine machine;
  machine.files.CreateFolders("D:\\");
  machine.raw_volume.Map('D', image);
  DeletedFileRecovery recovery(machine.platform());
  struct rusage before;
  // This baseline is taken before the volume checks; both processor differences below are counted
  // from it.
  getrusage(RUSAGE_SELF, &before);

  const auto start = std::chrono::steady_clock::now();
  const TFindCheck check = recovery.CheckVolume("D:");
  if (check != TFindCheck::kReady) {
    std::fprintf(stderr, "volume refused (%d)\n", static_cast<int>(check));
    return 1;
  }
  // The scan reports progress 0 first, right after LoadMFT: that splits the search's time.
  class LoadTimer : public RunHooks {
   public:
    // Only the first call is recorded, so `at` and `usage` mark the end of LoadMFT and later
    // progress reports change nothing.
    void ShowProgress(int percent) override {
      if (loaded) return;
      loaded = true;
      at = std::chrono::steady_clock::now();
      getrusage(RUSAGE_SELF, &usage);
    }
    bool loaded = false;
    std::chrono::steady_clock::time_point at;
    struct rusage usage;
  } hooks;
  const auto search_start = std::chrono::steady_clock::now();
  recovery.SearchDeletedFiles(hooks);
  const double find = Seconds(search_start);
  const double load = std::chrono::duration<double>(hooks.at - search_start).count();
  const double load_cpu = CpuSeconds(hooks.usage) - CpuSeconds(before);
  // `search` runs from before CheckVolume and `find` from after it, so `search - find` is the time
  // of the checks alone.
  const double search = Seconds(start);
  struct rusage after;
  getrusage(RUSAGE_SELF, &after);
  const double load_cpu_and_search = CpuSeconds(after) - CpuSeconds(before);

  // The MFT's size is the yardstick for peak memory: a peak of 150 MiB against an MFT of 100 MiB
  // prints "+ 50 %".
  const double mft_mib = recovery.reader().mft_bytes() / 1048576.0;
  const double peak_mib = after.ru_maxrss / 1024.0;
  std::printf("image            %s\n", image);
  // The record count is the MFT bytes divided by the record size; for example 1048576000 / 1024
  // gives 1024000.
  std::printf(
      "MFT              %.1f MiB, %lld records of %d bytes, %zu runs\n", mft_mib,
      static_cast<long long>(recovery.reader().mft_bytes() / recovery.reader().record_size()),
      recovery.reader().record_size(), recovery.reader().mft_runs().size());
  std::printf("deleted listed   %zu files in %zu folders\n", recovery.catalogue().entry_count(),
              recovery.catalogue().folders().size());
  // Find as the window runs it: volume checks, LoadMFT, the whole catalogue.
  const double find_cpu = load_cpu_and_search;
  std::printf("Find             %.3f s wall, %.3f s processor (checks %.3f s, then the search)\n",
              search, find_cpu, search - find);
  std::printf("  LoadMFT        %.3f s wall, %.3f s processor\n", load, load_cpu);
  std::printf("  catalogue      %.3f s wall, %.3f s processor\n", find - load, find_cpu - load_cpu);
  std::printf("peak memory      %.1f MiB = MFT + %.0f %% (before the search: %.1f MiB)\n", peak_mib,
              (peak_mib / mft_mib - 1) * 100, before.ru_maxrss / 1024.0);
  if (with_fls) {
    double fls_seconds = 0, fls_cpu = 0;
    long fls_peak = 0;
    if (TimeFls(image, &fls_seconds, &fls_cpu, &fls_peak)) {
      std::printf("fls -r -d -p     %.3f s wall, %.3f s processor, peak %.1f MiB\n", fls_seconds,
                  fls_cpu, fls_peak / 1024.0);
      // A ratio above 1 means Find was quicker; the wall ratio sets fls against the whole Find,
      // including the checks.
      std::printf("Find is %.1f times faster (wall), %.1f times (processor)\n",
                  fls_seconds / search, fls_cpu / find_cpu);
    } else {
      std::printf("fls -r -d -p     failed to run\n");
    }
  }
  return 0;
}
