/*
 * Keeps a flat copy of the server's keysym table, a fixed number of entries per key code, and
 * searches it backwards from keysym to key codes. load() must succeed before keycodesFor() can
 * find anything.
 */
#include "platform/linux/KeyboardMapping.h"

#include "platform/linux/XConnection.h"

#include <algorithm>

namespace nuvolar::platform {

bool KeyboardMapping::load(xcb_connection_t* connection)
{
    // A filled table doubles as the "loaded" mark, which forget() removes.
    if (!keysyms_.empty()) return true;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    minKeycode_ = setup->min_keycode;
    const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    XReply<xcb_get_keyboard_mapping_reply_t> reply(
        xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, minKeycode_, count), nullptr));
    if (!reply || reply->keysyms_per_keycode == 0) return false;
    keysymsPerKeycode_ = reply->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
    keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    return true;
}

std::vector<xcb_keycode_t> KeyboardMapping::keycodesFor(const std::vector<xcb_keysym_t>& wanted) const
{
    std::vector<xcb_keycode_t> codes;
    for (std::size_t i = 0; i < keysyms_.size(); ++i) {
        if (std::find(wanted.begin(), wanted.end(), keysyms_[i]) == wanted.end()) continue;
        // With first code 8 and 7 keysyms per code, index 210 belongs to code 8 + 210 / 7 = 38.
        const auto code = static_cast<xcb_keycode_t>(minKeycode_ + i / static_cast<std::size_t>(keysymsPerKeycode_));
        // One key can match at several shift levels but is returned once.
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
    return codes;
}

}  // namespace nuvolar::platform
