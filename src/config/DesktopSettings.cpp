/*
 * Sets the desktop's wallpaper from WIN.INI, which is loaded again on each call, and repaints the
 * desktop over the full screen size.
 */
#include "config/DesktopSettings.h"

#include "config/ConfigKeys.h"
#include "platform/FileNames.h"
#include "platform/ProfileFile.h"

namespace nuvolar::config {

void DesktopSettings::applyWinIniWallpaper(const std::string& fallback) const
{
    const platform::ProfileFile winIni = platform::ProfileFile::load(files_.winIni());
    const std::string wallpaper = winIni.get(keys::kDesktop, keys::kWallpaper, fallback);
    // An empty name is passed on as it is, since there is no file to look up.
    desktop_.setWallpaper(wallpaper.empty() ? wallpaper : platform::resolveIgnoringCase(wallpaper).string());
}

void DesktopSettings::repaintWholeDesktop() const
{
    const platform::ScreenSize screen = desktop_.screenSize();
    repaintDesktop(screen.width, screen.height);
}

}  // namespace nuvolar::config
