#pragma once

#include "platform/TaskWindows.h"

#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class QMenu;
class QToolButton;

namespace nuvolar::components {

class WindowButton;

// The bar's window list: a button for each window the task bar shows, in
// the window manager's order, sharing the list's width (WindowListLayout).
// It follows the windows while it is shown and lets them go while hidden.
//
// A click activates the window, or minimises it when it was the active
// window as the button was pressed (the click itself may make the bar the
// active window). A right click opens the window's menu; the middle button
// does nothing. A window that asks for attention flashes until it has been
// the active window once; it flashes again only when it asks anew.
class WindowList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 94;
    static constexpr int kMaximumButtonWidth = 160;
    static constexpr int kWithTextWidth = 56;
    static constexpr int kIconOnlyWidth = 24;
    static constexpr int kMoreWidth = 16;
    static constexpr int kGap = 2;
    static constexpr int kFlashIntervalMs = 500;
    static constexpr const char* kName = "Window list";
    static constexpr const char* kMoreName = "More windows";

    using WindowFilter = std::function<bool(std::uint64_t window)>;
    using FallbackIcon = std::function<QIcon(const platform::TaskWindow& window)>;

    explicit WindowList(platform::TaskWindows& windows, QWidget* parent = nullptr);
    ~WindowList() override;

    // Windows the list leaves out (the bar's own).
    void setLeftOut(WindowFilter leftOut) { leftOut_ = std::move(leftOut); }
    // The icon of a window that names none of its own.
    void setFallbackIcon(FallbackIcon icon) { fallbackIcon_ = std::move(icon); }

    // Every window's button in order; those in the "more" menu are hidden.
    const std::vector<WindowButton*>& buttons() const { return buttons_; }
    QToolButton* moreButton() const { return more_; }
    // The window menu or "more" menu open now; null when none is.
    QMenu* openMenu() const;
    // Whether the list has windows to show the bar: it follows them, and a
    // window manager publishes them.
    bool takesRoom() const { return following_ && windows_.available(); }

signals:
    // One of the list's menus is about to open: the bar should stay shown.
    void menuOpening();
    // takesRoom() changed.
    void roomChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void follow(platform::TaskWindows::Change change, std::uint64_t window);
    void rebuild();
    WindowButton* buttonFor(const platform::TaskWindow& window);
    WindowButton* find(std::uint64_t window) const;
    const platform::TaskWindow* shownWindow(std::uint64_t window) const;
    void updateWindow(std::uint64_t window);
    void present(WindowButton& button, const platform::TaskWindow& window);
    void refreshIcon(WindowButton& button, const platform::TaskWindow& window);
    void showActive();
    void showAttention();
    void flash();
    void layOutButtons();
    void clicked(WindowButton& button);
    void openWindowMenu(std::uint64_t window, QPoint at);
    void openMoreMenu();
    void popUp(QMenu* menu, QPoint at);

    platform::TaskWindows& windows_;
    WindowFilter leftOut_;
    FallbackIcon fallbackIcon_;
    std::vector<platform::TaskWindow> shown_;
    std::vector<WindowButton*> buttons_;
    // Windows asking for attention that have been active since they asked.
    std::set<std::uint64_t> acknowledged_;
    std::uint64_t activeAtPress_ = 0;
    QToolButton* more_ = nullptr;
    QPointer<QMenu> menu_;
    QTimer flashTimer_;
    bool flashLit_ = false;
    bool following_ = false;
    bool tookRoom_ = false;
};

}  // namespace nuvolar::components
