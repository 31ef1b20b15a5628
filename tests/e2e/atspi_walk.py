#!/usr/bin/python3
"""Walks the running bar through AT-SPI as a screen reader would.

Finds the bar's application, the Start button and the shutdown button by
name, opens the Start menu through the Start button's action, finds its
items and the items of the submenu named on the command line, opens that
submenu (the focus then on its first item) and presses the entry named
there through its accessible action.
Prints what it found; exits 0 when every step worked, 1 otherwise.

Usage: atspi_walk.py GROUP ENTRY   (captions as read aloud, without "&")
"""
import sys

import pyatspi

from atspi_common import application, children, descendants, fail, press, showing, wait_for


def find_named(node, role, name):
    for child in descendants(node):
        if child.getRole() == role and child.name == name:
            return child
    return None


def main():
    group, entry = sys.argv[1], sys.argv[2]
    app = application()
    print("application:", app.name)

    start = wait_for(lambda: find_named(app, pyatspi.ROLE_PUSH_BUTTON, "Start"))
    if start is None:
        fail("no Start button")
    shutdown = find_named(app, pyatspi.ROLE_PUSH_BUTTON, "Shutdown")
    if shutdown is None:
        fail("no button named Shutdown")
    print("buttons:", start.name, shutdown.name)

    press(start, "Press")
    menu = wait_for(lambda: next((c for c in children(start)
                                  if c.getRole() == pyatspi.ROLE_POPUP_MENU and showing(c)), None))
    if menu is None:
        fail("the Start menu did not show")
    items = [c.name for c in children(menu) if c.getRole() == pyatspi.ROLE_MENU_ITEM]
    print("start menu:", items)
    if "Run..." not in items or group not in items:
        fail(f"the Start menu lacks 'Run...' or {group!r}")

    group_item = next(c for c in children(menu) if c.name == group)
    submenu = next((c for c in children(group_item) if c.getRole() == pyatspi.ROLE_POPUP_MENU), None)
    if submenu is None:
        fail(f"{group!r} has no submenu")
    entries = [c.name for c in children(submenu)]
    print("submenu:", entries)
    if entry not in entries:
        fail(f"{entry!r} is not in {group!r}")

    press(group_item, "ShowMenu")
    if wait_for(lambda: True if showing(submenu) else None) is None:
        fail(f"{group!r} did not open")
    # Opened from the keyboard's side, the submenu highlights its first item,
    # and the focus is there.
    first = children(submenu)[0]
    if wait_for(lambda: True if first.getState().contains(pyatspi.STATE_FOCUSED) else None) is None:
        fail(f"the focus is not on {first.name!r}")
    print("focused:", first.name)
    press(next(c for c in children(submenu) if c.name == entry), "Press")
    if wait_for(lambda: None if showing(menu) else True) is None:
        fail("the menus stayed open")
    print("pressed:", entry)
    return 0


if __name__ == "__main__":
    sys.exit(main())
