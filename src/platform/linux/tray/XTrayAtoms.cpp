/*
 * Resolves a table of ten protocol names in two passes. The first sends a request per name, the
 * second collects the replies in the same order and writes each atom through the pointer paired
 * with its name.
 */
#include "platform/linux/tray/XTrayAtoms.h"

#include "platform/linux/XConnection.h"

#include <array>
#include <cstring>
#include <string>

namespace nuvolar::platform {

bool XTrayAtoms::intern(xcb_connection_t* c, int screen, XTrayAtoms& atoms)
{
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    // The first entry points into `selection` ("_NET_SYSTEM_TRAY_S0" for screen 0), so that string
    // must outlive the sending loop.
    const std::array<std::pair<const char*, xcb_atom_t*>, 10> wanted{{
        {selection.c_str(), &atoms.selection},
        {"_NET_SYSTEM_TRAY_OPCODE", &atoms.opcode},
        {"_NET_SYSTEM_TRAY_ORIENTATION", &atoms.orientation},
        {"_NET_SYSTEM_TRAY_VISUAL", &atoms.visual},
        {"_NET_SYSTEM_TRAY_ICON_SIZE", &atoms.iconSize},
        {"MANAGER", &atoms.manager},
        {"_XEMBED", &atoms.xembed},
        {"_XEMBED_INFO", &atoms.xembedInfo},
        {"_NET_WM_NAME", &atoms.netWmName},
        {"UTF8_STRING", &atoms.utf8String},
    }};
    std::array<xcb_intern_atom_cookie_t, wanted.size()> cookies{};
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const char* name = wanted[i].first;
        // The 0 lets the server create a name it does not know yet.
        cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    }
    bool all = true;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // The loop goes on after a failure, so every reply is collected and freed.
        XReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
        *wanted[i].second = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        all = all && reply != nullptr;
    }
    return all;
}

}  // namespace nuvolar::platform
