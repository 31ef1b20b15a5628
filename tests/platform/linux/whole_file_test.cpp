#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using nuvolar::platform::readWholeFile;

class WholeFileTest : public ::testing::Test {
protected:
    WholeFileTest()
    {
        char pattern[] = "/tmp/nuvolar-whole-file-XXXXXX";
        folder_ = ::mkdtemp(pattern);
    }
    ~WholeFileTest() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path written(const std::string& bytes)
    {
        const std::filesystem::path file = folder_ / "file";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        return file;
    }

    std::filesystem::path folder_;
};

// Sizes around the first read's room and the growth past it, with every
// byte value, so that a read that stops short or runs on shows.
TEST_F(WholeFileTest, ReadsEveryByteOfFilesOfAnySize)
{
    for (const std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 8193u, 600000u}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
        std::string read = "left over";
        ASSERT_TRUE(readWholeFile(written(bytes), read)) << size;
        EXPECT_EQ(read.size(), size);
        EXPECT_TRUE(read == bytes) << size;
    }
}

// /proc's files report no size; all of what they hold is read all the same.
TEST_F(WholeFileTest, ReadsAFileThatReportsNoSize)
{
    ASSERT_EQ(std::filesystem::file_size("/proc/self/maps"), 0u);
    std::string maps;
    ASSERT_TRUE(readWholeFile("/proc/self/maps", maps));
    EXPECT_GT(maps.size(), 4096u) << "a test program maps more than one page's worth of lines";
    EXPECT_EQ(maps.back(), '\n');
    EXPECT_NE(maps.find("[stack]"), std::string::npos) << "the last lines are there too";
}

TEST_F(WholeFileTest, AMissingFileIsAFailureAndLeavesNothing)
{
    std::string read = "left over";
    const auto result = readWholeFile(folder_ / "missing", read);
    EXPECT_FALSE(result);
    EXPECT_TRUE(read.empty());
}

}  // namespace
