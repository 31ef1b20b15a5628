#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace nuvolar::testing {

// Looks at `done` every `step` until it holds or `limit` has passed; true
// when it held. For what happens outside the test process (a file written,
// a window mapped, a process ended), which sends the test no event to wait
// on; the limit is a failure, never a pass.
inline bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                      std::chrono::milliseconds step = std::chrono::milliseconds(20))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(step);
    }
    return done();
}

}  // namespace nuvolar::testing
