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
         Decal("L5Sleeve", palm(262, 480), None, "Tooth", "sleeve_paint", 0.96),
         Spot("L5Wrist", palm(262, 428), [], size=90, result=("gloves", 0.55, -8)),
         Spot("L5Base1", palm(320, 205), [Layer("Dry", "callus", 0.45, 0, DRY)], size=70, ind=0.8),
         Spot("L5Base2", palm(185, 215), [Layer("Dry", "callus", 0.45, 0, DRY)], size=70, ind=0.8),
         # The side tools' places: the thermometer under the thumb, the gloves on the palm.
         SideSpot("L5ThermoSpot", palm(392, 392), 90, "heart_fx", 0.9, [1, 0.6, 0.6, 1]),
         SideSpot("L5GloveSpot", palm(262, 250), 150, "heart_fx", 2.2, [1, 0.55, 0.6, 1]),
         # Decorations to cheer up with: three sticker places on the palm, the sleeve to paint.
         Decal("L5Sticker1", palm(215, 300), (84, 84), "Sticker"),
         Decal("L5Sticker2", palm(305, 285), (84, 84), "Sticker"),
         Decal("L5Sticker3", palm(262, 385), (84, 84), "Sticker")]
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
         # Mittens in the colour the child picks; dropped on them again, it offers the colours again.
         Tool(58, "MittenPicker", "gloves", ["L5Wrist"], "drop", drop_sprite="", sound="Sounds/wrap",
              popup="MittenPopup", popup_reopens=True),
         Tool(59, "CocoaCup", "potion_red", ["L5Palm"], progress=1.2, sound="Sounds/pour", tint=[0.75, 0.5, 0.35, 1],
              particle=warmth(), lock=59),
         Tool(60, "Lotion", "ointment_tube", ["L5Base1", "L5Base2"], progress=0.7, fade="Dry", sound="Sounds/squeeze",
              tint=[1, 0.85, 0.9, 1]),
         lamp,
         Tool(62, "FingerWarmers", "gloves", lamp.targets, progress=0.8, fade="Blue", sound="Sounds/towel",
              tint=[1, 0.8, 0.8, 1])]
    towel.dependent = dryer
    return S, T


MITTENS = [("MittenRed", "mitten_red"), ("MittenBlue", "mitten_blue"), ("MittenGreen", "mitten_green"),
           ("MittenPurple", "mitten_purple")]
STICKERS = ["sticker_star", "sticker_heart", "sticker_snowflake", "sticker_sun"]
COLOURS = [[0.95, 0.43, 0.43, 1], [1.0, 0.62, 0.26, 1], [1.0, 0.82, 0.25, 1], [0.36, 0.79, 0.42, 1],
           [0.30, 0.64, 1.0, 1], [0.66, 0.55, 1.0, 1]]


def side_tools():
    """The thermometer (its work opens the thermometer popup) and the warm gloves."""
    return [SideToolSpec("Thermometer", "thermometer", (-545, 40), [5], length=2.2, sound="Sounds/thermo",
                         popup="ThermometerPopup", target="L5ThermoSpot"),
            SideToolSpec("Gloves", "gloves", (-545, -115), [5], length=1.8, sound="Sounds/towel", target="L5GloveSpot")]


def outer_items():
    """The sticker stamp and the paint brush, beside the patient on the right."""
    stamp = N("StickerStamp", rect(505, 60, 130, 130), [
        image(None, [1, 1, 1, 0], raycast=True), {"type": "CanvasGroup"}, {"type": "ItemDragScript", "draggingSpeed": 14},
        None, box(70, 70), {"type": "LevelOnly", "levels": [5]}], [
        N("Graphics", rect(0, 0, 130, 130), children=[pic("Picture", "sticker_star", 0, 0, 0.7)])])
    stamp.comps[3] = {"type": "StickerTool", "isStickerTool": True,
                      "stickerImageHolder": stamp.find("Graphics").find("Picture")}
    sw, sh = size_of("paint_brush")
    s = 0.68
    brush = N("PaintBrush", rect(505, -105, 140, 140), [
        image(None, [1, 1, 1, 0], raycast=True), {"type": "CanvasGroup"}, {"type": "ItemDragScript", "draggingSpeed": 14},
        None, box(56, 56, round((40 - sw / 2) * s, 1), round((sh / 2 - 160) * s, 1)), {"type": "LevelOnly", "levels": [5]}], [
        N("Graphics", rect(0, 0, 140, 140), children=[pic("Picture", "paint_brush", 0, 0, s),
                                                       pic("Tip", "brush_tip", 0, 0, s)])])
    brush.comps[3] = {"type": "StickerTool", "isStickerTool": False,
                      "stickerImageHolder": brush.find("Graphics").find("Tip")}
    return [stamp, brush]


def popups(find):
    """The mitten, sticker, colour and thermometer popups."""
    out = []
    mitten = find("MittenPicker")
    popup, body = chooser("MittenPopup", "Pick your mittens!", "选一副手套！", 640, 330)
    for k, (name, sprite) in enumerate(MITTENS):
        body.add(choice_slot(k, -225 + 150 * k, -25, name, sprite,
                             {"itemForThisPopup": mitten, "popupItemSprite": sprite, "popup": popup}, size=130))
    out.append(popup)

    stamp = find("StickerStamp")
    popup, body = chooser("StickersPopup", "Pick a sticker!", "选一张贴纸！", 640, 330)
    for k, sprite in enumerate(STICKERS):
        body.add(choice_slot(k, -225 + 150 * k, -25, "Sticker", sprite,
                             {"itemForThisPopup": stamp, "popupItemSprite": sprite, "popup": popup}, size=130))
    out.append(popup)

    brush = find("PaintBrush")
    popup, body = chooser("ColorsPopup", "Pick a colour!", "选一个颜色！", 680, 330)
    for k, c in enumerate(COLOURS):
        body.add(choice_slot(k, -255 + 102 * k, -25, "Color", "color_blob",
                             {"itemForThisPopup": brush, "popupItemColor": c, "popup": popup}, size=96, color=c))
    out.append(popup)

    thermo = find("Thermometer")
    popup, body = chooser("ThermometerPopup", "Temperature", "体温", 420, 470, "ThermoPopup", [{"type": "AnimEvents"}])
    body.add(pic("Scale", "thermometer_big", -70, -20, 0.95))
    # The red column rises with the reading (its fill is animated by the popup).
    body.add(N("Column", rect(-70, -10, 16, 230), [image(None, [0.95, 0.43, 0.43, 1], imageType="Filled",
                                                        fillMethod="Vertical", fillOrigin=0, fillAmount=0.1)]))
    reading = body.add(N("Reading", rect(70, 40, 180, 70), [text("35.5", 52, "#E2574C")]))
    body.add(N("Unit", rect(70, -12, 120, 40), [text("°C", 30)]))
    ok = body.add(N("Thermomether", rect(70, -120, 110, 110), [image("btn_round_green", raycast=True)],
                    children=[pic("Icon", "icon_check", 0, 3, 1.0)]))
    ok.comps.append(button(ok, "PopupItemClicked", "PopupItem"))
    ok.comps.append({"type": "PopupItem", "itemForThisPopup": thermo, "popup": popup, "popupItemSound": "Sounds/Button"})
    popup.comps[2]["thermometerText"] = reading
    out.append(popup)
    return out


def choosers(menus):
    """The round buttons that open the sticker and colour popups."""
    out = []
    for name, pos, icon, popup in [("StickerChoice", (590, 140), "sticker_heart", "StickersPopup"),
                                   ("ColorChoice", (590, -30), "color_palette", "ColorsPopup")]:
        b = N(name, rect(pos[0], pos[1], 86, 86), [image("btn_round_blue", raycast=True),
                                                    button(menus, "ShowPopUpMenu", "MenuManager", object=POPUPS[popup]),
                                                    {"type": "LevelOnly", "levels": [5]}],
              children=[pic("Icon", icon, 0, 3, 0.4)])
        out.append(b)
    return out
