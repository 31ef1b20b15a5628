#include "platform/linux/XInputRequests.h"

#include <sys/uio.h>

namespace nuvolar::platform {

namespace {

// xcb_send_request takes the request's parts from the third slot of the
// vector on (the first two are its own), each part followed by the
// padding that brings it to a multiple of four bytes.
constexpr int kOwnSlots = 2;

void addPart(iovec* part, const void* bytes, std::size_t size)
{
    part[0].iov_base = const_cast<void*>(bytes);
    part[0].iov_len = size;
    part[1].iov_base = nullptr;
    part[1].iov_len = -size & 3;
}

}  // namespace

const xcb_query_extension_reply_t* XInputRequests::extension(xcb_connection_t* c)
{
    return xcb_get_extension_data(c, &extension_);
}

XReply<xcb_input_xi_query_version_reply_t> XInputRequests::queryVersion(xcb_connection_t* c, std::uint16_t major,
                                                                        std::uint16_t minor)
{
    // xcb fills in the opcodes and the length.
    xcb_input_xi_query_version_request_t request{};
    request.major_version = major;
    request.minor_version = minor;
    iovec parts[kOwnSlots + 2];
    addPart(parts + kOwnSlots, &request, sizeof request);
    xcb_protocol_request_t protocol{2, &extension_, XCB_INPUT_XI_QUERY_VERSION, 0};
    const unsigned int sequence = xcb_send_request(c, XCB_REQUEST_CHECKED, parts + kOwnSlots, &protocol);
    if (sequence == 0) return nullptr;
    return XReply<xcb_input_xi_query_version_reply_t>(
        static_cast<xcb_input_xi_query_version_reply_t*>(xcb_wait_for_reply(c, sequence, nullptr)));
}

void XInputRequests::selectEvents(xcb_connection_t* c, xcb_window_t window, xcb_input_device_id_t device,
                                  std::uint32_t mask)
{
    xcb_input_xi_select_events_request_t request{};
    request.window = window;
    request.num_mask = 1;
    // One event mask: its head (device, length in words), then its word.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } masks{{device, 1}, mask};
    iovec parts[kOwnSlots + 4];
    addPart(parts + kOwnSlots, &request, sizeof request);
    addPart(parts + kOwnSlots + 2, &masks, sizeof masks);
    xcb_protocol_request_t protocol{4, &extension_, XCB_INPUT_XI_SELECT_EVENTS, 1};
    xcb_send_request(c, 0, parts + kOwnSlots, &protocol);
}

}  // namespace nuvolar::platform
