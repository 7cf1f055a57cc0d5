/*
 * Stores a timer's enabled flag and interval, and tells the application's binding only when one of
 * them actually changes.
 */
#include "vcl/timer.h"

#include "vcl/application.h"

namespace trellium {
namespace vcl {

// Disabling first lets the binding drop this timer before the object goes away; an already
// disabled timer returns at once.
Timer::~Timer() { SetEnabled(false); }

void Timer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (Binding* b = App().binding()) b->TimerChanged(*this);
}

void Timer::SetInterval(int milliseconds) {
  if (interval_ms_ == milliseconds) return;
  interval_ms_ = milliseconds;
  if (Binding* b = App().binding()) b->TimerChanged(*this);
}

}  // namespace vcl
}  // namespace trellium
