// Periodic events in the user-interface thread (live displays, animations).
#pragma once

#include <string>

#include "vcl/control.h"

namespace trellium {
namespace vcl {

class Timer {
 public:
  explicit Timer(std::string name) : name_(std::move(name)) {}
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  const std::string& name() const { return name_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int interval() const { return interval_ms_; }
  void SetInterval(int milliseconds);

  // Runs every interval while enabled.
  Handler OnTimer;
  // What a binding calls when the interval has passed.
  void Fire() {
    if (enabled_ && OnTimer) OnTimer();
  }

 private:
  std::string name_;
  bool enabled_ = false;
  int interval_ms_ = 1000;
};

}  // namespace vcl
}  // namespace trellium
