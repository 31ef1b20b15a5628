#include "FakeDesktop.h"

#include <algorithm>

namespace nuvolar::fakes {

void FakeDesktop::setScreenSaverActive(bool active)
{
    screenSaverSettings_.push_back(active);
    screenSaverActive_ = active;
}

void FakeDesktop::setMouseButtonsSwapped(bool swapped)
{
    mouseSwapSettings_.push_back(swapped);
    swapped_ = swapped;
}

bool FakeDesktop::setWallpaper(const std::string& file)
{
    // Logged before the check, so a refused file shows up among the wallpapers while the current
    // one stays. An empty name succeeds even when refusals are set.
    wallpapers_.push_back(file);
    if (!file.empty() && !wallpaperAccepted_) return false;
    currentWallpaper_ = file;
    return true;
}

void FakeDesktop::repaintDesktop(int width, int height) { repaints_.push_back({width, height}); }

void FakeDesktop::setKeyDown(platform::Key key, bool down)
{
    if (down) {
        keysDown_.insert(key);
    } else {
        keysDown_.erase(key);
    }
}

bool FakeDesktop::activateWindow(std::uint64_t id)
{
    auto it = std::find_if(windows_.begin(), windows_.end(), [id](const auto& w) { return w.id == id; });
    if (it == windows_.end()) return false;
    it->minimized = false;
    activated_.push_back(id);
    active_ = id;
    return true;
}

bool FakeDesktop::closeWindow(std::uint64_t id)
{
    auto it = std::find_if(windows_.begin(), windows_.end(), [id](const auto& w) { return w.id == id; });
    if (it == windows_.end()) return false;
    windows_.erase(it);
    closed_.push_back(id);
    return true;
}

void FakeDesktop::clearRecord()
{
    screenSaverSettings_.clear();
    screenSaverStarts_ = 0;
    mouseSwapSettings_.clear();
    wallpapers_.clear();
    repaints_.clear();
    beeps_.clear();
    activated_.clear();
    closed_.clear();
    arrangeCount_ = 0;
}

}  // namespace nuvolar::fakes
