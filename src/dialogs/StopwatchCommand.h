#pragma once

#include <QPointer>

#include <string>

namespace nuvolar::platform {
class Clock;
class Desktop;
}  // namespace nuvolar::platform

namespace nuvolar::dialogs {

class StopwatchWindow;

// The bar's "&Timer..." command. It keeps the one stopwatch window and the
// command's Tag (1 while the window exists, 0 otherwise), so the bar's menu
// handler only calls mSWClick(). The window belongs to the application
// while it is open and destroys itself when the user closes it; whatever is
// still open when the command goes away is destroyed with it.
class StopwatchCommand {
public:
    StopwatchCommand(platform::Clock& clock, platform::Desktop& desktop, std::string applicationTitle);
    ~StopwatchCommand();
    StopwatchCommand(const StopwatchCommand&) = delete;
    StopwatchCommand& operator=(const StopwatchCommand&) = delete;

    // Opens a new stopwatch, or brings the open one forward unchanged.
    void openStopwatch();

    // mSW's Tag: 1 while a stopwatch window exists, else 0.
    int isOpen() const { return open_; }
    // The open window, or null.
    StopwatchWindow* window() const { return window_; }

private:
    void createWindow();
    void bringUp();

    platform::Clock& clock_;
    platform::Desktop& desktop_;
    std::string applicationTitle_;
    QPointer<StopwatchWindow> window_;
    int open_ = 0;
};

}  // namespace nuvolar::dialogs
