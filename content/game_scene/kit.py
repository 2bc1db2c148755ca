"""Building blocks of the play scene: components, animator controllers, the shared
prefabs, coordinates, spots, tools and particle presets."""
import os

from .tree import *  # noqa: F401,F403

# The level controller object; buttons of every patient call into it.
GC = N("GameController", None, [])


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


# Level 7: mouth_face (a 700x560 area, centre (350, 280), with a margin for the
# hair and chin) shown at 0.9 with its centre at canvas (0, 60).
FACE_S = 0.9
FACE_C = (0, 60)


def face(x, y):
    return ((x - 350) * FACE_S + FACE_C[0], FACE_C[1] + (280 - y) * FACE_S)


# ----------------------------------------------------------------------------- spots


class Layer:
    """A picture of a spot (a sprite, or a solid w x h). `kids` are layers drawn
    above it and move with it (a layer with neither sprite nor size is a plain
    group); `active` False hides it and `shown` False switches its image off
    until the treatment shows them."""

    def __init__(self, name, sprite=None, s=1.0, rot=0, color=None, dx=0, dy=0, w=None, h=None, kids=None,
                 active=None, shown=None):
        self.name, self.sprite, self.s, self.rot, self.color = name, sprite, s, rot, color
        self.dx, self.dy, self.w, self.h = dx, dy, w, h
        self.kids, self.active, self.shown = kids or [], active, shown

    def build(self):
        if self.sprite:
            node = pic(self.name, self.sprite, self.dx, self.dy, self.s, self.rot or None, self.color, w=self.w, h=self.h)
        elif self.w is not None:
            node = solid(self.name, self.dx, self.dy, self.w, self.h, self.color, self.rot or None)
        else:
            node = N(self.name, rect(self.dx, self.dy, 10, 10), rot=self.rot or None)
        if self.shown is False:
            node.comps[0]["enabled"] = False
        node.active = self.active
        for k in self.kids:
            node.add(k.build())
        return node


class Spot:
    """One target spot: picture layers (bottom first), an indicator, a sparkle
    burst and, for drop tools, a result picture shown by "<name>Active"."""

    def __init__(self, name, pos, layers, size=88, result=None, ind=1.0, side="Front"):
        self.name, self.pos, self.layers, self.size = name, pos, layers, size
        self.result, self.ind, self.side = result, ind, side
        self.node = None

    def build(self):
        x, y = self.pos
        kids = [L.build() for L in self.layers]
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
        """A picture layer by name, nested ones too."""
        todo = list(self.node.children)
        while todo:
            n = todo.pop(0)
            if n.name == name:
                return n
            todo.extend(n.children)
        raise KeyError(self.node.path() + ": no layer " + name)

    def indicator(self):
        return self.node.find("Indicator")


RESULT_SPOTS = []
WRAP_SPOTS = []
SIDE_SPOTS = {}  # side-tool spot name -> its "<name>Active" clip


class SideSpot:
    """The spot a side tool works on: a trigger box, a first child that plays
    "<name>Active" while the tool works (`glow`: a picture that flashes up),
    and the marker shown while the tool is pressed."""

    def __init__(self, name, pos, size, glow, glow_s=1.0, color=None, side="Front"):
        self.name, self.pos, self.size, self.glow, self.glow_s, self.color = name, pos, size, glow, glow_s, color
        self.side = side
        self.node = None

    def build(self):
        x, y = self.pos
        g = N("Glow", rect(0, 0, self.size, self.size), [animator("SideSpots")], children=[
            pic("Picture", self.glow, 0, 0, self.glow_s, color=(self.color or [1, 1, 1, 1])[:3] + [0])])
        SIDE_SPOTS[self.name] = clip([track("Picture", "alpha", [[0, 0], [0.3, 0.85], [1.2, 0.85], [1.6, 0]]),
                                      track("Picture", "scale", [[0, 0.8], [0.3, 1.05], [0.6, 0.95], [0.9, 1.05],
                                                                 [1.2, 0.95], [1.6, 1.1]])], 1.6)
        self.node = N(self.name, rect(x, y, self.size, self.size), [box(self.size, self.size)], [
            g, Prefab("Indicator", INDICATOR, rect(0, 0, 110, 110), scale=self.size / 110.0, active=False)])
        return self.node

    def indicator(self):
        return self.node.find("Indicator")


class Decal:
    """A place for a decoration: a see-through picture with a trigger box and
    a tag ("Sticker": a sticker lands here; "Tooth": a brush paints it)."""

    def __init__(self, name, pos, size, tag, sprite=None, s=1.0, rot=0, side="Front"):
        self.name, self.pos, self.size, self.tag, self.sprite, self.s, self.rot = name, pos, size, tag, sprite, s, rot
        self.side = side
        self.node = None

    def build(self):
        x, y = self.pos
        if self.sprite:
            sw, sh = size_of(self.sprite)
            w, h = sw * self.s, sh * self.s
        else:
            w, h = self.size
        self.node = N(self.name, rect(x, y, w, h), [image(self.sprite, [1, 1, 1, 0]), box(w, h)], rot=self.rot or None)
        self.node.tag = self.tag
        return self.node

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
    """A held tool of the tool bar. Drop tools may open a chooser popup
    (`popup`, a name in POPUPS; `popup_reopens`: a finished spot opens it
    again, so the child can choose again), one popup per spot (`popups`) or a
    mini-game panel (`panel`: the drop opens it on a spot that is not done
    yet, and the game marks the spot done when it is won); `dress` makes the
    tool the dressing that waits for those tools."""

    def __init__(self, index, name, sprite, targets, mode="hold", count=None, progress=1.0, speed=1.0,
                 fade=None, shrink=None, sound="", particle=None, tint=None, after=None, drop_sprite=None,
                 wait=None, clock=False, sad=False, done_particle=True, hide_graphics=False, lock=None,
                 popup=None, popup_reopens=False, popups=None, dress=None, panel=None):
        self.index, self.name, self.sprite, self.targets, self.mode = index, name, sprite, targets, mode
        n = len(targets)
        self.count = count or (n, n)
        self.progress, self.speed, self.fade, self.shrink = progress, speed, fade, shrink
        self.sound, self.particle, self.tint, self.after = sound, particle, tint, after
        self.drop_sprite, self.wait, self.clock, self.sad = drop_sprite, wait, clock, sad
        self.done_particle, self.hide_graphics = done_particle, hide_graphics
        self.lock = lock  # video lock: the tool's number in the unlock keys
        self.popup, self.popup_reopens, self.popups, self.dress = popup, popup_reopens, popups, dress
        self.panel = panel
        self.node = None
        self.dependent = None  # the tool that treats the same spots after this one

    def extra_children(self):
        """Children right after "Graphics" (the taping tool's tap hint is its second child)."""
        return []

    def tool_component(self):
        return None  # filled in by wire()

    def build(self):
        sw, sh = size_of(self.sprite)
        tip = TIPS.get(self.sprite, (sw / 2, sh / 2))
        tx, ty = (tip[0] - sw / 2) * TOOL_SCALE, (sh / 2 - tip[1]) * TOOL_SCALE
        picture = pic("Picture", self.sprite, 0, 0, TOOL_SCALE, color=self.tint)
        if self.sprite == "water_spray":  # the toy sprayer in use (the toy shop) takes its place
            picture.comps.append({"type": "SprayerLook", "sprites": SPRAYER_SPRITES})
        graphics = N("Graphics", rect(0, 0, 140, 140), children=[picture])
        kids = [graphics] + self.extra_children()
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
             "workSoundLoops": self.sound.split("/")[-1] in LOOP_SOUNDS,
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
        if self.popup:
            h["opensPopup"] = True
            h["itemPopup"] = POPUPS[self.popup]
            if self.popup_reopens:
                # The drop opens the chooser and finishes the spot a moment
                # later; dropped on it again, the tool opens the chooser again.
                h["justOpensPopup"] = True
                h["needsWaitTime"] = True
                h["waitTime"] = 0.3
        if self.popups:
            h["opensPopup"] = True
            h["opensAppropriatePanel"] = True
            h["popupItems"] = [POPUPS[p] for p in self.popups]
        if self.panel:
            # The drop only opens the game (a game left unfinished opens again
            # on the next drop); the game marks the spot done and counts the step.
            h["opensPopup"] = True
            h["itemPopup"] = POPUPS[self.panel]
            h["justOpensPopup"] = True
            h["thisItemOpensMiniGame"] = True
        self.node.comps[3] = h
        if self.dress:
            self.node.comps.append({"type": "DressingItem", "lastTwoItems": [t.node for t in self.dress]})


TOOL_NAMES = []
TAPE_TOOLS = []
CLICK_TOOLS = []


class ClickTool(Tool):
    """A tool that is a mini-game first (ClickItem): until its panel (a name in
    POPUPS) is won a touch opens it, and the tool shows `before` (its look
    before the mini-game) instead of its real picture. Then it is an ordinary
    held tool whose real look ("Real", with its own animator) does the work."""

    def __init__(self, index, name, sprite, targets, before, game_panel, **kw):
        Tool.__init__(self, index, name, sprite, targets, **kw)
        self.before, self.game_panel = before, game_panel

    def build(self):
        node = Tool.build(self)
        graphics = node.find("Graphics")
        real = N("Real", rect(0, 0, 140, 140), [animator("Tools")], children=[
            N("Graphics", rect(0, 0, 140, 140), children=[pic("Picture", self.sprite, 0, 0, TOOL_SCALE, color=self.tint)])])
        graphics.children.clear()
        graphics.add(pic("Picture", self.before, 0, 0, TOOL_SCALE))
        graphics.add(N("Badge", rect(34, 36, 56, 56), [animator("Pulse")], children=[pic("Star", "sparkle", 0, 0, 0.9)]))
        # Just after "Graphics": the real look draws where the first look was.
        node.children.insert(1, real)
        real.parent = node
        CLICK_TOOLS.append(self.name)
        return node

    def wire(self, spots):
        Tool.wire(self, spots)
        self.node.comps.append({"type": "ClickItem", "actualItemGraphics": self.node.find("Real"),
                                "miniGameNotPlayedGraphics": self.node.find("Graphics"),
                                "miniGamePanel": POPUPS[self.game_panel]})


def _loop_sounds():
    """The clips tools/make_sounds.sh makes as seamless loops (mode "loop" in its
    TABLE): a tool working with one loops it instead of restarting it."""
    path = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "make_sounds.sh")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    table = text.split('TABLE="', 1)[1].split('"', 1)[0]
    return {row.split()[0] for row in table.splitlines() if len(row.split()) > 3 and row.split()[3] == "loop"}


LOOP_SOUNDS = _loop_sounds()
VIDEO_OFFER = PathRef(None, None)  # set to the offer popup once it exists
MENUS = PathRef(None, None)  # the menu manager's object, set once it exists
PATIENT_PLACE = PathRef(None, None)  # the patient's holder (the X-ray bones lie on it), set once it exists
POPUPS = {}  # chooser popups by name, built before the tools are wired
# The taping hint card (one for all taping tools), set once it exists.
TAPE_HINT = {"card": PathRef(None, None), "image": PathRef(None, None), "check": PathRef(None, None)}


class TapeTool(Tool):
    """A taping tool: dropped on a spot it flies there and stays; `taps` taps
    tape it down. The spot's "<spot>Active" shows the result under the tool."""

    def __init__(self, index, name, sprite, targets, taps=3, count=None, sound="Sounds/tap", tint=None, sad=False):
        Tool.__init__(self, index, name, sprite, targets, "tape", count=count, sound=sound, tint=tint, sad=sad)
        self.taps = taps

    def extra_children(self):
        hint = N("TapHint", rect(34, -20, 64, 70), [animator("Pulse")], active=False, children=[
            pic("Finger", "tap_finger", 0, 0, 0.6)])
        return [hint]

    def build(self):
        node = Tool.build(self)
        TAPE_TOOLS.append(self.name)
        return node

    def wire(self, spots):
        tgt = [spots[t] for t in self.targets]
        self.node.comps[3] = {
            "type": "TapingItem",
            "allTargetItems": [s.node for s in tgt],
            "targetItemsCountMin": self.count[0], "targetItemsCountMax": self.count[1],
            "allIndicatorImagesObjectHolders": [s.indicator() for s in tgt],
            "tapsNeeded": self.taps,
            "tutorialObjectHolder": TAPE_HINT["card"], "tutorialImageHolder": TAPE_HINT["image"],
            "thisItemTutorialImage": self.sprite, "tutorialCheckImageObjectHolder": TAPE_HINT["check"],
            "thisItemMakesCharacterSad": self.sad,
            "anim": self.node, "animationName": "PlasterTap",
            "playFinishedItemUsingParticle": True,
            "ObjectAnimateWhenTargetReached": True,
            "itemSound": self.sound,
            "tappingAnimationHolder": self.node.find("TapHint")}


class SideToolSpec:
    """A side tool beside the tool bar (`levels`: the patients that have it).
    Its target's first child plays "<target>Active" while it works; with
    `popup` (an index in the menu manager's table) its working animation
    opens that popup."""

    def __init__(self, name, sprite, pos, levels, length=1.6, sound="", popup=None, offset=None, target=None,
                 tint=None):
        self.name, self.sprite, self.pos, self.levels = name, sprite, pos, levels
        self.length, self.sound, self.popup, self.offset, self.target = length, sound, popup, offset, target
        self.tint = tint
        self.node = None

    def build(self):
        sw, sh = size_of(self.sprite)
        tip = TIPS.get(self.sprite, (sw / 2, sh / 2))
        tx, ty = (tip[0] - sw / 2) * TOOL_SCALE, (sh / 2 - tip[1]) * TOOL_SCALE
        comps = [image(None, [1, 1, 1, 0], raycast=True), {"type": "CanvasGroup"},
                 {"type": "ItemDragScript", "draggingSpeed": 14}, None, animator(self.name),
                 box(72, 72, round(tx, 1), round(ty, 1)), {"type": "LevelOnly", "levels": self.levels}]
        if self.popup is not None:
            comps.append({"type": "AnimEvents"})
        if self.offset is None:
            self.offset = (round(-tx, 1), round(-ty, 1))  # the working tip lands on the spot
        self.node = N(self.name, rect(self.pos[0], self.pos[1], 140, 140), comps, [
            N("Graphics", rect(0, 0, 140, 140), children=[pic("Picture", self.sprite, 0, 0, TOOL_SCALE, color=self.tint)])])
        return self.node

    def wire(self, target=None, indicator=None):
        t = target if target is not None else self.target
        c = {"type": "SideTool", "anim": self.node, "activeAnimationLength": self.length, "soundName": self.sound,
             "playTargetAnimation": True, "workOffset": list(self.offset)}
        if t is not None:
            c["target"] = t
        if indicator is not None:
            c["indicator"] = indicator
        self.node.comps[3] = c


def chooser(name, title_en, title_zh, body_w=600, body_h=340, controller_name="Popup", extra=None):
    """A chooser popup: a dim over everything (it takes every touch), a framed
    body with its title ribbon. Returns (popup, body); buttons go into body."""
    comps = [{"type": "Menu"}, animator(controller_name)] + (extra or [])
    popup = N(name, stretch(), comps)
    popup.add(N("Dim", stretch(), [image(None, [0, 0, 0, 0], raycast=True)]))
    body = popup.add(N("AnimationHolder", rect(0, 0, body_w, body_h))).add(
        N("Body", rect(0, 0, body_w, body_h), [image("panel_frame")]))
    body.add(N("HeaderHolder", rect(0, body_h / 2 - 20, 420, 90), [image("ribbon_title")], children=[
        N("TextHeader", rect(0, 8, 330, 56), [text(title_en, 30, "#FFFFFFFF"),
                                              {"type": "LanguageTextComponent", "EnglishText": title_en,
                                               "ChineseText": title_zh}])]))
    POPUPS[name] = popup
    return popup, body


def choice_slot(k, x, y, kind, sprite, fields, size=120, s=None, color=None):
    """One slot of a chooser: a button named `kind` (its PopupItem reads the
    name) on a rounded tile, showing `sprite` (or a colour swatch)."""
    slot = N("Slot%d" % k, rect(x, y, size, size))
    btn = slot.add(N(kind, rect(0, 0, size, size), [image("tool_slot", raycast=True)]))
    btn.comps.append(button(btn, "PopupItemClicked", "PopupItem"))
    btn.comps.append(dict({"type": "PopupItem", "popupItemSound": "Sounds/Button"}, **fields))
    if sprite:
        sw, sh = size_of(sprite)
        fit = s or min((size - 24) / sw, (size - 24) / sh)
        btn.add(pic("Picture", sprite, 0, 0, fit, color=color))
    else:
        btn.add(N("Swatch", rect(0, 0, size - 40, size - 40), [image("bubble", color)]))
    return slot


def panel_close(name, panel, tool, x, y):
    """The close button of a mini-game panel: it closes the panel and lets
    the tools move again (the drop that opened the panel froze them). Its
    first child, "Done", is the "finished" look that the game shows."""
    b = N(name, rect(x, y, 96, 96), [image("btn_round_red", raycast=True), {"type": "Button", "onClick": [
        {"target": MENUS, "component": "MenuManager", "method": "ClosePopUpMenu", "object": panel},
        {"target": tool, "component": "HoldItemOverItem", "method": "EnableMovementForAllItems"}]}],
          children=[pic("Done", "tick_mark", 34, 34, 0.46, active=False), pic("Icon", "icon_close", -4, -1, 0.72)])
    return b


def digit_badge(name, n, x, y, size, color):
    """A coloured round badge with a number (the same on a bone and its slot)."""
    return N(name, rect(x, y, size, size), [image("badge_circle", color)], children=[
        N("Number", rect(0, 1, size, size), [text(str(n), int(size * 0.56), "#FFFFFFFF")])])


# The toy shop's sprayers by id; they share the water spray's size and nozzle.
SPRAYER_SPRITES = ["water_spray", "sprayer_1", "sprayer_2", "sprayer_3", "sprayer_4"]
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


def upper_tooth(i):
    xs = [(44, 58), (83, 57), (127, 55), (175, 55), (225, 55), (273, 55), (317, 57), (356, 58)]
    x, y = xs[i]
    return face(150 + x, 236 + y)


def lower_tooth(i):
    xs = [(71, 56), (101, 69), (130, 77), (163, 81), (197, 81), (230, 77), (259, 69), (289, 56)]
    x, y = xs[i]
    return face(170 + x, 396 + y)
