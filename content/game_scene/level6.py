"""Patient 6: Skateboarder: a broken index finger, grazes."""
from .kit import *  # noqa: F401,F403 (the building blocks)


def build():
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
         TapeTool(69, "Plaster6", "plaster", ["L6BigGraze"]),
         # The splint and the cast are taped on as well; the cast takes a few more taps.
         TapeTool(70, "Splint", "splint", ["L6Splint"]),
         Tool(71, "Padding", "gauze", ["L6Pad"], "drop", drop_sprite="gauze", sound="Sounds/wrap"),
         TapeTool(72, "Cast", "cast", ["L6Cast"], taps=4)]
    swab.dependent = oint
    return S, T
