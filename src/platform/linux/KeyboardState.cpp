/*
 * Turns a key into its keysyms, those into key codes, and tests the codes' bits in a fresh
 * snapshot of the keyboard; one pressed code is enough.
 */
#include "platform/linux/KeyboardState.h"

#include "platform/linux/XConnection.h"

#include <vector>

namespace nuvolar::platform {
namespace {

// X11 keysyms (X11/keysymdef.h).
constexpr xcb_keysym_t kShiftL = 0xffe1, kShiftR = 0xffe2, kControlL = 0xffe3, kControlR = 0xffe4;
constexpr xcb_keysym_t kAltL = 0xffe9, kAltR = 0xffea, kMetaL = 0xffe7, kMetaR = 0xffe8;
constexpr xcb_keysym_t kLowerA = 0x61, kUpperA = 0x41;

std::vector<xcb_keysym_t> keysymsOf(Key key)
{
    switch (key) {
    case Key::Control: return {kControlL, kControlR};
    case Key::Shift: return {kShiftL, kShiftR};
    case Key::Alt: return {kAltL, kAltR, kMetaL, kMetaR};
    default: break;
    }
    // Relies on the 26 letters following LetterA in order: offset 2 gives 0x63 and 0x43, "c" and
    // "C". Other keys yield no keysyms and so read as not down.
    const int offset = static_cast<int>(key) - static_cast<int>(Key::LetterA);
    if (offset < 0 || offset >= 26) return {};
    return {kLowerA + static_cast<xcb_keysym_t>(offset), kUpperA + static_cast<xcb_keysym_t>(offset)};
}

}  // namespace

bool KeyboardState::isDown(Key key)
{
    if (!x_.ready() || !mapping_.load(x_.get())) return false;
    XReply<xcb_query_keymap_reply_t> keymap(xcb_query_keymap_reply(x_.get(), xcb_query_keymap(x_.get()), nullptr));
    if (!keymap) return false;
    for (xcb_keycode_t code : mapping_.keycodesFor(keysymsOf(key))) {
        // One bit per key code: code 38 is bit 6 of byte 4.
        if ((keymap->keys[code / 8] >> (code % 8)) & 1) return true;
    }
    return false;
}

}  // namespace nuvolar::platform
