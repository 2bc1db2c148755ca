"""Patient 3: Dog lover, back of the hand: a bite, a wound to stitch, scratches, dog hair."""
from .kit import *  # noqa: F401,F403 (the building blocks)


def build():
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
         Spot("DressingPlace", palm(258, 330), [], size=140, result=("wrap", 300, 8), ind=1.25, side=B)]
    saline = Tool(32, "SalineSpray", "water_spray", ["L3Bite", "L3Wound"], fade="Dirt", sound="Sounds/spray",
                  particle=drops(), tint=[0.85, 0.95, 1, 1])
    swab = Tool(33, "CottonSwab3", "cotton_swab", saline.targets, fade="Germs", sound="Sounds/swab", after=saline, sad=True)
    needle = Tool(37, "Needle", "needle", ["L3Wound"], "rub", progress=1.6, fade="Open", sound="Sounds/needle", sad=True)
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
