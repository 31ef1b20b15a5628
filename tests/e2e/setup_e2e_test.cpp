// The setup dialog end to end: an entry added in the dialog shows in the
// Start menu at once, runs from there, and is in the file the exit saves.
#include "ProbeScreen.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

// Places in the setup dialog, from its top left corner.
constexpr int kConfirmationBoxX = 36, kConfirmationBoxY = 187;
constexpr int kCloseButtonX = 484, kCloseButtonY = 40;

class SetupEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary) || !fs::exists(kConfigTool)) GTEST_SKIP() << "the programs are not built";
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
    }

    ProbeScreen screen;
};

TEST_F(SetupEndToEnd, AnEntryAddedInTheDialogRunsFromTheStartMenuAndIsSaved)
{
    screen.writeClassicConfiguration();
    ASSERT_TRUE(screen.startBar());
    const Window bar = screen.barWindow().value();

    const std::optional<Window> setup = screen.openSetup();
    ASSERT_TRUE(setup.has_value()) << "the setup dialog did not open";
    EXPECT_EQ(screen.windowName(*setup), "Nuvolar 1.10");

    // Group 3, "&Main": the arrow keys walk the group list, Enter moves on
    // to the group's entries. From there Tab passes "Down" (the first entry
    // is current, so "Up" is disabled) to "A&dd Item", which Space presses
    // at once (its mnemonic would press it a moment later, as an animated
    // click, and letters typed before that would go to the entry list).
    screen.key("alt+g Down Down Down Return");
    screen.key("Tab Tab space");
    screen.type("Zebra probe");
    screen.key("Return");
    screen.type(screen.probe().string() + " setup \"two words\"");
    screen.key("Return");
    screen.type(screen.work().string());
    screen.key("Return Return");  // to OK, then OK
    screen.screenshot("setup-added");

    // The dialog stays open; the Start menu already has the entry.
    screen.click(kStartX, kBarMiddleY);
    ASSERT_TRUE(screen.waitForNewWindow({bar, *setup}).has_value()) << "the Start menu did not open";
    screen.key("m");
    screen.screenshot("setup-startmenu");
    screen.key("Up Return");  // from the first line of "&Main" round to its last
    const std::optional<ProbeRecord> ran = screen.waitForRecord("setup");
    ASSERT_TRUE(ran.has_value()) << "the new entry did not run";
    EXPECT_EQ(ran->arguments, (std::vector<std::string>{"setup", "two words"}));
    EXPECT_EQ(ran->directory, fs::canonical(screen.work()).string());

    ASSERT_TRUE(screen.exitFromLabelMenu({bar, *setup})) << "the bar did not end through \"E&xit Nuvolar\"";

    const std::string shown = screen.shownConfiguration();
    EXPECT_NE(shown.find("Zebra probe"), std::string::npos) << shown;
    EXPECT_NE(shown.find(screen.probe().string() + " setup \"two words\""), std::string::npos) << shown;
}

// The options and the wallpaper act at once; the new group order and the
// options are in the file the exit saves.
TEST_F(SetupEndToEnd, OptionsGroupsAndWallpaperFromTheDialog)
{
    writeText(screen.home() / "system.ini", "[boot]\nshell=progman.exe\n[session]\nexit=" + screen.probe().string() +
                                                " exit\nrestart=" + screen.probe().string() + " restart\n");
    const fs::path wallpaper = screen.work() / "red.png";
    screen.run("convert -size 640x480 xc:'#c03020' " + wallpaper.string());
    ASSERT_TRUE(fs::exists(wallpaper)) << "ImageMagick made no picture";
    screen.writeClassicConfiguration();
    ASSERT_TRUE(screen.startBar());
    const Window bar = screen.barWindow().value();
    const std::optional<Window> setup = screen.openSetup();
    ASSERT_TRUE(setup.has_value()) << "the setup dialog did not open";

    // "&Main" (group 3) up: the arrow keys walk the group list, and Tab from
    // the list reaches the group's "Up".
    screen.key("alt+g Down Down Down Tab space");
    // "Confirmation" on the options page.
    screen.key("alt+p");
    screen.click(setup->x + kConfirmationBoxX, setup->y + kConfirmationBoxY);
    // "&Browse wallpapers..." on the next page, and the file typed in.
    screen.key("ctrl+Tab alt+b");
    ASSERT_TRUE(screen.waitForNewWindow({bar, *setup}).has_value()) << "the file dialog did not open";
    screen.type(wallpaper.string());
    screen.key("Return");
    const auto rootPixel = [&] { return screen.run("import -window root -crop 1x1+20+20 txt:-"); };
    EXPECT_TRUE(waitUntil([&] { return rootPixel().find("srgb(192,48,32)") != std::string::npos; }))
        << "the desktop shows " << rootPixel();
    screen.screenshot("setup-wallpaper");
    screen.click(setup->x + kCloseButtonX, setup->y + kCloseButtonY);
    ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; })) << "the dialog stayed open";

    // With "Confirmation" on, the shutdown button asks first; No ends nothing.
    // The bar slid away while the pointer was up on the dialog; the screen's
    // bottom row brings it back.
    screen.run("xdotool mousemove " + std::to_string(kShutdownX) + " " + std::to_string(kScreenHeight - 1));
    ASSERT_TRUE(waitUntil([&] { return screen.barWindow().has_value(); })) << "the bar did not come back";
    screen.click(kShutdownX, kBarMiddleY);
    ASSERT_TRUE(screen.waitForNewWindow({bar}).has_value()) << "no question came";
    screen.screenshot("setup-confirmation");
    screen.key("n");
    ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; }));
    EXPECT_FALSE(screen.record("exit").has_value()) << "No ended the session";

    screen.click(kLabelX, kBarMiddleY, 3);
    ASSERT_TRUE(screen.waitForNewWindow({bar}).has_value()) << "the label menu did not open";
    screen.key("x");  // "E&xit Nuvolar", then Yes to the question
    ASSERT_TRUE(screen.waitForNewWindow({bar}).has_value()) << "no question before the exit";
    screen.key("y");
    ASSERT_TRUE(waitUntil([&] { return !screen.barRunning(); })) << "the bar did not end";

    const std::string shown = screen.shownConfiguration();
    EXPECT_NE(shown.find("Group 2: \"&Main\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("Group 3: \"&Accessories\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("Confirmation             on"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Wallpaper: " + wallpaper.string()), std::string::npos) << shown;
}

}  // namespace
}  // namespace nuvolar::e2e
