/*
 * Turns samples of /proc text into memory, uptime and task figures and compares them with results
 * worked out by hand. Some tests call the parsers and the static percentage functions directly,
 * passing one MemoryFacts from parseMeminfo through parseMemoryPressure to the percentages. Others
 * write a small tree into a scratch directory and give its path to LinuxSystemFigures, so that
 * reading, parsing and calculating run together. A few read the machine's real /proc, where just
 * bounds can be checked.
 */
#include "platform/linux/LinuxSystemFigures.h"

#include "fakes/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace nuvolar::platform {
namespace {

// MemFree, Buffers and Cached add up to 2600000, far from MemAvailable, so taking the sum where
// MemAvailable is present would fail the tests.
constexpr char kMeminfo[] = "MemTotal:        8000000 kB\n"
                            "MemFree:          500000 kB\n"
                            "MemAvailable:    6000000 kB\n"
                            "Buffers:          100000 kB\n"
                            "Cached:          2000000 kB\n"
                            "SwapTotal:       2000000 kB\n"
                            "SwapFree:        1000000 kB\n";

// The two 10 second averages differ, so mixing up the "some" and "full" lines shows.
constexpr char kPressure[] = "some avg10=30.50 avg60=12.00 avg300=1.00 total=123\n"
                             "full avg10=2.25 avg60=1.00 avg300=0.10 total=45\n";

TEST(SystemFiguresParsing, ReadsMeminfoAndPressure)
{
    MemoryFacts facts = parseMeminfo(kMeminfo);
    EXPECT_EQ(facts.totalKiB, 8000000u);
    EXPECT_EQ(facts.availableKiB, 6000000u);
    EXPECT_EQ(facts.swapTotalKiB, 2000000u);
    EXPECT_EQ(facts.swapFreeKiB, 1000000u);
    // Adds to the facts already read, so meminfo has to be parsed first: parseMeminfo returns a
    // new object.
    parseMemoryPressure(kPressure, facts);
    // An assertion that stops the test, because reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(facts.someAvg10 && facts.fullAvg10 && facts.someAvg60);
    EXPECT_DOUBLE_EQ(*facts.someAvg10, 30.5);
    EXPECT_DOUBLE_EQ(*facts.fullAvg10, 2.25);
    EXPECT_DOUBLE_EQ(*facts.someAvg60, 12.0);
}

TEST(SystemFiguresParsing, OldKernelWithoutMemAvailableCountsFreeBuffersAndCache)
{
    // 100 + 50 + 250 = 400.
    const MemoryFacts facts = parseMeminfo("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n");
    EXPECT_EQ(facts.availableKiB, 400u);
}

TEST(SystemFiguresDefinitions, ResourcesFollowMemoryAndPressure)
{
    MemoryFacts facts = parseMeminfo(kMeminfo);
    // Without pressure information: plain shares.
    EXPECT_EQ(LinuxSystemFigures::systemPercent(facts), 75);  // 6.0 of 8.0 GB
    // Free swap counts too: (6000000 + 1000000) of (8000000 + 2000000) is 70 percent.
    EXPECT_EQ(LinuxSystemFigures::gdiPercent(facts), 70);     // 7.0 of 10.0 GB with swap
    // 100 used of a limit of 1000 leaves 90 percent.
    EXPECT_EQ(LinuxSystemFigures::userPercent(facts, 100, 1000), 90);
    // Stalls pull the figures down even though memory is free.
    parseMemoryPressure(kPressure, facts);
    // 69.5 is below the plain share of 75 and is cut to 69, not rounded up.
    EXPECT_EQ(LinuxSystemFigures::systemPercent(facts), 69);           // 100 - 30.5
    // 100 - 2.25 = 97.75 lies above the plain 70, so the share stands.
    EXPECT_EQ(LinuxSystemFigures::gdiPercent(facts), 70);              // full stalls small: unchanged
    EXPECT_EQ(LinuxSystemFigures::userPercent(facts, 100, 1000), 88);  // 100 - 12
}

TEST(SystemFiguresDefinitions, EdgesStayWithinZeroToHundred)
{
    // Facts with nothing read into them must give 0, not a division by zero.
    MemoryFacts none;
    EXPECT_EQ(LinuxSystemFigures::systemPercent(none), 0);
    EXPECT_EQ(LinuxSystemFigures::gdiPercent(none), 0);
    // Unclamped, 5000 of 1000 would come out at -400 percent.
    EXPECT_EQ(LinuxSystemFigures::userPercent(none, 5000, 1000), 0);  // over the limit
    MemoryFacts thrashing = parseMeminfo(kMeminfo);
    thrashing.someAvg10 = 100.0;
    EXPECT_EQ(LinuxSystemFigures::systemPercent(thrashing), 0);
}

// The distribution comes from the first os-release file there is; with
// none, only the kernel is named.
TEST(SystemFiguresDefinitions, TheSystemIsTheKernelAndTheFirstOsReleaseFound)
{
    fakes::ScratchDirectory dir;
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(dir / "usr-os-release") << "NAME=\"Fallback\"\n";
    // PRETTY_NAME is preferred to NAME, and the quotes are not part of the result.
    std::ofstream(dir / "etc-os-release") << "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=Debian\n";
    const struct {
        std::vector<std::filesystem::path> files;
        std::string distribution;
    } cases[] = {
        {{dir / "etc-os-release", dir / "usr-os-release"}, "Debian GNU/Linux 12 (bookworm)"},
        {{dir / "missing", dir / "usr-os-release"}, "Fallback"},
        {{dir / "missing"}, ""},
    };
    for (const auto& c : cases) {
        LinuxSystemFigures figures("/proc", c.files);
        const SystemName name = figures.systemName();
        EXPECT_EQ(name.distribution, c.distribution);
        EXPECT_TRUE(name.kernel.starts_with("Linux ")) << name.kernel;
    }
}

TEST(SystemFiguresFromProc, ReadsAProcTree)
{
    fakes::ScratchDirectory proc;
    std::ofstream(proc / "meminfo") << kMeminfo;
    std::filesystem::create_directories(proc / "pressure");
    std::ofstream(proc / "pressure" / "memory") << kPressure;
    std::ofstream(proc / "uptime") << "7500.25 1234.00\n";
    // Directories named by a number count as tasks; "pressure" and "self-not-a-pid" must not raise
    // the count above 3.
    for (const char* pid : {"1", "42", "4711"}) std::filesystem::create_directory(proc / pid);
    std::filesystem::create_directory(proc / "self-not-a-pid");

    LinuxSystemFigures figures(proc.path());
    EXPECT_EQ(figures.freeMemoryBytes(), 6000000ull * 1024);
    // It would be 75 if the pressure file were not read.
    EXPECT_EQ(figures.freeResourcesPercent(ResourceKind::System), 69);
    // The first number in uptime is in seconds: 7500.25 s is 7500250 ms.
    EXPECT_EQ(figures.millisecondsSinceStart(), 7500250u);
    EXPECT_EQ(figures.millisecondsSinceStart() / 60000, 125u);  // "125 minutes"
    EXPECT_EQ(figures.runningTasks(), 3);                       // the scratch directories are ours
}

// The gauge's files stay open between readings; each reading must still see
// the figures of the moment, and as much of a file as it holds.
TEST(SystemFiguresFromProc, EveryReadingSeesTheFiguresOfTheMoment)
{
    fakes::ScratchDirectory proc;
    std::ofstream(proc / "meminfo") << "MemTotal: 1000 kB\nMemAvailable: 500 kB\n";
    LinuxSystemFigures figures(proc.path());
    EXPECT_EQ(figures.freeResourcesPercent(ResourceKind::System), 50);
    // Rewritten in place, longer than one read, the figure at the end.
    std::ofstream(proc / "meminfo") << "MemTotal: 1000 kB\n" << std::string(9000, ' ') << "\nMemAvailable: 250 kB\n";
    // Opening the stream truncates the same file instead of replacing it, so a descriptor held
    // since the first reading sees the new text. 250 of 1000 is 25.
    EXPECT_EQ(figures.freeResourcesPercent(ResourceKind::System), 25);
    // The kernel's own files, read again from their start.
    LinuxSystemFigures real;
    EXPECT_GT(real.freeMemoryBytes(), 0u);
    // A second read that did not go back to the start would find the end of the file and no
    // figures.
    EXPECT_GT(real.freeMemoryBytes(), 0u);
}

TEST(SystemFiguresFromProc, TickCountWrapsLikeTheClassicOne)
{
    fakes::ScratchDirectory proc;
    std::ofstream(proc / "uptime") << "4294967.297 0\n";  // 2^32 ms + 1 ms
    // The count is kept to 32 bits, so 4294967297 ms leaves 1 instead of stopping at the maximum.
    EXPECT_EQ(LinuxSystemFigures(proc.path()).millisecondsSinceStart(), 1u);
}

TEST(SystemFiguresFromProc, MissingFilesGiveZeroNotACrash)
{
    fakes::ScratchDirectory proc;
    LinuxSystemFigures figures(proc.path());
    EXPECT_EQ(figures.freeMemoryBytes(), 0u);
    EXPECT_EQ(figures.freeResourcesPercent(ResourceKind::Gdi), 0);
    EXPECT_EQ(figures.millisecondsSinceStart(), 0u);
    EXPECT_EQ(figures.runningTasks(), 0);
}

TEST(SystemFiguresFromProc, TheMachinesOwnFiguresArePlausible)
{
    LinuxSystemFigures figures;
    EXPECT_GT(figures.freeMemoryBytes(), 0u);
    EXPECT_GE(figures.runningTasks(), 1);  // this test, at least
    for (auto kind : {ResourceKind::System, ResourceKind::Gdi, ResourceKind::User}) {
        const int percent = figures.freeResourcesPercent(kind);
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
    EXPECT_TRUE(figures.systemName().kernel.starts_with("Linux ")) << figures.systemName().kernel;
}

}  // namespace
}  // namespace nuvolar::platform
