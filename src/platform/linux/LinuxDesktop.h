#pragma once

#include "platform/Desktop.h"
#include "platform/linux/EwmhWindows.h"
#include "platform/linux/KeyboardState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nuvolar::platform {

class ProgramFiles;
class XConnection;

// The desktop of the X display: core-protocol screen saver and pointer
// mapping, the root window's background, pointer and key state, the bell,
// and the window list through EWMH. Nothing here is written to WIN.INI;
// every setting lasts as long as the X session. Without a display, getters
// give 0 / false / empty and setters do nothing.
class LinuxDesktop : public Desktop {
public:
    LinuxDesktop(XConnection& x, const ProgramFiles& files);

    // "Active" means enabled: the X screen saver has a non-zero timeout.
    // Switching it off keeps the timeout, so switching it on brings it back
    // (the X default of 600 s when none was known).
    bool screenSaverActive() override;
    void setScreenSaverActive(bool active) override;
    void startScreenSaver() override;

    // Swapped: the pointer mapping sends physical button 1 as 3 and 3 as 1.
    bool mouseButtonsSwapped() override;
    void setMouseButtonsSwapped(bool swapped) override;

    // Centred, or tiled when WIN.INI [Desktop] TileWallpaper is 1 (read only).
    bool setWallpaper(const std::string& file) override;
    void repaintDesktop(int width, int height) override;

    ScreenPoint pointerPosition() override;
    bool keyDown(Key key) override;
    ScreenSize screenSize() override;
    ScreenPoint screenOrigin() override;
    // Positions and sizes in the windows' unit (LogicalScreen.h); the
    // screen is the primary one.
    // The cursor size libXcursor would choose: $XCURSOR_SIZE, the
    // Xcursor.size resource, Xft.dpi * 16 / 72, or the smaller screen side / 48
    // (device pixels), in logical pixels.
    int cursorHeight() override;
    void beep(Beep kind) override;

    std::vector<DesktopWindow> windows() override;
    bool activateWindow(std::uint64_t id) override;
    std::uint64_t activeWindow() override;
    bool closeWindow(std::uint64_t id) override;
    void arrangeMinimizedWindows() override;

    EwmhWindows& ewmh() { return windows_; }

private:
    int deviceCursorHeight();

    struct SaverSettings {
        int16_t timeout;
        int16_t interval;
        uint8_t preferBlanking;
        uint8_t allowExposures;
    };
    std::optional<SaverSettings> saverSettings();
    std::optional<std::string> resource(const std::string& name);
    bool tileWallpaper() const;

    XConnection& x_;
    const ProgramFiles& files_;
    KeyboardState keyboard_;
    EwmhWindows windows_;
    int16_t rememberedTimeout_ = 600;
};

}  // namespace nuvolar::platform
