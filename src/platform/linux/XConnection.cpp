/*
 * Opens, checks and drops one X connection together with its screen, EWMH data and atom cache.
 * ready() is the gate: it collects a background attempt, keeps a healthy connection, or closes the
 * old one and tries again. The background thread fills the same members without a lock, so ready()
 * and the destructor wait for it before using them.
 */
#include "platform/linux/XConnection.h"

#include <cstdlib>

namespace nuvolar::platform {

// xcb allocates replies with malloc, so they need free() rather than delete.
void FreeDeleter::operator()(void* p) const { std::free(p); }

XConnection::XConnection(std::string displayName) : displayName_(std::move(displayName)) {}

XConnection::~XConnection()
{
    // The thread works on this object's members, so it must finish before they are torn down.
    if (opening_.valid()) opening_.wait();
    close();
}

void XConnection::openInBackground()
{
    // The name is read here: the environment is not the thread's to read
    // while the program may change it.
    std::string name = displayName();
    if (connection_ != nullptr || opening_.valid() || name.empty()) return;
    opening_ = std::async(std::launch::async, [this, name = std::move(name)] { return open(name); });
}

bool XConnection::ready()
{
    // A background attempt that failed counts as this call's attempt.
    const bool triedInBackground = opening_.valid();
    // get() also empties the future, so a later call makes its own attempt.
    if (triedInBackground) opening_.get();
    if (connection_ != nullptr && xcb_connection_has_error(connection_) == 0) return true;
    close();
    const auto now = std::chrono::steady_clock::now();
    // After a failure at 10.0 s, a call at 10.4 s returns here without connecting; one at 11.0 s
    // tries again.
    if (failedBefore_ && now - lastFailure_ < std::chrono::seconds(1)) return false;
    if (!triedInBackground && open(displayName())) {
        failedBefore_ = false;
        return true;
    }
    close();
    failedBefore_ = true;
    lastFailure_ = now;
    return false;
}

std::string XConnection::displayName() const
{
    if (!displayName_.empty()) return displayName_;
    const char* name = std::getenv("DISPLAY");
    return name != nullptr ? name : "";
}

// A failure may leave members partly set; ready() clears them with close().
bool XConnection::open(const std::string& name)
{
    if (name.empty()) return false;
    connection_ = xcb_connect(name.c_str(), &screenNumber_);
    if (connection_ == nullptr || xcb_connection_has_error(connection_) != 0) return false;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // The number comes from the display name: ":0.1" gives 1, so the iterator moves one screen on.
    for (int i = 0; it.rem > 0 && i < screenNumber_; ++i) xcb_screen_next(&it);
    if (it.rem == 0) return false;
    screen_ = it.data;
    ewmh_ = std::make_unique<xcb_ewmh_connection_t>();
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection_, ewmh_.get());
    if (xcb_ewmh_init_atoms_replies(ewmh_.get(), cookies, nullptr) == 0) {
        ewmh_.reset();
        return false;
    }
    return true;
}

void XConnection::close()
{
    if (ewmh_) {
        xcb_ewmh_connection_wipe(ewmh_.get());
        ewmh_.reset();
    }
    // xcb_connect() returns an object even when connecting failed, and that too must be
    // disconnected.
    if (connection_ != nullptr) xcb_disconnect(connection_);
    connection_ = nullptr;
    screen_ = nullptr;
    // Atom numbers belong to one server run; a restarted server may assign others.
    atoms_.clear();
}

xcb_atom_t XConnection::atom(std::string_view name)
{
    if (auto it = atoms_.find(name); it != atoms_.end()) return it->second;
    auto cookie = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.data());
    XReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
    const xcb_atom_t value = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    // A failed request is not cached, so the next call asks the server again.
    if (value != XCB_ATOM_NONE) atoms_.emplace(std::string(name), value);
    return value;
}

bool XConnection::windowManagerSupports(xcb_atom_t wanted)
{
    xcb_ewmh_get_atoms_reply_t supported;
    if (xcb_ewmh_get_supported_reply(ewmh_.get(), xcb_ewmh_get_supported(ewmh_.get(), screenNumber_), &supported,
                                     nullptr) == 0) {
        return false;
    }
    bool found = false;
    for (uint32_t i = 0; i < supported.atoms_len; ++i) found = found || supported.atoms[i] == wanted;
    // The atoms point into the reply, so it is released only after the search.
    xcb_ewmh_get_atoms_reply_wipe(&supported);
    return found;
}

}  // namespace nuvolar::platform
