#!/usr/bin/env python3
"""Prints the name and the description of the voice comparison, as a screen reader outside the
program reads them over AT-SPI: from the desktop's applications down to the accessible named
NAME (the first argument). Exit status 1 when it is not found."""
import sys

import pyatspi


def find(accessible, name, depth=0):
    if accessible is None or depth > 12:
        return None
    if accessible.name == name:
        return accessible
    for i in range(accessible.childCount):
        found = find(accessible.getChildAtIndex(i), name, depth + 1)
        if found is not None:
            return found
    return None


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        found = find(desktop.getChildAtIndex(i), sys.argv[1])
        if found is not None:
            print(found.name)
            print(found.description)
            return 0
    return 1


sys.exit(main())
