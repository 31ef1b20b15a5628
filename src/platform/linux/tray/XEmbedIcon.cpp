/*
 * Embeds another program's X window in a container window of the tray's, and reads its picture
 * when compositing is there. embed() does the whole set-up and must succeed before the rest is
 * used; afterwards the owner passes on what X reports, through followEmbedInfo(), readTitle(),
 * takePicture() and consumeOwnUnmap(), and moves the container with place(). client_ is the common
 * guard: once it is XCB_NONE, clicks, pictures and giveBack() do nothing. The other program can
 * end at any moment, so core requests that change its window are checked ones, whose errors do not
 * turn up in the event queue.
 */
#include "platform/linux/tray/XEmbedIcon.h"

#include "platform/linux/XConnection.h"
#include "platform/linux/tray/XTrayExtensions.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace nuvolar::platform {

namespace {

constexpr std::uint8_t kLeftButton = 1, kMiddleButton = 2, kRightButton = 3;
constexpr std::uint8_t kWheelUp = 4, kWheelDown = 5, kWheelLeft = 6, kWheelRight = 7;
constexpr int kWheelNotch = 120;
constexpr std::uint32_t kOpaque = 0xff000000u;

// Reverses the four bytes: 0x11223344 becomes 0x44332211.
std::uint32_t swapBytes(std::uint32_t value)
{
    return ((value & 0xffu) << 24) | ((value & 0xff00u) << 8) | ((value >> 8) & 0xff00u) | (value >> 24);
}

}  // namespace

XEmbedIcon::XEmbedIcon(Host host, xcb_window_t client) : host_(host), client_(client) {}

// The client must leave the container before the container is destroyed, since X destroys a
// window's children with it. A damage_ other than XCB_NONE implies compositing, as embed() creates
// it only then.
XEmbedIcon::~XEmbedIcon()
{
    xcb_connection_t* c = host_.connection;
    if (damage_ != XCB_NONE && client_ != XCB_NONE) host_.compositing->destroyDamage(c, damage_);
    giveBack();
    if (container_ != XCB_NONE) xcb_destroy_window(c, container_);
    xcb_flush(c);
}

// XEmbed, "Embedding life cycle": the embedder reparents the client, tells
// it with XEMBED_EMBEDDED_NOTIFY, and maps it when _XEMBED_INFO says so.
// The window's events are asked for only after the reparenting, so the
// tray's own ReparentNotify and UnmapNotify never reach it.
bool XEmbedIcon::embed(xcb_window_t parent, int size)
{
    xcb_connection_t* c = host_.connection;
    xcb_generic_error_t* error = nullptr;
    XReply<xcb_get_window_attributes_reply_t> attributes(replyOrNull(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, client_), &error), error));
    // The window ended before it could be docked. Clearing client_ keeps the destructor from
    // giving back a window that no longer exists.
    if (!attributes) {
        client_ = XCB_NONE;
        return false;
    }
    // A mapped window stays mapped through the reparenting.
    clientMapped_ = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    parent_ = parent;
    size_ = std::max(size, 1);
    container_ = xcb_generate_id(c);
    // The values stand in the order of their mask bits: background first, then override-redirect.
    // A parent-relative background lets the bar show through around the icon, but X then demands
    // that a parent has the container's depth, which also binds the windows given to place().
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_PARENT_RELATIVE, 1};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, container_, parent_, 0, 0, static_cast<std::uint16_t>(size_),
                      static_cast<std::uint16_t>(size_), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
    if (host_.compositing != nullptr) host_.compositing->redirectManually(c, container_);

    wantsMapped_ = readMappedFlag();
    // In the save-set before the reparenting, so the window is never inside the container without
    // that protection.
    dropAnswer(c, xcb_change_save_set_checked(c, XCB_SET_MODE_INSERT, client_));
    dropAnswer(c, xcb_reparent_window_checked(c, client_, container_, 0, 0));
    const std::uint32_t events[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE};
    // Waits for the server's answer, because a window that vanished since the first check would
    // never send a DestroyNotify to this newly selected mask, and a dead icon would stay on the
    // bar.
    XReply<xcb_generic_error_t> gone(
        xcb_request_check(c, xcb_change_window_attributes_checked(c, client_, XCB_CW_EVENT_MASK, events)));
    if (gone) {
        client_ = XCB_NONE;
        return false;
    }
    const std::uint32_t extent[] = {static_cast<std::uint32_t>(size_), static_cast<std::uint32_t>(size_)};
    dropAnswer(c, xcb_configure_window_checked(c, client_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, extent));
    if (host_.compositing != nullptr) {
        damage_ = xcb_generate_id(c);
        host_.compositing->createDamage(c, damage_, client_);
    }
    sendEmbeddedNotify();
    // Works from the clientMapped_ read at the start: a window that is mapped and wanted needs no
    // request, while one mapped against its own flag is unmapped here and counted as the tray's
    // doing.
    showClient(wantsMapped_);
    readTitle();
    xcb_flush(c);
    return true;
}

// Gone already, or given back: no request names the window any more.
void XEmbedIcon::forgetClient()
{
    client_ = XCB_NONE;
    damage_ = XCB_NONE;
}

// Undoes embed() and can be called again without effect, as it ends in forgetClient(). The events
// are deselected first, so the unmapping and reparenting that follow are not reported back as if
// the program had done them.
void XEmbedIcon::giveBack()
{
    if (client_ == XCB_NONE) return;
    xcb_connection_t* c = host_.connection;
    const std::uint32_t none[] = {XCB_EVENT_MASK_NO_EVENT};
    dropAnswer(c, xcb_change_window_attributes_checked(c, client_, XCB_CW_EVENT_MASK, none));
    dropAnswer(c, xcb_unmap_window_checked(c, client_));
    dropAnswer(c, xcb_reparent_window_checked(c, client_, host_.root, 0, 0));
    dropAnswer(c, xcb_change_save_set_checked(c, XCB_SET_MODE_DELETE, client_));
    forgetClient();
}

// XEmbed: _XEMBED_INFO holds the version and the flags; a window without it
// is taken as a mapped one, as the older tray icons are.
bool XEmbedIcon::readMappedFlag()
{
    xcb_connection_t* c = host_.connection;
    xcb_generic_error_t* error = nullptr;
    XReply<xcb_get_property_reply_t> info(replyOrNull(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, client_, host_.atoms->xembedInfo, host_.atoms->xembedInfo, 0, 2), &error),
        error));
    // Two 32-bit words make the 8 bytes asked for; the flags are the second, so a shorter value
    // cannot be read and counts as mapped too.
    if (!info || info->format != 32 || xcb_get_property_value_length(info.get()) < 8) return true;
    const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(info.get()));
    return (words[1] & kXEmbedMapped) != 0;
}

// The property can be written again with the same flag, so only a real change maps or unmaps the
// window and returns true. Hiding also drops the picture, which leaves icon() empty until the next
// takePicture() that succeeds.
bool XEmbedIcon::followEmbedInfo()
{
    const bool wanted = readMappedFlag();
    if (wanted == wantsMapped_) return false;
    wantsMapped_ = wanted;
    showClient(wanted);
    if (!wanted) picture_ = {};
    xcb_flush(host_.connection);
    return true;
}

// Sends a request only when the state differs from clientMapped_. That matters for ownUnmaps_:
// unmapping a window that is not mapped brings no UnmapNotify, and a count left over would later
// hide an unmapping by the program itself.
void XEmbedIcon::showClient(bool shown)
{
    xcb_connection_t* c = host_.connection;
    if (shown && !clientMapped_) {
        dropAnswer(c, xcb_map_window_checked(c, client_));
    } else if (!shown && clientMapped_) {
        ++ownUnmaps_;
        dropAnswer(c, xcb_unmap_window_checked(c, client_));
    }
    clientMapped_ = shown;
}

// Pairs one UnmapNotify with one unmapping by showClient(). After a single hide the count goes
// from 1 to 0 and the icon stays; the next UnmapNotify finds 0 and is the program's own.
bool XEmbedIcon::consumeOwnUnmap()
{
    if (ownUnmaps_ == 0) return false;
    --ownUnmaps_;
    return true;
}

// The words are the time, the message, a detail left at zero by the initialiser, the embedder's
// window and the protocol version.
void XEmbedIcon::sendEmbeddedNotify()
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = client_;
    message.type = host_.atoms->xembed;
    message.data.data32[0] = XCB_CURRENT_TIME;
    message.data.data32[1] = kXEmbedEmbeddedNotify;
    message.data.data32[3] = container_;
    message.data.data32[4] = kXEmbedVersion;
    dropAnswer(host_.connection, xcb_send_event_checked(host_.connection, 0, client_, XCB_EVENT_MASK_NO_EVENT,
                                                        reinterpret_cast<const char*>(&message)));
}

// The icon's name for screen readers: _NET_WM_NAME (UTF-8), else WM_NAME.
void XEmbedIcon::readTitle()
{
    xcb_connection_t* c = host_.connection;
    const auto read = [&](xcb_atom_t property, xcb_atom_t type) -> std::string {
        xcb_generic_error_t* error = nullptr;
        // The length is in units of four bytes, so 256 reads at most 1024 bytes of a title. A
        // missing property or one not made of bytes gives an empty string, which leads to the
        // fallback.
        XReply<xcb_get_property_reply_t> reply(replyOrNull(
            xcb_get_property_reply(c, xcb_get_property(c, 0, client_, property, type, 0, 256), &error), error));
        if (!reply || reply->format != 8) return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    };
    title_ = read(host_.atoms->netWmName, host_.atoms->utf8String);
    if (title_.empty()) title_ = read(XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
}

// The window's pixels, as the server keeps them for a redirected window:
// 32-bit ARGB windows premultiplied (as Render composites them), others
// opaque.
bool XEmbedIcon::takePicture()
{
    // A window that is not viewable has no image to read: the server answers GetImage with an
    // error.
    if (client_ == XCB_NONE || host_.compositing == nullptr || !wantsMapped_) return false;
    xcb_connection_t* c = host_.connection;
    // Cleared before the pixels are read, so drawing that happens meanwhile raises a new damage
    // event. In the other order that drawing would be cleared unseen and the picture would stay
    // old.
    host_.compositing->subtractAll(c, damage_);
    xcb_generic_error_t* error = nullptr;
    const auto side = static_cast<std::uint16_t>(size_);
    XReply<xcb_get_image_reply_t> image(replyOrNull(
        xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, client_, 0, 0, side, side, ~0u), &error),
        error));
    // A 24 pixel icon needs 576 pixels, so at least 2304 bytes. Checking the length and depth
    // first keeps the copy below inside the reply, and leaves the former picture untouched on
    // failure.
    const std::size_t count = static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_);
    if (!image || (image->depth != 32 && image->depth != 24) ||
        static_cast<std::size_t>(xcb_get_image_data_length(image.get())) < count * 4) {
        return false;
    }
    picture_.width = size_;
    picture_.height = size_;
    picture_.premultiplied = true;
    picture_.pixels.resize(count);
    std::memcpy(picture_.pixels.data(), xcb_get_image_data(image.get()), count * 4);
    // The image comes in the server's byte order, which can differ from this machine's over a
    // remote connection. Two little-endian sides give false on both halves, so nothing is swapped.
    const bool swap = (xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST) !=
                      (std::endian::native == std::endian::big);
    // At depth 24 the top byte is padding with no set value, so it is filled to make alpha 255.
    // With full alpha, premultiplied and plain colours are the same, which keeps the premultiplied
    // mark true for both depths.
    const bool opaque = image->depth != 32;
    for (std::uint32_t& pixel : picture_.pixels) {
        if (swap) pixel = swapBytes(pixel);
        if (opaque) pixel |= kOpaque;
    }
    return true;
}

TrayIcon XEmbedIcon::icon() const
{
    TrayIcon icon;
    if (!picture_.isNull()) icon.images.push_back(picture_);
    return icon;
}

// The container follows the icon's button on the bar; hidden buttons take
// their window off the screen.
void XEmbedIcon::place(std::uint64_t parent, int x, int y, int size)
{
    xcb_connection_t* c = host_.connection;
    // Only the container is unmapped; the client keeps its own mapped state, so ownUnmaps_ is not
    // involved. The stored position and size stay as well, and showing the icon again at the same
    // place needs just the mapping.
    if (size <= 0) {
        if (containerMapped_) xcb_unmap_window(c, container_);
        containerMapped_ = false;
        xcb_flush(c);
        return;
    }
    const auto parentWindow = static_cast<xcb_window_t>(parent);
    if (parentWindow != parent_) {
        xcb_reparent_window(c, container_, parentWindow, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        parent_ = parentWindow;
    }
    if (x != x_ || y != y_ || size != size_) {
        const std::uint32_t geometry[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                          static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(size)};
        xcb_configure_window(c, container_,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             geometry);
        // The client fills its container, so it follows a change of size but not a mere move. The
        // pointer skips x and y to the width and height, the two values this mask names.
        if (size != size_ && client_ != XCB_NONE) {
            dropAnswer(c, xcb_configure_window_checked(c, client_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                                       geometry + 2));
        }
        x_ = x;
        y_ = y;
        size_ = size;
    }
    if (!containerMapped_) xcb_map_window(c, container_);
    containerMapped_ = true;
    xcb_flush(c);
}

// The bar's own clicks on the icon (from the keyboard or a screen reader)
// reach the program as the pointer's would: a press and a release in the
// middle of its window.
void XEmbedIcon::sendButton(std::uint8_t type, std::uint8_t button, std::uint16_t state)
{
    xcb_button_press_event_t event{};
    event.response_type = type;
    event.detail = button;
    event.time = XCB_CURRENT_TIME;
    event.root = host_.root;
    event.event = client_;
    event.child = XCB_NONE;
    event.event_x = static_cast<std::int16_t>(size_ / 2);
    event.event_y = static_cast<std::int16_t>(size_ / 2);
    event.state = state;
    event.same_screen = 1;
    // Sent without propagation and with the mask of its kind, so it reaches the programs that
    // selected such events on the window.
    const std::uint32_t mask = type == XCB_BUTTON_PRESS ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE;
    dropAnswer(host_.connection, xcb_send_event_checked(host_.connection, 0, client_, mask,
                                                        reinterpret_cast<const char*>(&event)));
}

void XEmbedIcon::click(std::uint8_t button, int times)
{
    if (client_ == XCB_NONE) return;
    // The state of a release still includes the button being let go, while that of a press does
    // not. Button 3 gives 256 << 2 = 1024. The state has bits for five buttons only, hence the cap
    // for the horizontal wheel's 6 and 7.
    const auto held = static_cast<std::uint16_t>(XCB_BUTTON_MASK_1 << (std::min<int>(button, 5) - 1));
    for (int i = 0; i < times; ++i) {
        sendButton(XCB_BUTTON_PRESS, button, 0);
        sendButton(XCB_BUTTON_RELEASE, button, held);
    }
    xcb_flush(host_.connection);
}

void XEmbedIcon::activate(ScreenPoint) { click(kLeftButton); }

void XEmbedIcon::secondaryActivate(ScreenPoint) { click(kMiddleButton); }

void XEmbedIcon::contextMenu(ScreenPoint) { click(kRightButton); }

// X has no wheel: buttons 4 to 7 stand for its notches.
void XEmbedIcon::scroll(int delta, bool horizontal)
{
    const bool forward = delta > 0;
    const std::uint8_t button = horizontal ? (forward ? kWheelLeft : kWheelRight) : (forward ? kWheelUp : kWheelDown);
    // A delta of 240 makes two clicks; one of 50 divides to 0 and is raised to 1, so the small
    // steps of a touchpad still reach the program.
    click(button, std::max(1, std::abs(delta) / kWheelNotch));
}

}  // namespace nuvolar::platform
