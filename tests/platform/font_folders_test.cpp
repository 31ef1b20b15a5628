/*
 * Checks the stamp, a text that records the state of a set of font folders and is later enough by
 * itself to tell whether they changed. The fixture builds a small tree and gives its folders fixed
 * modification times, so a test decides exactly what differs between taking the stamp and checking
 * it, whatever the clock says.
 */
#include "platform/FontFolders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <fstream>

namespace nuvolar::platform {
namespace {

// Sets a folder's modification time, as installing a font into it would.
void touchFolder(const std::filesystem::path& folder, long seconds)
{
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(folder.c_str(), times), 0);
}

class FontFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(fonts / "truetype" / "sans");
        // The times are set once the whole tree exists, because creating a subfolder updates the
        // modification time of its parent.
        for (const auto& folder : {fonts, fonts / "truetype", fonts / "truetype" / "sans"}) touchFolder(folder, 1000);
    }

    // Must stay declared before the two paths: members are initialised in this order, and both are
    // built from it. The folder user-fonts is not created here, so it serves as a missing root.
    testing::TempDir dir;
    std::filesystem::path fonts = dir.path() / "fonts";
    std::filesystem::path userFonts = dir.path() / "user-fonts";
};

TEST_F(FontFoldersTest, AStampHoldsUntilAFolderChanges)
{
    const std::string stamp = FontFolders::stamp({fonts, userFonts});
    // Only the roots were passed in, so finding this path shows that subfolders are recorded too.
    EXPECT_NE(stamp.find((fonts / "truetype" / "sans").string()), std::string::npos);
    EXPECT_EQ(FontFolders::stamp({fonts, userFonts}), stamp);
    EXPECT_TRUE(FontFolders::unchanged(stamp));

    // A font installed deep down.
    touchFolder(fonts / "truetype" / "sans", 2000);
    EXPECT_FALSE(FontFolders::unchanged(stamp));
}

TEST_F(FontFoldersTest, FoldersThatAppearOrGoBreakTheStamp)
{
    const std::string stamp = FontFolders::stamp({fonts, userFonts});
    ASSERT_TRUE(FontFolders::unchanged(stamp));
    {
        SCOPED_TRACE("a missing root appears");
        std::filesystem::create_directory(userFonts);
        EXPECT_FALSE(FontFolders::unchanged(stamp));
        std::filesystem::remove(userFonts);
        // The stamp holds again once the folder is gone: the check compares the present state and
        // does not remember an earlier mismatch.
        EXPECT_TRUE(FontFolders::unchanged(stamp));
    }
    {
        SCOPED_TRACE("a folder is removed");
        std::filesystem::remove(fonts / "truetype" / "sans");
        // Removing the subfolder changed its parent's time. Setting that back to 1000 leaves the
        // missing folder as the only difference to be noticed.
        touchFolder(fonts / "truetype", 1000);
        EXPECT_FALSE(FontFolders::unchanged(stamp));
    }
}

TEST_F(FontFoldersTest, NoStampOrAGarbledOneNeverHolds)
{
    EXPECT_FALSE(FontFolders::unchanged(""));
    EXPECT_FALSE(FontFolders::unchanged("no time here\n"));
    // A number with no folder to go with it must not pass as "nothing changed".
    EXPECT_FALSE(FontFolders::unchanged("1000.0\n"));
}

TEST(FontFoldersRoots, FollowTheUsersFolders)
{
    const auto roots = FontFolders::standardRoots();
    EXPECT_EQ(roots.front(), std::filesystem::path("/usr/share/fonts"));
    EXPECT_NE(std::find(roots.begin(), roots.end(), std::filesystem::path("/etc/fonts")), roots.end());
}

}  // namespace
}  // namespace nuvolar::platform
