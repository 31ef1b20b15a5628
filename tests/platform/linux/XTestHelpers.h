#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nuvolar::testing {

class XvfbServer;

// Small tools for looking at a virtual X server from the test's side.
std::vector<uint8_t> pointerMapping(xcb_connection_t* c);
std::vector<xcb_window_t> stackingOrder(xcb_connection_t* c, xcb_window_t root);  // bottom first
std::optional<uint32_t> cardinalProperty(const XvfbServer& x, xcb_window_t window, const char* name, xcb_atom_t type);
std::vector<uint32_t> cardinalsProperty(const XvfbServer& x, xcb_window_t window, const char* name, xcb_atom_t type);
std::string stringProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property);
xcb_window_t createWindow(const XvfbServer& x, const std::string& name, bool map = true);
// Pumps the Qt event loop and the test connection's events until `seen`
// says yes (given each event) or the time is up.
bool waitForEvent(xcb_connection_t* c, const std::function<bool(const xcb_generic_event_t&)>& seen,
                  std::chrono::milliseconds timeout);
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

}  // namespace nuvolar::testing
