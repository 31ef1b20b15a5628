#pragma once

#include <xcb/composite.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>

namespace nuvolar::platform {

// The requests of the Composite and DAMAGE extensions that the tray draws
// its icons with, written out on xcb's own request sending: the libraries
// that encode the whole extensions would be mapped at every start for a
// handful of requests. Their headers give the requests their layout.
//
// Every request that names another program's window is sent checked and
// its answer dropped: that window may be gone already, and the error must
// not reach Qt, which shares the connection and reports every error it
// sees.
class XTrayExtensions {
public:
    // Composite 0.2 (window redirection) and DAMAGE 1.1, both present.
    bool available(xcb_connection_t* c);
    // The type of DAMAGE's notify event on this connection.
    std::uint8_t damageNotifyType(xcb_connection_t* c);

    // The window and its inferiors draw off the screen, into storage the
    // tray reads them from (CompositeRedirectManual).
    void redirectManually(xcb_connection_t* c, xcb_window_t window);
    // A damage object reporting when `drawable` goes from undamaged to
    // damaged (DamageReportNonEmpty).
    void createDamage(xcb_connection_t* c, xcb_damage_damage_t damage, xcb_drawable_t drawable);
    // Marks all of it repaired, so the next drawing reports again.
    void subtractAll(xcb_connection_t* c, xcb_damage_damage_t damage);
    void destroyDamage(xcb_connection_t* c, xcb_damage_damage_t damage);

private:
    bool versionAtLeast(xcb_connection_t* c, xcb_extension_t& extension, std::uint32_t major, std::uint32_t minor);

    xcb_extension_t composite_{"Composite", 0};
    xcb_extension_t damage_{"DAMAGE", 0};
};

}  // namespace nuvolar::platform

namespace nuvolar::platform {

// Sends nothing more: drops the answer of a checked request, error or not.
inline void dropAnswer(xcb_connection_t* c, xcb_void_cookie_t cookie) { xcb_discard_reply(c, cookie.sequence); }

// The reply of a request, its error (if any) taken from the event stream
// and dropped: null when there is none.
template <typename Reply>
Reply* replyOrNull(Reply* reply, xcb_generic_error_t* error)
{
    std::free(error);
    return reply;
}

}  // namespace nuvolar::platform
