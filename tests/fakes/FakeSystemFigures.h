#pragma once

#include "platform/SystemFigures.h"

#include <cstdint>
#include <utility>

namespace nuvolar::fakes {

// System figures that a test sets. The defaults are a plausible machine:
// 4 MiB free, 80 % / 70 % / 60 % free resources, one minute up, 12 tasks,
// Linux 6.1.0 on Debian 12.
class FakeSystemFigures : public platform::SystemFigures {
public:
    std::uint64_t freeMemoryBytes() override { return freeMemory_; }
    int freeResourcesPercent(platform::ResourceKind kind) override;
    std::uint32_t millisecondsSinceStart() override { return milliseconds_; }
    int runningTasks() override { return tasks_; }
    platform::SystemName systemName() override { return name_; }

    void setFreeMemoryBytes(std::uint64_t bytes) { freeMemory_ = bytes; }
    void setFreeResourcesPercent(platform::ResourceKind kind, int percent);
    void setMillisecondsSinceStart(std::uint32_t ms) { milliseconds_ = ms; }
    void setRunningTasks(int tasks) { tasks_ = tasks; }
    void setSystemName(platform::SystemName name) { name_ = std::move(name); }

private:
    std::uint64_t freeMemory_ = 4u * 1024u * 1024u;
    int system_ = 80;
    int gdi_ = 70;
    int user_ = 60;
    std::uint32_t milliseconds_ = 60000;
    int tasks_ = 12;
    platform::SystemName name_{"Linux 6.1.0", "Debian GNU/Linux 12 (bookworm)"};
};

}  // namespace nuvolar::fakes
