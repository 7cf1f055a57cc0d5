// The eleven areas of the registry repair and the checks each runs, in order.
#pragma once

#include <functional>

namespace trellium {

class RegistryScan;

// Runs the checks of area 1 to 11 in order; after_check runs after each of them (the window
// shows the area's count there). In areas 5 and 6 pending messages are handled after each check
// and a later check runs only while the scan has not been stopped; the other areas' checks run
// back to back, their own loops watching the flag.
void RunAreaChecks(RegistryScan& scan, int area, const std::function<void()>& after_check);

}  // namespace trellium
