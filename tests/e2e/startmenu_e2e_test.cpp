// The Start menu and launching end to end: the real program with a
// configuration, driven with xdotool; the entries run the probe script.
#include "ProbeScreen.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

class StartMenuEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
    }

    // One program group "&Tools" whose first entry runs the probe with
    // words to split and a working directory given with a trailing slash,
    // and whose second entry names a program that does not exist.
    void writeToolsConfiguration() const
    {
        screen.writeConfiguration("[info]\nversion=1.10\n"
                                  "[menus]\n2=&Tools\n"
                                  "[MI]\nm20=&Probe\nm21=&Missing\n"
                                  "[CL]\nm20=" +
                                  screen.probe().string() +
                                  " menu \"two words\" $HOME\n"
                                  "m21=/nowhere/at/all/missing.exe\n"
                                  "[WD]\nm20=" +
                                  screen.work().string() + "/\n");
    }

    std::optional<Window> openStartMenu() const
    {
        screen.click(kStartX, kBarMiddleY);
        return screen.waitForNewWindow();
    }

    ProbeScreen screen;
};

TEST_F(StartMenuEndToEnd, ClickingThroughTheMenuRunsTheEntryWithItsArgumentsAndDirectory)
{
    writeToolsConfiguration();
    ASSERT_TRUE(screen.startBar());
    const std::optional<Window> bar = screen.barWindow();

    const std::optional<Window> menu = openStartMenu();
    ASSERT_TRUE(menu.has_value()) << "the Start menu did not open";
    screen.screenshot("startmenu-open");
    EXPECT_EQ(menu->bottom(), bar->y) << "the menu stands on the bar";
    EXPECT_LT(menu->x, kStartX);

    // The first line is "&Tools"; a click opens its submenu at once.
    screen.click(menu->x + 20, menu->y + 10);
    const std::optional<Window> tools = screen.waitForNewWindow({*menu});
    ASSERT_TRUE(tools.has_value()) << "the group did not open";
    screen.screenshot("startmenu-tools");
    EXPECT_GT(tools->x, menu->x + 20);
    screen.click(tools->x + 20, tools->y + 10);

    const std::optional<ProbeRecord> ran = screen.waitForRecord("menu");
    ASSERT_TRUE(ran.has_value()) << "the probe did not run";
    EXPECT_EQ(ran->directory, fs::canonical(screen.work()).string());
    EXPECT_EQ(ran->arguments, (std::vector<std::string>{"menu", "two words", "$HOME"}));
    EXPECT_TRUE(screen.onlyTheBarShows()) << "the menus closed";
    EXPECT_TRUE(screen.barRunning());
}

TEST_F(StartMenuEndToEnd, AMissingProgramIsExplainedInAMessageBox)
{
    writeToolsConfiguration();
    ASSERT_TRUE(screen.startBar());

    const std::optional<Window> menu = openStartMenu();
    ASSERT_TRUE(menu.has_value()) << "the Start menu did not open";
    // The keyboard this time: "&Tools", then "&Missing".
    screen.key("t m");
    const std::optional<Window> box = screen.waitForNewWindowWithKeys();
    ASSERT_TRUE(box.has_value()) << "no message appeared";
    screen.screenshot("startmenu-missing-program");
    EXPECT_EQ(screen.windowName(*box), "Nuvolar 1.10");
    EXPECT_FALSE(screen.record("menu").has_value());

    screen.key("Return");
    EXPECT_TRUE(screen.onlyTheBarShows()) << "OK closes the message";
    EXPECT_TRUE(screen.barRunning());
}

TEST_F(StartMenuEndToEnd, EscapeClosesTheMenuAndNothingRuns)
{
    writeToolsConfiguration();
    ASSERT_TRUE(screen.startBar());
    ASSERT_TRUE(openStartMenu().has_value());
    screen.key("t Escape Escape");
    EXPECT_TRUE(screen.onlyTheBarShows());
    ASSERT_TRUE(screen.probesFinished());
    EXPECT_FALSE(screen.record("menu").has_value());
}

TEST_F(StartMenuEndToEnd, ASecondClickOnStartClosesTheMenu)
{
    writeToolsConfiguration();
    ASSERT_TRUE(screen.startBar());
    ASSERT_TRUE(openStartMenu().has_value());
    screen.click(kStartX, kBarMiddleY);
    EXPECT_TRUE(screen.onlyTheBarShows());
    // The click is not handed on to the button, which would open it again:
    // then the next click would close it; instead it opens it.
    ASSERT_TRUE(screen.waitPastDoubleClick());
    screen.click(kStartX, kBarMiddleY);
    EXPECT_TRUE(screen.waitForNewWindow().has_value()) << "the closing click opened the menu again";
    EXPECT_EQ(screen.programWindows().size(), 2u);
}

TEST_F(StartMenuEndToEnd, TheStartUpGroupRunsInSlotOrderWhenTheBarStarts)
{
    // The second entry is password protected: entries run by a load are
    // never asked for.
    const std::string probe = screen.probe().string();
    screen.writeConfiguration("[info]\nversion=1.10\n"
                              "[MI]\ns0=First\ns1=Second\ns2=Third\n"
                              "[CL]\ns0=" +
                              probe + " startup0\ns1=" + probe + " startup1\ns2=" + probe +
                              " startup2\n"
                              "[PS]\ns1=1\n"
                              "[Pass]\nPass=secret\n");
    ASSERT_TRUE(screen.startBar());

    std::vector<ProbeRecord> runs;
    for (const char* name : {"startup0", "startup1", "startup2"}) {
        const std::optional<ProbeRecord> ran = screen.waitForRecord(name);
        ASSERT_TRUE(ran.has_value()) << name << " did not run";
        runs.push_back(*ran);
    }
    // Each start returns once its program runs, so the kernel hands out
    // the process numbers in the order of the starts.
    EXPECT_LT(runs[0].pid, runs[1].pid);
    EXPECT_LT(runs[1].pid, runs[2].pid);
    EXPECT_TRUE(screen.onlyTheBarShows()) << "no password question";
}

}  // namespace
}  // namespace nuvolar::e2e
