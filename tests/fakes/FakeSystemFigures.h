#pragma once

#include "platform/SystemFigures.h"

#include <cstdint>

namespace nuvolar::fakes {

// System figures that a test sets. The defaults are a plausible machine:
// 4 MiB free, 80 % / 70 % / 60 % free resources, one minute up, 12 tasks,
// Windows 3.10 on DOS 5.0.
class FakeSystemFigures : public platform::SystemFigures {
public:
    std::uint64_t freeMemoryBytes() override { return freeMemory_; }
    int freeResourcesPercent(platform::ResourceKind kind) override;
    std::uint32_t millisecondsSinceStart() override { return milliseconds_; }
    int runningTasks() override { return tasks_; }
    platform::VersionPair version() override { return version_; }

    void setFreeMemoryBytes(std::uint64_t bytes) { freeMemory_ = bytes; }
    void setFreeResourcesPercent(platform::ResourceKind kind, int percent);
    void setMillisecondsSinceStart(std::uint32_t ms) { milliseconds_ = ms; }
    void setRunningTasks(int tasks) { tasks_ = tasks; }
    void setVersion(platform::VersionPair version) { version_ = version; }

private:
    std::uint64_t freeMemory_ = 4u * 1024u * 1024u;
    int system_ = 80;
    int gdi_ = 70;
    int user_ = 60;
    std::uint32_t milliseconds_ = 60000;
    int tasks_ = 12;
    platform::VersionPair version_{3, 10, 5, 0};
};

}  // namespace nuvolar::fakes
