#pragma once

// A session bus of the test's own and on it the accessibility bus (AT-SPI),
// as a desktop session has them for its screen reader; the bar started
// with environment() shows itself there, and onBus() runs a command (a
// pyatspi script) that reads it.
#include "BarSession.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace nuvolar::e2e {

inline constexpr const char* kPython = "/usr/bin/python3";  // Debian's, which has pyatspi
inline constexpr const char* kBusLauncher = "/usr/libexec/at-spi-bus-launcher";

class AccessibilityBus {
public:
    // The bus's socket lies in `directory`; its programs see `display`.
    bool start(const std::filesystem::path& directory, const std::string& display)
    {
        display_ = display;
        const std::filesystem::path socket = directory / "session-bus";
        address_ = "unix:path=" + socket.string();
        const std::map<std::string, std::string> environment{{"DISPLAY", display_},
                                                             {"DBUS_SESSION_BUS_ADDRESS", address_}};
        sessionBus_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address_},
            environment, directory / "session-bus.log");
        if (!waitFor([&] { return std::filesystem::exists(socket); }, std::chrono::seconds(10))) return false;
        launcher_ = std::make_unique<ChildProcess>(std::vector<std::string>{kBusLauncher, "--launch-immediately"},
                                                   environment, directory / "at-spi-bus.log");
        return waitFor(
            [&] {
                return onBus("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                             "org.a11y.Bus.GetAddress")
                           .find("string \"") != std::string::npos;
            },
            std::chrono::seconds(10));
    }

    // What the bar's environment needs to show itself on the bus.
    std::map<std::string, std::string> environment() const
    {
        return {{"DBUS_SESSION_BUS_ADDRESS", address_}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
    }

    // A command with the test's buses and display (fixed texts of the test).
    std::string onBus(const std::string& command) const
    {
        return commandOutput("DISPLAY=" + display_ + " DBUS_SESSION_BUS_ADDRESS=" + address_ + " " + command +
                             " 2>&1");
    }

private:
    std::string display_;
    std::string address_;
    std::unique_ptr<ChildProcess> sessionBus_;
    std::unique_ptr<ChildProcess> launcher_;
};

}  // namespace nuvolar::e2e
