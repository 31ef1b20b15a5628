#!/usr/bin/python3
"""The bar's window list through AT-SPI, as a screen reader meets it.

  atspi_window_list.py list        one line per window button, in order:
                                   NAME|X|Y|WIDTH|HEIGHT|STATES|DESCRIPTION
                                   (screen coordinates; STATES the ones of
                                   pressed, active, animated it has)
  atspi_window_list.py press NAME  presses that button through its Press action

Exits 0 when it found the list (and the button), 1 otherwise.
"""
import sys
import time

import pyatspi

STATES = [("pressed", pyatspi.STATE_PRESSED), ("active", pyatspi.STATE_ACTIVE),
          ("animated", pyatspi.STATE_ANIMATED)]


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]


def find(node, test, depth=0):
    for child in children(node):
        if test(child):
            return child
        if depth < 12:
            found = find(child, test, depth + 1)
            if found is not None:
                return found
    return None


def window_list():
    end = time.monotonic() + 10
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        app = next((a for a in children(desktop) if a.name == "nuvolar"), None)
        if app is not None:
            found = find(app, lambda n: n.getRole() == pyatspi.ROLE_PANEL and n.name == "Window list")
            if found is not None:
                return found
        if time.monotonic() > end:
            print("FAIL: no window list")
            sys.exit(1)
        time.sleep(0.1)


def buttons(node):
    return [c for c in children(node) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON and
            c.getState().contains(pyatspi.STATE_SHOWING) and c.name != "More windows"]


def describe(button):
    box = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    states = ",".join(name for name, state in STATES if button.getState().contains(state))
    return f"{button.name}|{box.x}|{box.y}|{box.width}|{box.height}|{states}|{button.description}"


def main():
    shown = buttons(window_list())
    if sys.argv[1] == "list":
        for button in shown:
            print(describe(button))
        return 0
    target = next((b for b in shown if b.name == sys.argv[2]), None)
    if target is None:
        print("FAIL: no button", sys.argv[2])
        return 1
    actions = target.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    actions.doAction(names.index("Press"))
    print("pressed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
