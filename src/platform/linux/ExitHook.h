#pragma once

#include <functional>

namespace nuvolar::platform {

// Runs `work` when the process is ended by a call of exit(3) from inside
// the program while this object lives, that is, before main() has returned.
// That is how the program ends when its display is lost: Qt's xcb platform
// plugin calls exit(1) once the X connection breaks ("The X11 connection
// broke", QXcbConnection::processXcbEvents), and from then on no event is
// delivered and no window can be shown, but every object of the program is
// still alive. The exit status stays what exit() was given.
//
// exit(3) runs only plain functions registered with atexit(3), so the one
// armed hook of the process is kept where such a function finds it: a
// second hook while one is armed stays unarmed.
class ExitHook {
public:
    explicit ExitHook(std::function<void()> work);
    ~ExitHook();
    ExitHook(const ExitHook&) = delete;
    ExitHook& operator=(const ExitHook&) = delete;

    bool armed() const { return armed_; }

private:
    std::function<void()> work_;
    bool armed_ = false;
};

}  // namespace nuvolar::platform
