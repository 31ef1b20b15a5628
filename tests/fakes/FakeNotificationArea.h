#pragma once

#include "platform/NotificationArea.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nuvolar::fakes {

// A tray icon whose properties a test sets and whose uses it reads back:
// each call leaves a line in `calls` ("activate 10 20", "scroll 120 v",
// "menu read", "chose 7", ...).
class FakeTrayItem : public platform::TrayItem {
public:
    std::string titleText;
    std::string toolTipText;
    platform::TrayItemStatus itemStatus = platform::TrayItemStatus::Active;
    platform::TrayIcon normalIcon;
    platform::TrayIcon attentionIcon;
    bool menuOnly = false;
    // With a menu, readMenu() answers with it at once (unless held).
    std::unique_ptr<platform::TrayMenuEntry> menu;
    bool holdMenu = false;
    std::vector<std::string> calls;
    // The last place() of an embedded icon: parent, x, y, size.
    std::vector<std::int64_t> placed;

    std::string title() const override { return titleText; }
    std::string toolTip() const override { return toolTipText; }
    platform::TrayItemStatus status() const override { return itemStatus; }
    platform::TrayIcon icon() const override
    {
        const bool attention = itemStatus == platform::TrayItemStatus::NeedsAttention && !attentionIcon.isNull();
        return attention ? attentionIcon : normalIcon;
    }
    bool isMenu() const override { return menuOnly; }
    void activate(platform::ScreenPoint at) override { note("activate", at); }
    void secondaryActivate(platform::ScreenPoint at) override { note("secondary", at); }
    void scroll(int delta, bool horizontal) override
    {
        calls.push_back("scroll " + std::to_string(delta) + (horizontal ? " h" : " v"));
    }
    void contextMenu(platform::ScreenPoint at) override { note("context", at); }
    bool hasMenu() const override { return menu != nullptr; }
    void readMenu(std::function<void(const platform::TrayMenuEntry&)> ready) override
    {
        calls.emplace_back("menu read");
        pendingMenu = std::move(ready);
        if (!holdMenu) answerMenu();
    }
    void answerMenu()
    {
        if (pendingMenu) std::exchange(pendingMenu, {})(*menu);
    }
    void submenuOpening(int id) override { calls.push_back("opened " + std::to_string(id)); }
    void chooseMenuEntry(int id) override { calls.push_back("chose " + std::to_string(id)); }
    void place(std::uint64_t parent, int x, int y, int size) override
    {
        placed = {static_cast<std::int64_t>(parent), x, y, size};
    }

    std::function<void(const platform::TrayMenuEntry&)> pendingMenu;

private:
    void note(const char* what, platform::ScreenPoint at)
    {
        calls.push_back(std::string(what) + " " + std::to_string(at.x) + " " + std::to_string(at.y));
    }
};

// The desktop's notification area as a test drives it: items come, change
// and go when the test says.
class FakeNotificationArea : public platform::NotificationArea {
public:
    void start(Listener listener, std::uint64_t window, int iconPixels) override
    {
        listener_ = std::move(listener);
        running_ = true;
        window_ = window;
        iconPixels_ = iconPixels;
        ++starts;
    }
    void stop() override
    {
        while (!items_.empty()) remove(*items_.back());
        running_ = false;
        ++stops;
    }
    bool isRunning() const override { return running_; }

    void add(FakeTrayItem& item)
    {
        items_.push_back(&item);
        listener_.added(item);
    }
    void change(FakeTrayItem& item) { listener_.changed(item); }
    void remove(FakeTrayItem& item)
    {
        std::erase(items_, &item);
        listener_.removed(item);
    }

    std::uint64_t window() const { return window_; }
    int iconPixels() const { return iconPixels_; }
    int starts = 0;
    int stops = 0;

private:
    Listener listener_;
    std::vector<FakeTrayItem*> items_;
    bool running_ = false;
    std::uint64_t window_ = 0;
    int iconPixels_ = 0;
};

}  // namespace nuvolar::fakes
