// A window manager stand-in for the window list's tests: just enough of
// EWMH for a task bar, and nothing a real window manager adds (frames,
// focus rules, placement), so that a test sees exactly what the bar asked.
//
//   nuvolar_test_window_manager [--desktops N]
//
// It keeps _NET_CLIENT_LIST (in the order windows were mapped),
// _NET_ACTIVE_WINDOW, _NET_CURRENT_DESKTOP and each client's _NET_WM_DESKTOP,
// WM_STATE and _NET_WM_STATE, and answers these client messages:
//   _NET_ACTIVE_WINDOW    maps an iconified window again, makes it active
//                         and takes its demand for attention away
//   _NET_CLOSE_WINDOW     sends the client WM_DELETE_WINDOW
//   WM_CHANGE_STATE       iconifies (IconicState): unmaps the window, sets
//                         _NET_WM_STATE_HIDDEN, and no window is active
//   _NET_WM_STATE         adds, removes or toggles the two states named
//   _NET_CURRENT_DESKTOP  shows another desktop
// Each message it answers is written to standard output as one line,
// "active 0xID source N", "close 0xID source N", "iconify 0xID",
// "state 0xID ACTION", "desktop N"; "ready" once it manages the screen.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Acts as the window manager of one X screen, driven by a single event loop. start() claims the
// root window and publishes the first properties, and has to succeed before run() is called.
// take() then sorts the events: map requests go to manage(), unmaps and destructions to
// unmanage(), and client messages to answer(), which prints them and calls the method that carries
// them out. The client list, active window and current desktop are kept in fields and copied to
// root properties whenever they change, while each client's _NET_WM_STATE lives only on its
// window.
constexpr uint32_t kNormalState = 1;
constexpr uint32_t kIconicState = 3;

class WindowManager {
public:
    explicit WindowManager(uint32_t desktops) : desktops_(desktops)
    {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_) != 0) {
            std::fprintf(stderr, "no X display\n");
            std::exit(1);
        }
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    }

    // Returns false, with nothing announced, when the root window is already claimed.
    bool start()
    {
        // Redirect turns other clients' map and configure calls into requests that wait for us;
        // notify reports windows that are unmapped or destroyed. X lets only one client at a time
        // select redirect on a window, so a refusal means that another manager holds it. The
        // checked call waits for that verdict.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t* error = xcb_request_check(
            c_, xcb_change_window_attributes_checked(c_, screen_->root, XCB_CW_EVENT_MASK, &mask));
        if (error != nullptr) {
            std::free(error);
            std::fprintf(stderr, "another window manager runs\n");
            return false;
        }
        announce();
        std::printf("ready\n");
        std::fflush(stdout);
        return true;
    }

    void run()
    {
        // The wait returns null once the connection is lost, which ends the loop. The event is
        // freed only after take(), whose handlers read from it by reference, and the flush is
        // needed because waiting does not send queued requests.
        while (xcb_generic_event_t* event = xcb_wait_for_event(c_)) {
            take(*event);
            std::free(event);
            xcb_flush(c_);
        }
    }

private:
    // Asks the server once for each name and answers from the map afterwards; answer() compares
    // several atoms for one message, and each would otherwise cost a round trip. A failed lookup
    // gives 0, and that is kept too.
    xcb_atom_t atom(const char* name)
    {
        if (const auto known = atoms_.find(name); known != atoms_.end()) return known->second;
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply != nullptr ? reply->atom : 0;
        std::free(reply);
        atoms_[name] = found;
        return found;
    }

    // Replaces a whole property of 32-bit items, so it serves for windows and atoms as well as
    // cardinals. An empty vector leaves the property present with no items, as for the client list
    // when the last window goes.
    void setCardinals(xcb_window_t window, const char* name, xcb_atom_t type, const std::vector<uint32_t>& values)
    {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom(name), type, 32,
                            static_cast<uint32_t>(values.size()), values.data());
    }

    void announce()
    {
        // EWMH proves a live manager by a window that names itself: the root property points to
        // it, and the same property on it holds its own id. It is never mapped.
        const xcb_window_t check = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, check, screen_->root, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        setCardinals(check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
        const char name[] = "nuvolar test window manager";
        // The length leaves out the terminating zero: the array has 28 bytes and 27 are sent.
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, check, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            sizeof name - 1, name);
        std::vector<uint32_t> supported;
        for (const char* known : {"_NET_SUPPORTED", "_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW", "_NET_CLOSE_WINDOW",
                                  "_NET_CURRENT_DESKTOP", "_NET_NUMBER_OF_DESKTOPS", "_NET_WM_DESKTOP",
                                  "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_MAXIMIZED_VERT",
                                  "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_DEMANDS_ATTENTION",
                                  "_NET_WM_STATE_SKIP_TASKBAR", "_NET_SUPPORTING_WM_CHECK"}) {
            supported.push_back(atom(known));
        }
        setCardinals(screen_->root, "_NET_SUPPORTED", XCB_ATOM_ATOM, supported);
        setCardinals(screen_->root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
        setCardinals(screen_->root, "_NET_NUMBER_OF_DESKTOPS", XCB_ATOM_CARDINAL, {desktops_});
        setCardinals(screen_->root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, {0});
        publishClients();
        setActive(XCB_WINDOW_NONE);
        xcb_flush(c_);
    }

    void publishClients() { setCardinals(screen_->root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, clients_); }

    // Changes the field and the root property together, so they cannot disagree. The input focus
    // is not touched here; activate() sets it.
    void setActive(xcb_window_t window)
    {
        active_ = window;
        setCardinals(screen_->root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {window});
    }

    // Reads at most 256 items. A missing property, another type or a window that is already gone
    // all give an empty vector, so the caller cannot tell these apart.
    std::vector<uint32_t> cardinals(xcb_window_t window, const char* name, xcb_atom_t type)
    {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, atom(name), type, 0, 256), nullptr);
        std::vector<uint32_t> values;
        if (reply != nullptr && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            // The length is in bytes: two atoms are 8 bytes, giving 2 values.
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }

    std::vector<uint32_t> states(xcb_window_t window) { return cardinals(window, "_NET_WM_STATE", XCB_ATOM_ATOM); }

    // Starts from what the window holds now, so states that the client set itself, such as
    // _NET_WM_STATE_SKIP_TASKBAR, are kept. Adding a state that is present makes no duplicate, and
    // removing an absent one changes nothing.
    void changeState(xcb_window_t window, xcb_atom_t state, bool on)
    {
        std::vector<uint32_t> now = states(window);
        const bool has = std::find(now.begin(), now.end(), state) != now.end();
        if (on && !has) now.push_back(state);
        if (!on && has) now.erase(std::find(now.begin(), now.end(), state));
        setCardinals(window, "_NET_WM_STATE", XCB_ATOM_ATOM, now);
    }

    void setWmState(xcb_window_t window, uint32_t state)
    {
        // WM_STATE is both the name and the type of this property. The second item is the icon
        // window, and there is none.
        setCardinals(window, "WM_STATE", atom("WM_STATE"), {state, XCB_WINDOW_NONE});
    }

    // The client's own map call was held back by the redirect, so the window shows only once it is
    // mapped here. A window already in the list is just mapped again, without a second entry.
    // Being mapped does not make it active.
    void manage(xcb_window_t window)
    {
        if (std::find(clients_.begin(), clients_.end(), window) == clients_.end()) {
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c_, window, XCB_CW_EVENT_MASK, &mask);
            // A desktop the client chose before mapping is respected; only a window without one
            // gets the current desktop.
            if (cardinals(window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL).empty()) {
                setCardinals(window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL, {currentDesktop_});
            }
            clients_.push_back(window);
            publishClients();
        }
        xcb_map_window(c_, window);
        setWmState(window, kNormalState);
    }

    void unmanage(xcb_window_t window)
    {
        const auto found = std::find(clients_.begin(), clients_.end(), window);
        // Destroying a mapped window brings an unmap event and then a destroy event. The first
        // removes it and the second ends here, as do events for windows that were never managed.
        if (found == clients_.end()) return;
        clients_.erase(found);
        publishClients();
        if (active_ == window) setActive(XCB_WINDOW_NONE);
    }

    void activate(xcb_window_t window)
    {
        if (std::find(clients_.begin(), clients_.end(), window) == clients_.end()) return;
        // erase() tells whether the window was iconified, so the mapping and the state changes are
        // made only for those. Mapping has to come before the focus request below, since X refuses
        // focus to a window that is not viewable.
        if (iconic_.erase(window) != 0) {
            xcb_map_window(c_, window);
            setWmState(window, kNormalState);
            changeState(window, atom("_NET_WM_STATE_HIDDEN"), false);
        }
        changeState(window, atom("_NET_WM_STATE_DEMANDS_ATTENTION"), false);
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        setActive(window);
    }

    void iconify(xcb_window_t window)
    {
        if (std::find(clients_.begin(), clients_.end(), window) == clients_.end()) return;
        iconic_.insert(window);
        // Noted before the unmap request, so that when its UnmapNotify arrives take() knows it for
        // our own and keeps the window in the list.
        unmapping_.insert(window);
        xcb_unmap_window(c_, window);
        setWmState(window, kIconicState);
        changeState(window, atom("_NET_WM_STATE_HIDDEN"), true);
        if (active_ == window) setActive(XCB_WINDOW_NONE);
    }

    // Only asks. The window stays in the client list until its unmap or destroy event arrives, so
    // a client that ignores the message stays listed.
    void askToClose(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask X delivers the message to the client that created the window.
        xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    }

    // EWMH _NET_WM_STATE: data32[0] the action (0 remove, 1 add, 2 toggle),
    // [1] and [2] the states.
    void requestState(const xcb_client_message_event_t& message)
    {
        const uint32_t action = message.data.data32[0];
        for (const uint32_t state : {message.data.data32[1], message.data.data32[2]}) {
            // A message that names a single state leaves the other slot 0.
            if (state == 0) continue;
            const std::vector<uint32_t> now = states(message.window);
            const bool has = std::find(now.begin(), now.end(), state) != now.end();
            // Each state is toggled on its own: with action 2, if the vertical maximized state is
            // set and the horizontal one is not, the first goes off and the second comes on.
            changeState(message.window, state, action == 2 ? !has : action == 1);
        }
        std::printf("state 0x%x %u\n", message.window, action);
    }

    // Messages of other types print nothing and change nothing. The line is printed before the
    // action, so a request for a window that is not managed still appears in the output even
    // though activate() or iconify() then ignores it.
    void answer(const xcb_client_message_event_t& message)
    {
        const xcb_window_t window = message.window;
        if (message.type == atom("_NET_ACTIVE_WINDOW")) {
            std::printf("active 0x%x source %u\n", window, message.data.data32[0]);
            activate(window);
        } else if (message.type == atom("_NET_CLOSE_WINDOW")) {
            // The source is the second item here, because a close message carries its timestamp
            // first; _NET_ACTIVE_WINDOW has the source first.
            std::printf("close 0x%x source %u\n", window, message.data.data32[1]);
            askToClose(window);
        } else if (message.type == atom("WM_CHANGE_STATE") && message.data.data32[0] == kIconicState) {
            std::printf("iconify 0x%x\n", window);
            iconify(window);
        } else if (message.type == atom("_NET_WM_STATE")) {
            requestState(message);
        } else if (message.type == atom("_NET_CURRENT_DESKTOP")) {
            // Only the number changes: no window is mapped or unmapped. Windows managed later
            // without a desktop of their own get this one.
            currentDesktop_ = message.data.data32[0];
            setCardinals(screen_->root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, {currentDesktop_});
            std::printf("desktop %u\n", currentDesktop_);
        }
        // Standard output to a pipe is buffered, so without this a waiting test would not see the
        // line.
        std::fflush(stdout);
    }

    void take(const xcb_generic_event_t& event)
    {
        // The top bit marks events sent by another client, as these client messages are: 161 &
        // 0x7f gives 33, XCB_CLIENT_MESSAGE.
        switch (event.response_type & 0x7f) {
        case XCB_MAP_REQUEST: manage(reinterpret_cast<const xcb_map_request_event_t&>(event).window); break;
        case XCB_CONFIGURE_REQUEST: {
            const auto& request = reinterpret_cast<const xcb_configure_request_event_t&>(event);
            // Grants the position and size as asked. The event holds the current value for
            // whatever the client did not ask to change, so passing on all four is harmless. Their
            // order must follow the mask bits: x, y, width, height. Stacking and border requests
            // are not passed on.
            const uint32_t values[] = {static_cast<uint32_t>(request.x), static_cast<uint32_t>(request.y),
                                       request.width, request.height};
            xcb_configure_window(c_, request.window,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                     XCB_CONFIG_WINDOW_HEIGHT,
                                 values);
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const xcb_window_t window = reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window;
            // Our own unmapping of an iconified window leaves it managed.
            if (unmapping_.erase(window) == 0) unmanage(window);
            break;
        }
        case XCB_DESTROY_NOTIFY: unmanage(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window); break;
        case XCB_CLIENT_MESSAGE: answer(reinterpret_cast<const xcb_client_message_event_t&>(event)); break;
        default: break;
        }
    }

    xcb_connection_t* c_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    uint32_t desktops_;
    uint32_t currentDesktop_ = 0;
    // In the order of mapping, and typed as plain 32-bit values so that it can be written to the
    // property as it is.
    std::vector<uint32_t> clients_;
    // Windows hidden by iconify(), which activate() has to map again.
    std::set<xcb_window_t> iconic_;
    // Windows whose unmapping we asked for and whose UnmapNotify has not been handled yet.
    std::set<xcb_window_t> unmapping_;
    xcb_window_t active_ = XCB_WINDOW_NONE;
    std::map<std::string, xcb_atom_t> atoms_;
};

}  // namespace

int main(int argc, char** argv)
{
    uint32_t desktops = 2;
    // Stops one short of the end, so a last "--desktops" with no number is ignored and the default
    // of 2 stays. If the option is repeated, the last one wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--desktops") desktops = static_cast<uint32_t>(std::atoi(argv[i + 1]));
    }
    WindowManager manager(desktops);
    if (!manager.start()) return 1;
    manager.run();
    return 0;
}
