#!/usr/bin/env python3
"""Writes the play scene "GameScene" and the data it uses.

    python3 src/treatment/scene/make_game_scene.py [DATA_DIR]

Outputs (under DATA_DIR, default the repository's data/):
  scenes/GameScene.scene.json        the scene
  Animations/*.controller.json       animator controllers of the scene
  Prefabs/Treatment/*.prefab.json    spot indicator, tick mark, sparkle burst

The scene holds the item table of all seven patients (data/LEVELS.md lists
which index is which tool); the level controller keeps the patient's tools and
removes the rest at start. Positions are canvas units of the 1280x720 design
(origin at the centre, y up). Hand points come from art/README.md: a point
(x, y) of a 520x520 hand image is at canvas (x - 260, 330 - y).

Sections: tree helpers | components | controllers | shared pieces | patients
| spots and tools per level | scene assembly | output.
"""
import json
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
DATA = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "data")

# ----------------------------------------------------------------------------- tree helpers


class N:
    """A scene object under construction; references to it become paths."""

    def __init__(self, name, rect=None, comps=None, children=None, active=None, rot=None, scale=None):
        self.name = name
        self.parent = None
        self.rect = rect
        self.comps = comps or []
        self.children = []
        self.active = active
        self.rot = rot
        self.scale = scale
        self.tag = None
        for c in children or []:
            self.add(c)

    def add(self, child):
        assert child.parent is None, child.name
        child.parent = self
        self.children.append(child)
        return child

    def path(self):
        return self.name if self.parent is None else self.parent.path() + "/" + self.name

    def find(self, name):
        for c in self.children:
            if c.name == name:
                return c
        raise KeyError(self.path() + "/" + name)

    def json(self):
        names = [c.name for c in self.children]
        dup = {n for n in names if names.count(n) > 1}
        assert not dup, (self.path(), dup)
        out = {"name": self.name}
        if self.tag:
            out["tag"] = self.tag
        if self.active is not None:
            out["active"] = self.active
        if self.rect is not None:
            out["rect"] = self.rect
        if self.rot:
            out["rotation"] = self.rot
        if self.scale is not None:
            out["scale"] = self.scale
        if self.comps:
            out["components"] = [resolve(c) for c in self.comps]
        if self.children:
            out["children"] = [c.json() for c in self.children]
        return out


class Prefab:
    """A prefab instance in the tree: {"prefab": path, overrides}."""

    def __init__(self, name, prefab, rect=None, overrides=None, active=None, rot=None, scale=None):
        self.name = name
        self.parent = None
        self.prefab = prefab
        self.rect = rect
        self.overrides = overrides or {}
        self.active = active
        self.rot = rot
        self.scale = scale
        self.children = []

    def path(self):
        return self.parent.path() + "/" + self.name

    def child(self, sub):
        """A reference into the prefab instance."""
        return PathRef(self, sub)

    def json(self):
        out = {"prefab": self.prefab, "name": self.name}
        if self.active is not None:
            out["active"] = self.active
        if self.rect is not None:
            out["rect"] = self.rect
        if self.rot:
            out["rotation"] = self.rot
        if self.scale is not None:
            out["scale"] = self.scale
        if self.overrides:
            out["overrides"] = resolve(self.overrides)
        return out


class PathRef:
    def __init__(self, node, sub):
        self.node, self.sub = node, sub

    def path(self):
        return self.node.path() if self.sub is None else self.node.path() + "/" + self.sub


def resolve(v):
    if isinstance(v, (N, Prefab, PathRef)):
        return v.path()
    if isinstance(v, dict):
        return {k: resolve(x) for k, x in v.items()}
    if isinstance(v, list):
        return [resolve(x) for x in v]
    return v


def rect(x=0, y=0, w=100, h=100, amin=None, amax=None, pivot=None):
    r = {"anchoredPosition": [round(x, 2), round(y, 2)], "sizeDelta": [round(w, 2), round(h, 2)]}
    if amin is not None:
        r["anchorMin"] = amin
    if amax is not None:
        r["anchorMax"] = amax
    if pivot is not None:
        r["pivot"] = pivot
    return r


def stretch():
    return rect(0, 0, 0, 0, [0, 0], [1, 1])


SPRITE_SIZES = {}


def size_of(sprite):
    if sprite not in SPRITE_SIZES:
        with open(os.path.join(DATA, "sprites", sprite + ".png"), "rb") as f:
            head = f.read(24)
        SPRITE_SIZES[sprite] = struct.unpack(">II", head[16:24])
    return SPRITE_SIZES[sprite]


# ----------------------------------------------------------------------------- components


def image(sprite=None, color=None, raycast=False, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color is not None:
        c["color"] = color
    c.update(extra)
    return c


def pic(name, sprite, x=0, y=0, s=1.0, rot=None, color=None, raycast=False, active=None, w=None, h=None):
    sw, sh = size_of(sprite)
    return N(name, rect(x, y, (w or sw) * s, (h or sh) * s), [image(sprite, color, raycast)], rot=rot, active=active)


def solid(name, x, y, w, h, color, rot=None, raycast=False, active=None):
    return N(name, rect(x, y, w, h), [image(None, color, raycast)], rot=rot, active=active)


def animator(controller, **extra):
    c = {"type": "Animator", "controller": "Animations/" + controller}
    c.update(extra)
    return c


def box(w, h, x=0, y=0, trigger=True, enabled=None):
    c = {"type": "BoxCollider2D", "isTrigger": trigger, "size": [w, h], "offset": [x, y]}
    if enabled is not None:
        c["enabled"] = enabled
    return c


def button(target, method, component=None, graphic=None, **arg):
    call = {"target": target, "method": method}
    if component:
        call["component"] = component
    call.update(arg)
    c = {"type": "Button", "onClick": [call]}
    if graphic is not None:
        c["targetGraphic"] = graphic
    return c


def text(t, size=28, color="#3B4A6BFF", align="MiddleCenter", style="Bold"):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "fontStyle": style,
            "raycastTarget": False}


def particles(sprite, **f):
    c = {"type": "ParticleSystem", "sprite": sprite, "playOnAwake": False}
    c.update(f)
    return c


def burst(sprite, count=10, speed=(120, 220), size=(22, 34), life=(0.5, 0.8), color="#FFFFFFFF", gravity=(0, -120)):
    return particles(sprite, looping=False, duration=1.0, rateOverTime=0, bursts=[[0, count]],
                     startSpeed=list(speed), startSize=list(size), startLifetime=list(life), startColor=color,
                     gravity=list(gravity), shape="Circle", radius=12, sizeOverLifetime=[1, 0.3],
                     colorOverLifetimeEnd=[1, 1, 1, 0])


def stream(sprite, rate=24, speed=(140, 220), size=(14, 24), life=(0.35, 0.6), color="#FFFFFFFF", angle=25,
           gravity=(0, -200)):
    return particles(sprite, looping=True, duration=1.0, rateOverTime=rate, startSpeed=list(speed),
                     startSize=list(size), startLifetime=list(life), startColor=color, gravity=list(gravity),
                     shape="Cone", radius=8, angle=angle, sizeOverLifetime=[1, 0.5], colorOverLifetimeEnd=[1, 1, 1, 0])


# ----------------------------------------------------------------------------- controllers

CONTROLLERS = {}


def track(path, prop, keys, interp=None):
    t = {"path": path, "property": prop, "keys": keys}
    if interp:
        t["interpolation"] = interp
    return t


def clip(tracks, length=None, loop=False, events=None):
    c = {"loop": loop, "tracks": tracks}
    if length is not None:
        c["length"] = length
    if events:
        c["events"] = events
    return c


def controller(name, default, states, parameters=None, transitions=None):
    """states: {stateName: clip dict or None}."""
    clips = {}
    keys = {}  # one inline clip per distinct clip object, shared by its states
    st = []
    for sname, c in states.items():
        entry = {"name": sname}
        if c is not None:
            key = keys.setdefault(id(c), sname)
            clips[key] = c
            entry["clip"] = key
        st.append(entry)
    doc = {"defaultState": default, "states": st, "clips": clips}
    if parameters:
        doc["parameters"] = parameters
    if transitions:
        doc["transitions"] = transitions
    CONTROLLERS[name] = doc
    return name


def pulse_clip(path="", lo=0.92, hi=1.08, period=0.9):
    return clip([track(path, "scale", [[0, lo], [period / 2, hi], [period, lo]])], period, loop=True)


# ----------------------------------------------------------------------------- shared pieces

PREFABS = {}

INDICATOR = "Prefabs/Treatment/SpotIndicator"
TICK = "Prefabs/Treatment/TickMark"
SPARKLE = "Prefabs/Treatment/SparkleBurst"


def build_prefabs():
    controller("SpotMarker", "Pulse", {"Pulse": clip([
        track("Marker", "scale", [[0, 0.9], [0.45, 1.06], [0.9, 0.9]]),
        track("Marker", "rotationZ", [[0, 0], [0.9, -30]])], 0.9, loop=True)})
    # Hidden until a tool that treats the spot is picked up.
    ind = N("SpotIndicator", rect(0, 0, 110, 110), [animator("SpotMarker")], active=False, children=[
        pic("Ring", "progress_ring_bg", s=0.92, color=[1, 1, 1, 0.85]),
        N("Fill", rect(0, 0, 110, 110), [image("progress_ring_fill", imageType="Filled", fillMethod="Radial360",
                                                  fillOrigin=2, fillAmount=0, fillClockwise=True)]),
        pic("Marker", "spot_marker", s=1.0),
    ])
    PREFABS[INDICATOR] = ind

    controller("TickMark", "Hidden", {
        "Hidden": clip([track("", "scale", [[0, 0]])], 0.1),
        "ItemDoneAnimation": clip([track("", "scale", [[0, 0], [0.18, 1.3], [0.32, 0.9], [0.42, 1.0]]),
                                   track("", "rotationZ", [[0, -40], [0.3, 8], [0.42, 0]])], 0.42),
    })
    PREFABS[TICK] = N("TickMark", rect(52, 52, 58, 58), [image("tick_mark"), animator("TickMark")], scale=0)

    PREFABS[SPARKLE] = N("ParticleHolder", rect(0, 0, 10, 10), [burst("sparkle", 9)], children=[
        N("Stars", rect(0, 0, 10, 10), [burst("star_fx", 5, speed=(80, 160), size=(20, 30))])])


# ----------------------------------------------------------------------------- coordinates


def palm(x, y):
    return (x - 260, 330 - y)


# Level 7: mouth_face (700x560) shown at 0.9 with its centre at canvas (0, 60).
FACE_S = 0.9
FACE_C = (0, 60)


def face(x, y):
    return ((x - 350) * FACE_S + FACE_C[0], FACE_C[1] + (280 - y) * FACE_S)


# ----------------------------------------------------------------------------- spots


class Layer:
    def __init__(self, name, sprite=None, s=1.0, rot=0, color=None, dx=0, dy=0, w=None, h=None):
        self.name, self.sprite, self.s, self.rot, self.color = name, sprite, s, rot, color
        self.dx, self.dy, self.w, self.h = dx, dy, w, h


class Spot:
    """One target spot: picture layers (bottom first), an indicator, a sparkle
    burst and, for drop tools, a result picture shown by "<name>Active"."""

    def __init__(self, name, pos, layers, size=88, result=None, ind=1.0, side="Front"):
        self.name, self.pos, self.layers, self.size = name, pos, layers, size
        self.result, self.ind, self.side = result, ind, side
        self.node = None

    def build(self):
        x, y = self.pos
        kids = []
        for L in self.layers:
            if L.sprite:
                kids.append(pic(L.name, L.sprite, L.dx, L.dy, L.s, L.rot or None, L.color, w=L.w, h=L.h))
            else:
                kids.append(solid(L.name, L.dx, L.dy, L.w, L.h, L.color, L.rot or None))
        holder = N("AnimationHolder", rect(0, 0, self.size, self.size), [animator("SpotResults")])
        comps = [box(self.size, self.size)]
        if self.result and self.result[0] == "wrap":
            # A bandage wound round the hand: three gauze strips across the spot.
            _, w, rot = self.result
            res = N("Result", rect(0, 0, w, w * 0.7), [{"type": "CanvasGroup", "alpha": 0}], rot=rot or None)
            for k, (dy, r) in enumerate([(-52, 6), (0, -4), (52, 5)]):
                res.add(pic("Strip%d" % (k + 1), "gauze", 0, dy, 1.0, r, [1, 1, 1, 0.97], w=w, h=60))
            holder.add(res)
            WRAP_SPOTS.append(self.name)
        elif self.result:
            sprite, s, rot = self.result
            sw, sh = size_of(sprite)
            res = N("Result", rect(0, 0, sw * s, sh * s), [image(sprite, [1, 1, 1, 0])], rot=rot or None)
            holder.add(res)
            comps.append({"type": "TargetItem", "imageHolderForAnimatedSprite": res})
            RESULT_SPOTS.append(self.name)
        kids.append(holder)
        kids.append(Prefab("Indicator", INDICATOR, rect(0, 0, 110, 110), scale=self.ind))
        kids.append(Prefab("ParticleHolder", SPARKLE, rect(0, 0, 10, 10)))
        self.node = N(self.name, rect(x, y, self.size, self.size), comps, kids)
        return self.node

    def layer(self, name):
        return self.node.find(name)

    def indicator(self):
        return self.node.find("Indicator")


RESULT_SPOTS = []
WRAP_SPOTS = []

# ----------------------------------------------------------------------------- tools

# Tool pictures: sprite -> (working point in sprite pixels, resting tilt in degrees).
TIPS = {
    "water_spray": (15, 52), "cotton_swab": (25, 170), "disinfectant_bottle": (85, 110),
    "ointment_tube": (158, 176), "plaster": (95, 88), "magnifier": (76, 72), "tweezers": (22, 170),
    "bandage_roll": (95, 85), "gauze": (90, 88), "needle": (22, 170), "scissors": (45, 28),
    "nail_clipper": (40, 70), "nail_file": (50, 50), "cream_jar": (95, 90), "warm_towel": (95, 92),
    "hair_dryer": (196, 58), "thermometer": (40, 160), "gloves": (95, 90), "ice_pack": (95, 92),
    "warm_pack": (95, 93), "soap": (95, 80), "xray_frame": (105, 96), "bp_cuff": (95, 98),
    "splint": (90, 96), "cast": (90, 100), "flashlight": (176, 62), "throat_spray": (22, 30),
    "tooth_filler": (111, 19), "braces": (95, 70), "tooth_pliers": (54, 20), "potion_red": (70, 90),
    "potion_blue": (70, 90), "potion_green": (70, 90), "potion_yellow": (70, 90), "suction_tool": (81, 6),
}
TOOL_SCALE = 0.68


class Tool:
    def __init__(self, index, name, sprite, targets, mode="hold", count=None, progress=1.0, speed=1.0,
                 fade=None, shrink=None, sound="", particle=None, tint=None, after=None, drop_sprite=None,
                 wait=None, clock=False, sad=False, done_particle=True, hide_graphics=False, lock=None):
        self.index, self.name, self.sprite, self.targets, self.mode = index, name, sprite, targets, mode
        n = len(targets)
        self.count = count or (n, n)
        self.progress, self.speed, self.fade, self.shrink = progress, speed, fade, shrink
        self.sound, self.particle, self.tint, self.after = sound, particle, tint, after
        self.drop_sprite, self.wait, self.clock, self.sad = drop_sprite, wait, clock, sad
        self.done_particle, self.hide_graphics = done_particle, hide_graphics
        self.lock = lock  # video lock: the tool's number in the unlock keys
        self.node = None
        self.dependent = None  # the tool that treats the same spots after this one

    def build(self):
        sw, sh = size_of(self.sprite)
        tip = TIPS.get(self.sprite, (sw / 2, sh / 2))
        tx, ty = (tip[0] - sw / 2) * TOOL_SCALE, (sh / 2 - tip[1]) * TOOL_SCALE
        graphics = N("Graphics", rect(0, 0, 140, 140), children=[
            pic("Picture", self.sprite, 0, 0, TOOL_SCALE, color=self.tint)])
        kids = [graphics]
        if self.particle:
            kids.append(N("ParticleHolder", rect(tx, ty, 10, 10), [self.particle], rot=PARTICLE_AIM.get(self.sprite)))
        kids.append(Prefab("TickMark", TICK, rect(52, 52, 58, 58), scale=0))
        comps = [
            image(None, [1, 1, 1, 0], raycast=True),  # the whole tool takes the finger
            {"type": "CanvasGroup"},
            {"type": "ItemDragScript", "draggingSpeed": 14},
            None,  # held tool, filled in by wire()
            animator("Tools"),
            box(72, 72, round(tx, 1), round(ty, 1)),
        ]
        self.node = N(self.name, rect(0, 0, 140, 140), comps, kids)
        if self.lock is not None:
            lock = self.node.add(N("Lock", rect(-40, 44, 64, 64), [image("icon_lock")], children=[
                pic("Video", "icon_video", 26, -26, 0.55)]))
            # The offer first: it reads the lock's click pause before the lock starts a new one.
            comps.append({"type": "EventTrigger", "triggers": [{"event": "PointerDown", "calls": [
                {"target": VIDEO_OFFER, "component": "VideoOfferPopup", "method": "OfferFor", "object": self.node}]}]})
            comps.append({"type": "VideoItem", "toolIndex": self.lock, "videoItemLockedImage": lock})
        TOOL_NAMES.append(self.name)
        return self.node

    def wire(self, spots):
        tgt = [spots[t] for t in self.targets]
        h = {"type": "HoldItemOverItem",
             "allTargetItems": [s.node for s in tgt],
             "targetItemsCountMin": self.count[0], "targetItemsCountMax": self.count[1],
             "progressTime": self.progress, "itemsProgressSpeed": self.speed,
             "allIndicatorImagesObjectHolders": [s.indicator() for s in tgt],
             "anim": self.node,
             "itemAnimatedWhenOverItem": self.mode != "drop", "animationName": "ToolWork",
             "playFinishedItemUsingParticle": self.done_particle,
             "finishedUsingItemMarkHolder": self.node.find("TickMark"),
             "workSound": self.sound,
             "thisItemMakesCharacterSad": self.sad}
        if self.mode == "rub":
            h["rub"] = True
        if self.mode == "drop":
            h["justDragToAppropriatePlace"] = True
            if self.drop_sprite is not None:
                h["needSpriteSetAndAnimationPlay"] = True  # plays "<spot>Active"; the picture only when given
                if self.drop_sprite:
                    h["spriteThatNeedsToBeSet"] = self.drop_sprite
        if self.particle:
            h["itemParticlePlayWhenOverItem"] = True
        if self.fade:
            h["fadeout"] = True
            h["allFadeoutImages"] = [s.layer(self.fade) for s in tgt]
        elif self.shrink:
            h["scale"] = True
            h["allFadeoutImages"] = [s.layer(self.shrink) for s in tgt]
        if self.wait:
            h["needsWaitTime"] = True
            h["waitTime"] = self.wait
            h["needsToShowClockAnimation"] = self.clock
        if self.hide_graphics:
            h["hideTargetGraphics"] = True
        if self.dependent:
            h["itemDependsOnThisItem"] = True
            h["itemThatDependsOnThisItem"] = self.dependent.node
        if self.after:
            h["itemNeedsToBeDoneBeforeThisOne"] = True
            h["itemThatNeedToBeDone"] = self.after.node
        self.node.comps[3] = h


TOOL_NAMES = []
VIDEO_OFFER = PathRef(None, None)  # set to the offer popup once it exists
PARTICLE_AIM = {"water_spray": 135, "hair_dryer": -90, "throat_spray": 120, "flashlight": -70}


def drops(color="#9AD8FFFF"):
    return stream("water_drop", 30, (160, 240), (14, 22), (0.3, 0.5), color, 18, (0, -500))


def bubbles():
    return stream("bubble", 14, (40, 90), (18, 32), (0.6, 1.0), "#FFFFFFDD", 70, (0, 60))


def glitter(color="#FFFFFFFF"):
    return stream("sparkle", 12, (30, 80), (14, 26), (0.4, 0.7), color, 180, (0, 0))


def warmth():
    return stream("heart_fx", 6, (40, 80), (16, 26), (0.6, 1.0), "#FF9F9FE0", 40, (0, 40))


def air():
    return stream("bubble", 20, (220, 320), (10, 18), (0.25, 0.4), "#FFE9C8C0", 12, (0, 0))


# ----------------------------------------------------------------------------- levels

# Muted injury tints that read on every skin tone.
GERMS = [1, 1, 1, 0.95]
ROSE = [1.0, 0.55, 0.6, 0.55]
DRY = [1, 1, 1, 0.75]
COLD = [0.55, 0.75, 1.0, 0.55]


def level1():
    """Playground kid, palm: grazes with dirt and germs, grit, a bruise, dry skin, a cut."""
    graze = lambda n, p, s=0.6, r=0: Spot(n, palm(*p), [
        Layer("Graze", "graze", s, r), Layer("Germs", "bacteria_green", 0.42, 0, GERMS, 10, 8),
        Layer("Dirt", "dirt_spot", s * 0.95, r)], size=86)
    S = [graze("L1Graze1", (225, 300)), graze("L1Graze2", (320, 255), 0.55, 20), graze("L1Graze3", (250, 395), 0.55, -10),
         Spot("L1PalmWash", palm(265, 325), [Layer("Grime", "dirt_spot", 2.0, 0, [1, 1, 1, 0.3])], size=150, ind=1.25),
         Spot("L1Grit1", palm(335, 150), [Layer("Grit", "dirt_spot", 0.38)], size=70, ind=0.8),
         Spot("L1Grit2", palm(168, 190), [Layer("Grit", "dirt_spot", 0.38)], size=70, ind=0.8),
         Spot("L1Bruise", palm(180, 320), [Layer("Bruise", "bruise", 0.6)], size=86),
         Spot("L1Pulse", palm(300, 420), [Layer("Beat", "heart_fx", 0.55, 0, [1, 1, 1, 0.8])], size=80),
         Spot("L1Dry1", palm(430, 282), [Layer("Dry", "callus", 0.5, -54, DRY)], size=76, ind=0.85),
         Spot("L1Dry2", palm(212, 120), [Layer("Dry", "callus", 0.45, 6, DRY)], size=72, ind=0.85),
         Spot("L1Cut", palm(273, 150), [Layer("Cut", "cut_small", 0.48, -2)], size=80, result=("plaster", 0.42, -2)),
         Spot("L1BigGraze", palm(395, 345), [Layer("Graze", "graze", 0.7, 30)], size=96, result=("plaster", 0.6, 30))]
    spray = Tool(12, "WaterSpray", "water_spray", ["L1Graze1", "L1Graze2", "L1Graze3"], fade="Dirt",
                 sound="Sounds/spray", particle=drops())
    swab = Tool(13, "CottonSwab", "cotton_swab", spray.targets, fade="Germs", sound="Sounds/swab", after=spray, sad=True)
    T = [spray, swab,
         Tool(14, "Soap", "soap", ["L1PalmWash"], "rub", progress=1.2, fade="Grime", sound="Sounds/bubble", particle=bubbles()),
         Tool(15, "Tweezers", "tweezers", ["L1Grit1", "L1Grit2"], count=(1, 3), progress=0.7, shrink="Grit",
              sound="Sounds/pluck", sad=True),
         Tool(16, "Ointment", "ointment_tube", spray.targets, fade="Graze", sound="Sounds/squeeze", progress=0.8),
         Tool(17, "IcePack", "ice_pack", ["L1Bruise"], progress=1.5, fade="Bruise", sound="Sounds/towel",
              particle=glitter("#CFEFFFFF")),
         Tool(18, "Stethoscope", "thermometer", ["L1Pulse"], progress=1.2, fade="Beat", sound="Sounds/beep"),
         Tool(19, "HandCream", "cream_jar", ["L1Dry1", "L1Dry2"], fade="Dry", sound="Sounds/squeeze", tint=[1, 0.92, 0.96, 1]),
         Tool(20, "PlasterSmall", "plaster", ["L1Cut"], "drop", drop_sprite="plaster", sound="Sounds/wrap"),
         Tool(21, "PlasterBig", "plaster", ["L1BigGraze"], "drop", drop_sprite="plaster", sound="Sounds/wrap",
              tint=[1, 0.95, 0.85, 1])]
    spray.dependent = swab
    return S, T


def level2():
    """Gardener, palm: soil, glass and wood splinters, a thorn."""
    S = [Spot("L2Soil", palm(262, 330), [Layer("Soil", "dirt_spot", 2.1, 0, [1, 1, 1, 0.45])], size=150, ind=1.25),
         Spot("L2Glass1", palm(215, 270), [Layer("Glass", "splinter_glass", 0.55, -10)], size=74, ind=0.85),
         Spot("L2Glass2", palm(330, 300), [Layer("Glass", "splinter_glass", 0.55, 15)], size=74, ind=0.85),
         Spot("L2Glass3", palm(280, 400), [Layer("Glass", "splinter_glass", 0.5, 5)], size=74, ind=0.85),
         Spot("L2Thorn", palm(410, 300), [Layer("Sore", "bruise", 0.35, 0, ROSE), Layer("Thorn", "thorn", 0.65, -30)],
              size=74, ind=0.85),
         Spot("L2Wood1", palm(340, 150), [Layer("Germs", "bacteria_purple", 0.36, 0, GERMS, -14, -6),
                                          Layer("Sore", "bruise", 0.4, 0, ROSE), Layer("Wood", "splinter_wood", 0.5, 12)],
              size=78, ind=0.85),
         Spot("L2Wood2", palm(214, 160), [Layer("Germs", "bacteria_purple", 0.36, 0, GERMS, 14, -6),
                                          Layer("Sore", "bruise", 0.4, 0, ROSE), Layer("Wood", "splinter_wood", 0.5, -8)],
              size=78, ind=0.85),
         Spot("L2Pad", palm(262, 330), [], size=120, result=("gauze", 0.9, 0), ind=1.15),
         Spot("L2Wrap", palm(262, 330), [], size=140, result=("wrap", 300, -8), ind=1.25)]
    magnifier = Tool(23, "Magnifier", "magnifier", ["L2Glass1", "L2Glass2", "L2Glass3"], count=(2, 4), progress=0.8,
                     sound="Sounds/zap", particle=glitter())
    # A dependent tool gets the first tool's fade pictures only for fading (not shrinking).
    tweezers = Tool(24, "Tweezers2", "tweezers", magnifier.targets, count=(2, 4), progress=0.7, fade="Glass",
                    sound="Sounds/pluck", after=magnifier, sad=True)
    soak = Tool(26, "WarmSoak", "warm_towel", ["L2Wood1", "L2Wood2"], "drop", wait=1.2, fade="Sore", sound="Sounds/towel")
    pull = Tool(27, "SplinterTweezers", "tweezers", soak.targets, progress=0.7, fade="Wood", sound="Sounds/pluck",
                after=soak, tint=[1, 0.85, 0.7, 1], sad=True)
    T = [Tool(22, "Soap2", "soap", ["L2Soil"], "rub", progress=1.2, fade="Soil", sound="Sounds/bubble", particle=bubbles()),
         magnifier, tweezers,
         Tool(25, "ThornPliers", "tooth_pliers", ["L2Thorn"], progress=0.8, shrink="Thorn", sound="Sounds/pluck", sad=True),
         soak, pull,
         Tool(28, "Disinfectant", "disinfectant_bottle", soak.targets, fade="Germs", sound="Sounds/swab",
              particle=drops("#C8FFD2FF")),
         Tool(29, "AntisepticCream", "cream_jar", ["L2Thorn"], fade="Sore", sound="Sounds/squeeze", tint=[0.85, 1, 0.9, 1]),
         Tool(30, "GauzePad", "gauze", ["L2Pad"], "drop", drop_sprite="gauze", sound="Sounds/wrap"),
         Tool(31, "Bandage", "bandage_roll", ["L2Wrap"], "drop", drop_sprite="", sound="Sounds/wrap")]
    magnifier.dependent = tweezers
    soak.dependent = pull
    return S, T


def level3():
    """Dog lover, back of the hand: a bite, a wound to stitch, scratches, dog hair."""
    B = "Back"
    hair = lambda n, p, r: Spot(n, palm(*p), [Layer("Hair", None, 1, r, [0.32, 0.22, 0.16, 0.9], w=44, h=5)],
                                size=64, ind=0.75, side=B)
    S = [Spot("L3Bite", palm(250, 300), [Layer("Bite", "bite_mark", 0.62), Layer("Germs", "bacteria_green", 0.4, 0, GERMS, -20, 10),
                                         Layer("Dirt", "dirt_spot", 0.62)], size=96, side=B),
         Spot("L3Wound", palm(270, 390), [Layer("Pink", "bruise", 0.75, 0, ROSE), Layer("Stitches", "stitch_done", 0.62),
                                          Layer("Threads", None, 1, 25, [0.3, 0.55, 1.0, 1], w=26, h=5, dx=56, dy=10),
                                          Layer("Open", "wound_open", 0.62), Layer("Germs", "bacteria_purple", 0.38, 0, GERMS, 30, -4),
                                          Layer("Dirt", "dirt_spot", 0.6)],
              size=100, result=("gauze", 0.72, 0), side=B),
         Spot("L3Scratch1", palm(180, 230), [Layer("Scratch", "cut_small", 0.45, 30)], size=70, ind=0.8, side=B),
         Spot("L3Scratch2", palm(330, 215), [Layer("Scratch", "cut_small", 0.45, -20)], size=70, ind=0.8, side=B),
         Spot("L3Scratch3", palm(120, 290), [Layer("Scratch", "cut_small", 0.42, 50)], size=70, ind=0.8, side=B),
         hair("L3Hair1", (300, 270), 30), hair("L3Hair2", (205, 330), -20), hair("L3Hair3", (260, 250), 70),
         Spot("L3EdgeL", palm(200, 392), [Layer("Redness", "bruise", 0.4, 0, ROSE)], size=66, ind=0.75, side=B),
         Spot("L3EdgeR", palm(345, 385), [Layer("Redness", "bruise", 0.4, 0, ROSE)], size=66, ind=0.75, side=B),
         Spot("L3Wrap", palm(258, 330), [], size=140, result=("wrap", 300, 8), ind=1.25, side=B)]
    saline = Tool(32, "SalineSpray", "water_spray", ["L3Bite", "L3Wound"], fade="Dirt", sound="Sounds/spray",
                  particle=drops(), tint=[0.85, 0.95, 1, 1])
    swab = Tool(33, "CottonSwab3", "cotton_swab", saline.targets, fade="Germs", sound="Sounds/swab", after=saline, sad=True)
    needle = Tool(37, "Needle", "needle", ["L3Wound"], "rub", progress=1.6, fade="Open", sound="Sounds/needle", sad=True)
    scissors = Tool(38, "Scissors", "scissors", needle.targets, progress=0.6, fade="Threads", sound="Sounds/snip",
                    after=needle)
    T = [saline, swab,
         Tool(34, "Antiseptic", "disinfectant_bottle", ["L3Scratch1", "L3Scratch2", "L3Scratch3"], count=(2, 4),
              progress=0.8, fade="Scratch", sound="Sounds/swab"),
         Tool(35, "Tweezers3", "tweezers", ["L3Hair1", "L3Hair2", "L3Hair3"], count=(2, 4), progress=0.6, shrink="Hair",
              sound="Sounds/pluck"),
         Tool(36, "NumbingCream", "cream_jar", ["L3EdgeL", "L3EdgeR"], progress=0.8, fade="Redness", sound="Sounds/squeeze",
              tint=[0.85, 0.9, 1, 1]),
         needle, scissors,
         Tool(39, "HealingOintment", "ointment_tube", ["L3Wound"], progress=1.0, fade="Pink", sound="Sounds/squeeze",
              tint=[1, 0.9, 0.8, 1]),
         Tool(40, "GauzePad3", "gauze", ["L3Wound"], "drop", drop_sprite="gauze", sound="Sounds/wrap"),
         Tool(41, "Bandage3", "bandage_roll", ["L3Wrap"], "drop", drop_sprite="", sound="Sounds/wrap")]
    saline.dependent = swab
    needle.dependent = scissors
    return S, T


def level4():
    """Climber: calluses, hangnails, chalk dust, a blister, sore fingertips."""
    callus = lambda n, p, r: Spot(n, palm(*p), [Layer("Rough", "bruise", 0.42, 0, [1, 0.8, 0.7, 0.5]),
                                                Layer("Callus", "callus", 0.55, r),
                                                Layer("Hard", "callus", 0.5, r, [0.85, 0.7, 0.35, 0.55])], size=80)
    nail = lambda n, p, r: Spot(n, palm(*p), [Layer("Sore", "bruise", 0.28, 0, ROSE), Layer("Flap", "hangnail", 0.62, r)],
                                size=64, ind=0.75)
    tip = lambda n, p, r: Spot(n, palm(*p), [Layer("Sore", "frost_tip", 0.62, r, [1.0, 0.5, 0.5, 0.6])], size=66, ind=0.75)
    S = [callus("L4Callus1", (215, 215), -6), callus("L4Callus2", (300, 222), 10),
         nail("L4Nail1", (372, 92), 20), nail("L4Nail2", (300, 64), 0), nail("L4Nail3", (180, 150), -20),
         Spot("L4Chalk1", palm(250, 350), [Layer("Chalk", "dirt_spot", 1.2, 0, [1, 1, 1, 0.8])], size=100),
         Spot("L4Chalk2", palm(410, 300), [Layer("Chalk", "dirt_spot", 0.8, 40, [1, 1, 1, 0.8])], size=80),
         Spot("L4Blister", palm(335, 390), [Layer("Bubble", "blister", 0.6)], size=84, result=("plaster", 0.5, 20)),
         tip("L4Tip1", (345, 90), -12), tip("L4Tip2", (275, 63), -2), tip("L4Tip3", (209, 87), 6),
         Spot("L4Tape", palm(214, 135), [], size=70, result=("plaster", 0.36, 84), ind=0.8)]
    clip_ = Tool(43, "NailClippers", "nail_clipper", ["L4Nail1", "L4Nail2", "L4Nail3"], count=(2, 4), progress=0.6,
                 shrink="Flap", sound="Sounds/snip")
    file_ = Tool(44, "NailFile", "nail_file", ["L4Callus1", "L4Callus2"], "rub", progress=1.0, shrink="Callus",
                 sound="Sounds/rasp")
    oil = Tool(46, "CuticleOil", "potion_yellow", clip_.targets, count=(2, 4), progress=0.6, fade="Sore",
               sound="Sounds/squeeze", after=clip_, particle=glitter("#FFE58AFF"))
    cream = Tool(47, "HandCream4", "cream_jar", file_.targets, progress=0.8, fade="Rough", sound="Sounds/squeeze", after=file_)
    T = [Tool(42, "WarmSoak4", "warm_pack", ["L4Callus1", "L4Callus2"], progress=0.9, fade="Hard", sound="Sounds/towel",
              particle=warmth()),
         clip_, file_,
         Tool(45, "SoftBrush", "gauze", ["L4Chalk1", "L4Chalk2"], "rub", progress=0.9, fade="Chalk", sound="Sounds/swab"),
         oil, cream,
         Tool(48, "PotionBottle", "potion_blue", ["L4Blister"], progress=1.4, fade="Bubble", sound="Sounds/pour",
              particle=glitter("#B9E2FFFF")),
         Tool(49, "BlisterPlaster", "plaster", ["L4Blister"], "drop", drop_sprite="plaster", sound="Sounds/wrap"),
         Tool(50, "CoolingGel", "ointment_tube", ["L4Tip1", "L4Tip2", "L4Tip3"], count=(2, 4), progress=0.7, fade="Sore",
              sound="Sounds/squeeze", tint=[0.8, 0.95, 1, 1]),
         Tool(51, "FingerTape", "plaster", ["L4Tape"], "drop", drop_sprite="plaster", sound="Sounds/wrap",
              tint=[0.9, 0.95, 1, 1])]
    clip_.dependent = oil
    file_.dependent = cream
    return S, T


def level5():
    """Snow-day kid: frozen blue fingertips, a cold palm, stiff fingers."""
    frost3 = lambda n, p, r: Spot(n, palm(*p), [Layer("Pale", "frost_tip", 0.8, r, [0.9, 0.95, 1, 0.5]),
                                                Layer("Blue", "frost_tip", 0.8, r, COLD),
                                                Layer("Ice", "frost_tip", 0.8, r)], size=70, ind=0.8)
    frost2 = lambda n, p, r: Spot(n, palm(*p), [Layer("Blue", "frost_tip", 0.8, r, COLD), Layer("Ice", "frost_tip", 0.8, r)],
                                  size=70, ind=0.8)
    S = [frost3("L5Index", (345, 90), -12), frost3("L5Middle", (275, 63), -2), frost3("L5Ring", (209, 87), 6),
         frost2("L5Thumb", (436, 284), -54), frost2("L5Pinky", (152, 151), 17),
         Spot("L5Palm", palm(262, 330), [Layer("Chill", "frost_tip", 1.7, 180, [0.75, 0.88, 1, 0.45])], size=140, ind=1.2),
         Spot("L5ThumbBase", palm(350, 370), [Layer("Chill", "frost_tip", 0.9, 150, [0.75, 0.88, 1, 0.5])], size=90),
         Spot("L5Stiff1", palm(335, 138), [Layer("Stiff", "frost_tip", 0.6, -12, COLD)], size=66, ind=0.75),
         Spot("L5Stiff2", palm(214, 135), [Layer("Stiff", "frost_tip", 0.6, 6, COLD)], size=66, ind=0.75),
         Spot("L5Wrist", palm(262, 428), [], size=90, result=("gloves", 0.55, -8)),
         Spot("L5Base1", palm(320, 205), [Layer("Dry", "callus", 0.45, 0, DRY)], size=70, ind=0.8),
         Spot("L5Base2", palm(185, 215), [Layer("Dry", "callus", 0.45, 0, DRY)], size=70, ind=0.8)]
    towel = Tool(52, "WarmTowel", "warm_towel", ["L5Index", "L5Middle", "L5Ring"], progress=0.8, fade="Ice",
                 sound="Sounds/towel", particle=warmth())
    dryer = Tool(53, "HairDryer", "hair_dryer", towel.targets, progress=0.8, fade="Blue", sound="Sounds/dryer",
                 after=towel, particle=air(), sad=True)
    lamp = Tool(61, "HeatLamp", "flashlight", ["L5Thumb", "L5Pinky"], progress=0.8, fade="Ice", sound="Sounds/zap",
                tint=[1, 0.85, 0.6, 1], particle=glitter("#FFD9A0FF"))
    T = [towel, dryer,
         Tool(54, "WarmPack", "warm_pack", ["L5Palm"], "drop", wait=1.0, clock=True, fade="Chill", sound="Sounds/towel"),
         Tool(55, "WarmingCream", "cream_jar", towel.targets, progress=0.6, fade="Pale", sound="Sounds/squeeze",
              tint=[1, 0.9, 0.8, 1]),
         Tool(56, "HandWarmer", "warm_pack", ["L5ThumbBase"], progress=1.2, fade="Chill", sound="Sounds/towel",
              tint=[1, 0.9, 0.7, 1], particle=warmth()),
         Tool(57, "MassageRoller", "bandage_roll", ["L5Stiff1", "L5Stiff2"], "rub", progress=0.8, fade="Stiff",
              sound="Sounds/swab", tint=[0.85, 0.9, 1, 1]),
         Tool(58, "MittenPicker", "gloves", ["L5Wrist"], "drop", drop_sprite="gloves", sound="Sounds/wrap"),
         Tool(59, "CocoaCup", "potion_red", ["L5Palm"], progress=1.2, sound="Sounds/pour", tint=[0.75, 0.5, 0.35, 1],
              particle=warmth(), lock=59),
         Tool(60, "Lotion", "ointment_tube", ["L5Base1", "L5Base2"], progress=0.7, fade="Dry", sound="Sounds/squeeze",
              tint=[1, 0.85, 0.9, 1]),
         lamp,
         Tool(62, "FingerWarmers", "gloves", lamp.targets, progress=0.8, fade="Blue", sound="Sounds/towel",
              tint=[1, 0.8, 0.8, 1])]
    towel.dependent = dryer
    return S, T


def level6():
    """Skateboarder: a broken index finger, grazes."""
    graze = lambda n, p, r: Spot(n, palm(*p), [Layer("Graze", "graze", 0.55, r), Layer("Dirt", "dirt_spot", 0.5, r)], size=84)
    fx, fy = palm(335, 150)
    S = [Spot("L6Finger", (fx, fy), [Layer("Bruise", "bruise", 0.7, 0, [0.7, 0.5, 0.9, 0.6]),
                                     Layer("Swelling", "finger_swelling", 0.75, -12)], size=86),
         Spot("L6Wrist", palm(262, 425), [Layer("Beat", "heart_fx", 0.5, 0, [1, 1, 1, 0.8])], size=84),
         graze("L6Graze1", (220, 300), 0), graze("L6Graze2", (300, 360), 30), graze("L6Graze3", (180, 380), -20),
         Spot("L6BigGraze", palm(410, 320), [Layer("Graze", "graze", 0.65, 40)], size=92, result=("plaster", 0.6, 40)),
         Spot("L6Splint", (fx, fy), [], size=80, result=("splint", 0.6, -12)),
         Spot("L6Pad", (fx, fy), [], size=80, result=("gauze", 0.5, -12)),
         Spot("L6Cast", (fx, fy), [], size=80, result=("cast", 0.62, -12))]
    swab = Tool(67, "CottonSwab6", "cotton_swab", ["L6Graze1", "L6Graze2", "L6Graze3"], count=(2, 4), fade="Dirt",
                sound="Sounds/swab")
    oint = Tool(68, "Ointment6", "ointment_tube", swab.targets, count=(2, 4), fade="Graze", sound="Sounds/squeeze", after=swab)
    T = [Tool(63, "IcePack6", "ice_pack", ["L6Finger"], progress=1.4, fade="Swelling", sound="Sounds/towel",
              particle=glitter("#CFEFFFFF"), sad=True),
         Tool(64, "XRayTool", "xray_frame", ["L6Finger"], progress=1.5, sound="Sounds/xray", particle=glitter("#9FE0FFFF")),
         Tool(65, "PressureCuff", "bp_cuff", ["L6Wrist"], progress=1.4, fade="Beat", sound="Sounds/cuff"),
         Tool(66, "PainReliefCream", "cream_jar", ["L6Finger"], progress=1.0, fade="Bruise", sound="Sounds/squeeze",
              tint=[0.9, 0.85, 1, 1]),
         swab, oint,
         Tool(69, "Plaster6", "plaster", ["L6BigGraze"], "drop", drop_sprite="plaster", sound="Sounds/wrap"),
         Tool(70, "Splint", "splint", ["L6Splint"], "drop", drop_sprite="splint", sound="Sounds/wrap"),
         Tool(71, "Padding", "gauze", ["L6Pad"], "drop", drop_sprite="gauze", sound="Sounds/wrap"),
         Tool(72, "Cast", "cast", ["L6Cast"], "drop", drop_sprite="cast", sound="Sounds/wrap")]
    swab.dependent = oint
    return S, T


def upper_tooth(i):
    xs = [(44, 58), (83, 57), (127, 55), (175, 55), (225, 55), (273, 55), (317, 57), (356, 58)]
    x, y = xs[i]
    return face(150 + x, 236 + y)


def lower_tooth(i):
    xs = [(71, 56), (101, 69), (130, 77), (163, 81), (197, 81), (230, 77), (259, 69), (289, 56)]
    x, y = xs[i]
    return face(170 + x, 396 + y)


def level7():
    """Sweet tooth, the open mouth: plaque, candy, rotten teeth, a cavity, germs, a sore throat, dry lips."""
    def at(p, dx=0, dy=0):
        return (p[0] + dx, p[1] + dy)
    candy = lambda n, p, c: Spot(n, p, [Layer("Candy", None, 1, 35, c, w=16, h=16)], size=52, ind=0.6)
    S = [Spot("L7Plaque1", upper_tooth(3), [Layer("Plaque", "plaque", 0.55)], size=54, ind=0.62),
         Spot("L7Plaque2", upper_tooth(5), [Layer("Plaque", "plaque", 0.55)], size=54, ind=0.62),
         Spot("L7Plaque3", lower_tooth(3), [Layer("Plaque", "plaque", 0.5)], size=54, ind=0.62),
         Spot("L7Plaque4", lower_tooth(5), [Layer("Plaque", "plaque", 0.5)], size=54, ind=0.62),
         candy("L7Candy1", at(upper_tooth(1), 18, -18), [1.0, 0.45, 0.7, 1]),
         candy("L7Candy2", at(upper_tooth(6), -18, -18), [0.45, 0.75, 1.0, 1]),
         candy("L7Candy3", at(lower_tooth(1), 16, 16), [1.0, 0.85, 0.3, 1]),
         Spot("L7Cavity1", upper_tooth(0), [Layer("Filling", "plaque", 0.24, 0, [0.75, 0.9, 1, 1]),
                                          Layer("Hole", "plaque", 0.24, 0, [0.3, 0.14, 0.14, 1]),
                                          Layer("Decay", "plaque", 0.32, 0, [0.55, 0.35, 0.2, 1])], size=50, ind=0.58),
         Spot("L7Cavity2", upper_tooth(7), [Layer("Filling", "plaque", 0.24, 0, [0.75, 0.9, 1, 1]),
                                          Layer("Hole", "plaque", 0.24, 0, [0.3, 0.14, 0.14, 1]),
                                          Layer("Decay", "plaque", 0.32, 0, [0.55, 0.35, 0.2, 1])], size=50, ind=0.58),
         Spot("L7Germ1", face(300, 450), [Layer("Germ", "bacteria_green", 0.42)], size=60, ind=0.7),
         Spot("L7Germ2", face(395, 455), [Layer("Germ", "bacteria_purple", 0.42)], size=60, ind=0.7),
         Spot("L7Germ3", face(250, 345), [Layer("Germ", "bacteria_green", 0.38)], size=60, ind=0.7),
         Spot("L7Germ4", face(450, 345), [Layer("Germ", "bacteria_purple", 0.38)], size=60, ind=0.7),
         Spot("L7Tonsil1", face(242, 408), [Layer("Sore", "throat_spot", 0.55)], size=64, ind=0.7),
         Spot("L7Tonsil2", face(458, 408), [Layer("Sore", "throat_spot", 0.55)], size=64, ind=0.7),
         Spot("L7Rinse", face(350, 430), [], size=90),
         Spot("L7Braces", face(350, 291), [], size=110, result=("braces", 0.78, 0)),
         Spot("L7Shine", face(350, 470), [], size=90),
         Spot("L7LipL", face(150, 300), [Layer("Dry", "callus", 0.36, 60, DRY)], size=60, ind=0.7),
         Spot("L7LipR", face(550, 300), [Layer("Dry", "callus", 0.36, -60, DRY)], size=60, ind=0.7)]
    drill = Tool(4, "DentalDrill", "tooth_filler", ["L7Cavity1", "L7Cavity2"], count=(1, 3), progress=0.9, fade="Decay",
                 sound="Sounds/drill", tint=[0.85, 0.85, 0.95, 1])
    filler = Tool(5, "FillingTool", "ointment_tube", drill.targets, count=(1, 3), progress=0.8, fade="Hole",
                  sound="Sounds/squeeze", after=drill, tint=[0.8, 0.92, 1, 1], particle=glitter())
    T = [Tool(1, "Toothbrush", "cotton_swab", ["L7Plaque1", "L7Plaque2", "L7Plaque3", "L7Plaque4"], "rub", count=(2, 4),
              progress=0.8, fade="Plaque", sound="Sounds/swab", particle=bubbles(), tint=[0.75, 0.9, 1, 1]),
         Tool(2, "CandyPick", "needle", ["L7Candy1", "L7Candy2", "L7Candy3"], count=(2, 3), progress=0.5, shrink="Candy",
              sound="Sounds/pluck", tint=[0.8, 0.85, 0.9, 1], lock=2),
         None,  # index 3, Item20: built by the mouth patient below
         drill, filler,
         Tool(6, "MouthLight", "flashlight", ["L7Germ1", "L7Germ2", "L7Germ3", "L7Germ4"], count=(2, 4), progress=0.7,
              shrink="Germ", sound="Sounds/squash", particle=glitter("#FFF6B0FF")),
         Tool(7, "ThroatSpray", "throat_spray", ["L7Tonsil1", "L7Tonsil2"], progress=0.8, fade="Sore",
              sound="Sounds/throatspray", particle=drops("#FFC8D8FF")),
         Tool(8, "RinseCup", "potion_blue", ["L7Rinse"], progress=1.2, sound="Sounds/pour", particle=bubbles()),
         Tool(9, "BracesTool", "braces", ["L7Braces"], "drop", drop_sprite="braces", sound="Sounds/snip"),
         Tool(10, "FluorideGel", "cream_jar", ["L7Shine"], progress=1.2, sound="Sounds/squeeze", tint=[0.75, 1, 0.85, 1],
              particle=glitter()),
         Tool(11, "LipBalm", "ointment_tube", ["L7LipL", "L7LipR"], progress=0.6, fade="Dry", sound="Sounds/squeeze",
              tint=[1, 0.75, 0.85, 1])]
    drill.dependent = filler
    return S, T


# ----------------------------------------------------------------------------- patients

# The start button (and its tap hint) right of the patient, in canvas units;
# relative to a hand patient's template at (0, 70) it is PLAY - (0, 70).
PLAY = (360, -40)
TONES = {1: "light", 2: "tan", 3: "dark", 4: "light", 5: "light", 6: "dark", 7: "tan"}
GC = None  # the GameController node, for button calls


def hand_patient(n):
    tone = TONES[n]
    character = N("Character", rect(0, 0, 520, 520), [animator("HandPatient")], children=[
        N("Hand", rect(0, 0, 520, 520), children=[
            pic("HandFront", "hand_palm_" + tone),
            pic("HandBack", "hand_back_" + tone, active=False)]),
        N("Portrait", rect(-470, 130, 176, 176), children=[
            pic("Face", "patient%d_face" % n, s=0.8),
            pic("FaceSad", "patient%d_face_sad" % n, s=0.8, active=False)]),
    ])
    start = N("StartButton", rect(0, -10, 420, 470), [image(None, [1, 1, 1, 0], raycast=True),
                                                         button(GC, "StartTreatment", "LevelManager")], children=[
        N("Play", rect(PLAY[0], PLAY[1] - 60, 120, 120), [animator("Pulse")], children=[
            pic("Disc", "btn_round_green", s=1.1), pic("Icon", "icon_play", 0, 3, 1.0)])])
    kids = [character, start]
    if n == 3:
        kids.append(N("TurnHandButton", rect(PLAY[0], PLAY[1] + 100, 110, 110), [image("btn_round_blue", raycast=True),
                                                                      button(GC, "ToggleTurnHandButton", "LevelManager"),
                                                                      animator("Pulse")],
                      children=[pic("Icon", "icon_restart", 0, 3)]))
    return N("Patient%d" % n, rect(0, 70, 520, 520), children=kids)


def mouth_patient(item20_name):
    """The mouth patient: face, throat, tongue, two teeth rows with the rotten
    teeth, the water spot and the mouth-opening button."""
    def rel(p):
        return (p[0] - FACE_C[0], p[1] - FACE_C[1])

    def rotten(name, pos, flip):
        tooth = N("Tooth", rect(0, 0, 45, 55), [{"type": "Canvas"}, image("tooth", [1, 1, 1, 0])],
                  scale=[1, -1 if flip else 1, 1], active=False)
        return N(name, rect(pos[0], pos[1], 46, 52), [box(46, 52)], children=[
            tooth,
            Prefab("Indicator", INDICATOR, rect(0, 0, 110, 110), scale=0.6),
            N("AnimationHolder", rect(0, 0, 46, 52), [animator("Teeth")], children=[
                pic("Rotten", "tooth_rotten", 0, 0, 0.42, color=None)], scale=[1, -1 if flip else 1, 1]),
            Prefab("ParticleHolder", SPARKLE, rect(0, 0, 10, 10))])

    ux, uy = rel(face(350, 291))
    lx, ly = rel(face(350, 461))
    up = N("TeethUpperRowHolder", rect(ux, uy, 360, 99), children=[
        pic("Row", "teeth_upper_row", s=FACE_S),
        N("TeethUpLeft1", rect(-80, 0, 40, 50)), N("TeethUpRight1", rect(80, 0, 40, 50)),
        rotten("RottenTooth1", (rel(upper_tooth(2))[0] - ux, rel(upper_tooth(2))[1] - uy), True)])
    low = N("TeethLowerRowHolder", rect(lx, ly, 324, 117), children=[
        pic("Row", "teeth_lower_row", s=FACE_S),
        N("TeethUpLeft1", rect(-80, 0, 40, 50)), N("TeethUpRight1", rect(80, 0, 40, 50)),
        rotten("RottenTooth2", (rel(lower_tooth(5))[0] - lx, rel(lower_tooth(5))[1] - ly), False)])
    tx, ty = rel(face(350, 362))
    gx, gy = rel(face(350, 456))
    water = N("WaterRemovalPlace", rect(*rel(face(350, 440)), 200, 80), [box(200, 80, enabled=False)], children=[
        N("Water", rect(0, 0, 200, 80), [animator("Water")], children=[
            pic("Bubble1", "bubble", -50, 0, 0.8, color=[1, 1, 1, 0]), pic("Bubble2", "bubble", 10, 12, 1.0, color=[1, 1, 1, 0]),
            pic("Bubble3", "bubble", 60, -4, 0.7, color=[1, 1, 1, 0])])])
    character = N("Character", rect(0, 0, 630, 504), [animator("MouthPatient")], children=[
        pic("Face", "mouth_face", s=FACE_S),
        N("Throat", rect(*rel(face(350, 362)), 270, 180), [image("throat")]),
        N("Tongue", rect(*rel(face(350, 456)), 234, 101), [image("tongue")]),
        low, up, water])
    opener = N("OpenMouthButton", rect(0, -20, 440, 300), [image(None, [1, 1, 1, 0], raycast=True),
                                                            button(GC, "OpenMouth", "LevelManager")], children=[
        N("Play", rect(PLAY[0] - FACE_C[0], PLAY[1] - FACE_C[1] + 20, 120, 120), [animator("Pulse")], children=[
            pic("Disc", "btn_round_green", s=1.1), pic("Icon", "icon_play", 0, 3, 1.0)])])
    del tx, ty, gx, gy
    return N("Patient7", rect(FACE_C[0], FACE_C[1], 630, 504), children=[character, opener])


# ----------------------------------------------------------------------------- controllers of the scene


def build_controllers(tool_names):
    controller("Pulse", "Pulse", {"Pulse": pulse_clip("", 0.94, 1.06, 1.0)})
    wiggle = clip([track("Graphics", "rotationZ", [[0, 0], [0.12, 9], [0.36, -9], [0.48, 0]]),
                   track("Graphics", "scale", [[0, 1.0], [0.24, 1.06], [0.48, 1.0]])], 0.48, loop=True)
    rest = clip([track("Graphics", "rotationZ", [[0, 0]]), track("Graphics", "scale", [[0, 1]]),
                 track("Graphics/Picture", "alpha", [[0, 1]])], 0.1)
    blink = clip([track("Graphics", "rotationZ", [[0, 0]]),
                  track("Graphics", "scale", [[0, 1], [0.15, 1.18], [0.3, 1], [0.45, 1.18], [0.6, 1]]),
                  track("Graphics/Picture", "alpha", [[0, 1], [0.15, 0.45], [0.3, 1], [0.45, 0.45], [0.6, 1]])], 0.6)
    states = {"ToolIdle": rest, "ToolWork": wiggle, "ItemBlinking": blink, "JustDragIsTrueAnimation": wiggle}
    for name in tool_names:
        states[name + "Idle"] = rest
    controller("Tools", "ToolIdle", states)

    show = clip([track("Result", "alpha", [[0, 0], [0.2, 1]]), track("Result", "scale", [[0, 1.5], [0.2, 0.92], [0.32, 1]])], 0.32)
    wrap = clip([track("Result", "canvasGroup.alpha", [[0, 0], [0.3, 1]]),
                 track("Result", "scale.x", [[0, 0.2], [0.35, 1.05], [0.45, 1]])], 0.45)
    st = {"Idle": None}
    for s in RESULT_SPOTS:
        st[s + "Active"] = show
    for s in WRAP_SPOTS:
        st[s + "Active"] = wrap
    controller("SpotResults", "Idle", st)

    lift = clip([track("Rotten", "scale", [[0, 0.5], [0.2, 0.6], [0.4, 0.5]])], 0.4)
    controller("Teeth", "Idle", {"Idle": None, "RottenTooth1Active": lift, "RottenTooth2Active": lift})

    controller("CharacterHolder", "Idle", {
        "Idle": None,
        "CharacterZoomAnimation": clip([track("", "scale", [[0, 0.94], [0.25, 1.04], [0.45, 1.0]])], 0.45)})

    idle = clip([track("Portrait/Face", "active", [[0, True]]), track("Portrait/FaceSad", "active", [[0, False]]),
                 track("Hand", "rotationZ", [[0, 0]])], 0.1)
    sad = clip([track("Portrait/Face", "active", [[0, False]]), track("Portrait/FaceSad", "active", [[0, True]]),
                track("Hand", "rotationZ", [[0, 0], [0.08, 1.5], [0.16, -1.5], [0.24, 0]])], 0.24)
    clothes = clip([track("Portrait/Face", "active", [[0, True]]), track("Portrait/FaceSad", "active", [[0, False]]),
                    track("Hand", "rotationZ", [[0, 0], [0.15, 4], [0.3, -4], [0.45, 0]])], 0.45)
    # Worried until the doctor starts; calm (idle) from the first tool on.
    controller("HandPatient", "CharacterSad", {
        "CharacterIdle": idle, "CharacterSad": sad, "CharacterDNormalIdle": idle, "CharacterDNormalMouthOpen": idle,
        "CharacterClothes": clothes})

    # The mouth: closed teeth until it opens; every state keeps the open pose after that.
    up0, low0 = "TeethUpperRowHolder", "TeethLowerRowHolder"
    uy = face(350, 291)[1] - FACE_C[1]
    ly = face(350, 461)[1] - FACE_C[1]
    closed = clip([track(up0, "anchoredPosition.y", [[0, uy - 55]]), track(low0, "anchoredPosition.y", [[0, ly + 60]]),
                   track("Tongue", "alpha", [[0, 0]]), track("Throat", "alpha", [[0, 0.4]])], 0.1)
    opening = clip([track(up0, "anchoredPosition.y", [[0, uy - 55], [0.45, uy + 6], [0.6, uy]]),
                    track(low0, "anchoredPosition.y", [[0, ly + 60], [0.45, ly - 6], [0.6, ly]]),
                    track("Tongue", "alpha", [[0, 0], [0.4, 1]]), track("Throat", "alpha", [[0, 0.4], [0.4, 1]])], 0.6)
    opened = clip([track(up0, "anchoredPosition.y", [[0, uy]]), track(low0, "anchoredPosition.y", [[0, ly]]),
                   track("Tongue", "alpha", [[0, 1]]), track("Throat", "alpha", [[0, 1]])], 0.1)
    wince = clip([track(up0, "anchoredPosition.y", [[0, uy], [0.1, uy - 6], [0.25, uy]]),
                  track(low0, "anchoredPosition.y", [[0, ly], [0.1, ly + 6], [0.25, ly]]),
                  track("Tongue", "alpha", [[0, 1]]), track("Throat", "alpha", [[0, 1]])], 0.25)
    controller("MouthPatient", "CharacterDNormalIdle", {
        "CharacterDNormalIdle": closed, "CharacterDNormalMouthOpen": opening, "CharacterIdle": opened,
        "CharacterSad": wince, "CharacterClothes": opened})

    fill = clip([track("Bubble%d" % i, "alpha", [[0, 0], [0.5 + 0.15 * i, 0.9], [2.4, 0.9], [3.2, 0]]) for i in (1, 2, 3)] +
                [track("", "scale", [[0, 0.6], [0.8, 1.0], [3.2, 1.1]])], 3.2)
    controller("Water", "Idle", {"Idle": None, "WaterFill": fill})

    flip = lambda event: clip([track("", "scale.x", [[0, 1], [0.2, 0], [0.4, 1]])], 0.4,
                              events=[{"time": 0.2, "method": event}])
    controller("HandTurn", "BackToFrontTurn", {"BackToFrontTurn": flip("ShowHandFront"),
                                               "FrontToBackTurn": flip("ShowHandBack")})

    controller("ItemsBar", "Hidden", {
        "Hidden": None,
        "ShowItems": clip([track("", "canvasGroup.alpha", [[0, 0], [0.3, 1]]),
                           track("", "canvasGroup.interactable", [[0, True]]),
                           track("", "anchoredPosition.y", [[0, -160], [0.3, 8], [0.42, 0]])], 0.42)})

    controller("Phases", "Idle", {
        "Idle": None,
        "Phase1To2": clip([], 0.5, events=[{"time": 0.0, "method": "SlideToNextPhase"}]),
        "Phase2To1": clip([], 0.5, events=[{"time": 0.0, "method": "SlideToPreviousPhase"}])})

    controller("PhaseButton", "Idle", {"Idle": clip([track("", "scale", [[0, 1]])], 0.1),
                                       "PhaseButtonPulse": pulse_clip("", 0.92, 1.12, 0.8)})

    controller("SmallClock", "Idle", {
        "Idle": None,
        "SmallClockActive": clip([track("", "scale", [[0, 0], [0.25, 1.15], [0.4, 1.0], [3.6, 1.0], [3.9, 0]]),
                                  track("Hand", "rotationZ", [[0, 0], [3.9, -720]])], 3.9)})

    controller("Popup", "Closed", {
        "Closed": None,
        "Open": clip([track("AnimationHolder", "scale", [[0, 0.6], [0.2, 1.06], [0.3, 1]]),
                      track("Dim", "alpha", [[0, 0], [0.2, 0.45]])], 0.3),
        "Closing": clip([track("AnimationHolder", "scale", [[0, 1], [0.25, 0.6]]),
                         track("Dim", "alpha", [[0, 0.45], [0.25, 0]])], 0.3,
                        events=[{"time": 0.3, "method": "ResetObject"}])},
        parameters={"IsOpen": False},
        transitions=[{"from": "Closed", "to": "Open", "conditions": ["IsOpen"]},
                     {"from": "Open", "to": "Closing", "conditions": ["!IsOpen"]},
                     {"from": "Closing", "to": "Open", "conditions": ["IsOpen"]}])


# ----------------------------------------------------------------------------- scene assembly


def build_scene():
    global GC
    build_prefabs()
    GC = N("GameController", None, [])

    levels = {1: level1(), 2: level2(), 3: level3(), 4: level4(), 5: level5(), 6: level6(), 7: level7()}

    canvas = N("GameCanvas", rect(0, 0, 1280, 720), [
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "Main Camera", "planeDistance": 100},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 1.0}])
    canvas.add(pic("Background", "clinic_bg"))
    canvas.add(N("TopLimit", rect(0, 338, 10, 10)))

    # Patient area: the hand turn flips the patient and its injuries together.
    area = canvas.add(N("PatientArea", rect(0, 0, 10, 10)))
    flip = area.add(N("Flip", rect(0, 0, 10, 10), [animator("HandTurn"), None]))
    holder = flip.add(N("CharacterHolder", rect(0, 0, 10, 10), [animator("CharacterHolder")]))
    # The hands' hurts show from the start; the mouth's appear when it opens
    # (the level controller hides and shows injuriesHolder).
    handspots = flip.add(N("HandSpots", rect(0, 0, 10, 10)))
    injuries = flip.add(N("InjuriesHolder", rect(0, 0, 10, 10)))
    fronts, backs = [], []
    spots_by_level = {}
    for lv, (spots, _) in levels.items():
        grp = (injuries if lv == 7 else handspots).add(N("L%d" % lv, rect(0, 0, 10, 10)))
        sides = {}
        for s in spots:
            side = sides.get(s.side)
            if side is None:
                side = sides[s.side] = grp.add(N(s.side, rect(0, 0, 10, 10), active=(s.side == "Front")))
                (fronts if s.side == "Front" else backs).append(side)
            side.add(s.build())
        spots_by_level[lv] = {s.name: s for s in spots}
    flip.comps[1] = {"type": "HandSide", "frontGroups": fronts, "backGroups": backs}

    hint = canvas.add(N("TapHint", rect(PLAY[0], PLAY[1], 190, 190), [image("spot_marker", [1, 1, 1, 0.9]), animator("Pulse")]))

    # Tool bar.
    items = canvas.add(N("ItemsHolder", rect(0, 0, 10, 10), active=False))
    bar = items.add(N("ItemsBar", rect(0, 0, 10, 10), [{"type": "CanvasGroup", "alpha": 0, "interactable": False},
                                                      animator("ItemsBar")]))
    bar.add(pic("ToolbarBg", "toolbar_bg", 0, -273))
    inner = N("InnerItems", rect(0, 299, 10, 10))
    camera = N("CameraButton", rect(0, 0, 120, 120), [{"type": "CanvasGroup"}], children=[
        N("Visual", rect(170, 0, 110, 110), [image("btn_round_orange", raycast=True)], children=[
            pic("Icon", "icon_camera", 0, 3)])])
    camera.comps.append(button(GC, "CameraButtonPhaseClicked", "LevelManager", graphic=camera.find("Visual")))
    all_items = [None] * 73
    all_items[0] = camera
    inner.add(camera)
    tools_by_level = {}
    item20 = Tool(3, "Item20", "tooth_pliers", ["RottenTooth1", "RottenTooth2"], progress=1.0, sound="Sounds/pluck",
                  hide_graphics=True, sad=True)
    for lv, (_, tools) in levels.items():
        for t in tools:
            if t is None:
                t = item20
            inner.add(t.build())
            all_items[t.index] = t.node
            tools_by_level.setdefault(lv, []).append(t)
    assert all(all_items), [i for i, x in enumerate(all_items) if x is None]
    bar.add(inner)
    phases = bar.add(N("PhaseStars", rect(0, 0, 10, 10)))
    phase_holders = []
    for p in range(3):
        h = phases.add(N("Phase%d" % (p + 1), rect(0, 332, 200, 40), active=(p == 0)))
        for k in range(3):
            h.add(pic("Star%d" % (k + 1), "icon_star", (k - 1) * 44, 0, 0.55 if k != p else 0.72,
                      color=None if k <= p else [1, 1, 1, 0.35]))
        phase_holders.append(h)
    prev = bar.add(N("PrevPhaseButton", rect(-500, -273, 100, 100),
                     [image("btn_round_blue", raycast=True), {"type": "CanvasGroup"},
                      button(GC, "PreviousPhaseClicked", "LevelManager")], children=[pic("Icon", "icon_prev", 0, 3, 0.85)],
                     active=False))
    nxt = bar.add(N("NextPhaseButton", rect(500, -273, 110, 110),
                    [image("btn_round_green", raycast=True), {"type": "CanvasGroup"},
                     button(GC, "NextPhaseClicked", "LevelManager"), animator("PhaseButton")],
                    children=[pic("Icon", "icon_next", 0, 3, 0.9)], active=False))
    canvas.add(N("ItemsCoverImage", rect(0, -273, 1120, 190), [image(None, [1, 1, 1, 0], raycast=True)]))
    sidetools = canvas.add(N("SideTools", rect(0, 0, 10, 10)))

    clock = canvas.add(N("Clock", rect(440, 190, 130, 130), active=False, children=[
        N("SmallClock", rect(0, 0, 130, 130), [animator("SmallClock")], children=[
            pic("Face", "small_clock"),
            N("Hand", rect(0, -4, 20, 60, pivot=[0.5, 0.833]), [image("clock_hand")])])]))
    success = canvas.add(N("SuccessParticles", rect(0, 80, 10, 10), [
        burst("star_fx", 22, speed=(260, 480), size=(30, 48), life=(0.8, 1.3), gravity=(0, -260))], children=[
        N("Hearts", rect(0, 0, 10, 10), [burst("heart_fx", 12, speed=(180, 360), size=(28, 44), life=(0.9, 1.4),
                                                gravity=(0, -120))]),
        N("Sparkles", rect(0, 0, 10, 10), [burst("sparkle", 18, speed=(120, 420), size=(18, 34), life=(0.6, 1.1),
                                                  gravity=(0, 0))])]))
    next_patient = canvas.add(N("NextPatientButton", rect(PLAY[0], PLAY[1], 260, 96),
                                [image("btn_green", raycast=True), button(GC, "NextPatientClicked", "LevelManager"),
                                 animator("Pulse")],
                                children=[pic("Icon", "icon_next", 0, 4), pic("Heart", "heart_fx", -80, 4, 0.7),
                                          pic("Heart2", "heart_fx", 80, 4, 0.7)], active=False))

    menus = canvas.add(N("Menus", stretch(), [None]))
    popups = menus.add(N("PopUps", stretch()))
    message = popups.add(N("PopUpMessage", stretch(), [{"type": "Menu"}, animator("Popup")]))
    message.add(N("Dim", stretch(), [image(None, [0, 0, 0, 0], raycast=True)]))
    body_holder = message.add(N("AnimationHolder", rect(0, 0, 560, 384)))
    body = body_holder.add(N("Body", rect(0, 0, 560, 384), [image("panel_frame")]))
    body.add(N("HeaderHolder", rect(0, 150, 420, 70), [image("ribbon_title")], children=[
        N("TextHeader", rect(0, 6, 320, 50), [text("", 30, "#FFFFFFFF")])]))
    body.add(N("ContentHolder", rect(0, 0, 480, 200), children=[
        N("TextBG", rect(0, 0, 480, 200), children=[N("TextMessage", rect(0, 0, 460, 180), [text("", 26)])])]))
    body.add(N("CloseButton", rect(240, 150, 90, 90), [image("btn_round_red", raycast=True),
                                                       button(menus, "ClosePopUpMenu", "MenuManager", object=message)],
               children=[pic("Icon", "icon_close", 0, 3, 0.8)]))
    offer = popups.add(N("VideoOffer", stretch(), [{"type": "Menu"}, animator("Popup"), {"type": "VideoOfferPopup"}]))
    VIDEO_OFFER.node = offer
    offer.add(N("Dim", stretch(), [image(None, [0, 0, 0, 0], raycast=True)]))
    ob = offer.add(N("AnimationHolder", rect(0, 0, 490, 336))).add(N("Body", rect(0, 0, 490, 336), [image("panel_frame")]))
    ob.add(pic("VideoIcon", "icon_video", 0, 50, 1.8))
    ob.add(pic("LockIcon", "icon_lock", -90, 50, 0.9))
    ob.add(N("WatchButton", rect(0, -80, 260, 96), [image("btn_green", raycast=True),
                                                     button(offer, "Watch", "VideoOfferPopup")], children=[
        pic("Play", "icon_play", -30, 4, 0.9), pic("Video", "icon_video", 40, 4, 0.8)]))
    ob.add(N("CloseButton", rect(220, 140, 90, 90), [image("btn_round_red", raycast=True),
                                                     button(offer, "Close", "VideoOfferPopup")],
             children=[pic("Icon", "icon_close", 0, 3, 0.8)]))
    menus.comps[0] = {"type": "MenuManager", "disabledObjects": [message, offer]}

    chars = canvas.add(N("Characters", rect(0, 0, 10, 10), active=False))
    for n in range(1, 7):
        chars.add(hand_patient(n))
    patient7 = chars.add(mouth_patient("Item20"))

    # Wire the tools now that every spot has its path.
    for lv, tools in tools_by_level.items():
        spots = spots_by_level[lv]
        for t in tools:
            if t is item20:
                up = patient7.find("Character").find("TeethUpperRowHolder").find("RottenTooth1")
                low = patient7.find("Character").find("TeethLowerRowHolder").find("RottenTooth2")
                fake = {"RottenTooth1": FakeSpot(up), "RottenTooth2": FakeSpot(low)}
                t.wire(fake)
            else:
                t.wire(spots)

    GC.comps = [
        {"type": "LevelManager",
         "distanceBetweenPhases": 1400,
         "successParticleHolder": success,
         "phasesHolder": phase_holders,
         "previousPhaseButton": prev, "nextPhaseButton": nxt, "cameraPhaseButton": camera,
         "phasesAnimator": GC, "itemsHolderAnimator": bar,
         "outerItems": [],
         "innerItemsHolder": inner,
         "characterHolder": holder,
         "characters": [chars.find("Patient%d" % n) for n in range(1, 8)],
         "menuManager": menus,
         "nextPatientButton": next_patient,
         "clockAnimationHolder": clock,
         "handAnimator": flip,
         "injuriesHolder": injuries,
         "allItems": all_items,
         "itemsHolder": items,
         "sidetoolsHolder": sidetools,
         "startGameHandClickHolder": hint,
         "showVideoRewardPopup": offer},
        animator("Phases"),
        {"type": "PhaseGuide"}]

    cam = N("Main Camera", None, [{"type": "Camera", "orthographic": True, "orthographicSize": 3.6,
                                   "backgroundColor": "#E8F6F1FF"}])
    cam.tag = "MainCamera"
    # The shell's start-up of the play scene (opens the in-game panel); after
    # the controller, whose creation runs first anyway.
    game_scene = N("GameScene", None, [{"type": "GameScene", "gameEventSystem": "EventSystem",
                                        "levelManager": GC}])
    objects = [cam, N("EventSystem", None, [{"type": "EventSystem"}]), GC, game_scene, canvas]
    build_controllers(TOOL_NAMES)
    return objects


class FakeSpot:
    """The rotten teeth live in the mouth patient; the tooth tool lists them (the
    mouth opening puts the copies' teeth in their place)."""

    def __init__(self, node):
        self.node = node

    def indicator(self):
        return self.node.find("Indicator")

    def layer(self, name):
        raise KeyError(name)


# ----------------------------------------------------------------------------- output


def positioned(objs):
    out = []
    for o in objs:
        j = o.json()
        if o.name == "Main Camera":
            j["position"] = [0, 0, -100]
        out.append(j)
    return out


def write(path, doc, indent=1):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=indent, ensure_ascii=False)
        f.write("\n")


def main():
    objects = build_scene()
    write(os.path.join(DATA, "scenes", "GameScene.scene.json"), {"objects": positioned(objects)}, indent=0)
    for name, doc in CONTROLLERS.items():
        write(os.path.join(DATA, "Animations", name + ".controller.json"), doc)
    for path, node in PREFABS.items():
        write(os.path.join(DATA, path + ".prefab.json"), node.json())
    print("GameScene: %d tools, %d controllers, %d prefabs" % (len(TOOL_NAMES), len(CONTROLLERS), len(PREFABS)))


if __name__ == "__main__":
    main()
