#pragma once

#include <string>

namespace nuvolar::platform {

// The desktop wallpaper as X keeps it: the root window's background pixmap.
// The pixmap is made on a connection of its own whose resources the server
// retains after it closes (RetainPermanent), and is published the way
// Esetroot and its followers do, in the root properties _XROOTPMAP_ID and
// ESETROOT_PMAP_ID, so that other programs (pseudo-transparent terminals,
// compositors) can read it. The pixmap a previous setter retained is freed
// first (KillClient on it, when both properties name it).
class RootWallpaper {
public:
    explicit RootWallpaper(std::string displayName) : displayName_(std::move(displayName)) {}

    // The image file (any format Qt reads) as the wallpaper, centred on a
    // black desktop, or repeated over it when `tile`. False when the file
    // cannot be read as an image or the display cannot take it.
    bool show(const std::string& file, bool tile);
    // No wallpaper: the root window gets its default background back.
    bool clear();

private:
    std::string displayName_;
};

}  // namespace nuvolar::platform
