/*
 * Checks that scrambling is reversible, keeps the length, and yields the same bytes through the
 * file functions as through scrambleBuffer. The file tests write random or fixed bytes into a
 * temporary directory, run scrambleFile or unscrambleFile, and compare outcomes and contents on
 * disk. The buffer tests work in place, since scrambleBuffer overwrites the string it is given.
 * Tests of failing copies check that the destination still holds its former contents.
 */
#include "config/Scrambler.h"

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>

using namespace nuvolar::config;
using nuvolar::testing::readFile;
using nuvolar::testing::TempDir;
using nuvolar::testing::writeFile;

namespace {

// The seed fixes the bytes: mt19937 gives the same sequence for the same seed on every platform,
// so a failing case can be repeated exactly.
std::string randomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(generator() & 0xFF);
    }
    return bytes;
}

class ScrambleRoundTrip : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ScrambleRoundTrip, GivesBackTheSameBytesAtTheSameLength)
{
    TempDir dir;
    // The size serves as the seed too, so each size has its own data.
    const std::string plain = randomBytes(GetParam(), static_cast<unsigned>(GetParam()));
    writeFile(dir / "plain", plain);
    ASSERT_EQ(scrambleFile(dir / "plain", dir / "scrambled").outcome, CopyOutcome::Copied);
    const std::string scrambled = readFile(dir / "scrambled");
    EXPECT_EQ(scrambled.size(), plain.size());
    // Two empty strings are always equal, so the size 0 case can only check that the copy succeeds
    // and stays empty.
    if (!plain.empty()) {
        EXPECT_NE(scrambled, plain);
    }
    ASSERT_EQ(unscrambleFile(dir / "scrambled", dir / "back").outcome, CopyOutcome::Copied);
    EXPECT_EQ(readFile(dir / "back"), plain);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScrambleRoundTrip, ::testing::Values(0, 1, 2047, 2048, 2049, 5000));

// Each pair of digits becomes one byte, so "4d07" gives 0x4D, 0x07. An odd last digit is dropped.
std::string fromHex(std::string_view hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// The stored form never changes once users have files: these bytes were
// worked out by hand from the format (first seed 0x2C5B, multiplier 0x9E37,
// addend 0x7F4A) and any change to the scrambler shows here first. The
// second block starts from the next seed.
TEST(Scrambler, KnownAnswer)
{
    std::string text = "[info]\nversion=1.10\n";
    scrambleBuffer(text, ScrambleDirection::Scramble);
    EXPECT_EQ(text, fromHex("77d5a3d5bbfcb7c05034c8b50134fd5b331c1f08"));

    std::string twoBlocks = std::string(kScrambleBlockSize, 'x') + "ab";
    scrambleBuffer(twoBlocks, ScrambleDirection::Scramble);
    // Only the two bytes that came from "ab" are compared, which pins the start of the second
    // block.
    EXPECT_EQ(twoBlocks.substr(kScrambleBlockSize), fromHex("4d07"));

    std::string back = fromHex("77d5a3d5bbfcb7c05034c8b50134fd5b331c1f08");
    scrambleBuffer(back, ScrambleDirection::Unscramble);
    EXPECT_EQ(back, "[info]\nversion=1.10\n");
}

TEST(Scrambler, EqualBlocksAtDifferentPositionsScrambleDifferently)
{
    std::string bytes(2 * kScrambleBlockSize, 'A');
    scrambleBuffer(bytes, ScrambleDirection::Scramble);
    EXPECT_NE(bytes.substr(0, kScrambleBlockSize), bytes.substr(kScrambleBlockSize));
}

TEST(Scrambler, BlocksAreIndependentAndTheBufferFormMatchesTheFileForm)
{
    TempDir dir;
    const std::string plain = randomBytes(5000, 7);
    writeFile(dir / "plain", plain);
    ASSERT_TRUE(scrambleFile(dir / "plain", dir / "scrambled").ok());
    std::string inMemory = plain;
    scrambleBuffer(inMemory, ScrambleDirection::Scramble);
    EXPECT_EQ(readFile(dir / "scrambled"), inMemory);

    // Changing a byte of the first block leaves the later blocks as they were.
    std::string changed = plain;
    // XOR with a nonzero value always changes the byte, so the first block is sure to differ
    // whatever the random data held.
    changed[10] ^= 0x55;
    scrambleBuffer(changed, ScrambleDirection::Scramble);
    EXPECT_NE(changed.substr(0, kScrambleBlockSize), inMemory.substr(0, kScrambleBlockSize));
    EXPECT_EQ(changed.substr(kScrambleBlockSize), inMemory.substr(kScrambleBlockSize));
}

TEST(Scrambler, AMissingSourceLeavesAnExistingDestinationUntouched)
{
    TempDir dir;
    writeFile(dir / "dest", "keep me");
    EXPECT_EQ(scrambleFile(dir / "absent", dir / "dest").outcome, CopyOutcome::SourceMissing);
    EXPECT_EQ(unscrambleFile(dir / "absent", dir / "dest").outcome, CopyOutcome::SourceMissing);
    EXPECT_EQ(readFile(dir / "dest"), "keep me");
    // Checked before the call as well, so that the same check afterwards shows that no file was
    // created.
    EXPECT_FALSE(std::filesystem::exists(dir / "never"));
    EXPECT_EQ(scrambleFile(dir / "absent", dir / "never").outcome, CopyOutcome::SourceMissing);
    EXPECT_FALSE(std::filesystem::exists(dir / "never"));
}

TEST(Scrambler, AFailedWriteKeepsTheOldDestinationAndSaysSo)
{
    TempDir dir;
    writeFile(dir / "plain", randomBytes(8000, 3));
    writeFile(dir / "nuvolar.cfg", "old contents");
    CopyResult result;
    {
        // The 8000 byte source must be written before this limit of 4096 exists. The inner block
        // ends the limit's lifetime before the results are read.
        nuvolar::testing::FileSizeLimit full(4096);
        result = scrambleFile(dir / "plain", dir / "nuvolar.cfg");
    }
    EXPECT_EQ(result.outcome, CopyOutcome::Failed);
    EXPECT_NE(result.message.find("nuvolar.cfg"), std::string::npos);
    EXPECT_EQ(readFile(dir / "nuvolar.cfg"), "old contents");
    // The two entries are "plain" and "nuvolar.cfg", so a leftover partial or temporary file would
    // raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 2);
}

// Plain text put through the unscrambler must not still show its section header.
TEST(Scrambler, UnscramblingPlainIniTextHidesItsSections)
{
    std::string text = "[info]\nversion=1.10\nv1.00=1\n";
    scrambleBuffer(text, ScrambleDirection::Unscramble);
    EXPECT_EQ(text.find("[info]"), std::string::npos);
}

}  // namespace
