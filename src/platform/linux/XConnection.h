#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace nuvolar::platform {

// The services' own connection to the X server (apart from Qt's), opened on
// first use. Without a display every call of ready() says no at once: after
// a failed attempt the next one waits a second, and a connection that broke
// (server gone) is dropped and opened afresh.
class XConnection {
public:
    // Empty: the display named by $DISPLAY when the connection is opened.
    explicit XConnection(std::string displayName = {});
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool ready();
    // Starts opening the connection on a thread of its own, so that the
    // server's answers to it (the connection setup, the EWMH atoms) arrive
    // while the program does other work; the first ready() takes the
    // outcome. Does nothing without a display name.
    void openInBackground();
    // Valid only after ready() said yes.
    xcb_connection_t* get() const { return connection_; }
    xcb_screen_t* screen() const { return screen_; }
    xcb_window_t root() const { return screen_->root; }
    xcb_ewmh_connection_t* ewmh() const { return ewmh_.get(); }
    int screenNumber() const { return screenNumber_; }

    xcb_atom_t atom(std::string_view name);
    // Whether the window manager announces the EWMH atom in _NET_SUPPORTED.
    bool windowManagerSupports(xcb_atom_t atom);
    // The display this connection talks to, $DISPLAY resolved.
    std::string displayName() const;

private:
    bool open(const std::string& name);
    void close();

    std::string displayName_;
    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    int screenNumber_ = 0;
    std::unique_ptr<xcb_ewmh_connection_t> ewmh_;
    std::map<std::string, xcb_atom_t, std::less<>> atoms_;
    std::future<bool> opening_;  // while openInBackground() works
    std::chrono::steady_clock::time_point lastFailure_{};
    bool failedBefore_ = false;
};

// Frees an xcb reply when it goes out of scope.
struct FreeDeleter {
    void operator()(void* p) const;
};
template <typename T>
using XReply = std::unique_ptr<T, FreeDeleter>;

}  // namespace nuvolar::platform
