#pragma once

#include "platform/Desktop.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace nuvolar::fakes {

// A desktop whose facts a test sets (screen size, pointer, keys held, the
// window list) and which records every setting it is given. Settings also
// change the state the getters report, as on a real display.
class FakeDesktop : public platform::Desktop {
public:
    bool screenSaverActive() override { return screenSaverActive_; }
    void setScreenSaverActive(bool active) override;
    void startScreenSaver() override { ++screenSaverStarts_; }

    bool mouseButtonsSwapped() override { return swapped_; }
    void setMouseButtonsSwapped(bool swapped) override;

    bool setWallpaper(const std::string& file) override;
    void repaintDesktop(int width, int height) override;

    platform::ScreenPoint pointerPosition() override { return pointer_; }
    bool keyDown(platform::Key key) override { return keysDown_.count(key) != 0; }
    platform::ScreenSize screenSize() override { return screen_; }
    platform::ScreenPoint screenOrigin() override { return origin_; }
    int cursorHeight() override { return cursorHeight_; }
    void beep(platform::Beep kind) override { beeps_.push_back(kind); }

    std::vector<platform::DesktopWindow> windows() override { return windows_; }
    bool activateWindow(std::uint64_t id) override;
    std::uint64_t activeWindow() override { return active_; }
    bool closeWindow(std::uint64_t id) override;
    void arrangeMinimizedWindows() override { ++arrangeCount_; }

    // Facts the test sets. The initial state: a 640 x 480 screen, pointer at
    // 0,0, no key held, 32-pixel cursor, screen saver on, buttons not swapped.
    void setScreenSize(platform::ScreenSize size) { screen_ = size; }
    void setScreenOrigin(platform::ScreenPoint origin) { origin_ = origin; }
    void setPointer(platform::ScreenPoint point) { pointer_ = point; }
    void setKeyDown(platform::Key key, bool down);
    void setCursorHeight(int height) { cursorHeight_ = height; }
    void setWindowList(std::vector<platform::DesktopWindow> windows) { windows_ = std::move(windows); }
    // The window that has the keyboard; activating a listed window makes it that.
    void setActiveWindow(std::uint64_t id) { active_ = id; }
    // State as found on the display, without recording a setting.
    void presetScreenSaverActive(bool active) { screenSaverActive_ = active; }
    void presetMouseButtonsSwapped(bool swapped) { swapped_ = swapped; }
    // Whether setWallpaper reports success for a non-empty file name.
    void setWallpaperAccepted(bool accepted) { wallpaperAccepted_ = accepted; }

    // What the code under test did, in call order.
    const std::vector<bool>& screenSaverSettings() const { return screenSaverSettings_; }
    int screenSaverStarts() const { return screenSaverStarts_; }
    const std::vector<bool>& mouseSwapSettings() const { return mouseSwapSettings_; }
    const std::vector<std::string>& wallpapers() const { return wallpapers_; }
    const std::string& currentWallpaper() const { return currentWallpaper_; }
    const std::vector<platform::ScreenSize>& repaints() const { return repaints_; }
    const std::vector<platform::Beep>& beeps() const { return beeps_; }
    const std::vector<std::uint64_t>& activated() const { return activated_; }
    const std::vector<std::uint64_t>& closed() const { return closed_; }
    int arrangeCount() const { return arrangeCount_; }
    void clearRecord();

private:
    platform::ScreenSize screen_{640, 480};
    platform::ScreenPoint origin_;
    platform::ScreenPoint pointer_{};
    std::set<platform::Key> keysDown_;
    int cursorHeight_ = 32;
    std::vector<platform::DesktopWindow> windows_;
    std::uint64_t active_ = 0;
    bool screenSaverActive_ = true;
    bool swapped_ = false;
    bool wallpaperAccepted_ = true;
    std::string currentWallpaper_;

    std::vector<bool> screenSaverSettings_;
    int screenSaverStarts_ = 0;
    std::vector<bool> mouseSwapSettings_;
    std::vector<std::string> wallpapers_;
    std::vector<platform::ScreenSize> repaints_;
    std::vector<platform::Beep> beeps_;
    std::vector<std::uint64_t> activated_;
    std::vector<std::uint64_t> closed_;
    int arrangeCount_ = 0;
};

}  // namespace nuvolar::fakes
