// A site-wide configuration end to end: an administrator's nuvolar.cfg in
// the second folder of a private XDG_CONFIG_DIRS becomes a new user's own
// on the installed bar's first start; the user's change is saved to the
// user's copy and the site file stays as it was. Set NUVOLAR_E2E_SHOTS to a
// directory to keep the screenshots.
#include "InstalledTree.h"
#include "e2e/ProbeScreen.h"

#include "config/Scrambler.h"
#include "platform/ProfileFile.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

constexpr int kLabelX = 1 + 640 - 7 - 25 - 5 - 35 - 5 - 15;

std::string unscrambled(const fs::path& file)
{
    std::string text = readText(file);
    config::scrambleBuffer(text, config::ScrambleDirection::Unscramble);
    return text;
}

TEST(SiteConfigurationEndToEnd, AFirstStartCopiesItAndTheUsersChangesGoToTheCopy)
{
    const InstalledTree tree = installedTrees().front();
    ProbeScreen screen;
    const fs::path site = screen.probeDirectory() / "site";
    fs::create_directories(site / "nuvolar");
    std::string plain =
        "[info]\nversion=1.10\n[menus]\n5=&Office\n[MI]\nm50=&Letters\n[CL]\nm50=" + screen.probe().string() +
        " letters\n[opt]\n&Screen Saver=1\nrem=Welcome\n";
    config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
    writeText(site / "nuvolar/nuvolar.cfg", plain);
    screen.setProgram(tree.bar());
    screen.setVariable("XDG_CONFIG_DIRS", (screen.probeDirectory() / "nothing-here").string() + ":" + site.string());
    ASSERT_FALSE(fs::exists(screen.home() / "nuvolar.cfg"));

    ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
    ASSERT_TRUE(screen.startBar()) << "the installed bar did not appear";
    ASSERT_TRUE(waitUntil([&] { return fs::exists(screen.home() / "nuvolar.cfg"); }));
    EXPECT_EQ(readText(screen.home() / "nuvolar.cfg"), plain) << "the user's configuration is the site's";

    // The site's group is the Start menu's: "&Office", then "&Letters".
    screen.click(kStartX, kBarMiddleY);
    ASSERT_TRUE(screen.waitForNewWindow().has_value()) << "the Start menu did not open";
    screen.screenshot("site-startmenu");
    screen.key("o l");
    EXPECT_TRUE(screen.waitForRecord("letters").has_value()) << "the site's entry did not run";

    // A change: "&Screen Saver" switched off in the label menu, then the exit.
    screen.click(kLabelX, kBarMiddleY, 3);
    ASSERT_TRUE(screen.waitForNewWindow().has_value()) << "the label menu did not open";
    screen.key("s");
    ASSERT_TRUE(screen.onlyTheBarShows());
    ASSERT_TRUE(screen.waitPastDoubleClick());  // a new press, not a double click
    screen.click(kLabelX, kBarMiddleY, 3);
    ASSERT_TRUE(screen.waitForNewWindow().has_value()) << "the label menu did not open again";
    screen.key("x");  // "E&xit Nuvolar"
    EXPECT_EQ(screen.waitForExit(), std::optional<int>(0));

    const platform::ProfileFile mine = platform::ProfileFile::parse(unscrambled(screen.home() / "nuvolar.cfg"));
    EXPECT_EQ(mine.get("opt", "&Screen Saver"), "0");
    EXPECT_EQ(mine.get("menus", "5"), "&Office");
    EXPECT_EQ(readText(site / "nuvolar/nuvolar.cfg"), plain) << "the site file changed";
}

}  // namespace
}  // namespace nuvolar::e2e
