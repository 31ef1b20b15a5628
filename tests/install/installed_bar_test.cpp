// The installed program, from either install: it starts under Xvfb, finds
// its help file in its data folder (there is none beside it), and its
// manual pages render. Set NUVOLAR_E2E_SHOTS to a directory to keep the
// screenshots.
#include "InstalledTree.h"
#include "e2e/ProbeScreen.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

// Each test here runs once for every tree that installedTrees() gives, and GetParam() hands it the
// tree. SetUp fails the test before its body runs if the bar's program is absent, and otherwise
// gives its path to the probe screen. The display and the bar start only in the test that clicks
// through the menu; the manual page test just reads files below the prefix.
class InstalledBar : public ::testing::TestWithParam<InstalledTree> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(tree().bar())) << "not installed: " << tree().bar();
        screen.setProgram(tree().bar());
    }
    const InstalledTree& tree() const { return GetParam(); }

    ProbeScreen screen;
};

TEST_P(InstalledBar, StartsAndOpensItsHelpFileFromTheStartMenu)
{
    // With no copy in bin, a help window that opens below cannot have read its file from there.
    ASSERT_FALSE(fs::exists(tree().prefix / "bin/nuvolar.hlp"));
    ASSERT_TRUE(fs::exists(tree().prefix / "share/nuvolar/nuvolar.hlp"));
    ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
    ASSERT_TRUE(screen.startBar()) << "the installed bar did not appear";

    screen.click(kStartX, kBarMiddleY);
    const std::optional<Window> menu = screen.waitForNewWindow();
    ASSERT_TRUE(menu.has_value()) << "the Start menu did not open";
    screen.screenshot("installed-" + tree().name + "-startmenu");
    screen.key("h");  // the Desktop entry "&Help": the program's own help file

    // Declared outside the lambda, which is polled until a window with this title turns up.
    std::optional<Window> help;
    ASSERT_TRUE(waitUntil([&] {
        for (const Window& window : screen.programWindows()) {
            if (screen.windowName(window) == "Nuvolar 1.10 Help") help = window;
        }
        return help.has_value();
    })) << "the help viewer did not show the help file";
    screen.screenshot("installed-" + tree().name + "-help");
    EXPECT_TRUE(screen.barRunning());
}

TEST_P(InstalledBar, ItsManualPagesRender)
{
    for (const char* page : {"nuvolar", "nuvolar-cfg", "nuvolar-session"}) {
        SCOPED_TRACE(page);
        const fs::path file = tree().prefix / "share/man/man1" / (std::string(page) + ".1.gz");
        ASSERT_TRUE(fs::exists(file));
        // 2>&1 puts man's own messages into the text, so the search for "warning" below sees them
        // too.
        const std::string shown = commandOutput("LC_ALL=C.UTF-8 MANWIDTH=80 man -P cat -l " + file.string() + " 2>&1");
        for (const char* heading :
             {"NAME", "SYNOPSIS", "DESCRIPTION", "ENVIRONMENT", "FILES", "EXIT STATUS", "EXAMPLES", "SEE ALSO"}) {
            // The line breaks on both sides accept a heading only when it fills its line, not as a
            // word in running text.
            EXPECT_NE(shown.find("\n" + std::string(heading) + "\n"), std::string::npos) << heading;
        }
        // The dash straight after the name keeps "nuvolar" from matching "nuvolar-cfg".
        EXPECT_NE(shown.find("     " + std::string(page) + " \u2014 "), std::string::npos) << shown.substr(0, 300);
        EXPECT_EQ(shown.find("warning"), std::string::npos) << shown;
    }
}

// The tree's name ends the test's name, as in Installs/InstalledBar.ItsManualPagesRender/Package,
// so it must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Installs, InstalledBar, ::testing::ValuesIn(installedTrees()),
                         [](const ::testing::TestParamInfo<InstalledTree>& install) { return install.param.name; });

}  // namespace
}  // namespace nuvolar::e2e
