#pragma once

#include "platform/StartupFeedback.h"
#include "platform/StartupMessage.h"
#include "platform/linux/XConnection.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;
class QTimer;

namespace nuvolar::platform {

// The launcher's side of the X11 startup notification, on a connection of
// its own. Messages go to the root window as _NET_STARTUP_INFO_BEGIN and
// _NET_STARTUP_INFO client messages, sent from a small window of ours that
// is never shown. The same connection watches the root window for the
// programs' "remove:" messages; a startup nobody ends is ended after
// `timeout`, with a "remove:" of our own, so that no window manager keeps
// showing a start that has failed or a program that does not take part.
//
// The id carries the X server's time of the launch ("_TIME<n>"), which
// window managers use to decide that the new window may take the focus.
class XStartupFeedback : public StartupFeedback {
public:
    explicit XStartupFeedback(std::string displayName = {},
                              std::chrono::milliseconds timeout = std::chrono::seconds(15));
    ~XStartupFeedback() override;
    XStartupFeedback(const XStartupFeedback&) = delete;
    XStartupFeedback& operator=(const XStartupFeedback&) = delete;

    std::string begin(const StartingApplication& application, std::function<void()> ended) override;
    void cancel(const std::string& id) override;

    // Startups not ended yet.
    std::size_t pending() const { return pending_.size(); }

private:
    struct Pending {
        std::function<void()> ended;
        std::unique_ptr<QTimer> timer;
    };

    bool connect();
    // Connected, and still on the connection the window was made on.
    bool live();
    std::optional<xcb_timestamp_t> serverTime();
    void send(const std::string& message);
    void readEvents();
    void take(const xcb_generic_event_t* event);
    void end(const std::string& id, bool announce);

    XConnection x_;
    std::chrono::milliseconds timeout_;
    xcb_connection_t* connected_ = nullptr;  // the connection the window was made on
    xcb_window_t window_ = 0;
    xcb_atom_t beginAtom_ = 0;
    xcb_atom_t moreAtom_ = 0;
    xcb_atom_t timeAtom_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    startup::Assembler assembler_;
    std::map<std::string, Pending> pending_;
    unsigned launches_ = 0;
};

}  // namespace nuvolar::platform
