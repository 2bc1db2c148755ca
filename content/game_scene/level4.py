"""Patient 4: Climber: calluses, hangnails, chalk dust, a blister, sore fingertips."""
from .kit import *  # noqa: F401,F403 (the building blocks)


def build():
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
         # An empty flask until the potion is brewed in its panel; then it soothes the blister.
         ClickTool(48, "PotionBottle", "potion_blue", ["L4Blister"], "potion_empty", "PotionPanel", progress=1.4,
                   fade="Bubble", sound="Sounds/pour", particle=glitter("#B9E2FFFF")),
         TapeTool(49, "BlisterPlaster", "plaster", ["L4Blister"]),
         Tool(50, "CoolingGel", "ointment_tube", ["L4Tip1", "L4Tip2", "L4Tip3"], count=(2, 4), progress=0.7, fade="Sore",
              sound="Sounds/squeeze", tint=[0.8, 0.95, 1, 1]),
         TapeTool(51, "FingerTape", "plaster", ["L4Tape"], tint=[0.9, 0.95, 1, 1])]
    clip_.dependent = oil
    file_.dependent = cream
    return S, T


# ----------------------------------------------------------------------------- the magic potion

# The eight potions by number: flask sprite and the colour it pours.
POTIONS = [("potion_red", [0.95, 0.36, 0.40, 1]), ("potion_blue", [0.33, 0.60, 1.0, 1]),
           ("potion_green", [0.36, 0.80, 0.42, 1]), ("potion_yellow", [1.0, 0.84, 0.25, 1]),
           ("potion_orange", [1.0, 0.60, 0.22, 1]), ("potion_pink", [1.0, 0.55, 0.80, 1]),
           ("potion_purple", [0.64, 0.46, 0.95, 1]), ("potion_teal", [0.25, 0.80, 0.78, 1])]
BOTTLE_S = 0.6
SHELF_X = -200
SHELF_YS = (-20, -235)  # two shelves of four flasks
BLENDER = (250, -70)    # the jar's centre (panel units)
WATER = [0.78, 0.92, 1.0, 0.75]


def popups(find):
    """The magic-potion panel of the potion flask."""
    flask = find("PotionBottle")
    game = {"type": "MagicPotionManager", "potionsDraggingSpeed": 16, "potionsReturningSpeed": 10, "item": flask,
            "allPotions": [sprite for sprite, _ in POTIONS], "pourSound": "Sounds/pour", "tickSound": "Sounds/SmallParticle",
            "puffSound": "Sounds/puff", "doneSound": "Sounds/success"}
    popup, body = chooser("PotionPanel", "Magic potion!", "魔法药水！", 940, 650,
                          extra=[game, {"type": "ItemGame", "partOfPhase": False}])

    # The recipe card: the three potions to pour.
    card = body.add(N("Recipe", rect(-290, 200, 10, 10), [animator("RecipeCard")]))
    card.add(pic("Card", "recipe_card", 0, 0, 0.9))
    entries = []
    for k in range(3):
        sw, sh = size_of("potion_red")
        e = card.add(N("Entry%d" % (k + 1), rect(-82 + 82 * k, 4, sw * 0.4, sh * 0.4), [
            image("potion_red"), {"type": "PotionScript", "potion": False}, animator("RecipeEntry")]))
        e.add(pic("Tick", "tick_mark", 22, -22, 0.42, color=[1, 1, 1, 0]))
        entries.append(e)

    # The shelves and their flasks.
    bottles = []
    shelves = body.add(N("Shelves", rect(0, 0, 10, 10)))
    for y in SHELF_YS:
        shelves.add(pic("Shelf%d" % (len(shelves.children) + 1), "potion_shelf", SHELF_X, y, 0.6))
    for n, (sprite, color) in enumerate(POTIONS):
        sw, sh = size_of(sprite)
        x = SHELF_X - 180 + 120 * (n % 4)
        y = SHELF_YS[n // 4] + 10 + sh * BOTTLE_S / 2
        bottle = shelves.add(N("Potion%d" % (n + 1), rect(x, y, sw * BOTTLE_S, sh * BOTTLE_S), [
            image(None, [1, 1, 1, 0], raycast=True),
            {"type": "ItemDragScript", "draggingSpeed": 16, "returnToStartPosition": True},
            {"type": "PotionScript", "potionIndex": n, "potion": True},
            animator("PotionFlask"), box(60, 80, enabled=False)]))
        # Child 0 pours (its start colour is the potion's), from the neck of the tipped flask.
        bottle.add(N("Stream", rect(-50, -18, 10, 10), [stream("water_drop", 40, (60, 120), (12, 20), (0.35, 0.55),
                                                                color, 20, (0, -600))], rot=180))
        bottle.add(pic("Picture", sprite, 0, 0, BOTTLE_S))
        bottles.append(bottle)

    # The blender: the brew takes each poured colour.
    bx, by = BLENDER
    blender = body.add(N("Blender", rect(bx, by, 10, 10)))
    blender.add(pic("Base", "blender_base", 0, -150, 0.9))
    liquid = blender.add(N("Liquid", rect(0, -36, 10, 10)))
    body1 = liquid.add(pic("Body", "blender_liquid", 0, -40, 0.9, color=WATER))
    top = liquid.add(pic("Top", "liquid_top", 0, 50, 0.9, color=WATER))
    fizz = liquid.add(pic("Bubbles", "liquid_bubbles", 0, -40, 0.8, color=WATER))
    blender.add(pic("Jar", "blender_jar", 0, 0, 0.9))
    # Dropping a flask here pours it.
    mouth = blender.add(N("BlenderImage", rect(-10, 20, 180, 250), [image(None, [1, 1, 1, 0]), box(170, 240)]))
    splash = blender.add(N("Splash", rect(0, 30, 10, 10), [burst("bubble", 14, (80, 200), (14, 26), (0.5, 0.9),
                                                                 "#FFFFFFFF", (0, -200))]))
    puff = blender.add(N("Puff", rect(0, 120, 10, 10), [burst("bubble", 22, (90, 240), (40, 70), (0.8, 1.3),
                                                              "#FFFFFFFF", (0, 160))]))
    pour_at = body.add(N("PourHere", rect(bx + 110, by + 190, 10, 10)))

    # Automatic pouring, behind a rewarded video.
    auto = body.add(N("Auto", rect(-60, 205, 10, 10))).add(N("Frame", rect(0, 0, 10, 10)))
    magic = auto.add(N("MagicButton", rect(0, 0, 104, 104), [image("btn_round_green", raycast=True),
                                                            button(popup, "WatchVideoForAutomaticalyCreatePotion",
                                                                   "MagicPotionManager")],
                       children=[pic("Icon", "icon_magic", 0, 3, 1.0), pic("Video", "icon_video", 34, -34, 0.5)]))
    blocker = body.add(N("ClickBlocker", stretch(), [image(None, [0, 0, 0, 0], raycast=True)], active=False))
    close = body.add(panel_close("CloseButton", popup, flask, 405, 280))
    close.comps[1]["onClick"].append({"target": popup, "component": "MagicPotionManager", "method": "OnMiniGameClosed"})
    game.update({"missionItems": entries, "potionObjects": bottles, "liquidImage1": body1, "liquidImage2": top,
                 "liquidImage3": fizz, "liquidParticle": splash, "puffParticleHolder": puff, "potionPouringPosition": pour_at,
                 "closeButton": close, "clickBlocker": blocker, "blender": mouth,
                 "closeButtonFinishedAnimationHolder": close.find("Done"), "makePotionAutomaticallyButton": magic})
    potion_controllers()
    return [popup]


def potion_controllers():
    controller("RecipeEntry", "MissionPotionIdle", {
        "MissionPotionIdle": clip([track("Tick", "alpha", [[0, 0]]), track("", "alpha", [[0, 1]])], 0.1),
        "MissionPotionUsed": clip([track("Tick", "alpha", [[0, 0], [0.2, 1]]), track("Tick", "scale", [[0, 1.6], [0.25, 1]]),
                                   track("", "alpha", [[0, 1], [0.3, 0.55]])], 0.3)})
    controller("RecipeCard", "Idle", {
        "Idle": None,
        "SwapMissionPotions": clip([track("", "scale.x", [[0, 1], [0.34, 0], [0.68, 1]])], 0.68)})
    controller("PotionFlask", "Idle", {
        "Idle": None,
        # Tipped over the blender, then upright again as it flies home.
        "PotionPour": clip([track("Picture", "rotationZ", [[0, 0], [0.3, 110], [1.15, 110], [1.4, 0]])], 1.4),
        "PotionAppear": clip([track("Picture", "scale", [[0, 0.7], [0.15, 1.12], [0.3, 1]])], 0.3)})
