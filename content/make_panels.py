#!/usr/bin/env python3
"""Writes the shell's panel resources: "UI/Canvas" and one "UI/<PanelClass>" per panel.

    python3 content/make_panels.py OUT_DIR

The build runs this (the outputs are not kept in git). Each module of
content/ui/ other than kit.py writes its panels when imported; add a module for
a new panel (kit.py holds the shared building blocks and the panel skeleton).
"""
import importlib
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from ui import kit  # noqa: E402


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_panels.py OUT_DIR")
    kit.OUT = os.path.abspath(sys.argv[1])
    for info in sorted(pkgutil.iter_modules([os.path.join(HERE, "ui")]), key=lambda m: m.name):
        if info.name != "kit":
            importlib.import_module("ui." + info.name)


if __name__ == "__main__":
    main()
