// A program with one window, for the session-end tests: asked to close
// (WM_DELETE_WINDOW) it either ends or, like a program with an unsaved
// document, stays.
//
//   nuvolar_close_probe <title> close|refuse
//
// Prints "ready" on stdout once its window is mapped.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    const std::string title = argv[1];
    const bool closes = std::string(argv[2]) == "close";
    // The null name makes xcb take the display from DISPLAY, so whoever starts the probe sets it
    // in the environment.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) return 3;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    // Structure events bring the MapNotify that the "ready" line waits for. Client messages need
    // no mask of their own.
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 10, 10, 120, 60, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(title.size()), title.c_str());
    const uint32_t pid = static_cast<uint32_t>(::getpid());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(connection, "_NET_WM_PID"), XCB_ATOM_CARDINAL,
                        32, 1, &pid);
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(connection, "WM_DELETE_WINDOW");
    // Listing WM_DELETE_WINDOW tells others that the window can be asked to close by a message. It
    // is set before mapping, so a reader of "ready" finds title, pid and protocol in place.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1, &deleteWindow);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    bool announced = false;
    // Null comes back once the connection breaks, so a probe that refuses to close still ends when
    // its server goes away.
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        // The top bit marks events sent by another client, as the close request is; without the
        // mask such an event would not equal the plain type.
        const auto type = event->response_type & 0x7F;
        if (type == XCB_MAP_NOTIFY && !announced) {
            std::printf("ready\n");
            // Output to a pipe is fully buffered, so without the flush the reader would wait for a
            // line still held in this process.
            std::fflush(stdout);
            announced = true;
        }
        if (type == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type == protocols && message->data.data32[0] == deleteWindow) {
                std::printf("asked to close\n");
                std::fflush(stdout);
                // With a second argument other than "close" the request is only reported; the loop
                // goes on and the window stays.
                if (closes) {
                    std::free(event);
                    xcb_destroy_window(connection, window);
                    xcb_disconnect(connection);
                    return 0;
                }
            }
        }
        std::free(event);
    }
    return 0;
}
