#pragma once

#include "platform/Clock.h"

#include <chrono>

namespace nuvolar::fakes {

// A clock that stands still until the test sets or advances it. It starts
// at Monday, 3 March 1997, 09:30:00 UTC; tests run with TZ=UTC, so that is
// also the local time the bar shows.
class FakeClock : public platform::Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    FakeClock() : now_(at(1997, 3, 3, 9, 30, 0)) {}
    explicit FakeClock(TimePoint start) : now_(start) {}

    TimePoint now() override { return now_; }

    void set(TimePoint t) { now_ = t; }
    void setUtc(int year, int month, int day, int hour, int minute, int second);
    void advance(std::chrono::milliseconds step) { now_ += step; }

    // A UTC date and time as a time point.
    static TimePoint at(int year, int month, int day, int hour, int minute, int second);

private:
    TimePoint now_;
};

}  // namespace nuvolar::fakes
