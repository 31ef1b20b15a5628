#pragma once

#include "platform/TrayItem.h"

#include <QAbstractButton>
#include <QPixmap>

class QPainter;

namespace nuvolar::app {

// One icon of the notification area on the bar: a flat push button as big
// as the bar's icons, named for screen readers by the program's title (or
// its tool tip). Left click (Space, Enter) activates the program, or opens
// its menu when the icon is only a menu; middle click is its second
// action; the wheel scrolls it; right click (the menu key, Shift+F10)
// opens its menu. An icon that needs attention is framed in the highlight
// colour.
class TrayButton : public QAbstractButton {
    Q_OBJECT
public:
    TrayButton(platform::TrayItem& item, int size, QWidget* parent = nullptr);

    platform::TrayItem& item() const { return item_; }
    // Reads the item again: picture, names, status.
    void refresh();
    bool isWanted() const { return item_.status() != platform::TrayItemStatus::Passive; }
    bool needsAttention() const { return item_.status() == platform::TrayItemStatus::NeedsAttention; }
    const QPixmap& picture() const { return picture_; }

    QSize sizeHint() const override { return {size_, size_}; }

    // The menu, above the button; `at` is where the pointer is.
    void openMenu(QPoint at);
    // What the keyboard does on the bar: the click's action, and the menu
    // from the button's middle.
    void activate();
    void openMenuHere() { openMenu(centre()); }

signals:
    // Before the icon's menu opens.
    void menuOpening();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showMenu(const platform::TrayMenuEntry& root);
    void drawInitial(QPainter& painter);
    platform::ScreenPoint pointerAt(QPoint global) const;
    QPoint centre() const;

    platform::TrayItem& item_;
    int size_;
    QPixmap picture_;
    bool unknownIcon_ = false;
    bool keyboardFocus_ = false;
};

}  // namespace nuvolar::app
