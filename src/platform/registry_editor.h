// Registry editor service: runs the system's registry editor with a parameter string.
#pragma once

#include <cstdint>
#include <string>

namespace trellium {

// How one run of the registry editor ended, as far as the caller can tell. The editor's own
// exit code says nothing (it is 0 whatever happened), so it is not part of the answer.
enum class EditorRun {
  kFinished,      // the process ended within the wait
  kStillRunning,  // the wait ran out; the process is left running
  kNotStarted,    // the editor could not be started at all
};

constexpr uint32_t kWaitWithoutLimit = 0xFFFFFFFF;  // INFINITE

class RegistryEditorService {
 public:
  virtual ~RegistryEditorService() = default;

  // Starts "regedit.exe" from the Windows folder with parameters as its whole command line,
  // unchanged (a leading blank stays), hidden, at high priority, detached, inheriting no
  // handles, then blocks without handling window messages until it ends or wait_ms pass
  // (kWaitWithoutLimit: no limit). kNotStarted when the process cannot be created.
  virtual EditorRun Run(const std::string& parameters, uint32_t wait_ms) = 0;
};

}  // namespace trellium
