// "&Run..." end to end: the real program on its own screen; the Start
// menu's "&Run..." opens the Run dialog, the typed command line runs, and
// a mistyped directory is searched for by the program's name.
#include "ProbeScreen.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

class RunEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
        // A new bar, with the probe's directory on the bar's search path.
        ASSERT_TRUE(screen.startBar(screen.probeDirectory().string()));
    }

    std::optional<Window> openRunDialog() const { return screen.openRunDialog(); }

    ProbeScreen screen;
};

TEST_F(RunEndToEnd, TheTypedCommandLineRunsWhenEnterIsPressed)
{
    const std::optional<Window> bar = screen.barWindow();
    const std::optional<Window> dialog = openRunDialog();
    ASSERT_TRUE(dialog.has_value()) << "the Run dialog did not open";
    EXPECT_EQ(dialog->bottom(), bar->y) << "the dialog stands on the bar";
    EXPECT_EQ(dialog->x, 0);

    screen.type(screen.probe().string() + " typed \"two words\"");
    screen.screenshot("run-dialog");
    screen.key("Return");
    const std::optional<ProbeRecord> ran = screen.waitForRecord("typed");
    ASSERT_TRUE(ran.has_value()) << "the command did not run";
    EXPECT_EQ(ran->arguments, (std::vector<std::string>{"typed", "two words"}));
    EXPECT_TRUE(screen.onlyTheBarShows()) << "the dialog closed";
}

TEST_F(RunEndToEnd, AMistypedDirectoryIsSearchedForByTheProgramsName)
{
    ASSERT_TRUE(openRunDialog().has_value()) << "the Run dialog did not open";
    screen.type("/nowhere/at/all/" + screen.probe().filename().string() + " searched");
    screen.key("Return");
    const std::optional<ProbeRecord> ran = screen.waitForRecord("searched");
    ASSERT_TRUE(ran.has_value()) << "the search retry did not find the program";
    EXPECT_EQ(ran->arguments, (std::vector<std::string>{"searched"}));
    EXPECT_TRUE(screen.onlyTheBarShows()) << "no error message after a successful retry";
}

// Under a window manager the dialog's frame, title bar included, stands on
// the bar: none of the dialog is hidden behind it.
class FramedRunEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
        ASSERT_TRUE(screen.startWindowManager()) << "openbox did not start";
        ASSERT_TRUE(screen.startBar());
    }

    ProbeScreen screen;
};

TEST_F(FramedRunEndToEnd, TheDialogsFrameStandsOnTheBar)
{
    const std::optional<Window> bar = screen.barWindow();
    ASSERT_TRUE(bar.has_value());
    const std::optional<Window> dialog = screen.openRunDialog();
    ASSERT_TRUE(dialog.has_value()) << "the Run dialog did not open";
    std::optional<Window> frame;
    const bool placed = waitUntil([&] {
        const auto now = screen.programWindows();
        const auto it = std::find(now.begin(), now.end(), *dialog);
        if (it == now.end()) return false;
        frame = screen.frameOf(*it);
        return frame && frame->height > it->height + 10 && frame->bottom() == bar->y;
    });
    screen.screenshot("run-dialog-framed");
    ASSERT_TRUE(frame.has_value()) << "the window manager announced no frame";
    EXPECT_TRUE(placed) << "frame " << frame->y << "+" << frame->height << ", bar at " << bar->y;
    EXPECT_EQ(frame->x, 0);
}

}  // namespace
}  // namespace nuvolar::e2e
