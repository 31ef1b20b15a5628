#include "platform/linux/DisplayCheck.h"

#include <xcb/xcb.h>

namespace nuvolar::platform {

bool canOpenXDisplay(const std::string& name)
{
    // xcb_connect() always returns a connection object, in an error state
    // when the display cannot be reached; it must be disconnected either way.
    xcb_connection_t* connection = xcb_connect(name.empty() ? nullptr : name.c_str(), nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
}

}  // namespace nuvolar::platform
