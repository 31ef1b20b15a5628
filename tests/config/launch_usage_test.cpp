/*
 * Checks the record of how often and how recently commands were started, using a temporary folder
 * and fixed times in place of the clock. Starts go in through recordStart, which also writes the
 * file, or as text through parse; results are read back as counts, as weights that fade with age,
 * or as the stored text. The file has one line per command: count, time of the last start,
 * command.
 */
#include "config/LaunchUsage.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace nuvolar::config {
namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr std::int64_t kNow = 1'800'000'000;

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LaunchUsageTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return directory.path() / LaunchUsage::kFileName; }

    testing::TempDir directory;
};

TEST_F(LaunchUsageTest, StartsAreCountedIgnoringAsciiCaseAndSurviveAReload)
{
    LaunchUsage usage(file());
    ASSERT_TRUE(usage.load().ok()) << "a missing file is an empty record";
    EXPECT_EQ(usage.weight("gimp", kNow), 0);
    ASSERT_TRUE(usage.recordStart("gimp", kNow - kDay).ok());
    ASSERT_TRUE(usage.recordStart("GIMP", kNow).ok());
    ASSERT_TRUE(usage.recordStart("mousepad notes.txt", kNow).ok());

    // A second object on the same path sees only what is on disk, which proves that recordStart
    // saved without a separate call.
    LaunchUsage again(file());
    ASSERT_TRUE(again.load().ok());
    EXPECT_EQ(again.starts("Gimp"), 2u);
    EXPECT_EQ(again.starts("mousepad notes.txt"), 1u);
    EXPECT_EQ(again.starts("mousepad"), 0u);
    EXPECT_DOUBLE_EQ(again.weight("gimp", kNow), 2.0);
    // Both spellings share one line with a count of 2, and the later spelling and time are the
    // ones kept.
    EXPECT_EQ(readFile(file()), "2 1800000000 GIMP\n1 1800000000 mousepad notes.txt\n");
    EXPECT_EQ(std::filesystem::status(file()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(LaunchUsageTest, OlderStartsWeighLessThanRecentOnes)
{
    LaunchUsage usage(file());
    for (int i = 0; i < 4; ++i) usage.recordStart("old", kNow - 90 * kDay);
    usage.recordStart("new", kNow - kDay);
    usage.recordStart("new", kNow);
    // Four starts three months ago are half a start today; two of this week count almost two.
    EXPECT_NEAR(usage.weight("old", kNow), 0.5, 1e-9);
    // Exactly 2.0, although one start is a day old: age is measured from the command's last start,
    // which is kNow.
    EXPECT_DOUBLE_EQ(usage.weight("new", kNow), 2.0);
    EXPECT_GT(usage.weight("new", kNow), usage.weight("old", kNow));
}

TEST_F(LaunchUsageTest, LinesThatDoNotReadAreSkippedAndTheRestKept)
{
    LaunchUsage usage(file());
    // Rejected are a count or time that is not a number, a count of zero, a line without a command
    // and an empty line. The command is the whole rest of the line, spaces included, and the last
    // line needs no line break.
    usage.parse("3 1700000000 good one\n"
                "x 1700000000 letters\n"
                "4 notatime bad\n"
                "0 1700000000 never\n"
                "5 1700000000\n"
                "\n"
                "2 1700000001 good two");
    EXPECT_EQ(usage.format(), "3 1700000000 good one\n2 1700000001 good two\n");
}

TEST_F(LaunchUsageTest, OnlyTheMostRecentlyStartedCommandsAreKept)
{
    LaunchUsage usage(file());
    std::string text;
    // Each command is one second newer than the one before. With 20 too many, command0 to
    // command19 are the oldest and drop out.
    for (std::size_t i = 0; i < LaunchUsage::kMaxCommands + 20; ++i) {
        text += "1 " + std::to_string(kNow + static_cast<std::int64_t>(i)) + " command" + std::to_string(i) + "\n";
    }
    usage.parse(text);
    EXPECT_EQ(usage.starts("command0"), 0u);
    EXPECT_EQ(usage.starts("command19"), 0u);
    EXPECT_EQ(usage.starts("command20"), 1u);
    usage.recordStart("newest", kNow + 1000);
    // The record was full, so the new command pushes out the oldest one left.
    EXPECT_EQ(usage.starts("command20"), 0u);
    EXPECT_EQ(usage.starts("newest"), 1u);
}

TEST_F(LaunchUsageTest, ACommandWithALineBreakIsNotRecorded)
{
    LaunchUsage usage(file());
    // A line break would split the entry in the file. The call still reports success, because
    // leaving such a command out is not a failure, and no file is created.
    EXPECT_TRUE(usage.recordStart("two\nlines", kNow).ok());
    EXPECT_EQ(usage.starts("two\nlines"), 0u);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(LaunchUsageTest, AFailedWriteIsReportedAndLeavesNothingBehind)
{
    // The parent folder does not exist and must not be created, so the write fails and the
    // temporary folder stays empty.
    LaunchUsage usage(directory.path() / "missing" / LaunchUsage::kFileName);
    const platform::IoResult saved = usage.recordStart("gimp", kNow);
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(saved.message().empty());
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

}  // namespace
}  // namespace nuvolar::config
