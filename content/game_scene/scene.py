"""Assembles "GameScene": canvas, patients, tool bar, menus and the level controller."""
from .kit import *  # noqa: F401,F403
from .patients import PLAY, hand_patient, mouth_patient
from .controllers import build_controllers, build_side_tool_controllers
from . import level1, level2, level3, level4, level5, level6, level7

LEVELS = [level1, level2, level3, level4, level5, level6, level7]

# Anchors at the middle of the screen's bottom and top edges; the tray's
# centre sits BAR_Y above the bottom (y = -273 on the 720-unit design).
BOTTOM = [0.5, 0]
TOP = [0.5, 1]
BAR_Y = 87


# ----------------------------------------------------------------------------- scene assembly


def build_scene():
    build_prefabs()
    levels = {n: module.build() for n, module in enumerate(LEVELS, start=1)}

    canvas = N("GameCanvas", rect(0, 0, 1280, 720), [
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "Main Camera", "planeDistance": 100},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 1.0}])
    # The room is drawn past the 1280x720 design on every side, so that at its
    # own size it fills any screen from 4:3 (1280x960 canvas units) to 12:5
    # (1728x720): no bands, and the patient's portrait stays in its window.
    canvas.add(pic("Background", "clinic_bg"))
    # The clinic room in use (the rooms shop) washes the walls in its colour; room 0 is the plain clinic.
    canvas.add(N("RoomWash", rect(0, 0, *size_of("clinic_bg")), [image(None, [1, 1, 1, 0]), {"type": "ClinicRoomLook", "colors": [
        [1, 1, 1, 0], [1, 0.824, 0.247, 0.25], [0.302, 0.639, 1, 0.25], [1, 0.561, 0.694, 0.25]]}]))
    canvas.add(N("TopLimit", rect(0, -22, 10, 10, TOP, TOP)))

    # Patient area: the hand turn flips the patient and its injuries together.
    area = canvas.add(N("PatientArea", rect(0, 0, 10, 10)))
    flip = area.add(N("Flip", rect(0, 0, 10, 10), [animator("HandTurn"), None]))
    holder = flip.add(N("CharacterHolder", rect(0, 0, 10, 10), [animator("CharacterHolder")]))
    PATIENT_PLACE.node = holder
    # The hands' hurts show from the start; the mouth's appear when it opens
    # (the level controller hides and shows injuriesHolder).
    handspots = flip.add(N("HandSpots", rect(0, 0, 10, 10)))
    injuries = flip.add(N("InjuriesHolder", rect(0, 0, 10, 10)))
    fronts, backs = [], []
    spots_by_level = {}
    for lv, (spots, _) in levels.items():
        grp = (injuries if lv == 7 else handspots).add(N("L%d" % lv, rect(0, 0, 10, 10), [{"type": "LevelOnly", "levels": [lv]}]))
        sides = {}
        for s in spots:
            side = sides.get(s.side)
            if side is None:
                side = sides[s.side] = grp.add(N(s.side, rect(0, 0, 10, 10), active=(s.side == "Front")))
                (fronts if s.side == "Front" else backs).append(side)
            side.add(s.build())
        spots_by_level[lv] = {s.name: s for s in spots}
    flip.comps[1] = {"type": "HandSide", "frontGroups": fronts, "backGroups": backs}

    hint = canvas.add(N("TapHint", rect(PLAY[0], PLAY[1], 190, 190), [image("spot_marker", [1, 1, 1, 0.9]), animator("Pulse")]))

    # Tool bar: it spans the screen, its tray and tools sit on the bottom edge
    # and the phase stars at the top, whatever the screen's height.
    items = canvas.add(N("ItemsHolder", stretch(), active=False))
    bar = items.add(N("ItemsBar", stretch(), [{"type": "CanvasGroup", "alpha": 0, "interactable": False},
                                             animator("ItemsBar")]))
    bar.add(pic("ToolbarBg", "toolbar_bg", 0, BAR_Y)).rect.update(anchorMin=BOTTOM, anchorMax=BOTTOM)
    inner = N("InnerItems", rect(0, BAR_Y + 572, 10, 10, BOTTOM, BOTTOM))
    camera = N("CameraButton", rect(0, 0, 120, 120), [{"type": "CanvasGroup"}], children=[
        N("Visual", rect(170, 0, 110, 110), [image("btn_round_orange", raycast=True)], children=[
            pic("Icon", "icon_camera", 0, 3)])])
    camera.comps.append(button(GC, "CameraButtonPhaseClicked", "LevelManager", graphic=camera.find("Visual")))
    all_items = [None] * 73
    all_items[0] = camera
    inner.add(camera)
    tools_by_level = {}
    # The tooth clamp: dropped on a rotten tooth it opens that tooth's choice
    # of a new tooth ("Tooth1Select" / "Tooth2Select").
    item20 = Tool(3, "Item20", "tooth_pliers", ["RottenTooth1", "RottenTooth2"], "drop", sound="Sounds/pluck",
                  sad=True, popups=["Tooth1Select", "Tooth2Select"])
    for lv, (_, tools) in levels.items():
        for t in tools:
            if t is None:
                t = item20
            inner.add(t.build())
            all_items[t.index] = t.node
            tools_by_level.setdefault(lv, []).append(t)
    assert all(all_items), [i for i, x in enumerate(all_items) if x is None]
    bar.add(inner)
    phases = bar.add(N("PhaseStars", rect(0, -360, 10, 10, TOP, TOP)))
    phase_holders = []
    for p in range(3):
        h = phases.add(N("Phase%d" % (p + 1), rect(0, 332, 200, 40), active=(p == 0)))
        for k in range(3):
            h.add(pic("Star%d" % (k + 1), "icon_star", (k - 1) * 44, 0, 0.55 if k != p else 0.72,
                      color=None if k <= p else [1, 1, 1, 0.35]))
        phase_holders.append(h)
    prev = bar.add(N("PrevPhaseButton", rect(-500, BAR_Y, 100, 100, BOTTOM, BOTTOM),
                     [image("btn_round_blue", raycast=True), {"type": "CanvasGroup"},
                      button(GC, "PreviousPhaseClicked", "LevelManager")], children=[pic("Icon", "icon_prev", 0, 3, 0.85)],
                     active=False))
    nxt = bar.add(N("NextPhaseButton", rect(500, BAR_Y, 110, 110, BOTTOM, BOTTOM),
                    [image("btn_round_green", raycast=True), {"type": "CanvasGroup"},
                     button(GC, "NextPhaseClicked", "LevelManager"), animator("PhaseButton")],
                    children=[pic("Icon", "icon_next", 0, 3, 0.9)], active=False))
    canvas.add(N("ItemsCoverImage", rect(0, BAR_Y, 1120, 190, BOTTOM, BOTTOM), [image(None, [1, 1, 1, 0], raycast=True)]))
    sidetools = canvas.add(N("SideTools", rect(0, 0, 10, 10)))
    # The side tools of every patient; the mouth opening gives the second one
    # (the water remover) its spot.
    side_specs = [t for m in LEVELS if hasattr(m, "side_tools") for t in m.side_tools()]
    water = [t for t in side_specs if t.name == "WaterRemovalTool"]
    side_specs = [t for t in side_specs if t.name != "WaterRemovalTool"]
    side_specs[1:1] = water
    for t in side_specs:
        sidetools.add(t.build())
    assert sidetools.children[1].name == "WaterRemovalTool"
    decorations = canvas.add(N("Decorations", rect(0, 0, 10, 10)))
    outer = [o for m in LEVELS if hasattr(m, "outer_items") for o in m.outer_items()]
    for o in outer:
        decorations.add(o)

    # The taping hint card: the tool in use, a tapping finger, a check when done.
    card = canvas.add(N("TapingHint", rect(490, 130, 180, 210), active=False, children=[
        pic("Card", "hint_card"),
        N("ToolPicture", rect(0, 28, 100, 100), [image("plaster")]),
        N("Finger", rect(46, -4, 64, 70), [animator("Pulse")], children=[pic("Picture", "tap_finger", 0, 0, 0.6)]),
        N("Label", rect(0, -70, 170, 40), [text("Tap! Tap!", 26),
                                          {"type": "LanguageTextComponent", "EnglishText": "Tap! Tap!",
                                           "ChineseText": "点一点！"}]),
        N("Check", rect(60, 80, 10, 10), children=[
            N("Icon", rect(0, 0, 58, 58), [image("tick_mark"), animator("CheckIcon")], scale=0)])]))
    TAPE_HINT["card"].node = card
    TAPE_HINT["image"].node = card.find("ToolPicture")
    TAPE_HINT["check"].node = card.find("Check")

    clock = canvas.add(N("Clock", rect(440, 190, 130, 130), active=False, children=[
        N("SmallClock", rect(0, 0, 130, 130), [animator("SmallClock")], children=[
            pic("Face", "small_clock"),
            N("Hand", rect(0, -4, 20, 60, pivot=[0.5, 0.833]), [image("clock_hand")])])]))
    success = canvas.add(N("SuccessParticles", rect(0, 80, 10, 10), [
        burst("star_fx", 22, speed=(260, 480), size=(30, 48), life=(0.8, 1.3), gravity=(0, -260))], children=[
        N("Hearts", rect(0, 0, 10, 10), [burst("heart_fx", 12, speed=(180, 360), size=(28, 44), life=(0.9, 1.4),
                                                gravity=(0, -120))]),
        N("Sparkles", rect(0, 0, 10, 10), [burst("sparkle", 18, speed=(120, 420), size=(18, 34), life=(0.6, 1.1),
                                                  gravity=(0, 0))])]))
    next_patient = canvas.add(N("NextPatientButton", rect(PLAY[0], PLAY[1], 260, 96),
                                [image("btn_green", raycast=True), button(GC, "NextPatientClicked", "LevelManager"),
                                 animator("Pulse")],
                                children=[pic("Icon", "icon_next", 0, 4), pic("Heart", "heart_fx", -80, 4, 0.7),
                                          pic("Heart2", "heart_fx", 80, 4, 0.7)], active=False))

    menus = canvas.add(N("Menus", stretch(), [None]))
    MENUS.node = menus
    popups = menus.add(N("PopUps", stretch()))
    message = popups.add(N("PopUpMessage", stretch(), [{"type": "Menu"}, animator("Popup")]))
    message.add(N("Dim", stretch(), [image(None, [0, 0, 0, 0], raycast=True)]))
    body_holder = message.add(N("AnimationHolder", rect(0, 0, 560, 384)))
    body = body_holder.add(N("Body", rect(0, 0, 560, 384), [image("panel_frame")]))
    body.add(N("HeaderHolder", rect(0, 150, 420, 70), [image("ribbon_title")], children=[
        N("TextHeader", rect(0, 6, 320, 50), [text("", 30, "#FFFFFFFF")])]))
    body.add(N("ContentHolder", rect(0, 0, 480, 200), children=[
        N("TextBG", rect(0, 0, 480, 200), children=[N("TextMessage", rect(0, 0, 460, 180), [text("", 26)])])]))
    body.add(N("CloseButton", rect(240, 150, 90, 90), [image("btn_round_red", raycast=True),
                                                       button(menus, "ClosePopUpMenu", "MenuManager", object=message)],
               children=[pic("Icon", "icon_close", 0, 3, 0.8)]))
    offer = popups.add(N("VideoOffer", stretch(), [{"type": "Menu"}, animator("Popup"), {"type": "VideoOfferPopup"}]))
    VIDEO_OFFER.node = offer
    offer.add(N("Dim", stretch(), [image(None, [0, 0, 0, 0], raycast=True)]))
    ob = offer.add(N("AnimationHolder", rect(0, 0, 490, 336))).add(N("Body", rect(0, 0, 490, 336), [image("panel_frame")]))
    ob.add(pic("VideoIcon", "icon_video", 0, 50, 1.8))
    ob.add(pic("LockIcon", "icon_lock", -90, 50, 0.9))
    ob.add(N("WatchButton", rect(0, -80, 260, 96), [image("btn_green", raycast=True),
                                                     button(offer, "Watch", "VideoOfferPopup")], children=[
        pic("Play", "icon_play", -30, 4, 0.9), pic("Video", "icon_video", 40, 4, 0.8)]))
    ob.add(N("CloseButton", rect(220, 140, 90, 90), [image("btn_round_red", raycast=True),
                                                     button(offer, "Close", "VideoOfferPopup")],
             children=[pic("Icon", "icon_close", 0, 3, 0.8)]))
    # The choosers of the special tools (built now that their tools exist).
    named = {}
    for tools in tools_by_level.values():
        for t in tools:
            named[t.name] = t.node
    for t in side_specs:
        named[t.name] = t.node
    for o in outer:
        named[o.name] = o
    choosers = [p for m in LEVELS if hasattr(m, "popups") for p in m.popups(named.__getitem__)]
    for p in choosers:
        popups.add(p)
    for m in LEVELS:
        if hasattr(m, "choosers"):
            for b in m.choosers(menus):
                decorations.add(b)
    table = [message, offer] + choosers
    menus.comps[0] = {"type": "MenuManager", "disabledObjects": table,
                      "thermometersPopup": POPUPS["ThermometerPopup"], "colorsPopup": POPUPS["ColorsPopup"],
                      "stickersPopup": POPUPS["StickersPopup"]}

    chars = canvas.add(N("Characters", rect(0, 0, 10, 10), active=False))
    for n in range(1, 7):
        chars.add(hand_patient(n))
    patient7 = chars.add(mouth_patient("Item20"))

    # Wire the tools now that every spot has its path.
    for lv, tools in tools_by_level.items():
        spots = spots_by_level[lv]
        for t in tools:
            if t is item20:
                up = patient7.find("Character").find("TeethUpperRowHolder").find("RottenTooth1")
                low = patient7.find("Character").find("TeethLowerRowHolder").find("RottenTooth2")
                fake = {"RottenTooth1": FakeSpot(up), "RottenTooth2": FakeSpot(low)}
                t.wire(fake)
            else:
                t.wire(spots)
    for t in side_specs:
        if t.target:
            spot = next(spots[t.target] for spots in spots_by_level.values() if t.target in spots)
            t.wire(spot.node, spot.indicator())
        else:
            t.wire()

    GC.comps = [
        {"type": "LevelManager",
         "distanceBetweenPhases": 1400,
         "successParticleHolder": success,
         "phasesHolder": phase_holders,
         "previousPhaseButton": prev, "nextPhaseButton": nxt, "cameraPhaseButton": camera,
         "phasesAnimator": GC, "itemsHolderAnimator": bar,
         "outerItems": outer,
         "innerItemsHolder": inner,
         "characterHolder": holder,
         "characters": [chars.find("Patient%d" % n) for n in range(1, 8)],
         "menuManager": menus,
         "nextPatientButton": next_patient,
         "clockAnimationHolder": clock,
         "handAnimator": flip,
         "injuriesHolder": injuries,
         "allItems": all_items,
         "itemsHolder": items,
         "sidetoolsHolder": sidetools,
         "startGameHandClickHolder": hint,
         "showVideoRewardPopup": offer},
        animator("Phases"),
        {"type": "PhaseGuide"}]

    cam = N("Main Camera", None, [{"type": "Camera", "orthographic": True, "orthographicSize": 3.6,
                                   "backgroundColor": "#E8F6F1FF"}])
    cam.tag = "MainCamera"
    # The shell's start-up of the play scene (opens the in-game panel); after
    # the controller, whose creation runs first anyway.
    game_scene = N("GameScene", None, [{"type": "GameScene", "gameEventSystem": "EventSystem",
                                        "levelManager": GC}])
    # The browser build's touch input stands in as the event system's input source there.
    event_system = N("EventSystem", None, [{"type": "EventSystem"}, {"type": "PointerInputModule"},
                                           {"type": "ZkWebGLTouchInputOverride"}])
    objects = [cam, event_system, GC, game_scene, canvas]
    build_controllers(TOOL_NAMES)
    build_side_tool_controllers(side_specs, table.index(POPUPS["ThermometerPopup"]))
    return objects


class FakeSpot:
    """The rotten teeth live in the mouth patient; the tooth tool lists them (the
    mouth opening puts the copies' teeth in their place)."""

    def __init__(self, node):
        self.node = node

    def indicator(self):
        return self.node.find("Indicator")

    def layer(self, name):
        raise KeyError(name)
