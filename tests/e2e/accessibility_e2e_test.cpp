// The bar through AT-SPI, as a screen reader or a test robot meets it: the
// real program on its own X server and its own session bus with the
// accessibility bus, walked by a pyatspi script (atspi_walk.py).
#include "ProbeScreen.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

constexpr const char* kPython = "/usr/bin/python3";  // Debian's, which has pyatspi
constexpr const char* kBusLauncher = "/usr/libexec/at-spi-bus-launcher";

class AccessibilityEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        ASSERT_TRUE(fs::exists(kBusLauncher)) << "at-spi2-core is not installed (scripts/install-deps.sh)";
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
        ASSERT_TRUE(startSessionBus()) << "no session bus with the accessibility bus";
        screen.writeConfiguration("[info]\nversion=1.10\n[menus]\n2=&Tools\n[MI]\nm20=&Probe\n[CL]\nm20=" +
                                  screen.probe().string() + " atspi\n");
        ASSERT_TRUE(screen.startBar({}, busEnvironment()));
    }

    std::map<std::string, std::string> busEnvironment() const
    {
        return {{"DBUS_SESSION_BUS_ADDRESS", busAddress_}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
    }

    // A session bus of the test's own, and on it the accessibility bus's
    // launcher, which starts the bus and its registry.
    bool startSessionBus()
    {
        const fs::path socket = screen.root() / "session-bus";
        busAddress_ = "unix:path=" + socket.string();
        const std::map<std::string, std::string> environment{{"DISPLAY", screen.displayName()},
                                                             {"DBUS_SESSION_BUS_ADDRESS", busAddress_}};
        sessionBus_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + busAddress_},
            environment, screen.root() / "session-bus.log");
        if (!waitUntil([&] { return fs::exists(socket); })) return false;
        busLauncher_ = std::make_unique<ChildProcess>(std::vector<std::string>{kBusLauncher, "--launch-immediately"},
                                                      environment, screen.root() / "at-spi-bus.log");
        return waitUntil([&] {
            return onBus("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress")
                       .find("string \"") != std::string::npos;
        });
    }

    // A command with the test's buses and display (fixed texts of the test).
    std::string onBus(const std::string& command) const
    {
        return commandOutput("DISPLAY=" + screen.displayName() + " DBUS_SESSION_BUS_ADDRESS=" + busAddress_ + " " +
                             command + " 2>&1");
    }

    ProbeScreen screen;
    std::string busAddress_;
    std::unique_ptr<ChildProcess> sessionBus_;
    std::unique_ptr<ChildProcess> busLauncher_;
};

TEST_F(AccessibilityEndToEnd, AScreenReaderFindsTheButtonsAndTheMenusAndStartsAnEntry)
{
    const std::string walk = onBus(std::string(kPython) + " " + NUVOLAR_ATSPI_WALK + " Tools Probe; echo exit=$?");
    screen.screenshot("atspi-walk");
    std::printf("%s", walk.c_str());
    EXPECT_NE(walk.find("buttons: Start Shutdown"), std::string::npos) << walk;
    EXPECT_NE(walk.find("submenu: ['Probe']"), std::string::npos) << walk;
    EXPECT_NE(walk.find("focused: Probe"), std::string::npos) << walk;
    EXPECT_NE(walk.find("exit=0"), std::string::npos) << walk;

    const std::optional<ProbeRecord> ran = screen.waitForRecord("atspi");
    ASSERT_TRUE(ran.has_value()) << "the entry pressed through its accessible action did not run";
    EXPECT_EQ(ran->arguments, std::vector<std::string>{"atspi"});
}

}  // namespace
}  // namespace nuvolar::e2e
