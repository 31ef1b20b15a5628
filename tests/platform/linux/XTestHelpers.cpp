/*
 * Inspects a virtual X server over a connection given by the test, creates windows on it and waits
 * for changes. The queries block for a reply, copy its data into a standard container and free it,
 * so callers own no xcb memory; a failed request gives an empty result. The two waits poll against
 * a deadline and run the Qt event loop between polls, so that Qt work in this process can bring
 * about what they wait for.
 */
#include "XTestHelpers.h"

#include "LaunchRecord.h"
#include "XvfbServer.h"

#include <cstdlib>
#include <cstring>

namespace nuvolar::testing {

std::vector<uint8_t> pointerMapping(xcb_connection_t* c)
{
    xcb_get_pointer_mapping_reply_t* reply = xcb_get_pointer_mapping_reply(c, xcb_get_pointer_mapping(c), nullptr);
    if (reply == nullptr) return {};
    const uint8_t* map = xcb_get_pointer_mapping_map(reply);
    // The map points into the reply, so it is copied before the reply is freed.
    std::vector<uint8_t> result(map, map + xcb_get_pointer_mapping_map_length(reply));
    std::free(reply);
    return result;
}

std::vector<xcb_window_t> stackingOrder(xcb_connection_t* c, xcb_window_t root)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (tree == nullptr) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree);
    std::vector<xcb_window_t> result(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
    return result;
}

std::vector<uint32_t> cardinalsProperty(const XvfbServer& x, xcb_window_t window, const char* name, xcb_atom_t type)
{
    xcb_connection_t* c = x.connection();
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, x.atom(name), type, 0, 64), nullptr);
    std::vector<uint32_t> values;
    // An absent property comes back with type none and one of another type with its real type, so
    // both give an empty list.
    if (reply != nullptr && reply->type == type && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes: 16 bytes make 4 values. The request asks for at most 64 units of
        // 4 bytes, so longer lists are cut there.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

std::optional<uint32_t> cardinalProperty(const XvfbServer& x, xcb_window_t window, const char* name, xcb_atom_t type)
{
    const auto values = cardinalsProperty(x, window, name, type);
    if (values.empty()) return std::nullopt;
    return values.front();
}

std::string stringProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    // Accepts any type and reads up to 256 units of 4 bytes, that is 1024 bytes. The data has no
    // guaranteed terminator, so the text is taken by length.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    std::string text;
    if (reply != nullptr)
        text.assign(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return text;
}

xcb_window_t createWindow(const XvfbServer& x, const std::string& name, bool map)
{
    xcb_connection_t* c = x.connection();
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, x.root(), 20, 20, 100, 60, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      x.screen()->root_visual, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(name.size()), name.data());
    // An unmapped window still exists and can carry properties.
    if (map) xcb_map_window(c, window);
    // A round trip, so the window exists for every client once we return.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return window;
}

bool waitForEvent(xcb_connection_t* c, const std::function<bool(const xcb_generic_event_t&)>& seen,
                  std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Empties the queue before pumping again. Events that do not match are consumed and lost
        // to later waits; those behind a match stay queued.
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const bool match = seen(*event);
            std::free(event);
            if (match) return true;
        }
        pumpEvents(std::chrono::milliseconds(10));
    }
    return false;
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so it gets one more try after the last pump and is
    // tested even with a zero timeout.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        pumpEvents(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace nuvolar::testing
