#pragma once

// The accessibility bus for a bar under test, as a screen reader or a test
// robot meets it: a session bus of the test's own with the accessibility
// bus's launcher on it, which starts the bus and its registry, and the
// bar's environment that makes Qt talk to it.
#include "ProbeScreen.h"

#include <map>
#include <memory>
#include <string>

namespace nuvolar::e2e {

class AccessibilityBus {
public:
    static constexpr const char* kPython = "/usr/bin/python3";  // Debian's, which has pyatspi
    static constexpr const char* kBusLauncher = "/usr/libexec/at-spi-bus-launcher";

    static bool installed() { return fs::exists(kBusLauncher); }

    // True once the accessibility bus answers on the screen's display.
    bool start(const ProbeScreen& screen)
    {
        screen_ = &screen;
        const fs::path socket = screen.root() / "session-bus";
        address_ = "unix:path=" + socket.string();
        const std::map<std::string, std::string> environment{{"DISPLAY", screen.displayName()},
                                                             {"DBUS_SESSION_BUS_ADDRESS", address_}};
        sessionBus_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address_},
            environment, screen.root() / "session-bus.log");
        if (!waitUntil([&] { return fs::exists(socket); })) return false;
        launcher_ = std::make_unique<ChildProcess>(std::vector<std::string>{kBusLauncher, "--launch-immediately"},
                                                   environment, screen.root() / "at-spi-bus.log");
        return waitUntil([&] {
            return run("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress")
                       .find("string \"") != std::string::npos;
        });
    }

    // What the bar's environment needs to be on the bus.
    std::map<std::string, std::string> barEnvironment() const
    {
        return {{"DBUS_SESSION_BUS_ADDRESS", address_}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
    }

    // A command with the test's buses and display (fixed texts of the test).
    std::string run(const std::string& command) const
    {
        return commandOutput("DISPLAY=" + screen_->displayName() + " DBUS_SESSION_BUS_ADDRESS=" + address_ + " " +
                             command + " 2>&1");
    }

private:
    const ProbeScreen* screen_ = nullptr;
    std::string address_;
    std::unique_ptr<ChildProcess> sessionBus_;
    std::unique_ptr<ChildProcess> launcher_;
};

}  // namespace nuvolar::e2e
