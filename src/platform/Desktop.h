#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nuvolar::platform {

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

enum class Beep { Default, Hand, Question, Exclamation, Asterisk };

// Keys whose state the bar reads at a given moment (Ctrl for the system
// information menu, letters for the about box).
enum class Key { Control, Shift, Alt, LetterA, LetterC = LetterA + 2, LetterV = LetterA + 21 };
constexpr Key letterKey(char upper) { return static_cast<Key>(static_cast<int>(Key::LetterA) + (upper - 'A')); }

struct DesktopWindow {
    std::uint64_t id = 0;
    std::string title;
    bool minimized = false;
};

// Desktop settings and facts of the user's display. Settings last until the
// session ends; none of them is written to WIN.INI.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual bool screenSaverActive() = 0;
    virtual void setScreenSaverActive(bool active) = 0;
    virtual void startScreenSaver() = 0;

    virtual bool mouseButtonsSwapped() = 0;
    virtual void setMouseButtonsSwapped(bool swapped) = 0;

    // An image file, or empty for no wallpaper. False when the file could not be shown.
    virtual bool setWallpaper(const std::string& file) = 0;
    virtual void repaintDesktop(int width, int height) = 0;

    // Positions and sizes count in the unit the program's windows are
    // placed in (logical pixels where the screen is scaled), so that what
    // is placed by them lands on the screen. The screen is the primary one.
    virtual ScreenPoint pointerPosition() = 0;
    virtual bool keyDown(Key key) = 0;
    virtual ScreenSize screenSize() = 0;
    // The primary screen's top-left corner on the desktop: (0, 0) unless
    // other screens lie left of or above it.
    virtual ScreenPoint screenOrigin() = 0;
    virtual int cursorHeight() = 0;
    virtual void beep(Beep kind) = 0;

    // The task list: the desktop's top-level windows (EWMH client list).
    virtual std::vector<DesktopWindow> windows() = 0;
    virtual bool activateWindow(std::uint64_t id) = 0;
    // The window that has the keyboard (EWMH _NET_ACTIVE_WINDOW, else the X
    // input focus); 0 for none.
    virtual std::uint64_t activeWindow() = 0;
    virtual bool closeWindow(std::uint64_t id) = 0;
    virtual void arrangeMinimizedWindows() = 0;
};

}  // namespace nuvolar::platform
