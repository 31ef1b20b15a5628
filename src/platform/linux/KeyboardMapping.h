#pragma once

#include <xcb/xcb.h>

#include <vector>

namespace nuvolar::platform {

// The server's keyboard mapping (GetKeyboardMapping), read once: which key
// codes carry a keysym, in any of their shift levels.
class KeyboardMapping {
public:
    // False when the mapping could not be read; it is read again next time.
    bool load(xcb_connection_t* connection);
    std::vector<xcb_keycode_t> keycodesFor(const std::vector<xcb_keysym_t>& keysyms) const;
    // The server's mapping changed (MappingNotify): the next load() reads it anew.
    void forget() { keysyms_.clear(); }

private:
    xcb_keycode_t minKeycode_ = 0;
    int keysymsPerKeycode_ = 0;
    std::vector<xcb_keysym_t> keysyms_;
};

}  // namespace nuvolar::platform
