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
         Tool(48, "PotionBottle", "potion_blue", ["L4Blister"], progress=1.4, fade="Bubble", sound="Sounds/pour",
              particle=glitter("#B9E2FFFF")),
         TapeTool(49, "BlisterPlaster", "plaster", ["L4Blister"]),
         Tool(50, "CoolingGel", "ointment_tube", ["L4Tip1", "L4Tip2", "L4Tip3"], count=(2, 4), progress=0.7, fade="Sore",
              sound="Sounds/squeeze", tint=[0.8, 0.95, 1, 1]),
         TapeTool(51, "FingerTape", "plaster", ["L4Tape"], tint=[0.9, 0.95, 1, 1])]
    clip_.dependent = oil
    file_.dependent = cream
    return S, T
