// Loads that stop at start-up, end to end: the real bar on its own Xvfb
// screen with a configuration it must not load (a text file answered No, a
// protected file whose password is not given, a bad colour, a FIFO, a link
// to /dev/zero). The bar says why where it should, keeps running, and its
// exit after a later change leaves that file byte for byte as it was.
#include "ProbeScreen.h"

#include "config/MasterPassword.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace nuvolar::e2e {
namespace {

class RefusedLoadEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::string(kBinary).empty()) GTEST_SKIP() << "the bar was not built";
        if (commandOutput("command -v Xvfb xdotool").empty()) GTEST_SKIP() << "Xvfb or xdotool missing";
        ASSERT_TRUE(screen.startDisplay());
    }

    fs::path configuration() const { return screen.home() / "nuvolar.cfg"; }

    // The message or dialog the start-up shows, with its title.
    std::optional<Window> startAndWaitForTheBox() { return screen.startAndWaitForABox(); }

    // A change to the covered state (the label menu's "&Screen Saver", its
    // first line), then "E&xit Nuvolar": the exit saves what it may.
    void changeSomethingAndExit()
    {
        ASSERT_TRUE(screen.onlyTheBarShows());
        screen.click(kLabelX, kBarMiddleY, 3);
        ASSERT_TRUE(screen.waitForNewWindow().has_value()) << "the label menu did not open";
        screen.screenshot("refused-load-label-menu");
        screen.key("Down Return");
        ASSERT_TRUE(screen.onlyTheBarShows());
        // A second press within the double-click time would be a double click.
        ASSERT_TRUE(screen.waitPastDoubleClick());
        screen.click(kLabelX, kBarMiddleY, 3);
        ASSERT_TRUE(screen.waitForNewWindow().has_value()) << "the label menu did not open again";
        screen.key("x");
        ASSERT_TRUE(waitUntil([this] { return !screen.barRunning(); })) << "the bar did not exit";
        EXPECT_TRUE(fs::exists(screen.home() / "nuvolar.ini")) << "the settings file is written all the same";
    }

    ProbeScreen screen;
};

TEST_F(RefusedLoadEndToEnd, ATextFileAnsweredNoIsNeverWrittenOver)
{
    const std::string notes = "Shopping list\r\nmilk\r\n[not a section\r\n";
    writeText(configuration(), notes);
    const std::optional<Window> box = startAndWaitForTheBox();
    ASSERT_TRUE(box.has_value()) << "the version question did not appear";
    screen.screenshot("refused-load-version-question");
    EXPECT_EQ(screen.windowName(*box), "Nuvolar 1.10");
    screen.key("Escape");  // No: the box has no Cancel

    changeSomethingAndExit();
    EXPECT_EQ(readText(configuration()), notes);
}

TEST_F(RefusedLoadEndToEnd, AProtectedFileWithoutItsPasswordIsNeverWrittenOver)
{
    platform::SodiumPasswordHashing passwordHashing;
    config::MasterPassword password(passwordHashing);
    ASSERT_TRUE(password.set("Door"));
    screen.writeConfiguration(
        "[info]\nversion=1.10\n[opt]\nLogon password=1\nrem=Locked\n[Pass]\nPass=" + password.stored() + "\n");
    const std::string before = readText(configuration());

    for (const char* how : {"Escape", "wrong"}) {
        SCOPED_TRACE(how);
        const std::optional<Window> dialog = startAndWaitForTheBox();
        ASSERT_TRUE(dialog.has_value()) << "the password dialog did not appear";
        if (std::string(how) == "Escape") {
            screen.screenshot("refused-load-logon-password");
            screen.key("Escape");
        } else {
            // The splash window still shows beside the dialog.
            const std::vector<Window> shown = screen.programWindows();
            screen.type("wrong");
            screen.key("Return");
            const std::optional<Window> denied = screen.waitForNewWindowWithKeys(shown);
            ASSERT_TRUE(denied.has_value()) << "a wrong password was not refused";
            screen.screenshot("refused-load-wrong-password");
            screen.key("Return");
        }
        changeSomethingAndExit();
        EXPECT_EQ(readText(configuration()), before);
    }
}

// The same through "&Load...": the refused file does not become the current
// one, so the exit saves into the configuration the bar did load.
TEST_F(RefusedLoadEndToEnd, ATextFileRefusedAtLoadIsNeverWrittenOver)
{
    const fs::path notes = screen.work() / "notes.txt";
    const std::string text = "Dear diary\n";
    writeText(notes, text);
    ASSERT_TRUE(screen.startBar());
    screen.click(kLabelX, kBarMiddleY, 3);
    ASSERT_TRUE(screen.waitForNewWindow().has_value()) << "the label menu did not open";
    screen.key("c l");  // "&Configuration", "&Load..."
    std::optional<Window> dialog;
    ASSERT_TRUE(waitUntil([&] {
        for (const Window& window : screen.programWindows())
            if (screen.windowName(window) == "Load Config") dialog = window;
        return dialog.has_value();
    })) << "the file dialog did not open";
    ASSERT_TRUE(screen.waitForKeys(*dialog)) << "the file dialog did not get the keyboard";
    screen.type(notes.string());
    screen.key("Return");
    const std::optional<Window> question = screen.waitForNewWindowWithKeys({*dialog});
    ASSERT_TRUE(question.has_value()) << "the version question did not appear";
    screen.screenshot("refused-load-command-question");
    screen.key("Escape");

    changeSomethingAndExit();
    EXPECT_EQ(readText(notes), text);
    EXPECT_TRUE(fs::exists(configuration())) << "the exit saved into the bar's own configuration";
}

// Each says why in a message box naming the file (or the value), and the
// bar runs on once it is closed.
TEST_F(RefusedLoadEndToEnd, BadValuesAndSpecialFilesAreReportedAndTheBarRuns)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<bool()> untouched;
    };
    const std::string badColour = [] {
        std::string plain = "[info]\nversion=1.10\n[opt]\ncolor=clNoSuchColour\n";
        config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
        return plain;
    }();
    const Case cases[] = {
        {"bad-colour", [&] { writeText(configuration(), badColour); },
         [&] { return readText(configuration()) == badColour; }},
        {"fifo", [this] { ASSERT_EQ(::mkfifo(configuration().c_str(), 0600), 0); },
         [this] { return fs::is_fifo(configuration()); }},
        {"dev-zero", [this] { fs::create_symlink("/dev/zero", configuration()); },
         [this] { return fs::is_symlink(configuration()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(configuration());
        c.make();
        const std::optional<Window> box = startAndWaitForTheBox();
        ASSERT_TRUE(box.has_value()) << "no message appeared";
        screen.screenshot(std::string("refused-load-") + c.name);
        EXPECT_EQ(screen.windowName(*box), "Nuvolar 1.10");
        screen.key("Return");
        EXPECT_TRUE(screen.onlyTheBarShows());
        EXPECT_TRUE(screen.barRunning());
        changeSomethingAndExit();
        EXPECT_TRUE(c.untouched());
    }
}

}  // namespace
}  // namespace nuvolar::e2e
