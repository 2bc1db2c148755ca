#!/usr/bin/env python3
"""Writes the play scene "GameScene" and the data it uses.

    python3 content/make_game_scene.py DATA_DIR

The build runs this (the outputs are not kept in git). Outputs under DATA_DIR:
  scenes/GameScene.scene.json        the scene
  Animations/*.controller.json       animator controllers of the scene
  Prefabs/Treatment/*.prefab.json    spot indicator, tick mark, sparkle burst

The scene holds the item table of all seven patients (data/LEVELS.md lists
which index is which tool); the level controller keeps the patient's tools and
removes the rest at start. Positions are canvas units of the 1280x720 design
(origin at the centre, y up). Hand points come from art/README.md: a point
(x, y) of a 520x520 hand image is at canvas (x - 260, 330 - y).

Where to edit (content/game_scene/):
  tree.py         scene objects, prefab instances, references, rects
  kit.py          components, controllers, shared prefabs, coordinates, Spot, Tool
  level1..7.py    one patient each: its spots and tools
  patients.py     the patient templates (hands, the mouth)
  controllers.py  the scene's other animator controllers
  scene.py        assembly: canvas, tool bar, menus, level controller
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game_scene import tree  # noqa: E402
from textfile import write_if_changed  # noqa: E402


def write(path, doc, indent=1):
    write_if_changed(path, json.dumps(doc, indent=indent, ensure_ascii=False) + "\n")


def positioned(objs):
    out = []
    for o in objs:
        j = o.json()
        if o.name == "Main Camera":
            j["position"] = [0, 0, -100]
        out.append(j)
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_game_scene.py DATA_DIR")
    tree.DATA = os.path.abspath(sys.argv[1])
    from game_scene import kit, scene
    objects = scene.build_scene()
    write(os.path.join(tree.DATA, "scenes", "GameScene.scene.json"), {"objects": positioned(objects)}, indent=0)
    for name, doc in kit.CONTROLLERS.items():
        write(os.path.join(tree.DATA, "Animations", name + ".controller.json"), doc)
    for path, node in kit.PREFABS.items():
        write(os.path.join(tree.DATA, path + ".prefab.json"), node.json())


if __name__ == "__main__":
    main()
