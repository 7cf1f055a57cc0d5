// What a long loop asks of its window between steps: let pending messages run, and whether the
// user has stopped the run. The window's busy flag backs Running().
#pragma once

namespace trellium {

class RunHooks {
 public:
  virtual ~RunHooks() = default;
  // Lets pending window messages run (repaint, the Stop button).
  virtual void Pump() {}
  // False once the run was stopped.
  virtual bool Running() { return true; }
  // The gauge's new percentage; called only when the whole percentage changes.
  virtual void ShowProgress(int percent) {}
};

}  // namespace trellium
