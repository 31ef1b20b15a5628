#pragma once

#include <QString>

namespace nuvolar::app {

// The window start-up shows while the bar is built and its configuration
// loaded; see SplashWindow for what it shows. Start-up talks to it only
// through this, so that the window may be drawn from a picture prepared
// at an earlier start instead of being laid out anew.
class Splash {
public:
    virtual ~Splash() = default;

    // Changes the status line and paints it at once, without waiting for the
    // event loop.
    virtual void setStatus(const QString& text) = 0;
    virtual QString statusText() const = 0;

    // Shows the window, paints it at once and processes what is pending, so
    // the splash is on screen before the long work of start-up begins.
    virtual void showNow() = 0;

    // Takes the window off the screen at once. The window itself, with
    // what it paints from, goes only when it is destroyed.
    virtual void hideNow() = 0;
};

}  // namespace nuvolar::app
