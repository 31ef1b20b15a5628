#pragma once

#include "platform/SystemFigures.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

// What the kernel says about memory, from /proc/meminfo and
// /proc/pressure/memory (sizes in KiB, pressure in percent of time).
struct MemoryFacts {
    std::uint64_t totalKiB = 0;
    std::uint64_t availableKiB = 0;
    std::uint64_t swapTotalKiB = 0;
    std::uint64_t swapFreeKiB = 0;
    std::optional<double> someAvg10;  // share of the last 10 s in which some task waited for memory
    std::optional<double> fullAvg10;  // ... in which every task did
    std::optional<double> someAvg60;
};

MemoryFacts parseMeminfo(std::string_view meminfo);
void parseMemoryPressure(std::string_view pressure, MemoryFacts& facts);

// The classic figures, defined for Linux:
//
// - free memory: MemAvailable (the kernel's estimate of memory a new
//   program can have without swapping), in bytes. Old kernels without it:
//   MemFree + Buffers + Cached.
// - free system resources: the available share of RAM, but never more than
//   the share of time in which no task stalled for memory (100 - "some"
//   avg10 of the pressure-stall information, when the kernel has it): a
//   system that is thrashing reads low even with memory nominally free.
// - free GDI resources: the same for RAM and swap together (the space
//   anything could still be given), capped by 100 - "full" avg10.
// - free USER resources: the unused share of the user's process limit
//   (RLIMIT_NPROC; where that is unlimited, of the kernel's threads-max),
//   capped by 100 - "some" avg60, the slower-moving pressure figure.
// - milliseconds since start: /proc/uptime, wrapping at 2^32 as the
//   classic tick count did (after 49.7 days).
// - running tasks: the processes of the user running the bar.
// - the system's name: the kernel's name and release (uname), and the
//   distribution's PRETTY_NAME from the first of `osReleaseFiles` that
//   exists (the os-release specification's /etc/os-release, then
//   /usr/lib/os-release), read once.
class LinuxSystemFigures : public SystemFigures {
public:
    explicit LinuxSystemFigures(std::filesystem::path procRoot = "/proc",
                                std::vector<std::filesystem::path> osReleaseFiles = {"/etc/os-release",
                                                                                     "/usr/lib/os-release"});
    ~LinuxSystemFigures() override;
    LinuxSystemFigures(const LinuxSystemFigures&) = delete;
    LinuxSystemFigures& operator=(const LinuxSystemFigures&) = delete;

    std::uint64_t freeMemoryBytes() override;
    int freeResourcesPercent(ResourceKind kind) override;
    std::uint32_t millisecondsSinceStart() override;
    int runningTasks() override;
    SystemName systemName() override;

    static int systemPercent(const MemoryFacts& facts);
    static int gdiPercent(const MemoryFacts& facts);
    static int userPercent(const MemoryFacts& facts, std::uint64_t processes, std::uint64_t processLimit);

private:
    MemoryFacts memory() const;
    std::string read(const std::filesystem::path& relative) const;
    // A file the clock reads every second: opened once and read again from
    // its start each time, which spares the look-up of its name.
    std::string reread(const std::string& relative) const;
    std::uint64_t processLimit() const;

    std::filesystem::path proc_;
    std::vector<std::filesystem::path> osReleaseFiles_;
    std::optional<std::string> distribution_;
    // Descriptors of the files reread() keeps open; -1 for one that could
    // not be opened (such as pressure figures the kernel does not keep).
    mutable std::map<std::string, int> openFiles_;
};

}  // namespace nuvolar::platform
