#pragma once

#include "platform/TaskWindows.h"

#include <map>
#include <utility>
#include <vector>

namespace nuvolar::fakes {

// The desktop's windows as a test scripts them. Each change is told to the
// listener at once, as the window system's notification would be; the
// commands are recorded, and change nothing by themselves.
class FakeTaskWindows : public platform::TaskWindows {
public:
    using Command = std::pair<std::uint64_t, platform::WindowCommand>;

    void watch(Listener listener) override;
    void stopWatching() override;
    bool available() const override { return watching_ && available_; }
    std::vector<platform::TaskWindow> windows() const override;
    std::uint64_t activeWindow() const override { return watching_ ? active_ : 0; }
    std::vector<platform::WindowIcon> icons(std::uint64_t window) override;
    void command(std::uint64_t window, platform::WindowCommand command) override { commands.emplace_back(window, command); }

    void setWindows(std::vector<platform::TaskWindow> windows);
    void setActive(std::uint64_t window);
    // Replaces the window of the same id.
    void changeWindow(const platform::TaskWindow& window);
    void setIcons(std::uint64_t window, std::vector<platform::WindowIcon> icons);
    // A window manager that publishes a client list comes or goes.
    void setAvailable(bool available);

    bool watching() const { return watching_; }

    std::vector<Command> commands;
    int iconReads = 0;

private:
    void tell(Change change, std::uint64_t window) const;

    Listener listener_;
    bool watching_ = false;
    std::vector<platform::TaskWindow> windows_;
    std::uint64_t active_ = 0;
    bool available_ = true;
    std::map<std::uint64_t, std::vector<platform::WindowIcon>> icons_;
};

}  // namespace nuvolar::fakes
