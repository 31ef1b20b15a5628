/*
 * Collects named times during start-up when enabled, and writes them once to standard error as
 * milliseconds since the begin time.
 */
#include "app/StartupTimeline.h"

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
    // Only the pointer is stored, so the name must stay valid until text() reads it, as a literal
    // does.
    if (enabled_) steps_.push_back({step, Clock::now()});
}

std::string StartupTimeline::text() const
{
    std::string lines;
    for (const Step& step : steps_) {
        char line[160];
        const double ms = std::chrono::duration<double, std::milli>(step.at - begin_).count();
        std::snprintf(line, sizeof line, "%8.2f ms  %s\n", ms, step.name);
        lines += line;
    }
    return lines;
}

void StartupTimeline::report()
{
    if (!enabled_ || reported_) return;
    reported_ = true;
    std::fprintf(stderr, "Nuvolar start-up timeline:\n%s", text().c_str());
}

}  // namespace nuvolar::app
