/*
 * Setters store the scripted state first and then report it through tell(), so a listener that
 * reads back during the call finds the new values. They work before watch() too, but windows()
 * stays empty until then. stopWatching() keeps the state for a later watch().
 */
#include "FakeTaskWindows.h"

#include <algorithm>

namespace nuvolar::fakes {

void FakeTaskWindows::watch(Listener listener)
{
    // Nothing is told here, so windows set earlier are found only by calling windows().
    listener_ = std::move(listener);
    watching_ = true;
}

void FakeTaskWindows::stopWatching()
{
    listener_ = nullptr;
    watching_ = false;
}

std::vector<platform::TaskWindow> FakeTaskWindows::windows() const
{
    return watching_ ? windows_ : std::vector<platform::TaskWindow>{};
}

std::vector<platform::WindowIcon> FakeTaskWindows::icons(std::uint64_t window)
{
    // Reads of unknown windows count too.
    ++iconReads;
    const auto found = icons_.find(window);
    return found == icons_.end() ? std::vector<platform::WindowIcon>{} : found->second;
}

void FakeTaskWindows::setWindows(std::vector<platform::TaskWindow> windows)
{
    windows_ = std::move(windows);
    tell(Change::List, 0);
}

void FakeTaskWindows::setActive(std::uint64_t window)
{
    active_ = window;
    tell(Change::Active, window);
}

void FakeTaskWindows::changeWindow(const platform::TaskWindow& window)
{
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [&window](const platform::TaskWindow& known) { return known.id == window.id; });
    // With windows 1 and 2 listed, a change to 3 is dropped untold.
    if (found == windows_.end()) return;
    *found = window;
    tell(Change::Window, window.id);
}

void FakeTaskWindows::setIcons(std::uint64_t window, std::vector<platform::WindowIcon> icons)
{
    icons_[window] = std::move(icons);
    tell(Change::Icon, window);
}

void FakeTaskWindows::setAvailable(bool available)
{
    available_ = available;
    tell(Change::List, 0);
}

void FakeTaskWindows::tell(Change change, std::uint64_t window) const
{
    // Calling an empty std::function would throw.
    if (listener_) listener_(change, window);
}

}  // namespace nuvolar::fakes
