#pragma once

#include "platform/NotificationArea.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <vector>

namespace nuvolar::app {

class TrayButton;

// The notification area on the bar: one button per icon that programs put
// there, in the order they came, at the bar's icon size and one pixel
// apart. It takes the desktop's notification area while it runs (the
// option "Show tray") and is hidden while it shows no icon. Icons that are
// windows of their programs are kept in place under their buttons.
class TrayArea : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIconSize = 16;
    static constexpr int kSpacing = 1;
    static constexpr int kHelpContext = 95;

    explicit TrayArea(platform::NotificationArea& area, QWidget* parent = nullptr);
    ~TrayArea() override;
    TrayArea(const TrayArea&) = delete;
    TrayArea& operator=(const TrayArea&) = delete;

    // Starts or stops the desktop's notification area. It runs while the
    // bar's native window exists: embedded icons are given back before that
    // window goes (Qt destroys it when the bar closes), and taken again when
    // it is made anew.
    void setRunning(bool running);
    bool isRunning() const { return area_.isRunning(); }
    // The width the bar gives it: 0 while it shows no icon.
    int wantedWidth() const;
    // The bar lays itself out again when the wanted width changed.
    void setWidthChanged(std::function<void()> changed) { widthChanged_ = std::move(changed); }
    // Before an icon's menu opens (the bar then stays shown).
    void setMenuOpening(std::function<void()> opening) { menuOpening_ = std::move(opening); }

    // The buttons shown, left to right.
    std::vector<TrayButton*> shownButtons() const;

protected:
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();
    void watchWindow();
    void add(platform::TrayItem& item);
    void change(platform::TrayItem& item);
    void remove(platform::TrayItem& item);
    TrayButton* buttonOf(const platform::TrayItem& item) const;
    void arrange();
    void placeEmbedded();

    platform::NotificationArea& area_;
    std::vector<TrayButton*> buttons_;
    std::function<void()> widthChanged_;
    std::function<void()> menuOpening_;
    int wantedWidth_ = 0;
    bool wanted_ = false;
    bool windowGoing_ = false;
    QPointer<QWindow> watchedWindow_;
};

}  // namespace nuvolar::app
