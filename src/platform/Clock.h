#pragma once

#include <chrono>

namespace nuvolar::platform {

// The current date and time. The bar's clock, the alarm and the stopwatch
// read it here, so tests can run them at any hour and any speed.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() = 0;
};

}  // namespace nuvolar::platform
