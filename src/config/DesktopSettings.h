#pragma once

#include "platform/Desktop.h"
#include "platform/ProgramFiles.h"

#include <string>

namespace nuvolar::config {

// The two desktop operations around WIN.INI's wallpaper. WIN.INI is only
// read: wallpapers set here last until the session ends.
class DesktopSettings {
public:
    DesktopSettings(const platform::ProgramFiles& files, platform::Desktop& desktop) : files_(files), desktop_(desktop)
    {}

    // WIN.INI [Desktop] Wallpaper (default `fallback`) as the desktop's wallpaper.
    void applyWinIniWallpaper(const std::string& fallback) const;
    void repaintDesktop(int width, int height) const { desktop_.repaintDesktop(width, height); }
    // repaintDesktop() over the whole screen.
    void repaintWholeDesktop() const;

private:
    const platform::ProgramFiles& files_;
    platform::Desktop& desktop_;
};

}  // namespace nuvolar::config
