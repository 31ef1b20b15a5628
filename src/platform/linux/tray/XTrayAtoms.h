#pragma once

#include <xcb/xcb.h>

#include <cstdint>

namespace nuvolar::platform {

// The atoms of the System Tray Protocol Specification (0.3) and the XEmbed
// Protocol Specification (0.5) that the tray speaks, for one screen.
struct XTrayAtoms {
    xcb_atom_t selection = XCB_ATOM_NONE;  // _NET_SYSTEM_TRAY_S<screen>
    xcb_atom_t opcode = XCB_ATOM_NONE;
    xcb_atom_t orientation = XCB_ATOM_NONE;
    xcb_atom_t visual = XCB_ATOM_NONE;
    xcb_atom_t iconSize = XCB_ATOM_NONE;
    xcb_atom_t manager = XCB_ATOM_NONE;
    xcb_atom_t xembed = XCB_ATOM_NONE;
    xcb_atom_t xembedInfo = XCB_ATOM_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;

    // All asked in one round trip; false when the server did not answer.
    static bool intern(xcb_connection_t* c, int screen, XTrayAtoms& atoms);
};

// The tray's opcodes (System Tray Protocol, "Docking a tray icon").
inline constexpr std::uint32_t kSystemTrayRequestDock = 0;
// XEmbed's messages and _XEMBED_INFO's flag.
inline constexpr std::uint32_t kXEmbedEmbeddedNotify = 0;
inline constexpr std::uint32_t kXEmbedMapped = 1u << 0;
inline constexpr std::uint32_t kXEmbedVersion = 0;

}  // namespace nuvolar::platform
