// An X tray icon written for the notification area's tests, speaking the
// System Tray and XEmbed protocols on plain xcb, or a second tray.
//
//   nuvolar_xembed_probe RECORD icon COLOUR SECOND_COLOUR
//   nuvolar_xembed_probe RECORD manager
//
// As an icon it makes its window with the tray's _NET_SYSTEM_TRAY_VISUAL
// (a 32-bit one: its corners are transparent, its middle COLOUR), asks to
// be docked, and appends to RECORD what happens, a line each: "docking",
// "embedded" (XEMBED_EMBEDDED_NOTIFY came), "pressed N" for a pointer
// button, "menu X Y" when a right click opened its own menu window (40 x
// 20 at X, Y on the screen), "chose item" for a click on that. A middle
// click repaints it in SECOND_COLOUR, the next one in COLOUR again, and so
// on. As a manager it owns the screen's
// tray selection and records "managing".
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The functions below share these three: main sets recordFile before the first record, and c and
// screen before the first request.
const char* recordFile = nullptr;
xcb_connection_t* c = nullptr;
xcb_screen_t* screen = nullptr;

// Opens and closes the file for each line, so that a finished line can be read while the program
// still runs. A file that can't be opened drops the line silently.
void record(const std::string& line)
{
    if (FILE* out = std::fopen(recordFile, "a")) {
        std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
    }
}

// Waits for the server's answer, and sends any requests still queued along the way. The 0 after
// the connection is only_if_exists, so an unknown name is created; 0 comes back only when the
// request fails.
xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply != nullptr ? reply->atom : 0;
    std::free(reply);
    return value;
}

xcb_window_t owner(xcb_atom_t selection)
{
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const xcb_window_t window = reply != nullptr ? reply->owner : 0;
    std::free(reply);
    return window;
}

// Reads a single 32-bit item. A property that is absent, or shorter than 4 bytes, gives 0, which
// makeIcon takes as "no visual named".
std::uint32_t cardinal(xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ANY, 0, 1), nullptr);
    std::uint32_t value = 0;
    if (reply != nullptr && xcb_get_property_value_length(reply) >= 4) {
        value = *static_cast<std::uint32_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return value;
}

// Visuals are listed under the depth they belong to, so both lists are walked. 0 means that this
// screen has no such visual.
std::uint8_t depthOf(xcb_visualid_t visual)
{
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem > 0; xcb_depth_next(&depth)) {
        for (auto it = xcb_depth_visuals_iterator(depth.data); it.rem > 0; xcb_visualtype_next(&it)) {
            if (it.data->visual_id == visual) return depth.data->depth;
        }
    }
    return 0;
}

// The window is square: size stands for both sides. colour holds no alpha; draw adds it for a
// 32-bit window.
struct Icon {
    xcb_window_t window = 0;
    std::uint8_t depth = 24;
    std::uint32_t colour = 0;
    xcb_gcontext_t gc = 0;
    std::uint16_t size = 16;
};

// Paints a centred square that leaves inset pixels free on each side: size 16 with inset 4 gives 8
// x 8 at (4, 4).
void fill(const Icon& icon, std::uint32_t pixel, int inset)
{
    // The server handles requests in order, so one graphics context can serve fills of different
    // colours.
    xcb_change_gc(c, icon.gc, XCB_GC_FOREGROUND, &pixel);
    const int side = icon.size - 2 * inset;
    const xcb_rectangle_t rect{static_cast<std::int16_t>(inset), static_cast<std::int16_t>(inset),
                               static_cast<std::uint16_t>(side), static_cast<std::uint16_t>(side)};
    xcb_poly_fill_rectangle(c, icon.window, icon.gc, 1, &rect);
}

// Transparent corners (an ARGB window) around an opaque middle.
void draw(const Icon& icon)
{
    // The clearing fill has to come first, as it covers the whole window. Pixel 0 has zero alpha,
    // and 0xff000000 makes the middle opaque.
    if (icon.depth == 32) {
        fill(icon, 0, 0);
        fill(icon, 0xff000000u | icon.colour, icon.size / 4);
    } else {
        fill(icon, icon.colour, 0);
    }
    xcb_flush(c);
}

// Gives a window that is a child of the root and not mapped; showing it is left to the tray, which
// the XEMBED_MAPPED flag below asks for. The manager must exist already, since its property
// decides the visual.
Icon makeIcon(xcb_window_t manager, std::uint32_t colour)
{
    Icon icon;
    icon.colour = colour;
    xcb_visualid_t visual = cardinal(manager, atom("_NET_SYSTEM_TRAY_VISUAL"));
    icon.depth = visual != 0 ? depthOf(visual) : screen->root_depth;
    // Covers both a tray that names no visual and one that names a visual this screen doesn't
    // list. Visual and depth are replaced together, because a window can't be created with a pair
    // that doesn't match.
    if (visual == 0 || icon.depth == 0) {
        visual = screen->root_visual;
        icon.depth = screen->root_depth;
    }
    // A window can't inherit the root's colormap when its visual differs, so it gets one made for
    // its own visual.
    const xcb_colormap_t colormap = xcb_generate_id(c);
    xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, colormap, screen->root, visual);
    icon.window = xcb_generate_id(c);
    // The values must stand in the order of the mask's bits, lowest first: back pixel, border
    // pixel, event mask, colormap. The border pixel is needed even with a border of width 0, since
    // the default copies the parent's border, which fails with BadMatch when the depths differ.
    const std::uint32_t values[] = {0, 0,
                                    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                        XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                                    colormap};
    xcb_create_window(c, icon.depth, icon.window, screen->root, 0, 0, icon.size, icon.size, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
    const char name[] = "XEmbed probe";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, icon.window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof name - 1, name);
    const std::uint32_t info[] = {0, 1};  // XEmbed version 0, XEMBED_MAPPED
    const xcb_atom_t xembedInfo = atom("_XEMBED_INFO");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, icon.window, xembedInfo, xembedInfo, 32, 2, info);
    // Made for this window and not for the root, because a graphics context can only draw on
    // drawables of its own depth.
    icon.gc = xcb_generate_id(c);
    xcb_create_gc(c, icon.gc, icon.window, 0, nullptr);
    return icon;
}

// With an empty event mask the message goes to the client that created the manager window.
// "docking" therefore says that the request was sent, not that the tray took it.
void requestDock(xcb_window_t manager, xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = manager;
    message.type = atom("_NET_SYSTEM_TRAY_OPCODE");
    message.data.data32[0] = XCB_CURRENT_TIME;
    message.data.data32[1] = 0;  // SYSTEM_TRAY_REQUEST_DOCK
    message.data.data32[2] = window;
    xcb_send_event(c, 0, manager, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    record("docking");
}

// Places the menu above the pointer: for y = 700 its top is 670 and its lower edge 690. The
// recorded line holds that top, so a test can aim its click from it.
xcb_window_t openMenu(int x, int y)
{
    const xcb_window_t menu = xcb_generate_id(c);
    // In the order of the mask's bits: back pixel, override-redirect, event mask.
    // Override-redirect keeps a window manager from moving or framing the menu.
    const std::uint32_t values[] = {0x808080, 1, XCB_EVENT_MASK_BUTTON_PRESS};
    const int top = y - 30;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, menu, screen->root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(top), 40, 20, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_map_window(c, menu);
    xcb_flush(c);
    record("menu " + std::to_string(x) + " " + std::to_string(top));
    return menu;
}

// The window of a tray that owns the selection, as the screen's tray.
int manage(xcb_atom_t selection)
{
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
    xcb_flush(c);
    // Setting the owner returns no result of its own, so the selection is asked for again; only
    // then is "managing" recorded.
    if (owner(selection) != window) return 1;
    record("managing");
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) std::free(event);
    // Reached when the connection ends. Until then the loop keeps the program alive, as the
    // selection is lost once its owner's window is gone.
    return 0;
}

// Returns the tray's window at once if there is one, else blocks until one announces itself; 0
// means the connection ended first.
xcb_window_t waitForManager(xcb_atom_t selection)
{
    // Root events are selected before the owner is asked for. In the other order, a tray that
    // started between the two steps would be missed and the wait would not end.
    const std::uint32_t rootEvents[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, rootEvents);
    xcb_flush(c);
    xcb_window_t manager = owner(selection);
    while (manager == 0) {
        xcb_generic_event_t* event = xcb_wait_for_event(c);
        if (event == nullptr) return 0;
        const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
        // The mask drops the top bit, which is set on events sent by clients. The announcement
        // carries the selection in data32[1] and the owner's window in data32[2].
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->data.data32[1] == selection) {
            manager = message->data.data32[2];
        }
        std::free(event);
    }
    return manager;
}

// menu is the open menu's window, or 0 when none is open; it is changed here both on opening and
// on closing.
void takeButton(const xcb_button_press_event_t& press, Icon& icon, std::uint32_t first, std::uint32_t second,
                xcb_window_t& menu)
{
    // Returns early, so a click on the menu records no "pressed" line and can't repaint the icon.
    if (press.event == menu) {
        record("chose item");
        xcb_destroy_window(c, menu);
        xcb_flush(c);
        menu = 0;
        return;
    }
    record("pressed " + std::to_string(press.detail));
    if (press.detail == 2) {
        icon.colour = icon.colour == second ? first : second;
        draw(icon);
    }
    // A right click while the menu is open is still recorded as pressed, but opens no second one.
    if (press.detail == 3 && menu == 0) menu = openMenu(press.root_x, press.root_y);
}

int runIcon(xcb_atom_t selection, std::uint32_t colour, std::uint32_t second)
{
    const xcb_window_t manager = waitForManager(selection);
    if (manager == 0) return 1;
    Icon icon = makeIcon(manager, colour);
    const xcb_atom_t xembed = atom("_XEMBED");
    requestDock(manager, icon.window);
    xcb_window_t menu = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        switch (event->response_type & 0x7f) {
        // The server need not keep a window's contents, so each exposure paints the icon anew, the
        // first one included.
        case XCB_EXPOSE: draw(icon); break;
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            // A plain move has the same width and needs no repaint. A change from 16 to 22 stores
            // 22 first, so that draw fills the new square.
            if (configure->window == icon.window && configure->width != icon.size) {
                icon.size = configure->width;
                draw(icon);
            }
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            // data32[0] is the time and data32[1] the XEmbed message, where 0 is
            // XEMBED_EMBEDDED_NOTIFY.
            if (message->type == xembed && message->data.data32[1] == 0) record("embedded");
            break;
        }
        case XCB_BUTTON_PRESS:
            takeButton(*reinterpret_cast<xcb_button_press_event_t*>(event), icon, colour, second, menu);
            break;
        default: break;
        }
        std::free(event);
    }
    return 0;
}

}  // namespace

// Exits with 2 for missing arguments and with 1 when there is no connection, no selection or no
// tray.
int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    recordFile = argv[1];
    int screenNumber = 0;
    c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c) != 0) return 1;
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&roots);
    screen = roots.data;
    // Each screen has its own tray selection, such as _NET_SYSTEM_TRAY_S0 for screen 0.
    const std::string selectionName = "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber);
    const xcb_atom_t selection = atom(selectionName.c_str());
    if (std::strcmp(argv[2], "manager") == 0) return manage(selection);
    if (argc < 5) return 2;
    // The "#" is optional: "#ff8000" and "ff8000" both give 0xff8000. Text that isn't hexadecimal
    // gives 0.
    const auto colourOf = [](const char* text) {
        return static_cast<std::uint32_t>(std::strtoul(text + (text[0] == '#' ? 1 : 0), nullptr, 16));
    };
    return runIcon(selection, colourOf(argv[3]), colourOf(argv[4]));
}
