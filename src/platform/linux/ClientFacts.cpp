/*
 * Reads the window properties a task bar needs from the X server and turns them into ClientFacts.
 * The ClientFactsRequest constructor sends the property requests and keeps their cookies; take()
 * then collects the replies and decodes them through the small helpers above it. Several
 * properties can feed one field, so the order of decoding in take() matters. belongsOnTaskBar()
 * works on the finished facts alone and needs no server.
 */
#include "platform/linux/ClientFacts.h"

#include "platform/linux/XConnection.h"

#include <algorithm>
#include <string>

namespace nuvolar::platform {
namespace {

constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
// Longest property read, in 32-bit units: titles longer than 8 KB are cut.
constexpr std::uint32_t kLongestText = 2048;
constexpr std::uint32_t kLongestList = 64;
// ICCCM 4.1.2.4: WM_HINTS's flags word, and its urgency bit (XUrgencyHint).
constexpr std::uint32_t kUrgencyHint = 1u << 8;
// The ICCCM value of WM_STATE's first word for an iconified window.
constexpr std::uint32_t kIconicState = 3;

xcb_get_property_cookie_t ask(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                              std::uint32_t length)
{
    // The first 0 leaves the property in place after reading, the second starts at its beginning;
    // length counts 32-bit units, not bytes.
    return xcb_get_property(c, 0, window, property, type, 0, length);
}

std::string textOf(const xcb_get_property_reply_t& reply)
{
    // The value is not NUL-terminated, so the reply's length bounds the copy. NULs inside it are
    // kept, which readClass() relies on.
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(&reply));
    return std::string(bytes, static_cast<std::size_t>(std::max(xcb_get_property_value_length(&reply), 0)));
}

// STRING is ISO 8859-1 (ICCCM 2.7.1); its bytes are UTF-8 code points.
std::string utf8FromLatin1(const std::string& latin1)
{
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8.push_back(c);
        } else {
            // Two bytes are enough for 0x80 to 0xFF: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29
            // = 0xA9.
            utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return utf8;
}

// Views the reply's value as an array without copying, so the pointer lasts only as long as the
// reply. A format other than 32 gives a count of 0, and callers must check the count before
// reading.
template <typename T>
const T* valuesOf(const xcb_get_property_reply_t& reply, std::size_t& count)
{
    count = reply.format == 32 ? static_cast<std::size_t>(xcb_get_property_value_length(&reply)) / sizeof(T) : 0;
    return static_cast<const T*>(xcb_get_property_value(&reply));
}

bool holds(const xcb_get_property_reply_t& reply, xcb_atom_t atom)
{
    std::size_t count = 0;
    const xcb_atom_t* atoms = valuesOf<xcb_atom_t>(reply, count);
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

std::optional<std::uint32_t> firstCardinal(const xcb_get_property_reply_t& reply)
{
    std::size_t count = 0;
    const std::uint32_t* values = valuesOf<std::uint32_t>(reply, count);
    if (count == 0) return std::nullopt;
    return values[0];
}

// WM_CLASS: the instance name and the class name, each ended by a NUL.
void readClass(const xcb_get_property_reply_t& reply, TaskWindow& window)
{
    // For "xterm\0XTerm\0" the NULs are at 5 and 11, so the class starts at 6 and is 11 - 5 - 1 =
    // 5 long. Without a first NUL the whole text is the instance name and the class stays as it
    // was; without a second, the class runs to the end.
    const std::string both = textOf(reply);
    const std::size_t end = both.find('\0');
    window.instanceName = both.substr(0, end);
    if (end == std::string::npos) return;
    const std::size_t classEnd = both.find('\0', end + 1);
    window.windowClass = both.substr(end + 1, classEnd == std::string::npos ? std::string::npos : classEnd - end - 1);
}

}  // namespace

bool ClientFacts::belongsOnTaskBar(std::optional<std::uint32_t> currentDesktop) const
{
    if (!normal || skipTaskbar) return false;
    // A window whose desktop is unknown is shown rather than hidden, as is every normal window
    // when there is no current desktop.
    if (sticky || !desktop || !currentDesktop || *desktop == kAllDesktops) return true;
    return *desktop == *currentDesktop;
}

ClientFactsRequest::ClientFactsRequest(XConnection& x, xcb_window_t window) : x_(&x), window_(window)
{
    xcb_connection_t* c = x.get();
    xcb_ewmh_connection_t* ewmh = x.ewmh();
    cookies_[NetName] = ask(c, window, ewmh->_NET_WM_NAME, ewmh->UTF8_STRING, kLongestText);
    cookies_[Name] = ask(c, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, kLongestText);
    cookies_[Class] = ask(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, kLongestText);
    cookies_[NetState] = ask(c, window, ewmh->_NET_WM_STATE, XCB_ATOM_ATOM, kLongestList);
    cookies_[Hints] = ask(c, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 9);
    // WM_STATE has no predefined XCB_ATOM constant, so its atom is looked up by name. The
    // property's type is that same atom.
    const xcb_atom_t wmState = x.atom("WM_STATE");
    cookies_[State] = ask(c, window, wmState, wmState, 2);
    cookies_[Desktop] = ask(c, window, ewmh->_NET_WM_DESKTOP, XCB_ATOM_CARDINAL, 1);
    cookies_[Type] = ask(c, window, ewmh->_NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, kLongestList);
    cookies_[TransientFor] = ask(c, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1);
}

// Call this once for each request: a cookie's reply can be fetched only one time.
ClientFacts ClientFactsRequest::take()
{
    ClientFacts facts;
    facts.window.id = window_;
    std::array<XReply<xcb_get_property_reply_t>, kCount> replies;
    // With no error pointer passed, a failed request simply leaves a null reply, which has()
    // treats like an absent property.
    for (int i = 0; i < kCount; ++i) replies[i].reset(xcb_get_property_reply(x_->get(), cookies_[i], nullptr));
    // The server answers for an absent property with type None. A property of another type than
    // asked for comes back with its real type and no value, so it passes here but decodes as
    // empty.
    const auto has = [&replies](Property p) { return replies[p] && replies[p]->type != XCB_ATOM_NONE; };

    if (has(NetName)) facts.window.title = textOf(*replies[NetName]);
    if (facts.window.title.empty() && has(Name)) {
        const std::string name = textOf(*replies[Name]);
        // WM_NAME was requested with any type, so the reply's own type decides whether the bytes
        // need converting.
        facts.window.title = replies[Name]->type == x_->ewmh()->UTF8_STRING ? name : utf8FromLatin1(name);
    }
    if (has(Class)) readClass(*replies[Class], facts.window);
    // This must come before the hints and WM_STATE: readState() assigns minimized and
    // demandsAttention outright, while the later steps only ever turn them on.
    if (has(NetState)) readState(*replies[NetState], facts);
    if (has(Hints)) {
        if (const auto flags = firstCardinal(*replies[Hints])) {
            facts.window.demandsAttention = facts.window.demandsAttention || (*flags & kUrgencyHint) != 0;
        }
    }
    if (has(State) && firstCardinal(*replies[State]) == kIconicState) facts.window.minimized = true;
    if (has(Desktop)) facts.desktop = firstCardinal(*replies[Desktop]);
    if (has(Type)) {
        facts.normal = holds(*replies[Type], x_->ewmh()->_NET_WM_WINDOW_TYPE_NORMAL);
    } else {
        // EWMH: a managed window without a type is a dialog when it is
        // transient for another, and a normal window otherwise.
        facts.normal = !has(TransientFor) || firstCardinal(*replies[TransientFor]).value_or(0) == 0;
    }
    return facts;
}

void ClientFactsRequest::readState(const xcb_get_property_reply_t& reply, ClientFacts& facts) const
{
    const xcb_ewmh_connection_t* ewmh = x_->ewmh();
    facts.window.minimized = holds(reply, ewmh->_NET_WM_STATE_HIDDEN);
    // Both directions are required; a window maximized only vertically or only horizontally does
    // not count.
    facts.window.maximized =
        holds(reply, ewmh->_NET_WM_STATE_MAXIMIZED_VERT) && holds(reply, ewmh->_NET_WM_STATE_MAXIMIZED_HORZ);
    facts.window.demandsAttention = holds(reply, ewmh->_NET_WM_STATE_DEMANDS_ATTENTION);
    facts.skipTaskbar = holds(reply, ewmh->_NET_WM_STATE_SKIP_TASKBAR);
    facts.sticky = holds(reply, ewmh->_NET_WM_STATE_STICKY);
}

}  // namespace nuvolar::platform
