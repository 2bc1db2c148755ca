"""Patient 5: Snow-day kid: frozen blue fingertips, a cold palm, stiff fingers."""
from .kit import *  # noqa: F401,F403 (the building blocks)


def build():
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
