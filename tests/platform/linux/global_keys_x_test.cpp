// The global keys service on a virtual X server of the test's own, with the
// keys sent by xdotool through XTEST, as a keyboard sends them.
#include "XTestHelpers.h"
#include "XvfbServer.h"

#include "platform/linux/KeyboardMapping.h"
#include "platform/linux/LinuxGlobalKeys.h"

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

    void watch()
    {
        keys_.watch([this](const GlobalKeyPress& press) { presses_.push_back(press.key); });
    }
    // Sends the keys, then Super alone as a marker, and expects the keys to
    // have given `expected`. The service reads the X server's events in
    // order, so once the marker's press has come, all that the keys (and
    // whatever the test did before) gave has come too.
    void expectPresses(const std::string& keys, std::vector<GlobalKey> expected)
    {
        presses_.clear();
        run("xdotool key --delay 30 " + keys + " super");
        expected.push_back(GlobalKey::StartMenu);
        testing::eventually([&] { return presses_ == expected; }, std::chrono::seconds(5));
        EXPECT_EQ(presses_, expected) << "from " << keys << ", then the marker";
    }
    void run(const std::string& tool)
    {
        const std::string command = "DISPLAY=" + x_.display() + " " + tool;
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) const
    {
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

    expectPresses("super", {GlobalKey::StartMenu});
    expectPresses("super+e super+Left shift+super", {});
    expectPresses("super+r", {GlobalKey::RunDialog});
}

TEST_F(GlobalKeysOnX, SuperRHeldByAnotherProgramStaysWithItAndSuperStillWorks)
{
    ASSERT_TRUE(grabSuperR());
    watch();
    ASSERT_EQ(keys_.problems().size(), 1u);
    EXPECT_NE(keys_.problems()[0].find("another program holds Super+R"), std::string::npos);

    SCOPED_TRACE("the key goes to the program that holds it");
    expectPresses("super+r", {});
    expectPresses("super", {GlobalKey::StartMenu});
}

// A new layout puts R on another key: Super+R is grabbed where R now is.
TEST_F(GlobalKeysOnX, SuperRFollowsANewKeyboardMapping)
{
    watch();
    const std::string r = std::to_string(keycodeOf(kLowerR)), t = std::to_string(keycodeOf(kLowerT));
    run("xmodmap -e 'keycode " + r + " = t T' -e 'keycode " + t + " = r R'");
    ASSERT_EQ(std::to_string(keycodeOf(kLowerR)), t) << "xmodmap did not swap the keys";
    // The marker comes after the new mapping's notice: the service has
    // grabbed Super+R afresh by then.
    expectPresses("", {});
    expectPresses("super+r", {GlobalKey::RunDialog});
    SCOPED_TRACE("the key that was R is no longer grabbed");
    expectPresses("super+t", {});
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
