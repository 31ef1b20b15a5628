#pragma once

// A connection of the test's own to a display, and the windows on it,
// found the way `xdotool search --onlyvisible`
// finds them (every level of the tree, each level's matches before those of
// the level below), but passing over a window that goes away while it
// looks: xdotool ends on that BadWindow and prints nothing at all, so a
// splash, menu or tip closing at that moment hid every other window from
// the test. Ids are decimal, as xdotool prints them, for xdotool, xprop and
// xwininfo.
#include <xcb/xcb.h>

#include <sys/types.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nuvolar::e2e {

class WindowSearch {
public:
    explicit WindowSearch(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr))
    {
        if (xcb_connection_has_error(connection_) != 0) {
            xcb_disconnect(connection_);
            connection_ = nullptr;
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~WindowSearch()
    {
        if (connection_ != nullptr) xcb_disconnect(connection_);
    }
    WindowSearch(const WindowSearch&) = delete;
    WindowSearch& operator=(const WindowSearch&) = delete;

    // Viewable windows whose _NET_WM_PID is `pid`.
    std::vector<std::string> ofProcess(pid_t pid) const
    {
        return viewable([this, pid](xcb_window_t window) {
            const std::optional<std::string> value = property(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
            if (!value || value->size() < sizeof(uint32_t)) return false;
            uint32_t found = 0;
            std::memcpy(&found, value->data(), sizeof found);
            return found == static_cast<uint32_t>(pid);
        });
    }
    // Viewable windows of exactly that title (_NET_WM_NAME, else WM_NAME).
    std::vector<std::string> named(const std::string& title) const
    {
        return viewable([this, &title](xcb_window_t window) { return name(window) == title; });
    }
    // Viewable windows whose WM_CLASS, either part, is `wanted` in any case.
    std::vector<std::string> ofClass(const std::string& wanted) const
    {
        return viewable([this, &wanted](xcb_window_t window) {
            const std::string parts = property(window, "WM_CLASS", XCB_ATOM_STRING).value_or("");
            for (std::size_t start = 0; start < parts.size();) {
                const std::size_t end = std::min(parts.find('\0', start), parts.size());
                if (sameIgnoringCase(parts.substr(start, end - start), wanted)) return true;
                start = end + 1;
            }
            return false;
        });
    }
    // Whether keys typed now reach `id`: it has the input focus, or it is a
    // window the window manager leaves alone (override-redirect: a menu or
    // a tip), for which the toolkit takes the keyboard (a grab) as it maps
    // it. A dialog gets the focus only once it is mapped, and later still
    // on a busy machine; keys typed before then go elsewhere.
    bool takesKeys(const std::string& id) const
    {
        if (connection_ == nullptr) return false;
        const auto window = static_cast<xcb_window_t>(std::stoul(id, nullptr, 0));
        xcb_get_input_focus_reply_t* focus =
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        const bool focused = focus != nullptr && focus->focus == window;
        std::free(focus);
        if (focused) return true;
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool popup = attributes != nullptr && attributes->override_redirect != 0 &&
                           attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        return popup;
    }

    // Whether another client holds `keysym` with `modifiers` on the root
    // window (a passive grab: the bar's global keys, once they listen). The
    // test's own grab is tried and let go in one go; it fails with
    // BadAccess when another client has the key. Letting go ends only a
    // grab of this client's.
    bool keyGrabbedByAnother(xcb_keysym_t keysym, uint16_t modifiers) const
    {
        const std::optional<xcb_keycode_t> code = keycodeOf(keysym);
        if (!code) return false;
        const xcb_void_cookie_t grab =
            xcb_grab_key_checked(connection_, 1, root_, modifiers, *code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_ungrab_key(connection_, *code, root_, modifiers);
        xcb_generic_error_t* error = xcb_request_check(connection_, grab);
        const bool taken = error != nullptr && error->error_code == XCB_ACCESS;
        std::free(error);
        return taken;
    }

    // The root window's own children of that title, mapped or not (what
    // `xwininfo -root -children` lists).
    std::vector<std::string> topLevelsNamed(const std::string& title) const
    {
        std::vector<std::string> found;
        if (connection_ == nullptr) return found;
        for (xcb_window_t window : children(root_))
            if (name(window) == title) found.push_back(std::to_string(window));
        return found;
    }

    bool connected() const { return connection_ != nullptr; }
    xcb_connection_t* connection() const { return connection_; }
    xcb_atom_t atom(const char* name) const
    {
        const auto cookie = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
        const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return value;
    }

private:
    std::vector<std::string> viewable(const std::function<bool(xcb_window_t)>& matches) const
    {
        std::vector<std::string> found;
        if (connection_ != nullptr) {
            collect(root_, [&](xcb_window_t window) { return isViewable(window) && matches(window); }, found);
        }
        return found;
    }
    void collect(xcb_window_t parent, const std::function<bool(xcb_window_t)>& matches,
                 std::vector<std::string>& found) const
    {
        const std::vector<xcb_window_t> windows = children(parent);
        for (xcb_window_t window : windows)
            if (matches(window)) found.push_back(std::to_string(window));
        for (xcb_window_t window : windows) collect(window, matches, found);
    }
    std::vector<xcb_window_t> children(xcb_window_t parent) const
    {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr);
        if (tree == nullptr) return {};  // gone meanwhile
        const xcb_window_t* first = xcb_query_tree_children(tree);
        std::vector<xcb_window_t> windows(first, first + xcb_query_tree_children_length(tree));
        std::free(tree);
        return windows;
    }
    bool isViewable(xcb_window_t window) const
    {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        return viewable;
    }
    std::string name(xcb_window_t window) const
    {
        if (auto utf8 = property(window, "_NET_WM_NAME", atom("UTF8_STRING"))) return *utf8;
        return property(window, "WM_NAME", XCB_ATOM_STRING).value_or("");
    }
    std::optional<std::string> property(xcb_window_t window, const char* name, xcb_atom_t type) const
    {
        const auto cookie = xcb_get_property(connection_, 0, window, atom(name), type, 0, 1024);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        std::optional<std::string> value;
        if (reply != nullptr && reply->type == type) {
            const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply));
            value.emplace(bytes, bytes + xcb_get_property_value_length(reply));
        }
        std::free(reply);
        return value;
    }
    std::optional<xcb_keycode_t> keycodeOf(xcb_keysym_t keysym) const
    {
        if (connection_ == nullptr) return std::nullopt;
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr);
        if (mapping == nullptr) return std::nullopt;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
        const int perCode = mapping->keysyms_per_keycode;
        std::optional<xcb_keycode_t> found;
        for (int i = 0; i < count * perCode && !found; ++i) {
            if (symbols[i] == keysym) found = static_cast<xcb_keycode_t>(setup->min_keycode + i / perCode);
        }
        std::free(mapping);
        return found;
    }
    static bool sameIgnoringCase(const std::string& a, const std::string& b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

}  // namespace nuvolar::e2e
