#pragma once

#include <functional>
#include <string>

namespace nuvolar::platform {

// What the desktop is told about a program that is starting.
struct StartingApplication {
    std::string name;     // the desktop entry's Name
    std::string binary;   // the program's file name
    std::string wmClass;  // StartupWMClass; empty for none
};

// Launch feedback for programs that take part in it (their desktop entries
// say StartupNotify=true): the desktop is told a program is starting, the
// program gets the startup id in $DESKTOP_STARTUP_ID, so that the window
// manager can give its first window the focus, and says itself when that
// window is up.
class StartupFeedback {
public:
    virtual ~StartupFeedback() = default;

    // Announces the start and returns the startup id for the program's
    // environment; empty when there is nobody to tell (no display). `ended`
    // runs once, later: when the program says it has started, when it does
    // not say so in time, or at cancel().
    virtual std::string begin(const StartingApplication& application, std::function<void()> ended) = 0;
    // Ends a startup whose program did not start.
    virtual void cancel(const std::string& id) = 0;
};

}  // namespace nuvolar::platform
