// The global keys service on a virtual X server of the test's own, with the
// keys sent by xdotool through XTEST, as a keyboard sends them.
#include "XvfbServer.h"

#include "platform/linux/KeyboardMapping.h"
#include "platform/linux/LinuxGlobalKeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace nuvolar::platform {
namespace {

using testing::XvfbServer;

// The X keysyms of Latin letters equal their character codes, so these are the lower-case r and t.
constexpr xcb_keysym_t kLowerR = 0x72, kLowerT = 0x74;

class GlobalKeysOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(x_.running()) << "no free display for Xvfb";
    }

    // Kept out of SetUp because one test has to grab Super+R before the service tries to.
    void watch()
    {
        keys_.watch([this](const GlobalKeyPress& press) { presses_.push_back(press.key); });
    }
    // Sends the keys and lets the service read what came of them.
    void press(const std::string& keys) { runThenSettle("xdotool key --delay 30 " + keys); }
    // A non-zero exit, also from a missing tool, fails the test. The event loop then runs for 300
    // ms, so that the service can read its X events and presses_ is filled before the caller
    // looks.
    void runThenSettle(const std::string& tool)
    {
        const std::string command = "DISPLAY=" + x_.display() + " " + tool;
        ASSERT_EQ(std::system(command.c_str()), 0);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) const
    {
        // The mapping is loaded anew on each call, so a call after xmodmap sees the changed keys.
        KeyboardMapping mapping;
        mapping.load(x_.connection());
        return mapping.keycodesFor({keysym}).at(0);
    }
    // Whether Super+R (plain, no lock keys) can be grabbed by the test's own connection.
    bool grabSuperR()
    {
        KeyboardMapping mapping;
        mapping.load(x_.connection());
        const xcb_keycode_t r = mapping.keycodesFor({kLowerR}).at(0);
        // The server refuses a grab that another client already holds, and the checked request
        // waits for that answer. A grab that succeeds is not released here, which lets a test play
        // the other program.
        xcb_generic_error_t* error =
            xcb_request_check(x_.connection(), xcb_grab_key_checked(x_.connection(), 1, x_.root(), XCB_MOD_MASK_4, r,
                                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        const bool grabbed = error == nullptr;
        std::free(error);
        return grabbed;
    }

    XvfbServer x_;
    // Needs the display name, so the server must be declared before it.
    LinuxGlobalKeys keys_{400, x_.display()};
    std::vector<GlobalKey> presses_;
};

TEST_F(GlobalKeysOnX, SuperAloneAndSuperRComeThroughButSuperWithOtherKeysDoesNot)
{
    watch();
    EXPECT_TRUE(keys_.problems().empty());
    EXPECT_FALSE(grabSuperR()) << "the service holds Super+R";

    press("super");
    EXPECT_EQ(presses_, (std::vector<GlobalKey>{GlobalKey::StartMenu}));
    presses_.clear();
    // Super used as a modifier, or pressed together with Shift, is not Super alone, so no press
    // may be recorded for these three.
    press("super+e super+Left shift+super");
    EXPECT_TRUE(presses_.empty());
    press("super+r");
    EXPECT_EQ(presses_, (std::vector<GlobalKey>{GlobalKey::RunDialog}));
}

TEST_F(GlobalKeysOnX, SuperRHeldByAnotherProgramStaysWithItAndSuperStillWorks)
{
    // The test's connection takes the key first, so the service finds it held and must report that
    // while still watching Super.
    ASSERT_TRUE(grabSuperR());
    watch();
    ASSERT_EQ(keys_.problems().size(), 1u);
    EXPECT_NE(keys_.problems()[0].find("another program holds Super+R"), std::string::npos);

    press("super+r");
    EXPECT_TRUE(presses_.empty()) << "the key went to the program that holds it";
    press("super");
    EXPECT_EQ(presses_, (std::vector<GlobalKey>{GlobalKey::StartMenu}));
}

// A new layout puts R on another key: Super+R is grabbed where R now is.
TEST_F(GlobalKeysOnX, SuperRFollowsANewKeyboardMapping)
{
    watch();
    // Both keycodes are read before the swap. If R is on 27 and T on 28, the command puts t on 27
    // and r on 28, and looking up r afterwards must give 28.
    const std::string r = std::to_string(keycodeOf(kLowerR)), t = std::to_string(keycodeOf(kLowerT));
    runThenSettle("xmodmap -e 'keycode " + r + " = t T' -e 'keycode " + t + " = r R'");
    ASSERT_EQ(std::to_string(keycodeOf(kLowerR)), t) << "xmodmap did not swap the keys";
    // xdotool looks the key up by its symbol, so this now presses the key that T was on before.
    press("super+r");
    EXPECT_EQ(presses_, (std::vector<GlobalKey>{GlobalKey::RunDialog}));
    presses_.clear();
    press("super+t");
    EXPECT_TRUE(presses_.empty()) << "the key that was R is no longer grabbed";
    EXPECT_TRUE(keys_.problems().empty());
}

TEST(GlobalKeysWithoutX, SaysSoAndDoesNothing)
{
    // This name holds no display number, so connecting fails and watch() must return with one
    // problem noted instead of throwing.
    LinuxGlobalKeys keys(400, ":nowhere");
    bool called = false;
    keys.watch([&](const GlobalKeyPress&) { called = true; });
    ASSERT_EQ(keys.problems().size(), 1u);
    EXPECT_NE(keys.problems()[0].find("no X display"), std::string::npos);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace nuvolar::platform
