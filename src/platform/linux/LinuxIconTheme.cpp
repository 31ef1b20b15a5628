/*
 * Finds the name of the user's icon theme by asking the X settings manager, then GTK's settings
 * file, then falling back to a fixed name. Each source gives nothing when it is absent or names no
 * theme, and that moves the search on. Nothing is cached: each query opens its own X connection or
 * reads the file again, so a changed setting shows at the next call. Only the path of the settings
 * file is fixed at construction.
 */
#include "platform/linux/LinuxIconTheme.h"

#include "platform/linux/XConnection.h"
#include "platform/linux/XSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace nuvolar::platform {
namespace {

constexpr const char* kFallbackTheme = "hicolor";
constexpr const char* kThemeSetting = "Net/IconThemeName";
// Settings properties are small; a larger one is not read past this.
constexpr std::uint32_t kLongestSettings = 1u << 16;

// An empty name counts as no name, so the next source gets its turn.
std::optional<std::string> named(std::string name)
{
    if (name.empty()) return std::nullopt;
    return name;
}

}  // namespace

LinuxIconTheme::LinuxIconTheme(std::string displayName, std::filesystem::path gtkSettings)
    : displayName_(std::move(displayName)),
      gtkSettings_(gtkSettings.empty() ? defaultGtkSettings() : std::move(gtkSettings))
{}

std::filesystem::path LinuxIconTheme::defaultGtkSettings()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The XDG base directory rules accept absolute paths only, so a relative value is ignored as
    // if unset.
    if (config != nullptr && config[0] == '/') return std::filesystem::path(config) / "gtk-3.0" / "settings.ini";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "") / ".config" / "gtk-3.0" / "settings.ini";
}

std::string LinuxIconTheme::iconThemeName()
{
    if (auto name = fromXSettings()) return *name;
    if (auto name = fromGtkSettings()) return *name;
    return kFallbackTheme;
}

// XSETTINGS: the manager owns the selection _XSETTINGS_S<screen> and keeps
// the settings in the _XSETTINGS_SETTINGS property of the owner window.
std::optional<std::string> LinuxIconTheme::fromXSettings() const
{
    XConnection x(displayName_);
    if (!x.ready()) return std::nullopt;
    // On screen 0 this is _XSETTINGS_S0.
    const xcb_atom_t selection = x.atom("_XSETTINGS_S" + std::to_string(x.screenNumber()));
    XReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(x.get(), xcb_get_selection_owner(x.get(), selection), nullptr));
    // No owner means that no settings manager is running.
    if (!owner || owner->owner == XCB_WINDOW_NONE) return std::nullopt;
    const xcb_atom_t settings = x.atom("_XSETTINGS_SETTINGS");
    // The length is counted in four-byte units, so 65536 bytes are asked for as 16384.
    XReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x.get(), xcb_get_property(x.get(), 0, owner->owner, settings, settings, 0, kLongestSettings / 4), nullptr));
    // A missing property comes back with format 0; the settings are a block of bytes, which is
    // format 8.
    if (!reply || reply->format != 8) return std::nullopt;
    // The view points into `reply`, which must live until parsing is done.
    const std::string_view bytes(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                 static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    const auto found = parseXSettingsStrings(bytes);
    const auto theme = found.find(kThemeSetting);
    return theme == found.end() ? std::nullopt : named(theme->second);
}

std::optional<std::string> LinuxIconTheme::fromGtkSettings() const
{
    std::ifstream in(gtkSettings_, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return named(gtkIconThemeName(text.str()));
}

}  // namespace nuvolar::platform
