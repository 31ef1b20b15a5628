/*
 * Keeps named time points while enabled and prints them in batches. report() has text() format the
 * steps from reported_ on, then moves reported_ to the end, so a later report() prints just what
 * was marked since.
 */
#include "app/startup/StartupTimeline.h"

#include <cstdio>
#include <cstdlib>

namespace nuvolar::app {

StartupTimeline::StartupTimeline(bool enabled, Clock::time_point begin) : enabled_(enabled), begin_(begin) {}

StartupTimeline StartupTimeline::fromEnvironment()
{
    const char* value = std::getenv("NUVOLAR_TIMELINE");
    // A variable that is set but empty counts as off.
    return StartupTimeline(value != nullptr && *value != '\0');
}

void StartupTimeline::mark(const char* step)
{
    // Only the pointer is kept, so the name must outlive the last report; a string literal does.
    if (enabled_) steps_.push_back({step, Clock::now()});
}

std::string StartupTimeline::text(std::size_t first) const
{
    std::string lines;
    for (std::size_t i = first; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        char line[160];
        const double ms = std::chrono::duration<double, std::milli>(step.at - begin_).count();
        std::snprintf(line, sizeof line, "%8.2f ms  %s\n", ms, step.name);
        lines += line;
    }
    return lines;
}

void StartupTimeline::report()
{
    if (!enabled_ || reported_ == steps_.size()) return;
    std::fprintf(stderr, "Nuvolar start-up timeline%s:\n%s", reported_ == 0 ? "" : ", later work",
                 text(reported_).c_str());
    reported_ = steps_.size();
}

}  // namespace nuvolar::app
