// The watch of the configuration file tells another program's changes (a
// file renamed onto the name, a file written in place), never the program's
// own, and keeps the mark that nuvolar-cfg looks for.
#include "fakes/ScratchDirectory.h"
#include "platform/AtomicFile.h"
#include "platform/FileInUse.h"
#include "platform/linux/LinuxFileWatch.h"

#include <gtest/gtest.h>

#include <fstream>

namespace nuvolar::testing {
namespace {

namespace fs = std::filesystem;
using platform::LinuxFileWatch;

class FileWatchTest : public ::testing::Test {
protected:
    FileWatchTest()
    {
        platform::writeFileAtomically(file(), "first");
        watch.onChange([this] { ++told; });
    }
    fs::path file() const { return scratch / "nuvolar.cfg"; }

    fakes::ScratchDirectory scratch{"nuvolar-watch-"};
    LinuxFileWatch watch;
    int told = 0;
};

TEST_F(FileWatchTest, TellsAnotherProgramsChangesOnceEach)
{
    watch.watch(file());
    struct Change {
        const char* name;
        std::function<void()> make;
        int told;
    };
    const Change changes[] = {
        {"a file renamed onto it", [this] { ASSERT_TRUE(platform::writeFileAtomically(file(), "renamed").ok()); }, 1},
        {"written in place", [this] { std::ofstream(file(), std::ios::trunc) << "in place"; }, 2},
        {"another file of the folder", [this] { std::ofstream(scratch / "other.cfg") << "x"; }, 2},
        {"a file of a similar name", [this] { std::ofstream(scratch / "nuvolar.cfg.bak") << "x"; }, 2},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        watch.readPendingEvents();
        EXPECT_EQ(told, change.told);
    }
}

// The program's own save, taken as its own, is no change; nor is anything
// once the watch has moved to another file.
TEST_F(FileWatchTest, TheProgramsOwnSaveIsNoChange)
{
    watch.watch(file());
    ASSERT_TRUE(platform::writeFileAtomically(file(), "own").ok());
    watch.takeAsOwn();
    watch.readPendingEvents();
    EXPECT_EQ(told, 0);

    watch.watch(scratch / "elsewhere.cfg");
    ASSERT_TRUE(platform::writeFileAtomically(file(), "foreign").ok());
    watch.readPendingEvents();
    EXPECT_EQ(told, 0);
    ASSERT_TRUE(platform::writeFileAtomically(scratch / "elsewhere.cfg", "created").ok());
    watch.readPendingEvents();
    EXPECT_EQ(told, 1) << "a file that did not exist yet is watched for";
}

// A configuration that is a link: the file it names is watched, which is
// what writers replace.
TEST_F(FileWatchTest, ALinkIsFollowedToTheFileItNames)
{
    fs::create_directory(scratch / "dotfiles");
    platform::writeFileAtomically(scratch / "dotfiles" / "n.cfg", "first");
    fs::create_symlink("dotfiles/n.cfg", scratch / "link.cfg");
    watch.watch(scratch / "link.cfg");
    ASSERT_TRUE(platform::writeFileAtomically(scratch / "link.cfg", "through the link").ok());
    watch.readPendingEvents();
    EXPECT_EQ(told, 1);
}

// While watched the file carries the in-use mark, also after a change
// replaced it; a watch that stops takes the mark away.
TEST_F(FileWatchTest, TheWatchedFileIsMarkedInUse)
{
    EXPECT_FALSE(platform::markedInUse(file()));
    watch.watch(file());
    EXPECT_TRUE(platform::markedInUse(file()));
    ASSERT_TRUE(platform::writeFileAtomically(file(), "replaced").ok());
    EXPECT_FALSE(platform::markedInUse(file())) << "a new file, not marked yet";
    watch.readPendingEvents();
    EXPECT_TRUE(platform::markedInUse(file()));
    watch.watch({});
    EXPECT_FALSE(platform::markedInUse(file()));
}

}  // namespace
}  // namespace nuvolar::testing
