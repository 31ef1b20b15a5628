#include "platform/linux/XStartupFeedback.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cstring>
#include <optional>
#include <unistd.h>
#include <utility>

namespace nuvolar::platform {

XStartupFeedback::XStartupFeedback(std::string displayName, std::chrono::milliseconds timeout)
    : x_(std::move(displayName)), timeout_(timeout)
{}

XStartupFeedback::~XStartupFeedback()
{
    notifier_.reset();
    // Startups still shown end with the bar.
    std::vector<std::string> ids;
    for (const auto& [id, pending] : pending_) ids.push_back(id);
    if (live()) {
        for (const std::string& id : ids) send(startup::encode("remove", {{"ID", id}}));
        xcb_destroy_window(x_.get(), window_);
        xcb_flush(x_.get());
    }
}

bool XStartupFeedback::live() { return connected_ != nullptr && x_.ready() && x_.get() == connected_; }

bool XStartupFeedback::connect()
{
    if (!x_.ready()) return false;
    if (x_.get() == connected_) return true;
    // A new connection (the first, or after the server went away): the old
    // window went with the old one.
    notifier_.reset();
    xcb_connection_t* c = x_.get();
    beginAtom_ = x_.atom("_NET_STARTUP_INFO_BEGIN");
    moreAtom_ = x_.atom("_NET_STARTUP_INFO");
    timeAtom_ = x_.atom("_NUVOLAR_STARTUP_TIME");
    window_ = xcb_generate_id(c);
    const std::uint32_t ownMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, x_.root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &ownMask);
    // Client messages sent to the root window with this mask reach us too.
    // The mask is this connection's own; nobody else's selection changes.
    const std::uint32_t rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, x_.root(), XCB_CW_EVENT_MASK, &rootMask);
    xcb_flush(c);
    connected_ = c;
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
    return true;
}

std::optional<xcb_timestamp_t> XStartupFeedback::serverTime()
{
    // An empty append changes nothing but makes the server send a property
    // event with its current time. Checked, so that a window that is gone
    // (a connection opened afresh where the old one was) is not waited for.
    xcb_connection_t* c = x_.get();
    if (XReply<xcb_generic_error_t> error{
            xcb_request_check(c, xcb_change_property_checked(c, XCB_PROP_MODE_APPEND, window_, timeAtom_,
                                                             XCB_ATOM_STRING, 8, 0, nullptr))}) {
        connected_ = nullptr;
        return std::nullopt;
    }
    // Events that come before it are handled on the way.
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        XReply<xcb_generic_event_t> owned(event);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (property->window == window_ && property->atom == timeAtom_) return property->time;
        }
        take(event);
    }
    return std::nullopt;
}

std::string XStartupFeedback::begin(const StartingApplication& application, std::function<void()> ended)
{
    if (!connect()) return {};
    const std::optional<xcb_timestamp_t> time = serverTime();
    if (!time || !live()) return {};
    const std::string id =
        "nuvolar-" + std::to_string(::getpid()) + "-" + std::to_string(++launches_) + "_TIME" + std::to_string(*time);
    std::vector<startup::Field> fields{{"ID", id},
                                       {"NAME", application.name},
                                       {"SCREEN", std::to_string(x_.screenNumber())},
                                       {"BIN", application.binary}};
    if (!application.wmClass.empty()) fields.push_back({"WMCLASS", application.wmClass});
    send(startup::encode("new", fields));

    Pending& pending = pending_[id];
    pending.ended = std::move(ended);
    pending.timer = std::make_unique<QTimer>();
    pending.timer->setSingleShot(true);
    QObject::connect(pending.timer.get(), &QTimer::timeout, pending.timer.get(), [this, id] { end(id, true); });
    pending.timer->start(timeout_);
    // Events read while waiting for the time are queued inside xcb, where
    // the socket notifier does not see them.
    readEvents();
    return id;
}

void XStartupFeedback::cancel(const std::string& id) { end(id, true); }

void XStartupFeedback::send(const std::string& message)
{
    xcb_connection_t* c = x_.get();
    bool first = true;
    for (const startup::Chunk& chunk : startup::chunksOf(message)) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = window_;
        event.type = first ? beginAtom_ : moreAtom_;
        std::memcpy(event.data.data8, chunk.data(), chunk.size());
        xcb_send_event(c, 0, x_.root(), XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
        first = false;
    }
    xcb_flush(c);
}

void XStartupFeedback::readEvents()
{
    if (!live()) return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_.get())) {
        XReply<xcb_generic_event_t> owned(event);
        take(event);
    }
}

void XStartupFeedback::take(const xcb_generic_event_t* event)
{
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return;
    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (message->format != 8 || message->window == window_) return;
    if (message->type != beginAtom_ && message->type != moreAtom_) return;
    startup::Chunk chunk{};
    std::memcpy(chunk.data(), message->data.data8, chunk.size());
    const std::optional<std::string> text = assembler_.add(message->window, message->type == beginAtom_, chunk);
    if (!text) return;
    const std::optional<startup::Message> decoded = startup::decode(*text);
    if (!decoded || decoded->type != "remove") return;
    if (const auto id = decoded->fields.find("ID"); id != decoded->fields.end()) end(id->second, false);
}

void XStartupFeedback::end(const std::string& id, bool announce)
{
    const auto found = pending_.find(id);
    if (found == pending_.end()) return;
    std::function<void()> ended = std::move(found->second.ended);
    // The timer may be the one calling: it is deleted once it has returned.
    found->second.timer->stop();
    found->second.timer.release()->deleteLater();
    pending_.erase(found);
    if (announce && live()) send(startup::encode("remove", {{"ID", id}}));
    if (ended) ended();
}

}  // namespace nuvolar::platform
