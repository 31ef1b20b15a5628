"""What the AT-SPI scripts of the end-to-end tests share: waiting for a
condition, walking the accessible tree, doing an object's action."""
import sys
import time

import pyatspi


def wait_for(find, seconds=10.0):
    end = time.monotonic() + seconds
    while True:
        found = find()
        if found is not None or time.monotonic() > end:
            return found
        time.sleep(0.1)


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]


def descendants(node, depth=0, deepest=16):
    for child in children(node):
        yield child
        if depth < deepest:
            yield from descendants(child, depth + 1, deepest)


def fail(text):
    print("FAIL:", text)
    sys.exit(1)


def press(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        fail(f"{node.name!r} has no action {action!r}, only {names}")
    actions.doAction(names.index(action))


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def application(name="nuvolar"):
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for(lambda: next((a for a in children(desktop) if a.name == name), None))
    if app is None:
        fail(f"no application {name!r} on the accessibility bus")
    return app
