"""Patient 1: Playground kid, palm: grazes with dirt and germs, grit, a bruise, dry skin, a cut."""
from .kit import *  # noqa: F401,F403 (the building blocks)


def build():
    """Playground kid, palm: grazes with dirt and germs, grit, a bruise, dry skin, a cut."""
    graze = lambda n, p, s=0.6, r=0: Spot(n, palm(*p), [
        Layer("Graze", "graze", s, r), Layer("Germs", "bacteria_green", 0.42, 0, GERMS, 10, 8),
        Layer("Dirt", "dirt_spot", s * 0.95, r)], size=86)
    S = [graze("L1Graze1", (225, 300)), graze("L1Graze2", (320, 255), 0.55, 20), graze("L1Graze3", (250, 395), 0.55, -10),
         Spot("L1PalmWash", palm(265, 325), [Layer("Grime", "dirt_spot", 2.0, 0, [1, 1, 1, 0.3])], size=150, ind=1.25),
         Spot("L1Grit1", palm(335, 150), [Layer("Grit", "dirt_spot", 0.38)], size=70, ind=0.8),
         Spot("L1Grit2", palm(168, 190), [Layer("Grit", "dirt_spot", 0.38)], size=70, ind=0.8),
         Spot("L1Bruise", palm(180, 320), [Layer("Bruise", "bruise", 0.6)], size=86),
         Spot("L1Pulse", palm(300, 420), [Layer("Beat", "heart_fx", 0.55, 0, [1, 1, 1, 0.8])], size=80),
         Spot("L1Dry1", palm(430, 282), [Layer("Dry", "callus", 0.5, -54, DRY)], size=76, ind=0.85),
         Spot("L1Dry2", palm(212, 120), [Layer("Dry", "callus", 0.45, 6, DRY)], size=72, ind=0.85),
         Spot("L1Cut", palm(273, 150), [Layer("Cut", "cut_small", 0.48, -2)], size=80, result=("plaster", 0.42, -2)),
         Spot("L1Scrape", palm(372, 215), [Layer("Scrape", "cut_small", 0.4, 30)], size=76, result=("plaster", 0.38, 30)),
         Spot("L1BigGraze", palm(395, 345), [Layer("Graze", "graze", 0.7, 30)], size=96, result=("plaster", 0.6, 30))]
    spray = Tool(12, "WaterSpray", "water_spray", ["L1Graze1", "L1Graze2", "L1Graze3"], fade="Dirt",
                 sound="Sounds/spray", particle=drops())
    swab = Tool(13, "CottonSwab", "cotton_swab", spray.targets, fade="Germs", sound="Sounds/swab", after=spray, sad=True)
    T = [spray, swab,
         Tool(14, "Soap", "soap", ["L1PalmWash"], "rub", progress=1.2, fade="Grime", sound="Sounds/bubble", particle=bubbles()),
         Tool(15, "Tweezers", "tweezers", ["L1Grit1", "L1Grit2"], count=(1, 3), progress=0.7, shrink="Grit",
              sound="Sounds/pluck", sad=True),
         Tool(16, "Ointment", "ointment_tube", spray.targets, fade="Graze", sound="Sounds/squeeze", progress=0.8),
         Tool(17, "IcePack", "ice_pack", ["L1Bruise"], progress=1.5, fade="Bruise", sound="Sounds/towel",
              particle=glitter("#CFEFFFFF")),
         Tool(18, "Stethoscope", "thermometer", ["L1Pulse"], progress=1.2, fade="Beat", sound="Sounds/beep"),
         Tool(19, "HandCream", "cream_jar", ["L1Dry1", "L1Dry2"], fade="Dry", sound="Sounds/squeeze", tint=[1, 0.92, 0.96, 1]),
         # Taping: the small plasters go on the cut and the scrape, one after the other.
         TapeTool(20, "PlasterSmall", "plaster", ["L1Cut", "L1Scrape"]),
         TapeTool(21, "PlasterBig", "plaster", ["L1BigGraze"], tint=[1, 0.95, 0.85, 1])]
    spray.dependent = swab
    return S, T
