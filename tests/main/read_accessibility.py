#!/usr/bin/python3
"""Prints what a screen reader finds in a running program over the accessibility bus (AT-SPI):
each window and control with its role, name and description, and the text or value it holds.

    read_accessibility.py APPLICATION-NAME [SECONDS]

One line a control, indented by its depth:  role | name | description | text
Waits up to SECONDS (default 10) for the application to appear on the bus."""
import sys
import time

import pyatspi


def find_application(name, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    try:
        return str(node.queryValue().currentValue)
    except NotImplementedError:
        return ""


def clean(value):
    return (value or "").replace("\n", "\\n")


def walk(node, depth, out):
    if node is None or depth > 12:
        return
    states = node.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        return
    labels = [t.name for r in node.getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for t in (r.getTarget(k) for k in range(r.getNTargets())) if t is not None]
    line = "  " * depth + " | ".join([node.getRoleName(), clean(node.name),
                                      clean(node.description), clean(text_of(node))])
    if labels:
        line += " | labelled by " + ", ".join(labels)
    if states.contains(pyatspi.STATE_FOCUSED):
        line += " | focused"
    out.append(line)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1, out)


def main():
    name = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    app = find_application(name, seconds)
    if app is None:
        print(f"read_accessibility: no application {name!r} on the accessibility bus",
              file=sys.stderr)
        return 1
    out = []
    for i in range(app.childCount):
        walk(app.getChildAtIndex(i), 0, out)
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
