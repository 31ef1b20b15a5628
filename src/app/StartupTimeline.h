#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace nuvolar::app {

// The steps of a start-up and when each ended, in milliseconds since the
// timeline began (the start of main()). Off unless the environment variable
// NUVOLAR_TIMELINE is set: then report() writes the steps to standard error,
// for measuring where a start-up spends its time.
class StartupTimeline {
public:
    using Clock = std::chrono::steady_clock;

    // `enabled`: whether marks are kept (fromEnvironment() reads the variable).
    explicit StartupTimeline(bool enabled, Clock::time_point begin = Clock::now());
    static StartupTimeline fromEnvironment();

    bool enabled() const { return enabled_; }
    void mark(const char* step);
    // The steps so far, one line each ("  12.34 ms  bar created"), once.
    void report();
    std::string text() const;

private:
    struct Step {
        const char* name;
        Clock::time_point at;
    };

    bool enabled_;
    bool reported_ = false;
    Clock::time_point begin_;
    std::vector<Step> steps_;
};

}  // namespace nuvolar::app
