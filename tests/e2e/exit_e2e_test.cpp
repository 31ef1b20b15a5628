// The bar's shutdown and quick menus end to end: the real program on its
// own Xvfb screen (640 x 480), with a private Windows directory whose
// SYSTEM.INI points the session commands at a recorder script, driven with
// xdotool. Set NUVOLAR_E2E_SHOTS to a directory to keep the screenshots.
#include "ProbeScreen.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

class ExitEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        writeText(recorder(), "#!/bin/sh\n"
                              "if [ -e \"$NUVOLAR_HOME/nuvolar.cfg\" ]; then saved=saved; else saved=unsaved; fi\n"
                              "echo \"$1 $saved\" >> \"" +
                                  (screen.root() / "session.log").string() + "\"\n");
        fs::permissions(recorder(), fs::perms::owner_all);
        writeText(screen.home() / "system.ini", "[boot]\nshell=progman.exe\n[session]\nexit=" + recorder().string() +
                                                    " exit\nrestart=" + recorder().string() +
                                                    " restart\nreboot=" + recorder().string() + " reboot\n");
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
    }

    // What SYSTEM.INI's session commands run: it writes down the command
    // and whether the configuration had been saved by then.
    fs::path recorder() const { return screen.root() / "record-session.sh"; }
    std::vector<std::string> sessionLog() const { return readLines(screen.root() / "session.log"); }
    // Once the bar has dealt with everything before and no session command
    // runs any more, the log is complete.
    bool sessionCommandsDone() const
    {
        return screen.barHasCaughtUp() && waitUntil([this] { return processesRunning(recorder()) == 0; });
    }

    // A menu or message of the program, once keys typed reach it.
    std::optional<Window> waitForPopup() const { return screen.waitForNewWindowWithKeys(); }

    // The X server's pointer mapping gives physical button 1 the code 3.
    bool buttonsSwapped() const
    {
        std::istringstream in(screen.run("xmodmap -pp"));
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            int physical = 0;
            int code = 0;
            if (words >> physical >> code && physical == 1) return code == 3;
        }
        return false;
    }

    // Where the bar's controls end on a 640 x 480 screen, inside the panel's
    // 1-pixel border: Start at 6, the shutdown button 25 wide and 7 pixels
    // from the right edge.
    static constexpr int kStartLeft = 1 + 6;
    static constexpr int kShutdownLeft = 1 + 640 - 7 - 25;
    static constexpr int kBarTop = 480 - 27;

    ProbeScreen screen;
};

TEST_F(ExitEndToEnd, TheShutdownButtonSavesThenRunsTheLeaveCommandOnce)
{
    ASSERT_TRUE(screen.startBar());
    ASSERT_FALSE(fs::exists(screen.home() / "nuvolar.cfg"));

    screen.click(kShutdownX, kBarMiddleY, 1);
    ASSERT_TRUE(waitUntil([&] { return !sessionLog().empty(); }));
    // A second request or a repeated question would come before the bar
    // takes the next click.
    ASSERT_TRUE(sessionCommandsDone());

    EXPECT_EQ(sessionLog(), std::vector<std::string>{"exit saved"});
    EXPECT_TRUE(fs::exists(screen.home() / "nuvolar.cfg"));
    EXPECT_TRUE(fs::exists(screen.home() / "nuvolar.ini"));
    // The recorder ends nothing: the bar goes on running.
    EXPECT_TRUE(screen.barRunning());
}

TEST_F(ExitEndToEnd, WithConfirmationOnNoSavesNothingAndRunsNothing)
{
    screen.writeConfiguration("[info]\nversion=1.10\n[opt]\nConfirmation=1\n");
    const std::string before = readText(screen.home() / "nuvolar.cfg");
    ASSERT_TRUE(screen.startBar());

    screen.click(kShutdownX, kBarMiddleY, 1);
    const std::optional<Window> question = waitForPopup();
    ASSERT_TRUE(question.has_value()) << "no question appeared";
    screen.screenshot("exit-confirmation");
    screen.key("n");
    ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; })) << "the question stayed open";
    ASSERT_TRUE(sessionCommandsDone());

    EXPECT_TRUE(sessionLog().empty());
    EXPECT_EQ(readText(screen.home() / "nuvolar.cfg"), before);
    EXPECT_FALSE(fs::exists(screen.home() / "nuvolar.ini"));
    EXPECT_TRUE(screen.barRunning());
}

TEST_F(ExitEndToEnd, RightClicksOpenTheMenusAboveTheBar)
{
    ASSERT_TRUE(screen.startBar());

    screen.click(kStartX, kBarMiddleY, 3);
    std::optional<Window> menu = waitForPopup();
    ASSERT_TRUE(menu.has_value()) << "the Start button's menu did not open";
    screen.screenshot("menu-startpop");
    EXPECT_EQ(menu->x, kStartLeft);
    EXPECT_EQ(menu->bottom(), kBarTop);
    screen.key("Escape");
    ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; }));

    screen.click(kShutdownX, kBarMiddleY, 3);
    menu = waitForPopup();
    ASSERT_TRUE(menu.has_value()) << "the shutdown menu did not open";
    screen.screenshot("menu-pop");
    EXPECT_EQ(menu->right(), kShutdownLeft);
    EXPECT_EQ(menu->bottom(), 480);
    screen.key("Escape");
    ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; }));
    EXPECT_TRUE(sessionLog().empty());
}

TEST_F(ExitEndToEnd, ExitFromTheLabelMenuSavesAndEndsTheProgram)
{
    ASSERT_TRUE(screen.startBar());
    screen.click(kLabelX, kBarMiddleY, 3);
    ASSERT_TRUE(waitForPopup().has_value()) << "the label menu did not open";
    screen.key("x");  // "E&xit Nuvolar"

    EXPECT_EQ(screen.waitForExit(), std::optional<int>(0));
    EXPECT_TRUE(fs::exists(screen.home() / "nuvolar.cfg"));
    EXPECT_TRUE(fs::exists(screen.home() / "nuvolar.ini"));
    EXPECT_TRUE(sessionLog().empty());
}

// The label menu opens on the right button; with "Swap Mouse Buttons" on,
// the X server maps the physical left button to the right one, so the left
// button opens it.
TEST_F(ExitEndToEnd, TheLabelMenuFollowsTheButtonSwap)
{
    ASSERT_TRUE(screen.startBar());

    screen.click(kLabelX, kBarMiddleY, 3);
    std::optional<Window> menu = waitForPopup();
    ASSERT_TRUE(menu.has_value()) << "the label menu did not open";
    screen.screenshot("menu-lblpop");
    EXPECT_EQ(menu->right(), kLabelX);
    EXPECT_EQ(menu->bottom(), kBarMiddleY);
    // "Swap Mouse Buttons" is the second line.
    screen.key("Down Down Return");
    ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return buttonsSwapped(); })) << screen.run("xmodmap -pp");

    // A second press of the same (logical) button within the double-click
    // time would be a double click, not a new press.
    ASSERT_TRUE(screen.waitPastDoubleClick());
    screen.click(kLabelX, kBarMiddleY, 1);
    menu = waitForPopup();
    ASSERT_TRUE(menu.has_value()) << "the left button did not open the label menu";
    EXPECT_EQ(menu->right(), kLabelX);
    screen.screenshot("menu-lblpop-swapped");
    screen.key("Escape");
}

}  // namespace
}  // namespace nuvolar::e2e
