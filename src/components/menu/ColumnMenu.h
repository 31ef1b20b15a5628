#pragma once

#include "components/menu/ColumnLayout.h"
#include "components/menu/ColumnMenuPainter.h"
#include "components/menu/TypedKeys.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;

namespace nuvolar::components {

struct KeyResponse;
struct MenuKeyView;

// A popup menu that lays its items out in columns the classic way: an item
// marked as a column break starts a new column, with a vertical bar line
// between the columns, and a column that would run past the bottom of the
// screen continues in the next one. QMenu only knows the second rule, so it
// cannot start a column at a chosen item; this menu does both, and draws
// its items with the style's menu item primitives so it looks like QMenu.
//
// Items are the widget's actions (QWidget::addAction). An item is a
// separator line when the action is a separator or its caption is exactly
// "-"; "&" marks the accelerator letter. An item opens a submenu (another
// ColumnMenu) when added with addSubmenu().
//
// The keyboard works as in any desktop menu: Up and Down move through the
// items (across columns, in order), Left and Right move between columns and
// into and out of submenus, Enter or Space chooses, Esc closes the innermost
// menu, a letter chooses the item with that accelerator (or, when several
// share it, moves to the next of them). F1 closes the menus and asks for
// help on the highlighted item (helpRequested, emitted by the outermost
// menu). Where the outermost menu's opener listens, Tab (or Right with
// nowhere to go) closes the menus and hands the keyboard back to it
// (keyboardLeft), and a character that is no accelerator of the open menu
// starts a search (typedAhead): the keys typed from then on go to the
// window the search opens, once it has the keyboard (TypedKeys).
class ColumnMenu : public QWidget {
    Q_OBJECT
public:
    // The part of the screen the menu must stay in, in screen coordinates.
    using ScreenArea = std::function<QRect()>;

    explicit ColumnMenu(QWidget* parent = nullptr);
    ~ColumnMenu() override;

    // Without one, the menu uses the geometry of the screen it opens on.
    // Submenus added later inherit it.
    void setScreenArea(ScreenArea area);
    QRect screenArea() const;

    // Something that adds the menu's items when they are first needed: run
    // once, before the menu is first laid out, measured, read or opened.
    void setItemsOnDemand(std::function<void()> addItems) { itemsOnDemand_ = std::move(addItems); }

    // A new item, owned by this menu, that opens `submenu`.
    QAction* addSubmenu(const QString& caption, ColumnMenu* submenu);
    ColumnMenu* submenu(const QAction* item) const;

    void setColumnBreak(QAction* item, bool on);
    bool columnBreak(const QAction* item) const;

    // Takes the given native windows off the screen at once, without
    // waiting for the window system's answer (the platform's
    // unmapWindowsNow). Set on the outermost menu; its submenus use it.
    using ImmediateHide = std::function<void(const std::vector<std::uint64_t>&)>;
    void setImmediateHide(ImmediateHide hide) { immediateHide_ = std::move(hide); }
    // An item whose command must not wait for the window system: it starts
    // a program. Chosen, it has the open menus leave the screen at once
    // through the immediate hide; its command runs; only then do the menus
    // close the Qt way, which waits for the X server's answers (closing a
    // submenu, Qt grabs the keyboard and pointer again for the menu that
    // remains, and it checks the last ungrab). A command that shows a dialog
    // finds the menus closed (QtPrompts closes open popups first). Without
    // an immediate hide the item closes the menus first, like any other.
    void setStartsAtOnce(QAction* item, bool on);

    // Opens the menu with its top-left corner at `point`, moved the way the
    // classic desktop keeps a popup menu on the screen: above the point when
    // it does not fit below, to the left when it does not fit on the right.
    void popup(const QPoint& point);
    // What the first opening would do before it can show anything, done
    // ahead: the items measured and laid out, the native window made (the
    // menu keeps it, see closeEvent).
    void prepareFirstOpening();
    // Closes this menu's whole chain of open menus, choosing nothing.
    void closeMenus() { closeChain(); }
    // Highlights the first item that can be chosen, as a menu opened from
    // the keyboard does: screen readers hear of it as the focus.
    void highlightFirst() { selectFirst(); }

    QAction* activeAction() const { return active_; }
    void setActiveAction(QAction* item);
    // The item's rectangle in the menu; empty for an item not shown.
    QRect actionGeometry(const QAction* item) const;
    QAction* actionAt(const QPoint& position) const;
    int columnCount() const;
    // Where the bar lines stand, one left of every column but the first: the
    // x of each line's left (dark) stripe; a line is two pixels wide.
    std::vector<int> barLines() const;

    // The menu that opened this one as its submenu, while it is open.
    ColumnMenu* parentMenu() const { return parentMenu_; }
    ColumnMenu* openSubmenu() const { return openSubmenu_; }

    // What assistive technology reads and does (ColumnMenuAccessible): the
    // items shown, in order; how each is drawn; and an item chosen as with
    // Enter on it (a submenu opens, any other enabled item runs).
    std::vector<QAction*> shownItems() const;
    MenuItemState itemState(const QAction* item) const { return stateOf(item); }
    void activateItem(QAction* item);

    QSize sizeHint() const override;

signals:
    void aboutToShow();
    void aboutToHide();
    // Emitted, after the menus have closed, by the menu holding the chosen
    // item and by every menu that led to it.
    void triggered(QAction* item);
    // F1 on an open menu: the help context of the highlighted item (or of
    // the item that opened its menu, or the menu's own), 0 for none.
    void helpRequested(int context);
    // Emitted by the outermost menu: the keys handed the keyboard back to
    // the menu's opener (after the menus have closed), or typed `text`,
    // the start of a search (the menus close once the window the search
    // opens has the keyboard, or when the handler returns).
    void keyboardLeft();
    void typedAhead(const QString& text);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout, computed when needed.
    void invalidateLayout();
    void layOut() const;
    MenuItemState stateOf(const QAction* item) const;
    // Where the item stands among the shown ones; -1 for an item not shown.
    int shownIndex(const QAction* item) const;

    bool isSeparator(const QAction* item) const;
    bool selectable(const QAction* item) const;
    bool opensSubmenu(const QAction* item) const;

    // The chain of open menus.
    ColumnMenu* rootMenu();
    ColumnMenu* menuAt(const QPoint& globalPosition);
    void closeChain();
    void closeSubmenu();
    void openSubmenuOf(QAction* item, bool selectFirst);
    QPoint submenuPosition(const QAction* item, const QSize& size) const;
    void showAt(const QPoint& topLeft);
    void keepOpenSubmenu(ColumnMenu* child);
    void syncSubmenu();

    // What the pointer and the keys do.
    void hoverInside(const QPoint& position);
    void pressInside(const QPoint& position);
    void releaseInside(const QPoint& position);
    void choose(QAction* item);
    bool hideAtOnce(const QAction* item);
    void activateByKeyboard(QAction* item);
    MenuKeyView keyView() const;
    void follow(const KeyResponse& response);
    bool handOnKeyboard(const KeyResponse& response, const QKeyEvent& key);
    void typeAhead(const QKeyEvent& key);
    bool holdsTypedKeys() const;
    void selectFirst();
    void requestHelp();

    ScreenArea screenArea_;
    mutable std::function<void()> itemsOnDemand_;
    QHash<const QAction*, QPointer<ColumnMenu>> submenus_;
    QSet<const QAction*> breaks_;
    QSet<const QAction*> atOnce_;
    ImmediateHide immediateHide_;
    QPointer<QAction> active_;
    QPointer<ColumnMenu> parentMenu_;
    QPointer<ColumnMenu> openSubmenu_;
    QTimer submenuTimer_;
    bool mouseDown_ = false;
    TypedKeys* typedKeys_ = nullptr;

    mutable ColumnMenuPainter painter_;
    mutable bool layoutValid_ = false;
    // The visible items, in order, and where the layout put each of them.
    mutable std::vector<QAction*> shown_;
    mutable ColumnLayoutResult layout_;
    mutable QSize size_;
};

}  // namespace nuvolar::components
