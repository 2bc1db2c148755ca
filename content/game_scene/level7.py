"""Patient 7: Sweet tooth, the open mouth: plaque, candy, rotten teeth, a cavity, germs, a sore throat, dry lips."""
from .kit import *  # noqa: F401,F403 (the building blocks)


def build():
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
         # The cavity: drilled clean, then filled in the tooth-filling panel (its hole goes at the end).
         Spot("L7Cavity", upper_tooth(0), [Layer("Filling", "plaque", 0.24, 0, [0.75, 0.9, 1, 1]),
                                          Layer("Hole", "plaque", 0.24, 0, [0.3, 0.14, 0.14, 1]),
                                          Layer("Decay", "plaque", 0.32, 0, [0.55, 0.35, 0.2, 1])], size=50, ind=0.58),
         # The dark back of the mouth, where the light finds the germs.
         Spot("L7Throat", face(350, 400), [], size=120, ind=1.0),
         Spot("L7Tonsil1", face(242, 408), [Layer("Sore", "throat_spot", 0.55)], size=64, ind=0.7),
         Spot("L7Tonsil2", face(458, 408), [Layer("Sore", "throat_spot", 0.55)], size=64, ind=0.7),
         Spot("L7Rinse", face(350, 430), [], size=90),
         Spot("L7Braces", face(350, 291), [], size=110, result=("braces", 0.78, 0)),
         Spot("L7Shine", face(350, 470), [], size=90),
         Spot("L7LipL", face(150, 300), [Layer("Dry", "callus", 0.36, 60, DRY)], size=60, ind=0.7),
         Spot("L7LipR", face(550, 300), [Layer("Dry", "callus", 0.36, -60, DRY)], size=60, ind=0.7)]
    drill = Tool(4, "DentalDrill", "tooth_filler", ["L7Cavity"], progress=0.9, fade="Decay",
                 sound="Sounds/drill", tint=[0.85, 0.85, 0.95, 1])
    # Dropped on the drilled cavity, the filler opens the tooth-filling panel.
    filler = Tool(5, "FillingTool", "ointment_tube", drill.targets, "drop", sound="Sounds/squeeze", after=drill,
                  tint=FILLER_TINT, particle=glitter(), panel="ToothFillingPanel")
    T = [Tool(1, "Toothbrush", "cotton_swab", ["L7Plaque1", "L7Plaque2", "L7Plaque3", "L7Plaque4"], "rub", count=(2, 4),
              progress=0.8, fade="Plaque", sound="Sounds/swab", particle=bubbles(), tint=[0.75, 0.9, 1, 1]),
         Tool(2, "CandyPick", "needle", ["L7Candy1", "L7Candy2", "L7Candy3"], count=(2, 3), progress=0.5, shrink="Candy",
              sound="Sounds/pluck", tint=[0.8, 0.85, 0.9, 1], lock=2),
         None,  # index 3, Item20: built by the mouth patient below
         drill, filler,
         # Dropped in the dark back of the mouth, the light opens the germ hunt.
         Tool(6, "MouthLight", "flashlight", ["L7Throat"], "drop", sound="Sounds/zap", particle=glitter("#FFF6B0FF"),
              panel="MouthBacteriaPanel"),
         Tool(7, "ThroatSpray", "throat_spray", ["L7Tonsil1", "L7Tonsil2"], progress=0.8, fade="Sore",
              sound="Sounds/throatspray", particle=drops("#FFC8D8FF")),
         Tool(8, "RinseCup", "potion_blue", ["L7Rinse"], progress=1.2, sound="Sounds/pour", particle=bubbles()),
         # Braces in the colour the child picks from the braces popup.
         Tool(9, "BracesTool", "braces", ["L7Braces"], "drop", drop_sprite="", sound="Sounds/snip", popup="BracesPopup"),
         Tool(10, "FluorideGel", "cream_jar", ["L7Shine"], progress=1.2, sound="Sounds/squeeze", tint=[0.75, 1, 0.85, 1],
              particle=glitter()),
         Tool(11, "LipBalm", "ointment_tube", ["L7LipL", "L7LipR"], progress=0.6, fade="Dry", sound="Sounds/squeeze",
              tint=[1, 0.75, 0.85, 1])]
    drill.dependent = filler
    SPOTS.clear()
    SPOTS.update({spot.name: spot for spot in S})
    return S, T


SPOTS = {}  # this patient's spots by name, for the panels
FILLER_TINT = [0.8, 0.92, 1, 1]


BRACES = [("braces", "braces"), ("braces_pink", "braces_pink"), ("braces_blue", "braces_blue")]
TEETH = [("ToothWhite", "tooth"), ("ToothGold", "tooth_gold"), ("ToothDiamond", "tooth_diamond")]


def side_tools():
    """The water remover: its spot, the water in the mouth, is given when the mouth opens."""
    return [SideToolSpec("WaterRemovalTool", "suction_tool", (545, -105), [7], length=1.6, sound="Sounds/slurp")]


def popups(find):
    """The two tooth-choice popups of the clamp, the braces popup and the two mini-game panels."""
    out = [tooth_filling_panel(find("FillingTool")), mouth_bacteria_panel(find("MouthLight"))]
    clamp = find("Item20")
    for name in ("Tooth1Select", "Tooth2Select"):
        popup, body = chooser(name, "Pick a new tooth!", "选一颗新牙！", 560, 330)
        backs = body.add(N("Backs", rect(0, -25, 10, 10)))
        row = body.add(N("Teeth", rect(0, -25, 10, 10)))
        for k, (bname, sprite) in enumerate(TEETH):
            x = -150 + 150 * k
            backs.add(pic("Back%d" % (k + 1), "tool_slot", x, 0, 0.9))
            sw, sh = size_of(sprite)
            b = row.add(N(bname, rect(x, 0, sw, sh), [image(sprite, raycast=True)]))
            b.comps.append(button(b, "ToothSelected", "ToothPopup"))
            b.comps.append({"type": "ToothPopup", "clampItem": clamp, "popup": popup})
        out.append(popup)
    braces = find("BracesTool")
    popup, body = chooser("BracesPopup", "Pick your braces!", "选一副牙套！", 600, 330)
    for k, (_, sprite) in enumerate(BRACES):
        body.add(choice_slot(k, -170 + 170 * k, -25, "Braces", sprite,
                             {"itemForThisPopup": braces, "popupItemSprite": sprite, "popup": popup}, size=150))
    out.append(popup)
    return out


# ----------------------------------------------------------------------------- the tooth filling

HOLE = (0, 40)  # the hole's centre on the big tooth
# The six stars round the hole, traced in this order: left, over the top, right, under it.
STARS = [(-122, 40), (-64, 122), (64, 122), (122, 40), (64, -40), (-64, -40)]


def tooth_filling_panel(filler_tool):
    popup, body = chooser("ToothFillingPanel", "Fill the tooth!", "把牙齿补好！", 780, 600)
    # The filler's parent reports the step.
    board = body.add(N("Board", rect(-30, -24, 10, 10), [{"type": "ItemGame", "partOfPhase": True}]))
    tooth = board.add(pic("Tooth", "tooth_big"))
    tooth.comps.append(animator("FillingTooth"))
    tooth.add(pic("Hole", "tooth_hole", *HOLE))
    tooth.add(pic("Filling", "tooth_filling", *HOLE, color=[1, 1, 1, 0]))
    tooth.add(pic("FaceSad", "tooth_face_sad", 0, -92))
    tooth.add(pic("FaceHappy", "tooth_face_happy", 0, -92, active=False))
    tooth.add(N("Burst", rect(HOLE[0], HOLE[1], 10, 10), [dict(burst("star_fx", 14, speed=(180, 380), size=(24, 40),
                                                                   life=(0.7, 1.1), gravity=(0, -160)), playOnAwake=True)],
                active=False))
    # The path from star to star, in little dots.
    path = board.add(N("Path", rect(0, 0, 10, 10)))
    for k in range(len(STARS) - 1):
        (ax, ay), (bx, by) = STARS[k], STARS[k + 1]
        for d in (1, 2, 3):
            t = d / 4.0
            path.add(pic("Dot%d_%d" % (k + 1, d), "bubble", ax + (bx - ax) * t, ay + (by - ay) * t, 0.22,
                         color=[1.0, 0.85, 0.3, 0.95]))
    stars = []
    for n, (x, y) in enumerate(STARS, start=1):
        star = board.add(N("Star%d" % n, rect(x, y, 64, 64), [image("icon_star"), {"type": "CanvasGroup"}, box(44, 44),
                                                              animator("TraceStar")], children=[
            N("Glow", rect(0, 0, 90, 90), [image("sparkle", [1, 1, 1, 0])]),
            N("Number", rect(0, -3, 40, 40), [text(str(n), 22, "#8A5A00FF")])]))
        star.tag = "Star"
        stars.append(star)
    close = body.add(panel_close("CloseButton", popup, filler_tool, 350, 258))
    # The filler, the filling tool's own tube: its tip is its middle, where it touches the stars.
    sw, sh = size_of("ointment_tube")
    s = 0.72
    tx, ty = TIPS["ointment_tube"]
    filler = board.add(N("Filler", rect(300, -130, 10, 10), [box(22, 22), {
        "type": "ToothFillingGame", "stars": stars, "fillingAnimationHolder": tooth,
        "closeButtonFinishedAnimationHolder": close.find("Done"),
        # The patient's own cavity loses its hole too.
        "holeInToothImageHolder": SPOTS["L7Cavity"].layer("Hole"),
        "closeFillingWindowButton": close, "itemForThisGame": filler_tool}], children=[
        pic("Picture", "ointment_tube", round((sw / 2 - tx) * s, 1), round((ty - sh / 2) * s, 1), s, color=FILLER_TINT)]))
    del filler
    controller("FillingTooth", "Idle", {
        "Idle": None,
        "Filling Animation": clip([track("Filling", "alpha", [[0, 0], [0.25, 1]]),
                                   track("Filling", "scale", [[0, 0.3], [0.3, 1.12], [0.5, 1.0]]),
                                   track("FaceSad", "active", [[0, True], [0.35, False]]),
                                   track("FaceHappy", "active", [[0, False], [0.35, True]]),
                                   track("FaceHappy", "scale", [[0.35, 0.8], [0.55, 1.1], [0.7, 1.0]]),
                                   track("Burst", "active", [[0, False], [0.3, True]])], 1.0)})
    controller("TraceStar", "StarIdle", {
        "StarIdle": clip([track("", "scale", [[0, 1]]), track("Glow", "alpha", [[0, 0]])], 0.1),
        # The star to touch next calls the finger.
        "StarNext": clip([track("", "scale", [[0, 1], [0.35, 1.22], [0.7, 1]]), track("Glow", "alpha", [[0, 0.3], [0.35, 0.8], [0.7, 0.3]])],
                         0.7, loop=True),
        "StarCollected": clip([track("", "scale", [[0, 1], [0.1, 1.35], [0.25, 1.0]]),
                               track("Glow", "alpha", [[0, 0], [0.08, 1], [0.4, 0.5]]),
                               track("Glow", "scale", [[0, 0.6], [0.4, 1.3]])], 0.4)})
    return popup


# ----------------------------------------------------------------------------- the mouth bacteria

GERMS = [("germ_green", (-240, 120)), ("germ_pink", (210, -120)), ("germ_blue", (-80, -150))]
GRIP = (122, -120)  # where the light's grip sits from its centre (canvas units = screen pixels at 1280x720)


def germ(name, sprite, x, y, speed=1.0):
    g = N(name, rect(x, y, 96, 96), [box(86, 86), {"type": "Bacteria"}], children=[
        N("Body", rect(0, 0, 96, 96), [animator("Germ", speed=speed)], children=[
            pic("Picture", sprite, raycast=True),
            N("Poof", rect(0, 0, 110, 110), [image("star_fx", [1, 1, 1, 0])])])])
    g.tag = "Bacteria"
    return g


def mouth_bacteria_panel(light_tool):
    popup, body = chooser("MouthBacteriaPanel", "Catch the germs!", "抓住细菌！", 860, 620)
    manager = {"type": "MouthBacteriaItemGameManager", "pointsForLevelComplete": 5, "parentItem": light_tool,
               "minBacteriaCreationTime": 1.5, "maxBacteriaCreationTime": 3.0,
               "minBacteriaAnimationSpeed": 0.8, "maxBacteriaAnimationSpeed": 1.3}
    popup.comps.append(manager)
    view = body.add(N("MouthView", rect(0, -22, 800, 450), [{"type": "RectMask2D"}]))
    view.add(solid("Inside", 0, 0, 800, 450, [0.74, 0.33, 0.42, 1]))
    view.add(pic("Throat", "throat", 0, 40, 1.6))
    view.add(pic("Tongue", "tongue", 0, -168, 1.7))
    view.add(pic("TeethUp", "teeth_upper_row", 0, 196, 1.45))
    view.add(pic("TeethLow", "teeth_lower_row", 0, -200, 1.45))
    germs = view.add(N("Germs", rect(0, 0, 10, 10)))
    for k, (sprite, (x, y)) in enumerate(GERMS):
        germs.add(germ("Germ%d" % (k + 1), sprite, x, y, [1.0, 1.2, 0.85][k]))
    # Where new germs peek out (in the germs' space).
    top_left = view.add(N("GermAreaTopLeft", rect(-250, 150, 10, 10)))
    bottom_right = view.add(N("GermAreaBottomRight", rect(230, -160, 10, 10)))
    # Two sore spots deep in the throat, to be soothed in the light.
    throat = view.add(N("ThroatSpots", rect(0, 0, 10, 10)))
    sore = []
    for k, x in enumerate((-112, 112)):
        spot = Spot("L7DeepThroat%d" % (k + 1), (0, 0), [Layer("Sore", "throat_spot", 0.72)], size=80, ind=0.8)
        holder = throat.add(N("Throat%d" % (k + 1), rect(x, 14, 120, 100), [box(120, 100), {"type": "ThroatObject"}]))
        holder.add(spot.build())
        spot.node.comps[0]["enabled"] = False  # only in the light
        sore.append(spot)
    area = view.add(N("LightArea", rect(-15, 35, 510, 230)))
    light = view.add(N("BlacknessHolder", rect(0, 20, 220, 220), [
        {"type": "BlacknesDragScript", "draggingSpeed": 16, "returnToStartPosition": False,
         "offsetVector": [-GRIP[0], -GRIP[1], 0], "moveArea": area},
        box(220, 220),
        {"type": "HoldItemOverItem", "subItem": True, "parentItem": light_tool, "allTargetItems": [germs],
         "spotDoneSound": "", "toolDoneSound": ""}]))
    light.add(pic("Darkness", "light_window", 0, 0, 2.0))
    light.add(pic("Grip", "flashlight", GRIP[0], GRIP[1], 0.62, rot=118, raycast=True))
    # The swab that soothes the throat: a tool of the panel (a sub-item of the light tool).
    swab = Tool(None, "ThroatSwab", "cotton_swab", [s.name for s in sore], progress=1.0, fade="Sore",
                sound="Sounds/swab", tint=[1, 0.86, 0.55, 1])
    node = view.add(swab.build())
    # Bottom left: the light's grip (to the lower right of its window) never comes over it.
    node.rect = rect(-330, -160, 140, 140)
    swab.wire({s.name: s for s in sore})
    node.comps[3].update({"subItem": True, "parentItem": light_tool})
    # Counter of the germs left, with its tick.
    counter = body.add(N("Counter", rect(-330, 250, 150, 70)))
    counter.add(pic("Icon", "germ_green", -36, 0, 0.62))
    number = counter.add(N("Number", rect(26, 0, 70, 60), [text("5", 44, "#FFFFFFFF")]))
    number.comps.append({"type": "Outline", "effectColor": [0.23, 0.29, 0.42, 1], "effectDistance": [2, -2]})
    tick = counter.add(Prefab("TickMark", TICK, rect(78, 4, 58, 58), scale=0))
    close = body.add(panel_close("Button", popup, light_tool, 392, 262))
    templates = body.add(N("Templates", rect(0, 0, 10, 10), active=False))
    manager.update({
        "bacterias": [templates.add(germ("Germ" + s.split("_")[1].capitalize(), s, 0, 0)) for s, _ in GERMS],
        "rootObjectsForBacterias": germs, "topLeftBorderForBacteriaCreation": top_left,
        "bottomRightBorderForBacteriaCreation": bottom_right, "subitem": light, "bacteriasNumberHolder": number,
        "checkMark": tick, "closeButtonFinishedAnimationHolder": close.find("Done"),
        "item1": light, "item2": node})
    light.comps[2]["finishedUsingItemMarkHolder"] = tick
    jump = clip([track("Picture", "anchoredPosition", [[0, [0, 0]], [0.3, [10, 16]], [0.6, [0, 4]], [0.9, [-10, 14]],
                                                        [1.2, [0, 0]]]),
                 track("Picture", "scale", [[0, [1, 1, 1]], [0.15, [1.08, 0.92, 1]], [0.3, [0.96, 1.05, 1]],
                                            [0.6, [1.06, 0.94, 1]], [0.9, [0.96, 1.05, 1]], [1.2, [1, 1, 1]]]),
                 track("Picture", "alpha", [[0, 1]]), track("Poof", "alpha", [[0, 0]])], 1.2, loop=True)
    # Squashed, a germ goes "poof" in a puff of stars: nothing is hurt.
    pop = clip([track("Picture", "scale", [[0, [1, 1, 1]], [0.08, [1.2, 1.2, 1]], [0.2, [1.5, 0.3, 1]], [0.4, [0.2, 0.2, 1]]]),
                track("Picture", "alpha", [[0, 1], [0.2, 1], [0.4, 0]]),
                track("Poof", "alpha", [[0, 0], [0.15, 1], [0.55, 0]]),
                track("Poof", "scale", [[0, 0.3], [0.2, 1.2], [0.55, 1.5]])], 0.55)
    gone = clip([track("Picture", "anchoredPosition", [[0, [0, 0]]]), track("Picture", "alpha", [[0, 0]]),
                 track("Poof", "alpha", [[0, 0]])], 0.1)
    controller("Germ", "MouthBacteriaJump", {"MouthBacteriaJump": jump, "ExplosionAnimation": pop,
                                             "MouthBacteriaSquashed": gone})
    return popup
