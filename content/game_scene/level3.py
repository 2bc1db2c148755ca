"""Patient 3: Dog lover, back of the hand: a bite, a wound to stitch, scratches, dog hair."""
from .kit import *  # noqa: F401,F403 (the building blocks)


def build():
    """Dog lover, back of the hand: a bite, a wound to stitch, scratches, dog hair."""
    B = "Back"
    hair = lambda n, p, r: Spot(n, palm(*p), [Layer("Hair", None, 1, r, [0.32, 0.22, 0.16, 0.9], w=44, h=5)],
                                size=64, ind=0.75, side=B)
    S = [Spot("L3Bite", palm(250, 300), [Layer("Bite", "bite_mark", 0.62), Layer("Germs", "bacteria_green", 0.4, 0, GERMS, -20, 10),
                                         Layer("Dirt", "dirt_spot", 0.62)], size=96, side=B),
         # The stitching panel switches the first layer's first child (the open
         # cut) off and its second (the sewn line) on.
         Spot("L3Wound", palm(270, 390), [Layer("Pink", "bruise", 0.75, 0, ROSE, kids=[
                                              Layer("Open", "wound_open", 0.62), Layer("Stitches", "stitch_done", 0.62, shown=False)]),
                                          Layer("Threads", None, 1, 25, [0.3, 0.55, 1.0, 1], w=26, h=5, dx=56, dy=10),
                                          Layer("Germs", "bacteria_purple", 0.38, 0, GERMS, 30, -4),
                                          Layer("Dirt", "dirt_spot", 0.6)],
              size=100, result=("gauze", 0.72, 0), side=B),
         Spot("L3Scratch1", palm(180, 230), [Layer("Scratch", "cut_small", 0.45, 30)], size=70, ind=0.8, side=B),
         Spot("L3Scratch2", palm(330, 215), [Layer("Scratch", "cut_small", 0.45, -20)], size=70, ind=0.8, side=B),
         Spot("L3Scratch3", palm(120, 290), [Layer("Scratch", "cut_small", 0.42, 50)], size=70, ind=0.8, side=B),
         hair("L3Hair1", (300, 270), 30), hair("L3Hair2", (205, 330), -20), hair("L3Hair3", (260, 250), 70),
         Spot("L3EdgeL", palm(200, 392), [Layer("Redness", "bruise", 0.4, 0, ROSE)], size=66, ind=0.75, side=B),
         Spot("L3EdgeR", palm(345, 385), [Layer("Redness", "bruise", 0.4, 0, ROSE)], size=66, ind=0.75, side=B),
         Spot("DressingPlace", palm(258, 330), [], size=140, result=("wrap", 300, 8), ind=1.25, side=B)]
    saline = Tool(32, "SalineSpray", "water_spray", ["L3Bite", "L3Wound"], fade="Dirt", sound="Sounds/spray",
                  particle=drops(), tint=[0.85, 0.95, 1, 1])
    swab = Tool(33, "CottonSwab3", "cotton_swab", saline.targets, fade="Germs", sound="Sounds/swab", after=saline, sad=True)
    needle = Tool(37, "Needle", "needle", ["L3Wound"], "drop", sound="Sounds/needle", sad=True, panel="NeedlePanel")
    scissors = Tool(38, "Scissors", "scissors", needle.targets, progress=0.6, fade="Threads", sound="Sounds/snip",
                    after=needle)
    ointment = Tool(39, "HealingOintment", "ointment_tube", ["L3Wound"], progress=1.0, fade="Pink", sound="Sounds/squeeze",
                    tint=[1, 0.9, 0.8, 1])
    pad = Tool(40, "GauzePad3", "gauze", ["L3Wound"], "drop", drop_sprite="gauze", sound="Sounds/wrap")
    T = [saline, swab,
         Tool(34, "Antiseptic", "disinfectant_bottle", ["L3Scratch1", "L3Scratch2", "L3Scratch3"], count=(2, 4),
              progress=0.8, fade="Scratch", sound="Sounds/swab"),
         Tool(35, "Tweezers3", "tweezers", ["L3Hair1", "L3Hair2", "L3Hair3"], count=(2, 4), progress=0.6, shrink="Hair",
              sound="Sounds/pluck"),
         Tool(36, "NumbingCream", "cream_jar", ["L3EdgeL", "L3EdgeR"], progress=0.8, fade="Redness", sound="Sounds/squeeze",
              tint=[0.85, 0.9, 1, 1]),
         needle, scissors,
         ointment, pad,
         # The dressing waits for the ointment and the pad.
         Tool(41, "Bandage3", "bandage_roll", ["DressingPlace"], "drop", drop_sprite="", sound="Sounds/wrap",
              dress=[ointment, pad])]
    saline.dependent = swab
    needle.dependent = scissors
    return S, T


# ----------------------------------------------------------------------------- the stitching panel

WOUND_S = 1.0           # the cut, close up (its own big picture)
SKIN = [1.0, 0.86, 0.74, 1]
STITCH_XS = (-120, 0, 120)  # the three stitch lines across it (panel units)
LINE_S = 1.25           # stitch_line: start dot at x 18, end ring at x 152 of 170
POINT = round(67 * LINE_S)  # a line's start and end points from its middle


def popups(find):
    """The stitching panel of the needle: the cut close up, turned a little,
    with three stitch lines across it; the needle follows the finger."""
    needle = find("Needle")
    game = {"type": "NeedleControls", "needleMovementSpeed": 14, "needleItem": needle, "stitchSound": "Sounds/stitch",
            "doneSound": "Sounds/success"}
    popup, body = chooser("NeedlePanel", "Sew it up!", "把伤口缝好！", 900, 620,
                          extra=[game, {"type": "ItemGame", "partOfPhase": False}])
    # The skin around the cut; the finger is followed anywhere on it.
    skin = body.add(N("Skin", rect(0, -30, 800, 470), [image(None, SKIN, raycast=True), {
        "type": "EventTrigger", "triggers": [
            {"event": "PointerDown", "calls": [{"target": popup, "component": "NeedleControls", "method": "MouseDown"}]},
            {"event": "PointerUp", "calls": [{"target": popup, "component": "NeedleControls", "method": "MouseUp"}]}]}]))
    turn = skin.add(N("WoundTurn", rect(0, 0, 10, 10)))
    wound = turn.add(N("Wound", rect(0, 0, 10, 10), [animator("NeedleWound")]))
    wound.add(pic("Redness", "bruise", 0, 0, 1.0, color=ROSE, w=440, h=250))
    wound.add(pic("Open", "wound_closeup", 0, 0, WOUND_S))
    wound.add(pic("Closed", "stitch_closeup", 0, 0, WOUND_S, color=[1, 1, 1, 0]))
    threads = []
    for k, x in enumerate(STITCH_XS, start=1):
        # A line across the cut: sewn from its green dot (below) to its ring (above).
        line = turn.add(N("Thread%d" % k, rect(x, 0, 10, 10), [animator("StitchLine")], rot=90))
        line.add(pic("Guide", "stitch_line", 0, 0, LINE_S))
        line.add(N("Sewn", rect(0, 0, 2 * POINT + 16, 24), [image("stitch_thread", enabled=False)]))
        line.add(N("Collider%d1" % k, rect(-POINT, 0, 10, 10), [box(54, 54)]))
        line.add(N("Collider%d2" % k, rect(POINT, 0, 10, 10), [box(54, 54)]))
        line.add(N("Hint", rect(-POINT, 0, 64, 70), [animator("Pulse")], rot=-90, children=[
            pic("Finger", "tap_finger", 22, -26, 0.55)]))
        threads.append(line)
    # The needle's point is its pivot; its collider sits there.
    sw, sh = size_of("needle")
    ns = 0.72
    sewing = body.add(N("Needle", rect(250, -200, 10, 10), [box(22, 22, enabled=False), {"type": "NeedleScript"}]))
    sewing.add(pic("Picture", "needle", round(-(sw / 2 - 14) * ns, 1), round(-(sh / 2 - 12) * ns, 1), ns, rot=180))
    close = body.add(panel_close("CloseButton", popup, needle, 410, 268))
    close.comps[1]["onClick"].append({"target": popup, "component": "NeedleControls", "method": "OnMiniGameClosed"})
    game.update({"threads": threads, "needle": sewing, "woundAnimationHolder": wound,
                 "closeButtonFinishedAnimationHolder": close.find("Done")})
    needle_controllers()
    return [popup]


def needle_controllers():
    controller("NeedleWound", "Empty", {
        "Empty": clip([track("Open", "alpha", [[0, 1]]), track("Open", "scale", [[0, WOUND_S]]),
                       track("Closed", "alpha", [[0, 0]])], 0.1),
        "FirstStich": clip([track("Open", "scale.y", [[0, WOUND_S], [0.3, WOUND_S * 0.8]])], 0.3),
        "SecondStich": clip([track("Open", "scale.y", [[0, WOUND_S * 0.8], [0.3, WOUND_S * 0.55]]),
                             track("Open", "alpha", [[0, 1], [0.3, 0.8]])], 0.3),
        "ThirdStich": clip([track("Open", "alpha", [[0, 0.8], [0.5, 0]]), track("Closed", "alpha", [[0, 0], [0.5, 1]]),
                            track("Redness", "alpha", [[0, 0.55], [0.8, 0.15]])], 0.8)})
    controller("StitchLine", "Empty", {
        "Empty": clip([track("Sewn", "image.enabled", [[0, False]]), track("Guide", "alpha", [[0, 1]]),
                       track("Hint", "active", [[0, True]])], 0.1),
        "Stiched": clip([track("Sewn", "image.enabled", [[0, True]]), track("Sewn", "scale.x", [[0, 0.2], [0.25, 1]]),
                         track("Guide", "alpha", [[0, 1], [0.25, 0]]), track("Hint", "active", [[0, False]])], 0.25)})
