// Windows for the window list's tests, benchmarks and screenshots: plain
// X clients made over xcb, with what a task bar reads set on them.
//
//   nuvolar_test_window [--count N] [--title TEXT] [--class NAME] [--icon RRGGBB]
//                       [--icon-sizes 16,32] [--no-icon] [--skip-taskbar] [--desktop D]
//                       [--urgent] [--size WxH] [--at X,Y] [--no-input]
//
// Makes N windows (titles "TEXT 1" ... "TEXT N" when N > 1; icons of the
// colour given, or of a colour of their own each), maps them and prints
// "ready ID..." (hexadecimal window ids) on standard output. Then reads
// commands, one per line, on standard input, each naming a window by its
// number (1 to N):
//   title I TEXT      a new _NET_WM_NAME and WM_NAME
//   icon I RRGGBB     a new _NET_WM_ICON in that colour
//   urgent I 0|1      the ICCCM urgency hint
//   attention I 0|1   _NET_WM_STATE_DEMANDS_ATTENTION, asked of the window manager
// and prints "done" after each. A window the window manager (or anybody)
// asks to close with WM_DELETE_WINDOW is destroyed; the program ends when
// none is left, or at "quit" or the end of its input (with --no-input,
// which reads none, only when none is left).
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
    int count = 1;
    std::string title = "Test window";
    std::string windowClass = "TestWindow";
    long colour = -1;
    std::vector<int> iconSizes{16, 32};
    bool skipTaskbar = false;
    long desktop = -1;
    bool urgent = false;
    int width = 200;
    int height = 120;
    int x = 10;
    int y = 10;
    bool input = true;
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--count") options.count = std::atoi(value().c_str());
        else if (arg == "--title") options.title = value();
        else if (arg == "--class") options.windowClass = value();
        else if (arg == "--icon") options.colour = std::strtol(value().c_str(), nullptr, 16);
        else if (arg == "--no-icon") options.iconSizes.clear();
        else if (arg == "--icon-sizes") {
            options.iconSizes.clear();
            std::istringstream sizes(value());
            for (std::string size; std::getline(sizes, size, ',');) options.iconSizes.push_back(std::atoi(size.c_str()));
        } else if (arg == "--skip-taskbar") options.skipTaskbar = true;
        else if (arg == "--desktop") options.desktop = std::atol(value().c_str());
        else if (arg == "--urgent") options.urgent = true;
        else if (arg == "--size") std::sscanf(value().c_str(), "%dx%d", &options.width, &options.height);
        else if (arg == "--at") std::sscanf(value().c_str(), "%d,%d", &options.x, &options.y);
        else if (arg == "--no-input") options.input = false;
    }
    return options;
}

class Client {
public:
    explicit Client(const Options& options) : options_(options)
    {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_) != 0) {
            std::fprintf(stderr, "no X display\n");
            std::exit(1);
        }
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    }
    ~Client() { xcb_disconnect(c_); }

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply != nullptr ? reply->atom : 0;
        std::free(reply);
        return found;
    }

    void make()
    {
        for (int i = 0; i < options_.count; ++i) windows_.push_back(makeWindow(i));
        xcb_flush(c_);
        std::printf("ready");
        for (const xcb_window_t window : windows_) std::printf(" 0x%x", window);
        std::printf("\n");
        std::fflush(stdout);
    }

    int run()
    {
        std::string pending;
        while (alive() > 0) {
            pollfd fds[2] = {{xcb_get_file_descriptor(c_), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
            if (::poll(fds, options_.input ? 2 : 1, -1) < 0) return 1;
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                take(*event);
                std::free(event);
            }
            if (xcb_connection_has_error(c_) != 0) return 1;
            if (options_.input && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
                char buffer[4096];
                const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
                if (got <= 0) return 0;
                pending.append(buffer, static_cast<std::size_t>(got));
                for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                    const std::string line = pending.substr(0, end);
                    pending.erase(0, end + 1);
                    if (line == "quit") return 0;
                    command(line);
                }
            }
        }
        return 0;
    }

private:
    xcb_window_t makeWindow(int index)
    {
        const xcb_window_t window = xcb_generate_id(c_);
        const uint32_t values[] = {screen_->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window, screen_->root, static_cast<int16_t>(options_.x + 12 * index),
                          static_cast<int16_t>(options_.y + 8 * index), static_cast<uint16_t>(options_.width),
                          static_cast<uint16_t>(options_.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen_->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        setTitle(window, options_.count > 1 ? options_.title + " " + std::to_string(index + 1) : options_.title);
        std::string classes = options_.windowClass;
        for (char& ch : classes) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        classes += '\0' + options_.windowClass + '\0';
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<uint32_t>(classes.size()), classes.data());
        const xcb_atom_t deleteWindow = atom("WM_DELETE_WINDOW");
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, 1,
                            &deleteWindow);
        const uint32_t colour = options_.colour >= 0 ? static_cast<uint32_t>(options_.colour) : colourOf(index);
        if (!options_.iconSizes.empty()) setIcon(window, colour);
        if (options_.skipTaskbar) {
            const xcb_atom_t skip = atom("_NET_WM_STATE_SKIP_TASKBAR");
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1, &skip);
        }
        if (options_.desktop >= 0) {
            const auto desktop = static_cast<uint32_t>(options_.desktop);
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1,
                                &desktop);
        }
        setUrgent(window, options_.urgent);
        xcb_map_window(c_, window);
        return window;
    }

    // A colour of each window's own, round the colour wheel.
    static uint32_t colourOf(int index)
    {
        static const uint32_t kColours[] = {0xd03030, 0x3070d0, 0x30a040, 0xe0a020, 0x9040c0,
                                            0x20a0a0, 0xe06090, 0x707070, 0x806030, 0x4050a0};
        return kColours[index % 10];
    }

    void setTitle(xcb_window_t window, const std::string& title)
    {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            static_cast<uint32_t>(title.size()), title.data());
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            static_cast<uint32_t>(title.size()), title.data());
    }

    // Each size a square of the colour with a darker frame and a white dot,
    // so that a scaled or a wrong size shows.
    void setIcon(xcb_window_t window, uint32_t colour)
    {
        std::vector<uint32_t> cards;
        for (const int side : options_.iconSizes) {
            cards.push_back(static_cast<uint32_t>(side));
            cards.push_back(static_cast<uint32_t>(side));
            const int frame = std::max(1, side / 8);
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const bool edge = x < frame || y < frame || x >= side - frame || y >= side - frame;
                    const bool dot = std::abs(2 * x - side) < side / 3 && std::abs(2 * y - side) < side / 3;
                    const uint32_t rgb = edge ? (colour >> 1) & 0x7f7f7f : dot ? 0xffffff : colour;
                    cards.push_back(0xff000000 | rgb);
                }
            }
        }
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 32,
                            static_cast<uint32_t>(cards.size()), cards.data());
    }

    void setUrgent(xcb_window_t window, bool urgent)
    {
        uint32_t hints[9] = {};
        hints[0] = urgent ? (1u << 8) : 0;  // XUrgencyHint
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
    }

    // EWMH: a mapped window's state is the window manager's to change.
    void askAttention(xcb_window_t window, bool on)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("_NET_WM_STATE");
        message.data.data32[0] = on ? 1 : 0;
        message.data.data32[1] = atom("_NET_WM_STATE_DEMANDS_ATTENTION");
        message.data.data32[3] = 1;
        xcb_send_event(c_, 0, screen_->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }

    void command(const std::string& line)
    {
        std::istringstream words(line);
        std::string verb;
        std::size_t number = 0;
        words >> verb >> number;
        std::string rest;
        std::getline(words, rest);
        if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
        if (number >= 1 && number <= windows_.size() && windows_[number - 1] != 0) {
            const xcb_window_t window = windows_[number - 1];
            if (verb == "title") setTitle(window, rest);
            if (verb == "icon") setIcon(window, static_cast<uint32_t>(std::strtol(rest.c_str(), nullptr, 16)));
            if (verb == "urgent") setUrgent(window, rest == "1");
            if (verb == "attention") askAttention(window, rest == "1");
        }
        xcb_flush(c_);
        // The server has every request once this round trip is answered.
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        std::printf("done\n");
        std::fflush(stdout);
    }

    void take(const xcb_generic_event_t& event)
    {
        const uint8_t type = event.response_type & 0x7f;
        if (type == XCB_CLIENT_MESSAGE) {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            if (message.data.data32[0] == atom("WM_DELETE_WINDOW")) destroy(message.window);
        } else if (type == XCB_DESTROY_NOTIFY) {
            forget(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
        }
    }

    void destroy(xcb_window_t window)
    {
        xcb_destroy_window(c_, window);
        xcb_flush(c_);
        forget(window);
    }

    void forget(xcb_window_t window)
    {
        for (xcb_window_t& known : windows_) {
            if (known == window) known = 0;
        }
    }

    int alive() const
    {
        int count = 0;
        for (const xcb_window_t window : windows_) count += window != 0 ? 1 : 0;
        return count;
    }

    Options options_;
    xcb_connection_t* c_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    std::vector<xcb_window_t> windows_;
};

}  // namespace

int main(int argc, char** argv)
{
    Client client(parse(argc, argv));
    client.make();
    return client.run();
}
