#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace nuvolar::app {

// The steps of a start-up and when each ended, in milliseconds since the
// timeline began (the start of main()). Off unless the environment variable
// NUVOLAR_TIMELINE is set: then report() writes the steps to standard error,
// for measuring where a start-up spends its time. Work left for later
// (once the bar is up) is marked on the same timeline and reported by a
// second report().
class StartupTimeline {
public:
    using Clock = std::chrono::steady_clock;

    // `enabled`: whether marks are kept (fromEnvironment() reads the variable).
    explicit StartupTimeline(bool enabled, Clock::time_point begin = Clock::now());
    static StartupTimeline fromEnvironment();

    bool enabled() const { return enabled_; }
    void mark(const char* step);
    // The steps not reported yet, one line each ("  12.34 ms  bar created").
    void report();
    // The steps from the `first` on, as report() writes them.
    std::string text(std::size_t first = 0) const;

private:
    struct Step {
        const char* name;
        Clock::time_point at;
    };

    bool enabled_;
    std::size_t reported_ = 0;
    Clock::time_point begin_;
    std::vector<Step> steps_;
};

}  // namespace nuvolar::app
