#pragma once

#include <QAbstractButton>

#include <cstdint>

namespace nuvolar::components {

// One window's button in the window list: a flat button with the window's
// icon and its title, cut to fit with "...", or the icon alone. The active
// window's button looks pressed; a window that asks for attention flashes
// (the list turns the flash on and off); a minimised one shows its title
// in grey. The tool tip is the whole title.
//
// A left click is clicked(); a right click asks for the window's menu
// (menuRequested). The button takes the keyboard focus by Tab only, so a
// click leaves the focus where it was.
class WindowButton : public QAbstractButton {
    Q_OBJECT
public:
    // The icon's side, in the bar's units.
    static constexpr int kIconExtent = 16;

    explicit WindowButton(std::uint64_t window, QWidget* parent = nullptr);

    std::uint64_t window() const { return window_; }

    void setTitle(const QString& title);
    QString title() const { return title_; }
    void setActive(bool active);
    bool isActive() const { return active_; }
    void setMinimized(bool minimized);
    bool isMinimized() const { return minimized_; }
    // Whether the window asks for attention, and whether the flash is lit
    // at the moment.
    void setAttention(bool attention);
    bool demandsAttention() const { return attention_; }
    void setFlashLit(bool lit);
    bool isFlashLit() const { return flashLit_; }
    void setIconOnly(bool iconOnly);
    bool isIconOnly() const { return iconOnly_; }

    // The title as it is drawn: elided to the room beside the icon.
    QString shownTitle() const;

    QSize sizeHint() const override;

    // The window's menu, from the keyboard or a screen reader: at the
    // button's top left corner, as the pointer has no place to give.
    void openMenuHere() { emit menuRequested(mapToGlobal(QPoint(0, 0))); }

signals:
    // A right click: the window's menu, at `globalPosition`.
    void menuRequested(QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect iconRect() const;
    QRect textRect() const;
    void paintPanel(QPainter& painter) const;
    // Repaints, and tells assistive technology what changed.
    void changed();
    void titleChanged();

    std::uint64_t window_;
    QString title_;
    bool active_ = false;
    bool minimized_ = false;
    bool attention_ = false;
    bool flashLit_ = false;
    bool iconOnly_ = false;
    bool hovered_ = false;
};

}  // namespace nuvolar::components
