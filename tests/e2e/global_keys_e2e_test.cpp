// The global keys end to end: the real program on its own screen, another
// program's window focused, keys sent by xdotool through the X server.
#include "ProbeScreen.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

constexpr xcb_keysym_t kLowerR = 0x72;

// A Start menu with the probe as an entry of its own, "&Probe Program".
class GlobalKeysEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
        screen.writeConfiguration("[info]\nversion=1.10\n[menus]\n2=&Tools\n[MI]\nm20=&Probe Program\n[CL]\nm20=" +
                                  screen.probe().string() + " matched\n");
        ASSERT_TRUE(screen.startBar(screen.probeDirectory().string()));
        // The bar starts to watch the keys after its first frame, once it
        // shows; its grab of Super+R says it does.
        ASSERT_TRUE(waitUntil([this] { return screen.windows().keyGrabbedByAnother(kLowerR, XCB_MOD_MASK_4); }))
            << "the bar does not watch the global keys";
        ASSERT_TRUE(focusAnotherProgram()) << "xmessage did not come up";
    }

    // A window of another program, with the keyboard's focus.
    bool focusAnotherProgram()
    {
        other_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"xmessage", "-geometry", "+200+100", "another program"},
            std::map<std::string, std::string>{{"DISPLAY", screen.displayName()}}, screen.root() / "xmessage.log");
        std::string id;
        const bool shown = waitUntil([&] {
            const std::vector<std::string> found = screen.windows().ofClass("xmessage");
            if (!found.empty()) id = found.front();
            return !found.empty();
        });
        if (!shown) return false;
        screen.run("xdotool windowfocus --sync " + id);
        return screen.run("xdotool getwindowfocus").find(id) != std::string::npos;
    }

    std::optional<Window> waitForRunDialog() const
    {
        std::optional<Window> dialog;
        // Windows are told apart by title, so a menu that opened instead would not count as the
        // dialog. The result stays empty if the wait runs out.
        waitUntil([&] {
            for (const Window& window : screen.programWindows()) {
                if (screen.windowName(window) == "Run") {
                    dialog = window;
                    return true;
                }
            }
            return false;
        });
        return dialog;
    }

    ProbeScreen screen;
    // Declared after screen and so destroyed before it, while the display's owner still exists.
    std::unique_ptr<ChildProcess> other_;
};

TEST_F(GlobalKeysEndToEnd, SuperAloneOpensTheStartMenuAndAgainClosesIt)
{
    const std::optional<Window> bar = screen.barWindow();
    ASSERT_TRUE(bar.has_value());
    screen.tap("super");
    const std::optional<Window> menu = screen.waitForNewWindow();
    ASSERT_TRUE(menu.has_value()) << "Super alone opened no menu";
    EXPECT_EQ(menu->bottom(), bar->y) << "the Start menu stands on the bar";
    screen.screenshot("super-start-menu");

    screen.tap("super");
    EXPECT_TRUE(screen.onlyTheBarShows()) << "the second Super did not close the menu";
}

TEST_F(GlobalKeysEndToEnd, SuperWithAnotherKeyOpensNoMenuAndSuperROpensRun)
{
    screen.key("super+e");
    // Super alone next opens the Start menu: by then the bar has had Super+E.
    // Had Super+E opened the menu, this Super would close it.
    screen.tap("super");
    ASSERT_TRUE(screen.waitForNewWindow().has_value()) << "Super after Super+E opened no menu";
    EXPECT_EQ(screen.programWindows().size(), 2u) << "Super+E opened something of the bar's";
    screen.tap("super");
    ASSERT_TRUE(screen.onlyTheBarShows());

    screen.key("super+r");
    const std::optional<Window> dialog = waitForRunDialog();
    ASSERT_TRUE(dialog.has_value()) << "Super+R opened no Run dialog";
    EXPECT_EQ(screen.programWindows().size(), 2u) << "the bar and the dialog, no Start menu";
    screen.type(screen.probe().string() + " keyed");
    screen.key("Return");
    EXPECT_TRUE(screen.waitForRecord("keyed").has_value()) << "the dialog did not get the typed command";
}

// The Run dialog's search: part of an entry's name lists it first, and
// Down and Enter run it as its menu item would.
TEST_F(GlobalKeysEndToEnd, TypingPartOfAnEntrysNameListsItFirstAndEnterRunsIt)
{
    screen.key("super+r");
    const std::optional<Window> dialog = waitForRunDialog();
    ASSERT_TRUE(dialog.has_value()) << "Super+R opened no Run dialog";
    screen.type("prob");
    // Down is sent only once the list is up, as it has to move into the list.
    ASSERT_TRUE(screen.waitForMatchList(*dialog).has_value()) << "no match list came up";
    screen.key("Down");
    screen.screenshot("run-dialog-matches");
    screen.key("Return");
    // The typed text holds only "prob", so "matched" can come only from the entry's configured
    // command.
    const std::optional<ProbeRecord> ran = screen.waitForRecord("matched");
    ASSERT_TRUE(ran.has_value()) << "Enter did not run the highlighted entry";
    EXPECT_EQ(ran->arguments, (std::vector<std::string>{"matched"}));
    EXPECT_TRUE(screen.onlyTheBarShows()) << "the dialog and its list closed";
}

}  // namespace
}  // namespace nuvolar::e2e
