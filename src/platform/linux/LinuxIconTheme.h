#pragma once

#include "platform/IconThemeSetting.h"

#include <filesystem>
#include <optional>
#include <string>

namespace nuvolar::platform {

// The user's icon theme on a Linux desktop, looked for where the desktops
// keep it: the XSETTINGS manager's Net/IconThemeName when one runs on the
// display (GNOME's, Xfce's and LXDE's settings daemons, xsettingsd); else
// gtk-icon-theme-name of GTK 3's settings file; else "hicolor".
class LinuxIconTheme : public IconThemeSetting {
public:
    // `displayName` empty: $DISPLAY. `gtkSettings` empty:
    // $XDG_CONFIG_HOME/gtk-3.0/settings.ini (~/.config when unset).
    explicit LinuxIconTheme(std::string displayName = {}, std::filesystem::path gtkSettings = {});

    std::string iconThemeName() override;

    // The two sources on their own; nothing when the source names no theme.
    std::optional<std::string> fromXSettings() const;
    std::optional<std::string> fromGtkSettings() const;

    static std::filesystem::path defaultGtkSettings();

private:
    std::string displayName_;
    std::filesystem::path gtkSettings_;
};

}  // namespace nuvolar::platform
