#include "platform/linux/KeyboardState.h"

#include "platform/linux/XConnection.h"

#include <algorithm>
#include <initializer_list>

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
    const int offset = static_cast<int>(key) - static_cast<int>(Key::LetterA);
    if (offset < 0 || offset >= 26) return {};
    return {kLowerA + static_cast<xcb_keysym_t>(offset), kUpperA + static_cast<xcb_keysym_t>(offset)};
}

}  // namespace

bool KeyboardState::loadMapping()
{
    if (!keysyms_.empty()) return true;
    const xcb_setup_t* setup = xcb_get_setup(x_.get());
    minKeycode_ = setup->min_keycode;
    const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    XReply<xcb_get_keyboard_mapping_reply_t> reply(
        xcb_get_keyboard_mapping_reply(x_.get(), xcb_get_keyboard_mapping(x_.get(), minKeycode_, count), nullptr));
    if (!reply) return false;
    keysymsPerKeycode_ = reply->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
    keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    return keysymsPerKeycode_ > 0;
}

std::vector<xcb_keycode_t> KeyboardState::keycodesFor(Key key)
{
    std::vector<xcb_keycode_t> codes;
    const std::vector<xcb_keysym_t> wanted = keysymsOf(key);
    for (std::size_t i = 0; i < keysyms_.size(); ++i) {
        if (std::find(wanted.begin(), wanted.end(), keysyms_[i]) == wanted.end()) continue;
        codes.push_back(static_cast<xcb_keycode_t>(minKeycode_ + i / static_cast<std::size_t>(keysymsPerKeycode_)));
    }
    return codes;
}

bool KeyboardState::isDown(Key key)
{
    if (!x_.ready() || !loadMapping()) return false;
    XReply<xcb_query_keymap_reply_t> keymap(xcb_query_keymap_reply(x_.get(), xcb_query_keymap(x_.get()), nullptr));
    if (!keymap) return false;
    for (xcb_keycode_t code : keycodesFor(key)) {
        if ((keymap->keys[code / 8] >> (code % 8)) & 1) return true;
    }
    return false;
}

}  // namespace nuvolar::platform
