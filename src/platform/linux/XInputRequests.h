#pragma once

#include "platform/linux/XConnection.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xinput.h>

#include <cstdint>

namespace nuvolar::platform {

// The two XInput 2 requests the global keys' watch sends, written out here
// on xcb's own request sending. The library that encodes the whole
// extension would be mapped, all 140 KB of it, for these alone; its header
// still gives the requests, replies and events their layout.
class XInputRequests {
public:
    // What the server said of the extension (cached by xcb per connection);
    // null when the connection is broken.
    const xcb_query_extension_reply_t* extension(xcb_connection_t* c);
    // XIQueryVersion: the version both sides speak, the highest at most
    // major.minor; null when the server did not answer.
    XReply<xcb_input_xi_query_version_reply_t> queryVersion(xcb_connection_t* c, std::uint16_t major,
                                                            std::uint16_t minor);
    // XISelectEvents for one device (or all master devices) on `window`.
    void selectEvents(xcb_connection_t* c, xcb_window_t window, xcb_input_device_id_t device, std::uint32_t mask);

private:
    // The extension as xcb knows it: by the name the server is asked about;
    // xcb numbers it at its first use and keeps the server's answer.
    xcb_extension_t extension_{"XInputExtension", 0};
};

}  // namespace nuvolar::platform
