/*
 * Puts a picture on the X root window as a pixmap that outlives the connection that made it, and
 * takes it away again. show() loads the file, composes an image of the screen's size, converts it
 * to the server's pixel layout, frees the previous wallpaper, then uploads the new one, sets it as
 * background and publishes its id. clear() frees the pixmap and removes the properties. The two
 * root properties are the only state carried from one call to the next, so a later process can
 * free what an earlier one left.
 */
#include "platform/linux/RootWallpaper.h"

#include "platform/linux/XConnection.h"

#include <QImage>

#include <xcb/xcb.h>

#include <algorithm>

namespace nuvolar::platform {
namespace {

constexpr char kRootPixmapAtom[] = "_XROOTPMAP_ID";
constexpr char kSetRootAtom[] = "ESETROOT_PMAP_ID";

// One X connection, opened and closed with the object. Close-down mode and KillClient act on
// everything a connection made, so a connection of its own keeps their effect to one wallpaper.
// root() may be called only when ok() holds, as it reads through screen_.
class RootConnection {
public:
    explicit RootConnection(const std::string& displayName)
    {
        if (displayName.empty()) return;
        int screenNumber = 0;
        connection_ = xcb_connect(displayName.c_str(), &screenNumber);
        // xcb_connect() returns an object even on failure, and that too must be disconnected; the
        // destructor does so, while screen_ stays null.
        if (xcb_connection_has_error(connection_) != 0) return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; it.rem > 0 && i < screenNumber; ++i) xcb_screen_next(&it);
        if (it.rem > 0) screen_ = it.data;
    }
    ~RootConnection()
    {
        if (connection_ != nullptr) xcb_disconnect(connection_);
    }
    RootConnection(const RootConnection&) = delete;
    RootConnection& operator=(const RootConnection&) = delete;

    bool ok() const { return screen_ != nullptr; }
    xcb_connection_t* get() const { return connection_; }
    xcb_screen_t* screen() const { return screen_; }
    xcb_window_t root() const { return screen_->root; }

    xcb_atom_t atom(const char* name) const
    {
        XReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name),
            nullptr));
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    xcb_pixmap_t pixmapProperty(xcb_atom_t property) const
    {
        // One 32-bit unit is asked for, the size of one id. An absent property comes back with
        // type None and so gives XCB_NONE.
        XReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root(), property, XCB_ATOM_PIXMAP, 0, 1), nullptr));
        if (!reply || reply->type != XCB_ATOM_PIXMAP || xcb_get_property_value_length(reply.get()) < 4) return XCB_NONE;
        return *static_cast<const xcb_pixmap_t*>(xcb_get_property_value(reply.get()));
    }

    // The pixmap of a wallpaper set before, if its setter left it retained:
    // both properties naming the same pixmap is the sign of that.
    void freePreviousWallpaper(xcb_atom_t rootPixmap, xcb_atom_t setRoot) const
    {
        const xcb_pixmap_t previous = pixmapProperty(setRoot);
        if (previous != XCB_NONE && previous == pixmapProperty(rootPixmap)) {
            // KillClient on a retained pixmap frees what its closed connection left behind, so the
            // id is all that is needed.
            xcb_request_check(connection_, xcb_kill_client_checked(connection_, previous));
        }
    }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
};

const xcb_format_t* pixmapFormat(const xcb_setup_t* setup, uint8_t depth)
{
    const xcb_format_t* formats = xcb_setup_pixmap_formats(setup);
    for (int i = 0; i < xcb_setup_pixmap_formats_length(setup); ++i) {
        if (formats[i].depth == depth) return &formats[i];
    }
    return nullptr;
}

// Works in place on the two pixel sizes toServerLayout() produces: 0xff102030 becomes 0x302010ff,
// and 0xf800 becomes 0x00f8.
void swapPixelBytes(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        if (image.depth() == 32) {
            auto* pixels = reinterpret_cast<uint32_t*>(line);
            for (int x = 0; x < image.width(); ++x) pixels[x] = __builtin_bswap32(pixels[x]);
        } else {
            auto* pixels = reinterpret_cast<uint16_t*>(line);
            for (int x = 0; x < image.width(); ++x) pixels[x] = __builtin_bswap16(pixels[x]);
        }
    }
}

// The image in the server's pixel layout: 32-bit pixels for depth 24 and
// 32, 16-bit 5-6-5 for depth 16; other layouts are not handled.
bool toServerLayout(QImage& image, const xcb_setup_t* setup, uint8_t depth)
{
    const xcb_format_t* format = pixmapFormat(setup, depth);
    // QImage pads its rows to 32 bits as well, so they can be sent as they lie in memory: 1367
    // pixels of 16 bits take 2734 bytes, padded to 2736.
    if (format == nullptr || format->scanline_pad != 32) return false;
    if ((depth == 24 || depth == 32) && format->bits_per_pixel == 32) {
        image = image.convertToFormat(QImage::Format_RGB32);
    } else if (depth == 16 && format->bits_per_pixel == 16) {
        image = image.convertToFormat(QImage::Format_RGB16);
    } else {
        return false;
    }
    // QImage keeps pixels in host order, which is what LSBFirst means on the
    // little-endian machines we run on; a server that wants MSBFirst gets the
    // bytes of each pixel swapped.
    if (setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST) swapPixelBytes(image);
    return true;
}

// Copies the part of `picture` that falls on the desktop at (left, top).
void place(QImage& desktop, const QImage& picture, int left, int top)
{
    // Both images must have 32-bit pixels. For a picture 1200 wide at left -100 on a desktop 1000
    // wide, x0 is 0 and x1 is 1000, and copying starts at the picture's column 100.
    const int x0 = std::max(0, left);
    const int x1 = std::min(desktop.width(), left + picture.width());
    if (x1 <= x0) return;
    for (int y = std::max(0, top); y < std::min(desktop.height(), top + picture.height()); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y - top)) + (x0 - left);
        std::copy(from, from + (x1 - x0), reinterpret_cast<QRgb*>(desktop.scanLine(y)) + x0);
    }
}

// Tiling needs a picture whose width and height are above zero, or the loops would not advance;
// show() turns null images away first.
QImage composeDesktop(const QImage& original, int width, int height, bool tile)
{
    const QImage picture = original.convertToFormat(QImage::Format_RGB32);
    QImage desktop(width, height, QImage::Format_RGB32);
    desktop.fill(0xff000000u);
    if (!tile) {
        // A picture 800 wide on 1920 starts at 560. One 2000 wide starts at -40, and place() cuts
        // 40 columns from each side.
        place(desktop, picture, (width - picture.width()) / 2, (height - picture.height()) / 2);
        return desktop;
    }
    for (int y = 0; y < height; y += picture.height()) {
        for (int x = 0; x < width; x += picture.width()) place(desktop, picture, x, y);
    }
    return desktop;
}

bool uploadImage(const RootConnection& x, xcb_pixmap_t pixmap, const QImage& image, uint8_t depth)
{
    xcb_gcontext_t gc = xcb_generate_id(x.get());
    xcb_create_gc(x.get(), gc, pixmap, 0, nullptr);
    const auto rowBytes = static_cast<uint32_t>(image.bytesPerLine());
    // The limit is counted in 4-byte units, and 64 bytes are held back for the request header.
    // With 65535 units that leaves 262076 bytes, or 34 rows of 7680 bytes (1920 pixels of 32
    // bits), so 1080 rows go in 32 requests.
    const uint32_t maxBytes = xcb_get_maximum_request_length(x.get()) * 4u - 64u;
    const int rowsPerRequest = std::max(1, static_cast<int>(maxBytes / rowBytes));
    for (int y = 0; y < image.height(); y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, image.height() - y);
        xcb_put_image(x.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<uint16_t>(image.width()),
                      static_cast<uint16_t>(rows), 0, static_cast<int16_t>(y), 0, depth,
                      rowBytes * static_cast<uint32_t>(rows), image.constScanLine(y));
    }
    xcb_free_gc(x.get(), gc);
    return xcb_connection_has_error(x.get()) == 0;
}

// The same id goes into both properties, the sign by which freePreviousWallpaper() later knows
// that it may free the pixmap.
void publish(const RootConnection& x, xcb_atom_t rootPixmap, xcb_atom_t setRoot, xcb_pixmap_t pixmap)
{
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, x.root(), rootPixmap, XCB_ATOM_PIXMAP, 32, 1, &pixmap);
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, x.root(), setRoot, XCB_ATOM_PIXMAP, 32, 1, &pixmap);
}

}  // namespace

bool RootWallpaper::show(const std::string& file, bool tile)
{
    QImage picture;
    if (file.empty() || !picture.load(QString::fromStdString(file)) || picture.isNull()) return false;
    RootConnection x(displayName_);
    if (!x.ok()) return false;
    const int width = x.screen()->width_in_pixels;
    const int height = x.screen()->height_in_pixels;
    const uint8_t depth = x.screen()->root_depth;
    QImage desktop = composeDesktop(picture, width, height, tile);
    // An unreadable picture or an unsupported layout is turned away before the old wallpaper is
    // touched.
    if (!toServerLayout(desktop, xcb_get_setup(x.get()), depth)) return false;

    const xcb_atom_t rootPixmap = x.atom(kRootPixmapAtom);
    const xcb_atom_t setRoot = x.atom(kSetRootAtom);
    x.freePreviousWallpaper(rootPixmap, setRoot);

    const xcb_pixmap_t pixmap = xcb_generate_id(x.get());
    xcb_create_pixmap(x.get(), depth, pixmap, x.root(), static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    if (!uploadImage(x, pixmap, desktop, depth)) return false;
    const uint32_t background = pixmap;
    xcb_change_window_attributes(x.get(), x.root(), XCB_CW_BACK_PIXMAP, &background);
    // Setting a background does not redraw the window; clearing it does. Width and height 0 reach
    // to the edges.
    xcb_clear_area(x.get(), 1, x.root(), 0, 0, 0, 0);
    publish(x, rootPixmap, setRoot, pixmap);
    // Without this the pixmap would vanish with the connection and the properties would name a
    // dead id. It comes after the upload, so that on an early return the server still frees the
    // pixmap.
    xcb_set_close_down_mode(x.get(), XCB_CLOSE_DOWN_RETAIN_PERMANENT);
    // A round trip, so that every request has reached the server before
    // the connection closes.
    XReply<xcb_get_input_focus_reply_t> sync(xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
    return sync != nullptr;
}

bool RootWallpaper::clear()
{
    RootConnection x(displayName_);
    if (!x.ok()) return false;
    const xcb_atom_t rootPixmap = x.atom(kRootPixmapAtom);
    const xcb_atom_t setRoot = x.atom(kSetRootAtom);
    x.freePreviousWallpaper(rootPixmap, setRoot);
    // On a root window, None brings back the server's default background.
    const uint32_t background = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(x.get(), x.root(), XCB_CW_BACK_PIXMAP, &background);
    xcb_clear_area(x.get(), 1, x.root(), 0, 0, 0, 0);
    // The pixmap these name may just have been freed, so its id must not stay behind for others to
    // read.
    xcb_delete_property(x.get(), x.root(), rootPixmap);
    xcb_delete_property(x.get(), x.root(), setRoot);
    XReply<xcb_get_input_focus_reply_t> sync(xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
    return sync != nullptr;
}

}  // namespace nuvolar::platform
