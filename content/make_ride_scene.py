#!/usr/bin/env python3
"""Writes the bonus scene "AmbulanceScene" (the ambulance ride) and its controller.

    python3 content/make_ride_scene.py DATA_DIR

The build runs this (the outputs are not kept in git). Outputs under DATA_DIR:
  scenes/AmbulanceScene.scene.json   the scene
  Animations/Ambulance.controller.json

Where to edit (content/ride/):
  town.py       ground, road, houses, trees, puddles, hearts, gate, hospital
  ambulance.py  the runner, its models and their controller
  hud.py        the sticks, buttons, heart counter, hint and finish banner
  kit.py        objects, boxes, sprites, colliders
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ride import ambulance, hud, town  # noqa: E402
from ride.kit import obj, sprite  # noqa: E402
from textfile import write_if_changed  # noqa: E402


def write(path, doc):
    write_if_changed(path, json.dumps(doc, indent=1, ensure_ascii=False) + "\n")


def camera_rig():
    # The rig stands at the ambulance and turns with the look stick; the
    # pivot pitches; the camera sits behind and above, looking a little down.
    cam = obj('Main Camera', [0, 2.9, -6.4], [14, 0, 0], tag='MainCamera', comps=[{
        'type': 'Camera', 'orthographic': False, 'fieldOfView': 55, 'nearClipPlane': 0.3, 'farClipPlane': 130,
        'backgroundColor': '#BFE6FF'}])
    # The sun is far away: it turns with the view but never comes nearer.
    sun = sprite('Sun', 'ride_sun', [10, 9, 40], height=5, billboard='Full')
    return obj('CameraRig', [0, 0, 0], comps=[{
        'type': 'CameraHandle', 'Pivot': 'CameraRig/Pivot', 'rotationSpeed': 1.5, 'limitAngle': 20,
        'currentTarget': 'Ambulance'}], kids=[obj('Pivot', kids=[cam]), sun])


def scene():
    heart_tree, heart_paths = town.hearts()
    ride = {'type': 'AmbulanceRide', 'runner': 'Ambulance', 'hearts': heart_paths,
            'puddles': ['Puddles/Puddle%d' % i for i in range(len(town.PUDDLES))],
            'shadow': 'AmbulanceShadow', 'finishZ': town.FINISH_Z, 'pickupRadius': 1.5, 'coinsPerHeart': 1}
    ride.update(hud.ride_fields())
    return {'objects': [
        obj('EventSystem', comps=[{'type': 'EventSystem'}, {'type': 'PointerInputModule'}]),
        obj('Lighting', comps=[{'type': 'SceneLighting', 'direction': [0.4, -1, 0.5], 'ambient': 0.8,
                                'fogColor': '#BFE6FF', 'fogStart': 50, 'fogEnd': 125}]),
        camera_rig(),
        town.ground(), town.houses(), town.trees(), town.puddles(), heart_tree, town.sky(), town.butterflies(),
        town.gate(), town.hospital(),
        ambulance.ambulance(),
        sprite('AmbulanceShadow', 'ride_shadow', [0, 0.03, 0], scale=[0.9, 1.35], rot=[90, 0, 0], order=-14),
        hud.canvas(), hud.touch_buttons(),
        obj('AmbulanceRide', comps=[ride]),
    ]}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_ride_scene.py DATA_DIR")
    data = os.path.abspath(sys.argv[1])
    write(os.path.join(data, 'scenes', 'AmbulanceScene.scene.json'), scene())
    write(os.path.join(data, 'Animations', 'Ambulance.controller.json'), ambulance.controller())


if __name__ == "__main__":
    main()
