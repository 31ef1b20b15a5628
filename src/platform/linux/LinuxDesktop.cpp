#include "platform/linux/LinuxDesktop.h"

#include "platform/FileNames.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/LogicalScreen.h"
#include "platform/linux/ProgramLocator.h"
#include "platform/linux/RootWallpaper.h"
#include "platform/linux/XConnection.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

namespace nuvolar::platform {
namespace {

// In seconds; used when no earlier timeout is remembered.
constexpr int16_t kXDefaultSaverTimeout = 600;
constexpr int kMappingAttempts = 5;
constexpr auto kMappingRetryDelay = std::chrono::milliseconds(20);

// Returns 0 for anything outside 1 to 1023 and for text that does not start with a number. What
// follows the digits is ignored: "96.5" gives 96.
int positiveNumber(const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() && value > 0 && value < 1024 ? static_cast<int>(value) : 0;
}

// The buttons' mapping, or null when the server gives none of at least
// three buttons.
using PointerMapping = XReply<xcb_get_pointer_mapping_reply_t>;
PointerMapping pointerMapping(XConnection& x)
{
    PointerMapping reply(xcb_get_pointer_mapping_reply(x.get(), xcb_get_pointer_mapping(x.get()), nullptr));
    if (reply && xcb_get_pointer_mapping_map_length(reply.get()) < 3) reply.reset();
    return reply;
}

bool swappedIn(const PointerMapping& mapping)
{
    const uint8_t* map = xcb_get_pointer_mapping_map(mapping.get());
    return map[0] == 3 && map[2] == 1;
}

}  // namespace

LinuxDesktop::LinuxDesktop(XConnection& x, const ProgramFiles& files) : x_(x), files_(files), keyboard_(x), windows_(x)
{}

std::optional<LinuxDesktop::SaverSettings> LinuxDesktop::saverSettings()
{
    if (!x_.ready()) return std::nullopt;
    XReply<xcb_get_screen_saver_reply_t> reply(
        xcb_get_screen_saver_reply(x_.get(), xcb_get_screen_saver(x_.get()), nullptr));
    if (!reply) return std::nullopt;
    // The reply's fields are unsigned, while the request that sets them takes signed ones, hence
    // the casts.
    return SaverSettings{static_cast<int16_t>(reply->timeout), static_cast<int16_t>(reply->interval),
                         reply->prefer_blanking, reply->allow_exposures};
}

bool LinuxDesktop::screenSaverActive()
{
    const auto settings = saverSettings();
    // A timeout of 0 is how X expresses a disabled screen saver.
    return settings && settings->timeout != 0;
}

void LinuxDesktop::setScreenSaverActive(bool active)
{
    auto settings = saverSettings();
    // Stopping when nothing changes also protects the remembered timeout: switching off twice
    // would otherwise overwrite it with 0.
    if (!settings || (settings->timeout != 0) == active) return;
    if (active) {
        settings->timeout = rememberedTimeout_ > 0 ? rememberedTimeout_ : kXDefaultSaverTimeout;
    } else {
        rememberedTimeout_ = settings->timeout;
        settings->timeout = 0;
    }
    // All four values are set together, so the three unchanged ones are sent back as read. The
    // check waits until the server has handled the request, so no flush is needed.
    xcb_request_check(x_.get(), xcb_set_screen_saver_checked(x_.get(), settings->timeout, settings->interval,
                                                             settings->preferBlanking, settings->allowExposures));
}

void LinuxDesktop::startScreenSaver()
{
    if (!x_.ready()) return;
    xcb_request_check(x_.get(), xcb_force_screen_saver_checked(x_.get(), XCB_SCREEN_SAVER_ACTIVE));
}

bool LinuxDesktop::mouseButtonsSwapped()
{
    if (!x_.ready()) return false;
    const PointerMapping mapping = pointerMapping(x_);
    return mapping && swappedIn(mapping);
}

void LinuxDesktop::setMouseButtonsSwapped(bool swapped)
{
    if (!x_.ready()) return;
    const PointerMapping reply = pointerMapping(x_);
    if (!reply || swappedIn(reply) == swapped) return;
    const uint8_t* current = xcb_get_pointer_mapping_map(reply.get());
    std::vector<uint8_t> map(current, current + xcb_get_pointer_mapping_map_length(reply.get()));
    std::swap(map[0], map[2]);
    // The server refuses a new mapping (Busy) while a button it changes is
    // held down; a click is short, so try again a few times.
    for (int attempt = 0; attempt < kMappingAttempts; ++attempt) {
        XReply<xcb_set_pointer_mapping_reply_t> set(xcb_set_pointer_mapping_reply(
            x_.get(), xcb_set_pointer_mapping(x_.get(), static_cast<uint8_t>(map.size()), map.data()), nullptr));
        if (!set || set->status != XCB_MAPPING_STATUS_BUSY) return;
        std::this_thread::sleep_for(kMappingRetryDelay);
    }
}

bool LinuxDesktop::tileWallpaper() const
{
    // Loaded at each call, so a changed WIN.INI takes effect with the next wallpaper.
    const ProfileFile winIni = ProfileFile::load(files_.winIni());
    return positiveNumber(winIni.get("Desktop", "TileWallpaper", "0")) == 1;
}

bool LinuxDesktop::setWallpaper(const std::string& file)
{
    RootWallpaper wallpaper(x_.displayName());
    if (file.empty()) return wallpaper.clear();
    // WIN.INI and old configurations name wallpapers the DOS way.
    const std::string name = resolveIgnoringCase(ProgramLocator::linuxSpelling(file)).string();
    return wallpaper.show(name, tileWallpaper());
}

void LinuxDesktop::repaintDesktop(int width, int height)
{
    if (!x_.ready()) return;
    const double scale = primaryScaleFactor().value_or(1.0);
    // Logical to device pixels, rounded up so that a partly covered pixel is repainted too: 1367
    // at scale 1.25 is 1708.75, so 1709. The clamp keeps the result within the protocol's 16 bits.
    const auto device = [scale](int logical) {
        return static_cast<uint16_t>(std::clamp(static_cast<int>(std::ceil(logical * scale)), 0, 65535));
    };
    // The 1 asks for Expose events, so clients that draw on the root repaint it. X takes a width
    // or height of 0 as reaching to the window's edge.
    xcb_clear_area(x_.get(), 1, x_.root(), 0, 0, device(width), device(height));
    xcb_flush(x_.get());
}

ScreenPoint LinuxDesktop::pointerPosition()
{
    if (const auto logical = logicalPointerPosition()) return *logical;
    if (!x_.ready()) return {};
    XReply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(x_.get(), xcb_query_pointer(x_.get(), x_.root()), nullptr));
    return reply ? ScreenPoint{reply->root_x, reply->root_y} : ScreenPoint{};
}

bool LinuxDesktop::keyDown(Key key) { return keyboard_.isDown(key); }

// The primary screen, which the bar spans; the X root's size is only the
// answer without a GUI (and it is the size at connection time: the setup
// data does not follow RandR).
ScreenSize LinuxDesktop::screenSize()
{
    if (const auto primary = primaryScreenSize()) return *primary;
    if (!x_.ready()) return {};
    return {x_.screen()->width_in_pixels, x_.screen()->height_in_pixels};
}

std::optional<std::string> LinuxDesktop::resource(const std::string& name)
{
    // The length counts 32-bit units, so up to 64 KB of the resource text is read.
    XReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x_.get(), xcb_get_property(x_.get(), 0, x_.root(), XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 16384),
        nullptr));
    if (!reply) return std::nullopt;
    std::istringstream lines(std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                         static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))));
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(':');
        // The name must match exactly; wildcard entries such as "*dpi" are not considered.
        if (colon == std::string::npos || line.substr(0, colon) != name) continue;
        const auto start = line.find_first_not_of(" \t", colon + 1);
        // A name with nothing after its colon gives an empty string, unlike a missing name, which
        // gives nullopt.
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return std::nullopt;
}

ScreenPoint LinuxDesktop::screenOrigin() { return primaryScreenOrigin().value_or(ScreenPoint{}); }

int LinuxDesktop::cursorHeight()
{
    const double scale = primaryScaleFactor().value_or(1.0);
    // Device to logical pixels: a 48-pixel cursor at scale 2 is 24 high.
    return static_cast<int>(std::lround(deviceCursorHeight() / scale));
}

// Follows libXcursor's order for the default size: the environment, the Xcursor.size resource, the
// font resolution, then the screen. An unusable value falls through to the next source.
int LinuxDesktop::deviceCursorHeight()
{
    if (const char* size = std::getenv("XCURSOR_SIZE"); size != nullptr && positiveNumber(size) > 0)
        return positiveNumber(size);
    if (!x_.ready()) return 0;
    if (auto size = resource("Xcursor.size"); size && positiveNumber(*size) > 0) return positiveNumber(*size);
    // 16 points at the given resolution, in whole pixels: 96 * 16 / 72 = 21.
    if (auto dpi = resource("Xft.dpi"); dpi && positiveNumber(*dpi) > 0) return positiveNumber(*dpi) * 16 / 72;
    // A 1920 x 1080 screen gives 1080 / 48 = 22.
    return std::min(x_.screen()->width_in_pixels, x_.screen()->height_in_pixels) / 48;
}

// X has one bell; every kind rings it at the base volume.
void LinuxDesktop::beep(Beep)
{
    if (!x_.ready()) return;
    xcb_bell(x_.get(), 0);
    xcb_flush(x_.get());
}

std::vector<DesktopWindow> LinuxDesktop::windows() { return windows_.list(); }

// The id is the X window id that windows() handed out; X ids fit in 32 bits, so narrowing it loses
// nothing.
bool LinuxDesktop::activateWindow(std::uint64_t id) { return windows_.activate(static_cast<xcb_window_t>(id)); }

std::uint64_t LinuxDesktop::activeWindow() { return windows_.active(); }

bool LinuxDesktop::closeWindow(std::uint64_t id) { return windows_.close(static_cast<xcb_window_t>(id)); }

void LinuxDesktop::arrangeMinimizedWindows() { windows_.arrangeMinimized(); }

}  // namespace nuvolar::platform
