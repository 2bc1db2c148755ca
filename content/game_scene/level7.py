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
         Spot("L7Cavity1", upper_tooth(0), [Layer("Filling", "plaque", 0.24, 0, [0.75, 0.9, 1, 1]),
                                          Layer("Hole", "plaque", 0.24, 0, [0.3, 0.14, 0.14, 1]),
                                          Layer("Decay", "plaque", 0.32, 0, [0.55, 0.35, 0.2, 1])], size=50, ind=0.58),
         Spot("L7Cavity2", upper_tooth(7), [Layer("Filling", "plaque", 0.24, 0, [0.75, 0.9, 1, 1]),
                                          Layer("Hole", "plaque", 0.24, 0, [0.3, 0.14, 0.14, 1]),
                                          Layer("Decay", "plaque", 0.32, 0, [0.55, 0.35, 0.2, 1])], size=50, ind=0.58),
         Spot("L7Germ1", face(300, 450), [Layer("Germ", "bacteria_green", 0.42)], size=60, ind=0.7),
         Spot("L7Germ2", face(395, 455), [Layer("Germ", "bacteria_purple", 0.42)], size=60, ind=0.7),
         Spot("L7Germ3", face(250, 345), [Layer("Germ", "bacteria_green", 0.38)], size=60, ind=0.7),
         Spot("L7Germ4", face(450, 345), [Layer("Germ", "bacteria_purple", 0.38)], size=60, ind=0.7),
         Spot("L7Tonsil1", face(242, 408), [Layer("Sore", "throat_spot", 0.55)], size=64, ind=0.7),
         Spot("L7Tonsil2", face(458, 408), [Layer("Sore", "throat_spot", 0.55)], size=64, ind=0.7),
         Spot("L7Rinse", face(350, 430), [], size=90),
         Spot("L7Braces", face(350, 291), [], size=110, result=("braces", 0.78, 0)),
         Spot("L7Shine", face(350, 470), [], size=90),
         Spot("L7LipL", face(150, 300), [Layer("Dry", "callus", 0.36, 60, DRY)], size=60, ind=0.7),
         Spot("L7LipR", face(550, 300), [Layer("Dry", "callus", 0.36, -60, DRY)], size=60, ind=0.7)]
    drill = Tool(4, "DentalDrill", "tooth_filler", ["L7Cavity1", "L7Cavity2"], count=(1, 3), progress=0.9, fade="Decay",
                 sound="Sounds/drill", tint=[0.85, 0.85, 0.95, 1])
    filler = Tool(5, "FillingTool", "ointment_tube", drill.targets, count=(1, 3), progress=0.8, fade="Hole",
                  sound="Sounds/squeeze", after=drill, tint=[0.8, 0.92, 1, 1], particle=glitter())
    T = [Tool(1, "Toothbrush", "cotton_swab", ["L7Plaque1", "L7Plaque2", "L7Plaque3", "L7Plaque4"], "rub", count=(2, 4),
              progress=0.8, fade="Plaque", sound="Sounds/swab", particle=bubbles(), tint=[0.75, 0.9, 1, 1]),
         Tool(2, "CandyPick", "needle", ["L7Candy1", "L7Candy2", "L7Candy3"], count=(2, 3), progress=0.5, shrink="Candy",
              sound="Sounds/pluck", tint=[0.8, 0.85, 0.9, 1], lock=2),
         None,  # index 3, Item20: built by the mouth patient below
         drill, filler,
         Tool(6, "MouthLight", "flashlight", ["L7Germ1", "L7Germ2", "L7Germ3", "L7Germ4"], count=(2, 4), progress=0.7,
              shrink="Germ", sound="Sounds/squash", particle=glitter("#FFF6B0FF")),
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
    return S, T


BRACES = [("braces", "braces"), ("braces_pink", "braces_pink"), ("braces_blue", "braces_blue")]
TEETH = [("ToothWhite", "tooth"), ("ToothGold", "tooth_gold"), ("ToothDiamond", "tooth_diamond")]


def side_tools():
    """The water remover: its spot, the water in the mouth, is given when the mouth opens."""
    return [SideToolSpec("WaterRemovalTool", "suction_tool", (545, -105), [7], length=1.6, sound="Sounds/slurp")]


def popups(find):
    """The two tooth-choice popups of the clamp and the braces popup."""
    out = []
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
