#!/usr/bin/python3
"""Reads the running viewer through AT-SPI as a screen reader does: prints its
accessible tree, then presses keys in it and prints what each key made the
window tell (focus moves, name and description changes, the delete box).

Run by scripts/read-window.sh, which starts the viewer under Xvfb with a
D-Bus session and the AT-SPI bus. Usage: read_window.py KEY...  where each
KEY is an xdotool key name; "n" opens the delete box, which is read and
answered No with Escape."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "aethervane-viewer"


def find_application():
    for _ in range(100):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == APPLICATION:
                return application
        time.sleep(0.1)
    sys.exit("the viewer does not show on the AT-SPI bus")


def describe(node):
    text = "%s %r" % (node.getRoleName(), node.name)
    if node.description:
        text += " description=%r" % node.description
    for relation in node.getRelationSet():
        targets = [relation.getTarget(i).name for i in range(relation.getNTargets())]
        text += " %s=%r" % (relation.getRelationType().value_nick, targets)
    state = node.getState()
    if state.contains(pyatspi.STATE_FOCUSABLE):
        text += " [focusable]"
    if not state.contains(pyatspi.STATE_SHOWING):
        text += " [not showing]"
    return text


def print_tree(node, depth=0, rows=4):
    print("  " * depth + describe(node))
    children = [child for child in node if child is not None]
    # A list's rows: the first few stand for the rest.
    listed = children if node.getRoleName() not in ("list", "tree") else children[:rows]
    for child in listed:
        print_tree(child, depth + 1)
    if len(listed) < len(children):
        print("  " * (depth + 1) + "... %d more rows" % (len(children) - len(listed)))


told = []
relabelled = []  # the sheet's labels whose name or description changed


def on_event(event):
    source = event.source
    try:
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        if event.type.startswith("object:property-change") and source.getRoleName() == "label":
            if source.name not in relabelled:
                relabelled.append(source.name)
            return
        line = "%s on %s" % (event.type, describe(source))
    except Exception as error:  # the source may be gone by now
        line = "%s on a gone object (%s)" % (event.type, error)
    told.append(line)


def print_told(prefix="  "):
    if relabelled:
        print("%s%d labels told new names and descriptions: %s" % (prefix, len(relabelled), "; ".join(relabelled)))
    for line in told:
        print(prefix + line)
    told.clear()
    relabelled.clear()


def run_loop_for(seconds):
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def read_delete_box():
    for window in find_application():
        if window is not None and window.getRoleName() in ("alert", "dialog"):
            print("  the box:")
            print_tree(window, 2)
            return
    print("  no box is open")


def main():
    application = find_application()
    print("== the window's tree")
    print_tree(application)
    pyatspi.Registry.registerEventListener(
        on_event, "focus:", "object:state-changed:focused", "object:property-change:accessible-name",
        "object:property-change:accessible-description", "object:selection-changed", "window:activate")
    # The window manager activates the window; the focus is then on the panel.
    run_loop_for(1.5)
    print("== at start")
    print_told()
    for key in sys.argv[1:]:
        print("== key %s" % key)
        subprocess.run(["xdotool", "key", key], check=True)
        run_loop_for(0.7)
        print_told()
        if key == "n":
            read_delete_box()
            subprocess.run(["xdotool", "key", "Escape"], check=True)
            run_loop_for(0.7)
            print_told("  after Escape: ")


main()
