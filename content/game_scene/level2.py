"""Patient 2: Gardener, palm: soil, glass and wood splinters, a thorn."""
from .kit import *  # noqa: F401,F403 (the building blocks)


def build():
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
         Spot("DressingPlace", palm(262, 330), [], size=140, result=("wrap", 300, -8), ind=1.25)]
    magnifier = Tool(23, "Magnifier", "magnifier", ["L2Glass1", "L2Glass2", "L2Glass3"], count=(2, 4), progress=0.8,
                     sound="Sounds/zap", particle=glitter())
    # A dependent tool gets the first tool's fade pictures only for fading (not shrinking).
    tweezers = Tool(24, "Tweezers2", "tweezers", magnifier.targets, count=(2, 4), progress=0.7, fade="Glass",
                    sound="Sounds/pluck", after=magnifier, sad=True)
    soak = Tool(26, "WarmSoak", "warm_towel", ["L2Wood1", "L2Wood2"], "drop", wait=1.2, fade="Sore", sound="Sounds/towel")
    pull = Tool(27, "SplinterTweezers", "tweezers", soak.targets, progress=0.7, fade="Wood", sound="Sounds/pluck",
                after=soak, tint=[1, 0.85, 0.7, 1], sad=True)
    cream = Tool(29, "AntisepticCream", "cream_jar", ["L2Thorn"], fade="Sore", sound="Sounds/squeeze", tint=[0.85, 1, 0.9, 1])
    pad = Tool(30, "GauzePad", "gauze", ["L2Pad"], "drop", drop_sprite="gauze", sound="Sounds/wrap")
    T = [Tool(22, "Soap2", "soap", ["L2Soil"], "rub", progress=1.2, fade="Soil", sound="Sounds/bubble", particle=bubbles()),
         magnifier, tweezers,
         Tool(25, "ThornPliers", "tooth_pliers", ["L2Thorn"], progress=0.8, shrink="Thorn", sound="Sounds/pluck", sad=True),
         soak, pull,
         Tool(28, "Disinfectant", "disinfectant_bottle", soak.targets, fade="Germs", sound="Sounds/swab",
              particle=drops("#C8FFD2FF")),
         cream, pad,
         # The dressing: the bandage goes round the hand once the cream and the pad are on.
         Tool(31, "Bandage", "bandage_roll", ["DressingPlace"], "drop", drop_sprite="", sound="Sounds/wrap",
              dress=[cream, pad])]
    magnifier.dependent = tweezers
    soak.dependent = pull
    return S, T
