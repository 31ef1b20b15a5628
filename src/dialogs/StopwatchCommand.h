#pragma once

#include <QPointer>

#include <string>

namespace nuvolar::platform {
class Clock;
class Desktop;
}  // namespace nuvolar::platform

namespace nuvolar::dialogs {

class TfrmSW;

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
    void mSWClick();

    // mSW's Tag: 1 while a stopwatch window exists, else 0.
    int Tag() const { return mSWTag_; }
    // The open window, or null.
    TfrmSW* frmSW() const { return frmSW_; }

private:
    void createWindow();
    void bringUp();

    platform::Clock& clock_;
    platform::Desktop& desktop_;
    std::string applicationTitle_;
    QPointer<TfrmSW> frmSW_;
    int mSWTag_ = 0;
};

}  // namespace nuvolar::dialogs
