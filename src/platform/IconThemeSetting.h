#pragma once

#include <string>

namespace nuvolar::platform {

// The icon theme the user chose for the desktop.
class IconThemeSetting {
public:
    virtual ~IconThemeSetting() = default;

    // The theme's name ("Adwaita"); "hicolor", the theme every desktop has
    // (freedesktop Icon Theme Specification), when the user chose none.
    virtual std::string iconThemeName() = 0;
};

}  // namespace nuvolar::platform
