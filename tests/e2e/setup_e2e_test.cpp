// The setup dialog end to end: an entry added in the dialog shows in the
// Start menu at once, runs from there, and is in the file the exit saves.
#include "ProbeScreen.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

#ifdef NUVOLAR_CFG_PATH
const char* const kConfigTool = NUVOLAR_CFG_PATH;
#else
const char* const kConfigTool = "";
#endif

// The title label on a 640 x 480 screen: 15 pixels into it from its right
// end, which is left of the gauge and the shutdown button.
constexpr int kLabelX = 1 + 640 - 7 - 25 - 5 - 35 - 5 - 15;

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
    ASSERT_TRUE(screen.startBar());
    const Window bar = screen.barWindow().value();

    // The label menu's "&Configuration", "Se&tup...".
    screen.click(kLabelX, kBarMiddleY, 3);
    ASSERT_TRUE(screen.waitForNewWindow().has_value()) << "the label menu did not open";
    screen.key("c t");
    std::optional<Window> setup;
    ASSERT_TRUE(waitUntil([&] {
        for (const Window& window : screen.programWindows()) {
            if (window.width == 530 && window.height == 387) setup = window;
        }
        return setup.has_value();
    })) << "the setup dialog did not open";
    EXPECT_EQ(screen.windowName(*setup), "Nuvolar 1.10");

    // Group 3, "&Main": choosing a group hands the focus to the entry
    // list, so each step down starts at the group list again.
    screen.key("alt+g Down alt+g Down alt+g Down");
    screen.key("alt+d");
    // A button's mnemonic presses it as an animated click, a moment later;
    // letters typed before that go to the entry list instead.
    std::this_thread::sleep_for(300ms);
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

    screen.click(kLabelX, kBarMiddleY, 3);
    ASSERT_TRUE(screen.waitForNewWindow({bar, *setup}).has_value()) << "the label menu did not open";
    screen.key("x");  // "E&xit Nuvolar"
    ASSERT_TRUE(waitUntil([&] { return !screen.barRunning(); })) << "the bar did not end";

    const std::string shown =
        commandOutput(std::string(kConfigTool) + " show " + (screen.home() / "nuvolar.cfg").string());
    EXPECT_NE(shown.find("Zebra probe"), std::string::npos) << shown;
    EXPECT_NE(shown.find(screen.probe().string() + " setup \"two words\""), std::string::npos) << shown;
}

}  // namespace
}  // namespace nuvolar::e2e
