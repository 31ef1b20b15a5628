#pragma once

#include "components/menu/MenuNavigation.h"

#include <vector>

class QKeyEvent;

namespace nuvolar::components {

// An open menu as the keys see it.
struct MenuKeyView {
    std::vector<MenuStop> stops;  // the shown items, in order
    int current = -1;             // the highlighted stop; -1 for none
    bool currentOpensSubmenu = false;
    bool inSubmenu = false;  // another menu's item opened this one
};

// What a key asks of the menu, to be done in this order: highlight a stop,
// activate the highlighted item (open its submenu or choose it), close the
// menu. Or it asks the menus to close and hand the keyboard on: back to
// what opened them (leave), or to a search for the typed text (typeAhead).
struct KeyResponse {
    int highlight = -1;  // -1: the highlight stays
    bool activate = false;
    bool close = false;
    bool leave = false;
    bool typeAhead = false;

    bool operator==(const KeyResponse&) const = default;
};

// Up and Down move through the items in order, across columns; Right opens
// the highlighted item's submenu or moves to the next column, Left to the
// previous column or, in a submenu, back out of it; Enter, Space and Select
// activate; Esc closes; a letter goes by the accelerators.
//
// Tab and Shift+Tab, and Right on an item of the outermost menu with
// nothing to open and no column further right, leave the menus for what
// opened them. A printable character that is no
// accelerator of the menu, typed without Ctrl, Alt or Meta, is typed ahead.
KeyResponse respondToKey(const QKeyEvent& key, const MenuKeyView& menu);

// The keys an open menu uses, which must reach it even where a shortcut of
// the application would take them.
bool menuTakesKey(const QKeyEvent& key);

// F1, alone or from the keypad: help on the highlighted item.
bool isHelpKey(const QKeyEvent& key);

}  // namespace nuvolar::components
