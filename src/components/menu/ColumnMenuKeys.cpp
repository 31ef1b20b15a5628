#include "components/menu/ColumnMenuKeys.h"

#include <QKeyEvent>

namespace nuvolar::components {

namespace {

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Escape: return true;
    default: return false;
    }
}

// A key the menu may take as an accelerator: a printable character typed
// alone or with Shift or Alt.
bool isAcceleratorKey(const QKeyEvent& key)
{
    const auto held = key.modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier);
    return held == Qt::NoModifier && key.text().size() == 1 && key.text()[0].isPrint();
}

// Text typed ahead is a search, never a command: Ctrl, Alt and Meta keep
// their meanings, and Space chooses the highlighted item.
bool isTypedText(const QKeyEvent& key)
{
    const auto held = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return held == Qt::NoModifier && key.text().size() == 1 && key.text()[0].isPrint() && !key.text()[0].isSpace();
}

KeyResponse highlightStop(int index) { return {index, false, false}; }

KeyResponse activateCurrent() { return {-1, true, false}; }

KeyResponse closeMenu() { return {-1, false, true}; }

KeyResponse leaveMenus()
{
    KeyResponse response;
    response.leave = true;
    return response;
}

KeyResponse leftFrom(const MenuKeyView& menu)
{
    const int neighbour = columnNeighbour(menu.stops, menu.current, -1);
    if (neighbour < 0 && menu.inSubmenu) {
        return closeMenu();
    }
    return highlightStop(neighbour);
}

// Right on an item with nothing to open and no column further right: in
// the outermost menu, the keyboard goes on to what opened it (the bar,
// right of the Start menu's button).
KeyResponse rightFrom(const MenuKeyView& menu)
{
    if (menu.currentOpensSubmenu) {
        return activateCurrent();
    }
    const int neighbour = columnNeighbour(menu.stops, menu.current, 1);
    if (neighbour < 0 && !menu.inSubmenu && menu.current >= 0) {
        return leaveMenus();
    }
    return highlightStop(neighbour);
}

KeyResponse byAccelerator(const QKeyEvent& key, const MenuKeyView& menu)
{
    if (!isAcceleratorKey(key)) {
        return {};
    }
    const AcceleratorMatch match = matchAccelerator(menu.stops, menu.current, key.text()[0]);
    if (match.index < 0 && isTypedText(key)) {
        KeyResponse typed;
        typed.typeAhead = true;
        return typed;
    }
    return {match.index, match.chosen, false};
}

}  // namespace

KeyResponse respondToKey(const QKeyEvent& key, const MenuKeyView& menu)
{
    switch (key.key()) {
    case Qt::Key_Up: return highlightStop(stepInOrder(menu.stops, menu.current, -1));
    case Qt::Key_Down: return highlightStop(stepInOrder(menu.stops, menu.current, 1));
    case Qt::Key_Right: return rightFrom(menu);
    case Qt::Key_Left: return leftFrom(menu);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select: return activateCurrent();
    case Qt::Key_Escape: return closeMenu();
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return leaveMenus();
    default: return byAccelerator(key, menu);
    }
}

bool menuTakesKey(const QKeyEvent& key) { return isNavigationKey(key.key()) || isAcceleratorKey(key); }

bool isHelpKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_F1 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace nuvolar::components
