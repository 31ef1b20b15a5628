#pragma once

#include "platform/Clock.h"

namespace nuvolar::platform {

// The wall clock of the machine.
class SystemClock : public Clock {
public:
    std::chrono::system_clock::time_point now() override;
};

}  // namespace nuvolar::platform
