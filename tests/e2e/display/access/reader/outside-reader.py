#!/usr/bin/python3
"""A screen reader's view of one program, from a process of its own over the AT-SPI bus.

outside-reader.py tree PID    prints the program's accessible tree as one JSON list, each
                              object with its path, role, name, description, states and
                              actions, in the order a reader walks it.
outside-reader.py listen PID  prints "ready", then every event the program raises as one
                              JSON line, with what its object says when the reader asks
                              back at once (its role, name, description and states), until
                              its input closes.
"""
import json
import sys

import pyatspi
from gi.repository import GLib


def describe(accessible):
    try:
        states = sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates())
        return {
            "role": accessible.getRoleName(),
            "name": accessible.name or "",
            "description": accessible.description or "",
            "states": states,
        }
    except Exception:  # gone before the reader asked
        return {"role": "", "name": "", "description": "", "states": []}


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def tree(pid):
    nodes = []

    def walk(accessible, path):
        node = describe(accessible)
        node["path"] = path
        node["actions"] = actions(accessible)
        nodes.append(node)
        for i in range(accessible.childCount):
            child = accessible.getChildAtIndex(i)
            if child is not None:
                walk(child, "%s/%d" % (path, i))

    app = application(pid)
    if app is not None:
        walk(app, "app")
    print(json.dumps(nodes))


def listen(pid):
    def heard(event):
        source = event.source
        try:
            if source.get_process_id() != pid:
                return
        except Exception:
            return
        line = describe(source)
        line["type"] = event.type
        line["detail1"] = event.detail1
        print(json.dumps(line), flush=True)

    pyatspi.Registry.registerEventListener(heard, "object", "focus", "window")
    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, lambda *_: pyatspi.Registry.stop())
    print("ready", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    {"tree": tree, "listen": listen}[sys.argv[1]](int(sys.argv[2]))
