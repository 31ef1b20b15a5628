/*
 * Reads the system's wall clock, which can jump when reset.
 */
#include "platform/linux/SystemClock.h"

namespace nuvolar::platform {

std::chrono::system_clock::time_point SystemClock::now() { return std::chrono::system_clock::now(); }

}  // namespace nuvolar::platform
