/*
 * Builds Composite and DAMAGE requests as fixed structs on the stack and passes them to xcb's raw
 * sender. available() has to succeed before the window and damage requests are used, because those
 * do not check for their extension themselves. For damage the order is createDamage, then
 * subtractAll after each report, then destroyDamage, all on an id the caller supplies.
 */
#include "platform/linux/tray/XTrayExtensions.h"

#include "platform/linux/XConnection.h"

#include <sys/uio.h>

namespace nuvolar::platform {

namespace {

// xcb_send_request takes the request from the third slot of the vector on
// (the first two are its own). Each request here is one fixed block whose
// size is a multiple of four bytes, so it needs no padding part.
template <typename Request>
unsigned int sendRequest(xcb_connection_t* c, xcb_extension_t& extension, std::uint8_t opcode, Request& request,
                         bool hasReply)
{
    static_assert(sizeof(Request) % 4 == 0);
    // xcb may write to the two slots before the pointer it is given, so they must exist even
    // though they are left unset here.
    iovec parts[3];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    xcb_protocol_request_t protocol{1, &extension, opcode, hasReply ? std::uint8_t{1} : std::uint8_t{0}};
    return xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &protocol);
}

template <typename Request>
void sendAndForget(xcb_connection_t* c, xcb_extension_t& extension, std::uint8_t opcode, Request& request)
{
    const unsigned int sequence = sendRequest(c, extension, opcode, request, false);
    // Sequence 0 means xcb could not send the request, so there is no answer to drop.
    if (sequence != 0) xcb_discard_reply(c, sequence);
}

// Both extensions' QueryVersion requests and replies begin alike.
struct VersionRequest {
    // xcb_send_request fills in these first four bytes (both opcodes and the length), so they stay
    // zero here. The whole struct is 1 + 1 + 2 + 4 + 4 = 12 bytes, which meets sendRequest's
    // multiple-of-four rule.
    std::uint8_t majorOpcode = 0;
    std::uint8_t minorOpcode = 0;
    std::uint16_t length = 0;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
};

}  // namespace

bool XTrayExtensions::versionAtLeast(xcb_connection_t* c, xcb_extension_t& extension, std::uint32_t major,
                                     std::uint32_t minor)
{
    const xcb_query_extension_reply_t* present = xcb_get_extension_data(c, &extension);
    // This must come before any request: xcb shuts the connection down when asked to send for an
    // extension the server lacks, and Qt uses the same connection.
    if (present == nullptr || present->present == 0) return false;
    VersionRequest request;
    request.major = major;
    request.minor = minor;
    const unsigned int sequence = sendRequest(c, extension, 0, request, true);
    if (sequence == 0) return false;
    XReply<xcb_composite_query_version_reply_t> reply(
        static_cast<xcb_composite_query_version_reply_t*>(xcb_wait_for_reply(c, sequence, nullptr)));
    if (!reply) return false;
    // Asked for 0.2, this accepts 0.4 and 1.0 but not 0.1: the minor number counts only when the
    // majors are equal.
    return reply->major_version > major || (reply->major_version == major && reply->minor_version >= minor);
}

bool XTrayExtensions::available(xcb_connection_t* c)
{
    return versionAtLeast(c, composite_, 0, 2) && versionAtLeast(c, damage_, 1, 1);
}

std::uint8_t XTrayExtensions::damageNotifyType(xcb_connection_t* c)
{
    const xcb_query_extension_reply_t* present = xcb_get_extension_data(c, &damage_);
    // The server assigns each extension its first event number at run time, so the type cannot be
    // a constant. Without extension data the sum is 0, which X uses for errors and never for an
    // event.
    return static_cast<std::uint8_t>((present != nullptr ? present->first_event : 0) + XCB_DAMAGE_NOTIFY);
}

void XTrayExtensions::redirectManually(xcb_connection_t* c, xcb_window_t window)
{
    xcb_composite_redirect_window_request_t request{};
    request.window = window;
    // With manual updating the server no longer paints the window on its parent, so it stays
    // unseen until a client draws its contents.
    request.update = XCB_COMPOSITE_REDIRECT_MANUAL;
    sendAndForget(c, composite_, XCB_COMPOSITE_REDIRECT_WINDOW, request);
}

void XTrayExtensions::createDamage(xcb_connection_t* c, xcb_damage_damage_t damage, xcb_drawable_t drawable)
{
    xcb_damage_create_request_t request{};
    request.damage = damage;
    request.drawable = drawable;
    // At this level further drawing adds to the damage silently after the first report. Without a
    // subtractAll the object would not report again.
    request.level = XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY;
    sendAndForget(c, damage_, XCB_DAMAGE_CREATE, request);
}

void XTrayExtensions::subtractAll(xcb_connection_t* c, xcb_damage_damage_t damage)
{
    xcb_damage_subtract_request_t request{};
    request.damage = damage;
    // No repair region means the entire damage is subtracted, and no parts region means the server
    // does not hand back what was removed.
    request.repair = XCB_NONE;
    request.parts = XCB_NONE;
    sendAndForget(c, damage_, XCB_DAMAGE_SUBTRACT, request);
}

void XTrayExtensions::destroyDamage(xcb_connection_t* c, xcb_damage_damage_t damage)
{
    xcb_damage_destroy_request_t request{};
    request.damage = damage;
    sendAndForget(c, damage_, XCB_DAMAGE_DESTROY, request);
}

}  // namespace nuvolar::platform
