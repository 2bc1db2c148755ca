"""Patient 6: Skateboarder: a broken index finger, grazes."""
from .kit import *  # noqa: F401,F403 (the building blocks)


class XRayFrame(Tool):
    """The X-ray tool is an X-ray frame: as it slides over the hand its screen
    shows the bones under it (Rendgen); dropped on the broken finger it opens
    the bone puzzle. Held, it grows so that its screen shows more."""

    def extra_children(self):
        s = TOOL_SCALE
        # The frame's screen (sprite pixels x 30-180, y 26-166 of 210x220), a little inside its rounded corners.
        window = N("Window", rect(0, round(14 * s, 1), round(144 * s, 1), round(134 * s, 1)), [{"type": "RectMask2D"}])
        bones = window.add(N("Bones", rect(0, 0, 10, 10)))
        # The bones lie where the patient's hand lies (a hand patient sits at (0, 70) of its holder).
        bones.add(pic("Picture", "xray_bones", 0, 70, color=[1, 1, 1, 0.92]))
        self.bones = bones
        return [window]

    def build(self):
        node = Tool.build(self)
        node.comps[2].update({"scaleWhenGrabbed": True, "scaleVector": [1.45, 1.45, 1]})
        node.comps.append({"type": "Rendgen", "bonesImage": self.bones, "bonesAnchor": PATIENT_PLACE})
        return node


class CuffTool(TapeTool):
    """The blood-pressure cuff: taped round the wrist like a plaster, each tap
    a pump of its bulb; the monitor beside the arm shows the readings while
    it is pumped (BloodPressureGenerator)."""

    def wire(self, spots):
        TapeTool.wire(self, spots)
        self.node.comps.append({"type": "BloodPressureGenerator", "bloodPressureText": MONITOR.find("Readings"),
                                "displayHolder": MONITOR, "readySound": "Sounds/beep"})


# The cuff's monitor, beside the patient's arm (canvas units); shown at the first pump.
MONITOR = N("CuffMonitor", rect(-300, -40, 190, 200), [{"type": "LevelOnly", "levels": [6]}], active=False, children=[
    pic("Card", "hint_card", 0, 0, 1.0, w=190, h=200),
    N("Screen", rect(10, -6, 116, 150), [image(None, [0.16, 0.25, 0.36, 1])]),
    N("Readings", rect(10, -6, 110, 150), [dict(text("120\n80\n72", 34, "#8CF5B4FF"), lineSpacing=1.1)]),
    N("Labels", rect(-66, -6, 40, 150), children=[
        N("Upper", rect(0, 44, 40, 30), [text("▲", 20, "#E2574CFF")]),
        N("Lower", rect(0, -2, 40, 30), [text("▼", 20, "#4C8DE2FF")]),
        pic("Pulse", "heart_fx", 0, -48, 0.34)])])


def outer_items():
    """The cuff's monitor."""
    return [MONITOR]


def build():
    """Skateboarder: a broken index finger, grazes."""
    graze = lambda n, p, r: Spot(n, palm(*p), [Layer("Graze", "graze", 0.55, r), Layer("Dirt", "dirt_spot", 0.5, r)], size=84)
    fx, fy = palm(335, 150)
    S = [Spot("L6Finger", (fx, fy), [Layer("Bruise", "bruise", 0.7, 0, [0.7, 0.5, 0.9, 0.6]),
                                     Layer("Swelling", "finger_swelling", 0.75, -12)], size=86),
         Spot("L6Wrist", palm(262, 425), [Layer("Beat", "heart_fx", 0.5, 0, [1, 1, 1, 0.8])], size=84,
              result=("bp_cuff", 0.55, 0)),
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
         XRayFrame(64, "XRayTool", "xray_frame", ["L6Finger"], "drop", sound="Sounds/xray", particle=glitter("#9FE0FFFF"),
                   panel="BonePuzzlePanel"),
         CuffTool(65, "PressureCuff", "bp_cuff", ["L6Wrist"], taps=3, sound="Sounds/cuff"),
         Tool(66, "PainReliefCream", "cream_jar", ["L6Finger"], progress=1.0, fade="Bruise", sound="Sounds/squeeze",
              tint=[0.9, 0.85, 1, 1]),
         swab, oint,
         TapeTool(69, "Plaster6", "plaster", ["L6BigGraze"]),
         # The splint and the cast are taped on as well; the cast takes a few more taps.
         TapeTool(70, "Splint", "splint", ["L6Splint"]),
         Tool(71, "Padding", "gauze", ["L6Pad"], "drop", drop_sprite="gauze", sound="Sounds/wrap"),
         TapeTool(72, "Cast", "cast", ["L6Cast"], taps=4)]
    swab.dependent = oint
    return S, T


# ----------------------------------------------------------------------------- the bone puzzle

# The broken finger's four bones, hand part first: sprite, slot centre on the X-ray (panel units), colour.
BONES = [("bone_piece_1", -194, [0.95, 0.43, 0.43, 1]), ("bone_piece_2", -55, [0.30, 0.64, 1.0, 1]),
         ("bone_piece_3", 59, [0.36, 0.79, 0.42, 1]), ("bone_piece_4", 156, [1.0, 0.62, 0.26, 1])]
FINGER_X = -190
# Tray places (panel units) and which bone lies in each: shuffled, so that the numbers matter.
TRAY = [((140, 40), 3), ((300, 40), 1), ((140, -130), 4), ((300, -130), 2)]
PIECE_REST = 0.6


def popups(find):
    """The bone-puzzle panel of the X-ray tool."""
    xray = find("XRayTool")
    manager = {"type": "BonePuzzleManager", "maxPoints": len(BONES), "bonePartsReturningSpeed": 30,
               "bonePartsDraggingSpeed": 22, "rendgenItem": xray}
    popup, body = chooser("BonePuzzlePanel", "Fix the bones!", "把骨头拼好！", 880, 640,
                          extra=[manager, {"type": "ItemGame", "partOfPhase": True}])
    picture = body.add(pic("XRay", "xray_lightbox", FINGER_X, -14))
    picture.comps.append(animator("XRayPicture"))
    # The healed finger glows; stars burst out.
    picture.add(N("FixedGlow", rect(0, -30, 190, 540), [image("bubble", [0.62, 1.0, 0.85, 0])]))
    picture.add(N("Burst", rect(0, 40, 10, 10), [dict(burst("star_fx", 16, speed=(200, 420), size=(26, 44), life=(0.7, 1.2),
                                                             gravity=(0, -200)), playOnAwake=True)], active=False))
    slots = body.add(N("Slots", rect(0, 0, 10, 10)))
    for n, (sprite, y, color) in enumerate(BONES, start=1):
        sw, sh = size_of(sprite)
        slot = slots.add(N("Slot%d" % n, rect(FINGER_X, y, sw, sh), [
            box(34, 44), {"type": "BonePartScript", "boneIndex": n, "part": False}, animator("BoneSlot")]))
        slot.add(pic("Ghost", sprite, color=[0.62, 0.86, 1.0, 0.38]))
        slot.add(N("Glow", rect(0, 0, sw * 1.6, sh * 1.25), [image("bubble", [1, 1, 1, 0])]))
        badge = slot.add(digit_badge("Badge", n, -66, 0, 46, color))
        slot.comps[1]["smallImageObject"] = badge
    tray = body.add(N("Tray", rect(0, 0, 10, 10)))
    for k, ((x, y), n) in enumerate(TRAY):
        tray.add(pic("Cushion%d" % (k + 1), "tool_slot", x, y, 1.0))
    pieces = body.add(N("Pieces", rect(0, 0, 10, 10)))
    parts = []
    for (x, y), n in TRAY:
        sprite, _, color = BONES[n - 1]
        sw, sh = size_of(sprite)
        piece = pieces.add(N("Bone%d" % n, rect(x, y, sw, sh), [
            image(sprite, raycast=True),
            {"type": "ItemDragScript", "draggingSpeed": 22, "scaleWhenGrabbed": True, "scaleVector": [1, 1, 1],
             "returnToStartPosition": False},
            {"type": "BonePartScript", "boneIndex": n, "part": True},
            box(34, 44, enabled=False)], scale=[PIECE_REST, PIECE_REST, 1]))
        piece.add(digit_badge("Badge", n, 0, 0, 40, color))
        parts.append(piece)
    close = body.add(panel_close("CloseButton", popup, xray, 400, 278))
    manager.update({"boneParts": parts, "closeButton": close, "closeButtonFinishedAnimationHolder": close.find("Done"),
                    "brokenToothAnimator": picture})
    bone_controllers()
    return [popup]


def bone_controllers():
    controller("BoneSlot", "Idle", {
        "Idle": None,
        "BonesSuccess": clip([track("Glow", "alpha", [[0, 0], [0.12, 0.9], [0.6, 0]]),
                              track("Glow", "scale", [[0, 0.7], [0.3, 1.25], [0.6, 1.4]]),
                              track("Ghost", "alpha", [[0, 0.38], [0.3, 0]])], 0.6)})
    controller("XRayPicture", "Idle", {
        "Idle": None,
        "ToothFixed": clip([track("FixedGlow", "alpha", [[0, 0], [0.3, 0.7], [1.2, 0.45]]),
                            track("FixedGlow", "scale", [[0, 0.8], [0.3, 1.08], [0.6, 1.0]]),
                            track("Burst", "active", [[0, True]])], 1.2)})
