/*
 * Turns a UTC calendar date and time of day into the time point that the clock then reports.
 */
#include "FakeClock.h"

namespace nuvolar::fakes {

FakeClock::TimePoint FakeClock::at(int year, int month, int day, int hour, int minute, int second)
{
    using namespace std::chrono;
    const sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
    // The parts are added without a range check, so hour 24 gives 00:00 the next day.
    return TimePoint{date} + hours{hour} + minutes{minute} + seconds{second};
}

void FakeClock::setUtc(int year, int month, int day, int hour, int minute, int second)
{
    now_ = at(year, month, day, hour, minute, second);
}

}  // namespace nuvolar::fakes
