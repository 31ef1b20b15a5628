#pragma once

#include "platform/Desktop.h"

#include <xcb/xcb.h>

#include <vector>

namespace nuvolar::platform {

class XConnection;

// Whether a key is held down at this moment, read from the server's key
// map (QueryKeymap), as the classic asynchronous key state was. The keys
// are found by their keysyms in the keyboard mapping, which is read once.
class KeyboardState {
public:
    explicit KeyboardState(XConnection& x) : x_(x) {}
    bool isDown(Key key);

private:
    std::vector<xcb_keycode_t> keycodesFor(Key key);
    bool loadMapping();

    XConnection& x_;
    xcb_keycode_t minKeycode_ = 0;
    int keysymsPerKeycode_ = 0;
    std::vector<xcb_keysym_t> keysyms_;
};

}  // namespace nuvolar::platform
