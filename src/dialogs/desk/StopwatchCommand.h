#pragma once

#include <QPointer>

#include <string>

namespace nuvolar::platform {
class Clock;
class Desktop;
}  // namespace nuvolar::platform

namespace nuvolar::dialogs {

class StopwatchWindow;

// The bar's "&Timer..." command. It keeps the one stopwatch window and
// whether it exists, so the bar's menu only calls open(). The window belongs to the application
// while it is open and destroys itself when the user closes it; whatever is
// still open when the command goes away is destroyed with it.
class StopwatchCommand {
public:
    StopwatchCommand(platform::Clock& clock, platform::Desktop& desktop, std::string applicationTitle);
    ~StopwatchCommand();
    StopwatchCommand(const StopwatchCommand&) = delete;
    StopwatchCommand& operator=(const StopwatchCommand&) = delete;

    // Opens a new stopwatch, or brings the open one forward unchanged.
    void open();

    // Whether a stopwatch window exists.
    bool hasWindow() const { return hasWindow_; }
    // The open window, or null.
    StopwatchWindow* window() const { return window_; }

private:
    void createWindow();
    void bringUp();

    platform::Clock& clock_;
    platform::Desktop& desktop_;
    std::string applicationTitle_;
    QPointer<StopwatchWindow> window_;
    bool hasWindow_ = false;
};

}  // namespace nuvolar::dialogs
