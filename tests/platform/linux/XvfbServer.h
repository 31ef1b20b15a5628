#pragma once

#include <QProcess>

#include <xcb/xcb.h>

#include <memory>
#include <string>

namespace nuvolar::testing {

// A virtual X server of the test's own. Xvfb picks a free display number
// itself and names it (-displayfd), so test processes that CTest runs side
// by side never share a server. installed() is false only when Xvfb is not
// installed (the test then skips).
class XvfbServer {
public:
    XvfbServer(int width = 640, int height = 480);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    static bool installed();
    bool running() const { return !display_.empty(); }
    const std::string& display() const { return display_; }  // ":157"

    // A connection of the test's own, for looking at what the services did.
    xcb_connection_t* connection() const { return connection_; }
    xcb_screen_t* screen() const;
    xcb_window_t root() const { return screen()->root; }
    xcb_atom_t atom(const char* name) const;

private:
    std::unique_ptr<QProcess> process_;
    std::string display_;
    xcb_connection_t* connection_ = nullptr;
};

}  // namespace nuvolar::testing
