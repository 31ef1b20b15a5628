#pragma once

#include "platform/GlobalKeys.h"

namespace nuvolar::fakes {

// Global keys a test presses: press() runs the watcher's handler at once.
class FakeGlobalKeys : public platform::GlobalKeys {
public:
    void watch(Handler handler) override { handler_ = std::move(handler); }

    // False when nobody watches.
    bool press(platform::GlobalKey key, bool keyboardHeld = false)
    {
        if (!handler_) return false;
        handler_(platform::GlobalKeyPress{key, keyboardHeld});
        return true;
    }

private:
    Handler handler_;
};

}  // namespace nuvolar::fakes
