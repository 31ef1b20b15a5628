#!/usr/bin/python3
"""Reads and drives the running bar through AT-SPI, as a screen reader does.

Usage:
  atspi_reach.py focus NAME        wait until the object NAME has the focus
  atspi_reach.py unfocused NAME    wait until nothing named NAME has it
  atspi_reach.py text NAME         print the text of the text field NAME
  atspi_reach.py toggle NAME...    toggle each check box NAME by its action
  atspi_reach.py session COMMAND   the setup task by actions alone: open the
                                   Start menu, the label menu, "Setup...",
                                   add an entry "AT-SPI probe" running
                                   COMMAND, and start it from the Start menu
Names are as read aloud (without "&"). Prints what it found and did; exits
0 when every step worked, 1 otherwise.
"""
import sys

import pyatspi

from atspi_common import application, descendants, fail, press, wait_for


def has(node, state):
    return node.getState().contains(state)


def find(root, name, role=None, showing=False):
    for node in descendants(root):
        if node.name == name and (role is None or node.getRole() == role) and (not showing or has(node, pyatspi.STATE_SHOWING)):
            return node
    return None


def need(root, name, role=None, showing=False):
    node = wait_for(lambda: find(root, name, role, showing))
    if node is None:
        fail(f"no {'showing ' if showing else ''}{name!r}")
    return node


def act(node, action):
    press(node, action)
    print(f"{action}: {node.name}")


def focused(app):
    return [n.name for n in descendants(app) if has(n, pyatspi.STATE_FOCUSED)]


def wait_focus(app, name):
    node = wait_for(lambda: next((n for n in descendants(app) if n.name == name and has(n, pyatspi.STATE_FOCUSED)), None))
    if node is None:
        fail(f"{name!r} does not get the focus; focused: {focused(app)}")
    print("focused:", name)
    return node


def set_text(node, text):
    node.queryEditableText().setTextContents(text)
    print(f"text of {node.name}: {text}")


def session(app, command):
    start = need(app, "Start", pyatspi.ROLE_PUSH_BUTTON)
    act(start, "Press")
    need(start, "Start", pyatspi.ROLE_POPUP_MENU, showing=True)
    print("start menu shown")

    title = need(app, "Nuvolar 1.10", pyatspi.ROLE_LABEL)
    act(title, "ShowMenu")
    label_menu = need(title, "Configuration menu", pyatspi.ROLE_POPUP_MENU, showing=True)
    act(need(label_menu, "Configuration", pyatspi.ROLE_MENU_ITEM), "ShowMenu")
    submenu = need(label_menu, "Configuration", pyatspi.ROLE_POPUP_MENU, showing=True)
    act(need(submenu, "Setup...", pyatspi.ROLE_MENU_ITEM), "Press")

    dialog = need(app, "Nuvolar 1.10", pyatspi.ROLE_DIALOG, showing=True)
    act(need(dialog, "Add Item", pyatspi.ROLE_PUSH_BUTTON), "Press")
    wait_focus(app, "Description")
    set_text(need(dialog, "Description", pyatspi.ROLE_TEXT), "AT-SPI probe")
    set_text(need(dialog, "Command Line", pyatspi.ROLE_TEXT), command)
    act(need(dialog, "OK", pyatspi.ROLE_PUSH_BUTTON), "Press")
    need(dialog, "AT-SPI probe", pyatspi.ROLE_LIST_ITEM)
    print("entry added")

    act(start, "Press")
    menu = need(start, "Start", pyatspi.ROLE_POPUP_MENU, showing=True)
    act(need(menu, "AT-SPI probe", pyatspi.ROLE_MENU_ITEM), "Press")
    print("launched")


def toggle(app, names):
    for name in names:
        box = need(app, name, pyatspi.ROLE_CHECK_BOX)
        before = has(box, pyatspi.STATE_CHECKED)
        act(box, "Toggle")
        if wait_for(lambda: True if has(box, pyatspi.STATE_CHECKED) != before else None) is None:
            fail(f"{name!r} did not change")
        print(f"toggled: {name} now {'on' if not before else 'off'}")


def main():
    what = sys.argv[1]
    app = application()
    if what == "focus":
        wait_focus(app, sys.argv[2])
    elif what == "unfocused":
        name = sys.argv[2]
        if wait_for(lambda: None if name in focused(app) else True) is None:
            fail(f"{name!r} keeps the focus")
        print("unfocused:", name)
    elif what == "text":
        node = need(app, sys.argv[2], pyatspi.ROLE_TEXT)
        print("text:", node.queryText().getText(0, -1))
    elif what == "toggle":
        toggle(app, sys.argv[2:])
    elif what == "session":
        session(app, sys.argv[2])
    else:
        fail(f"unknown command {what!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
