/*
 * Turns the kernel's text files under proc_, the process limit and uname into the figures the
 * program shows. A memory query parses meminfo and pressure/memory into one MemoryFacts, and the
 * percentage functions reduce that to a whole number from 0 to 100, capped by a stall figure where
 * there is one. The two memory files keep their descriptors in openFiles_, filled on first use and
 * closed by the destructor, while uptime and threads-max are opened afresh. A file that cannot be
 * read gives empty text, which the parsers turn into zeros, unset values or fallbacks.
 */
#include "platform/linux/LinuxSystemFigures.h"

#include "platform/AtomicFile.h"
#include "platform/OsRelease.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <system_error>
#include <unistd.h>

namespace nuvolar::platform {
namespace fs = std::filesystem;
namespace {

// Skips to the first digit and reads from there, so "   16384 kB" gives 16384. Text without
// digits, or a number too large for 64 bits, gives 0.
std::uint64_t number(std::string_view text)
{
    std::uint64_t value = 0;
    const auto begin = text.find_first_of("0123456789");
    if (begin == std::string_view::npos) return 0;
    std::from_chars(text.data() + begin, text.data() + text.size(), value);
    return value;
}

int percentOf(std::uint64_t part, std::uint64_t whole)
{
    // A zero total would divide by zero, so it counts as nothing free. The division rounds down: 3
    // of 8 gives 37.
    if (whole == 0) return 0;
    return static_cast<int>(std::min<std::uint64_t>(100, part * 100 / whole));
}

int capByStall(int percent, const std::optional<double>& stall)
{
    if (!stall) return percent;
    // Rounded down, so a small stall already shows: with 80 percent free and a stall of 35.5, calm
    // is 64 and the answer 64. Without a stall figure the percentage passes unchanged.
    const int calm = static_cast<int>(std::floor(100.0 - std::clamp(*stall, 0.0, 100.0)));
    return std::clamp(std::min(percent, calm), 0, 100);
}

std::optional<double> field(std::string_view line, std::string_view name)
{
    // `name` includes the equals sign, so the number starts right behind the match; parsing stops
    // at the first character that cannot belong to it.
    const auto at = line.find(name);
    if (at == std::string_view::npos) return std::nullopt;
    const char* begin = line.data() + at + name.size();
    double value = 0;
    const auto [end, error] = std::from_chars(begin, line.data() + line.size(), value);
    if (error != std::errc() || end == begin) return std::nullopt;
    return value;
}

// Calls `each` with every line of `text`, without copying them: the clock
// reads these files every second, so the parsing stays allocation-free.
template <typename Each>
void forEachLine(std::string_view text, Each each)
{
    while (!text.empty()) {
        const auto end = text.find('\n');
        each(text.substr(0, end));
        // The last line may lack a newline; it has been handed over by now. Text that ends in a
        // newline gives no extra empty line.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// Everything an open file holds, read from its start whatever has been read
// of it before.
std::string wholeFile(int fd)
{
    std::string text;
    char buffer[4096];
    off_t offset = 0;
    // pread takes its own offset and leaves the descriptor's alone, which lets a kept descriptor
    // be read from the start again. The loop ends at end of file or on an error, keeping what came
    // before.
    for (ssize_t got; (got = ::pread(fd, buffer, sizeof buffer, offset)) > 0; offset += got) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace

MemoryFacts parseMeminfo(std::string_view meminfo)
{
    MemoryFacts facts;
    std::uint64_t memFree = 0;
    std::uint64_t buffers = 0;
    std::uint64_t cached = 0;
    bool haveAvailable = false;
    forEachLine(meminfo, [&](std::string_view line) {
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return;
        const std::string_view key = line.substr(0, colon);
        const std::uint64_t value = number(line.substr(colon + 1));
        // Keys are compared whole, so "SwapCached" is not taken for "Cached".
        if (key == "MemTotal")
            facts.totalKiB = value;
        else if (key == "MemAvailable") {
            facts.availableKiB = value;
            haveAvailable = true;
        } else if (key == "MemFree")
            memFree = value;
        else if (key == "Buffers")
            buffers = value;
        else if (key == "Cached")
            cached = value;
        else if (key == "SwapTotal")
            facts.swapTotalKiB = value;
        else if (key == "SwapFree")
            facts.swapFreeKiB = value;
    });
    // The flag, not a zero value, decides on the fallback, so a reported MemAvailable of 0 stands.
    // The sum is held to the total.
    if (!haveAvailable) facts.availableKiB = std::min(facts.totalKiB, memFree + buffers + cached);
    return facts;
}

// Fills in just the pressure fields; empty text leaves them unset, and capByStall then applies no
// cap.
void parseMemoryPressure(std::string_view pressure, MemoryFacts& facts)
{
    forEachLine(pressure, [&](std::string_view line) {
        if (line.starts_with("some")) {
            facts.someAvg10 = field(line, "avg10=");
            facts.someAvg60 = field(line, "avg60=");
        } else if (line.starts_with("full")) {
            facts.fullAvg10 = field(line, "avg10=");
        }
    });
}

LinuxSystemFigures::LinuxSystemFigures(fs::path procRoot, std::vector<fs::path> osReleaseFiles)
    : proc_(std::move(procRoot)), osReleaseFiles_(std::move(osReleaseFiles))
{}

LinuxSystemFigures::~LinuxSystemFigures()
{
    for (const auto& [name, fd] : openFiles_) {
        if (fd >= 0) ::close(fd);
    }
}

std::string LinuxSystemFigures::reread(const std::string& relative) const
{
    auto [place, added] = openFiles_.try_emplace(relative, -1);
    // A failed open stays in the map as -1, so it is not tried again for the life of this object.
    if (added) place->second = ::open((proc_ / relative).c_str(), O_RDONLY | O_CLOEXEC);
    return place->second < 0 ? std::string() : wholeFile(place->second);
}

std::string LinuxSystemFigures::read(const fs::path& relative) const
{
    const int fd = ::open((proc_ / relative).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text = wholeFile(fd);
    ::close(fd);
    return text;
}

MemoryFacts LinuxSystemFigures::memory() const
{
    MemoryFacts facts = parseMeminfo(reread("meminfo"));
    parseMemoryPressure(reread("pressure/memory"), facts);
    return facts;
}

int LinuxSystemFigures::systemPercent(const MemoryFacts& facts)
{
    return capByStall(percentOf(facts.availableKiB, facts.totalKiB), facts.someAvg10);
}

int LinuxSystemFigures::gdiPercent(const MemoryFacts& facts)
{
    // With 2 of 8 GiB of RAM available and 4 of 4 GiB of swap free this gives 6 of 12, or 50
    // percent, where systemPercent gives 25.
    return capByStall(percentOf(facts.availableKiB + facts.swapFreeKiB, facts.totalKiB + facts.swapTotalKiB),
                      facts.fullAvg10);
}

int LinuxSystemFigures::userPercent(const MemoryFacts& facts, std::uint64_t processes, std::uint64_t processLimit)
{
    // Holding the count to the limit keeps the unsigned subtraction below from wrapping. 1000
    // processes under a limit of 4000 leave 75 percent.
    const std::uint64_t used = std::min(processes, processLimit);
    return capByStall(percentOf(processLimit - used, processLimit), facts.someAvg60);
}

std::uint64_t LinuxSystemFigures::processLimit() const
{
    rlimit limit{};
    // The soft limit counts when it is finite and above zero; otherwise the kernel's threads-max
    // does, and a fixed number if that reads as 0. The result is therefore above zero.
    if (::getrlimit(RLIMIT_NPROC, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur > 0) {
        return limit.rlim_cur;
    }
    const std::uint64_t threadsMax = number(read("sys/kernel/threads-max"));
    return threadsMax > 0 ? threadsMax : 32768;
}

std::uint64_t LinuxSystemFigures::freeMemoryBytes() { return memory().availableKiB * 1024u; }

int LinuxSystemFigures::freeResourcesPercent(ResourceKind kind)
{
    const MemoryFacts facts = memory();
    switch (kind) {
    case ResourceKind::System: return systemPercent(facts);
    case ResourceKind::Gdi: return gdiPercent(facts);
    case ResourceKind::User:
        // Counting tasks walks the whole of proc_, so it is done for this kind alone.
        return userPercent(facts, static_cast<std::uint64_t>(std::max(0, runningTasks())), processLimit());
    }
    return 0;
}

std::uint32_t LinuxSystemFigures::millisecondsSinceStart()
{
    std::istringstream in(read("uptime"));
    double seconds = 0;
    if (!(in >> seconds) || seconds < 0) return 0;
    // The step through 64 bits makes the wrap well defined, since converting a double too large
    // for 32 bits directly is not. 4294968 seconds become 4294968000 ms and wrap to 704.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds * 1000.0) & 0xffffffffu);
}

int LinuxSystemFigures::runningTasks()
{
    const uid_t me = ::getuid();
    int count = 0;
    std::error_code error;
    // The error_code forms do not throw on a listing error; the loop then ends with the count so
    // far.
    for (fs::directory_iterator it(proc_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Process directories are the entries named by digits alone.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        struct stat info {};
        // A process may end between the listing and the look; it just
        // does not count.
        if (::stat(it->path().c_str(), &info) == 0 && info.st_uid == me) ++count;
    }
    return count;
}

SystemName LinuxSystemFigures::systemName()
{
    utsname system{};
    const std::string kernel = ::uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "Linux";
    if (!distribution_) {
        // Set before the search, so that finding no readable file is remembered as an empty name
        // and the files are not tried again.
        distribution_.emplace();
        for (const fs::path& file : osReleaseFiles_) {
            std::string text;
            if (!readWholeFile(file, text)) continue;
            distribution_ = OsRelease::parse(text).prettyName();
            break;
        }
    }
    return {kernel, *distribution_};
}

}  // namespace nuvolar::platform
