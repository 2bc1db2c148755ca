"""Animator controllers of the play scene that are not tied to one prefab."""
from .kit import *  # noqa: F401,F403
from .patients import PLAY  # noqa: F401


# ----------------------------------------------------------------------------- controllers of the scene


def build_controllers(tool_names):
    controller("Pulse", "Pulse", {"Pulse": pulse_clip("", 0.94, 1.06, 1.0)})
    wiggle = clip([track("Graphics", "rotationZ", [[0, 0], [0.12, 9], [0.36, -9], [0.48, 0]]),
                   track("Graphics", "scale", [[0, 1.0], [0.24, 1.06], [0.48, 1.0]])], 0.48, loop=True)
    rest = clip([track("Graphics", "rotationZ", [[0, 0]]), track("Graphics", "scale", [[0, 1]]),
                 track("Graphics/Picture", "alpha", [[0, 1]])], 0.1)
    blink = clip([track("Graphics", "rotationZ", [[0, 0]]),
                  track("Graphics", "scale", [[0, 1], [0.15, 1.18], [0.3, 1], [0.45, 1.18], [0.6, 1]]),
                  track("Graphics/Picture", "alpha", [[0, 1], [0.15, 0.45], [0.3, 1], [0.45, 0.45], [0.6, 1]])], 0.6)
    # Taping: every tap presses the tool down; the last one squashes it flat and lets it spring back.
    tap = clip([track("Graphics", "scale", [[0, 1.0], [0.1, 0.8], [0.25, 1.06], [0.4, 1.0]]),
                track("Graphics", "rotationZ", [[0, 0], [0.1, -6], [0.25, 3], [0.4, 0]])], 0.4)
    final = clip([track("Graphics", "scale", [[0, 1.0], [0.12, 0.72], [0.3, 1.12], [0.45, 0.96], [0.6, 1.0]]),
                  track("Graphics", "rotationZ", [[0, 0], [0.12, 8], [0.3, -8], [0.45, 3], [0.6, 0]])], 0.6)
    states = {"ToolIdle": rest, "ToolWork": wiggle, "ItemBlinking": blink, "JustDragIsTrueAnimation": wiggle,
              "PlasterTap": tap}
    for name in tool_names:
        states[name + "Idle"] = rest
    for name in TAPE_TOOLS:
        states[name + "TapingFinal"] = final
    controller("Tools", "ToolIdle", states)

    controller("SideSpots", "Idle", dict({"Idle": None}, **{n + "Active": c for n, c in SIDE_SPOTS.items()}))

    # The taping hint card's check: hidden while taping, then a pop.
    controller("CheckIcon", "CheckIconInvis", {
        "CheckIconInvis": clip([track("", "scale", [[0, 0]])], 0.1),
        "CheckIconVisible": clip([track("", "scale", [[0, 0], [0.15, 1.0]])], 0.15),
        "CheckIconFinished": clip([track("", "scale", [[0, 0], [0.18, 1.3], [0.32, 0.9], [0.42, 1.0]]),
                                   track("", "rotationZ", [[0, -30], [0.3, 6], [0.42, 0]])], 0.42)})

    show = clip([track("Result", "alpha", [[0, 0], [0.2, 1]]), track("Result", "scale", [[0, 1.5], [0.2, 0.92], [0.32, 1]])], 0.32)
    wrap = clip([track("Result", "canvasGroup.alpha", [[0, 0], [0.3, 1]]),
                 track("Result", "scale.x", [[0, 0.2], [0.35, 1.05], [0.45, 1]])], 0.45)
    st = {"Idle": None}
    for s in RESULT_SPOTS:
        st[s + "Active"] = show
    for s in WRAP_SPOTS:
        st[s + "Active"] = wrap
    controller("SpotResults", "Idle", st)

    # The rotten tooth pops out of the way of the chosen new one.
    out = clip([track("Rotten", "scale", [[0, 0.42], [0.15, 0.55], [0.35, 0.2]]),
                track("Rotten", "alpha", [[0, 1], [0.15, 1], [0.35, 0]])], 0.35)
    controller("Teeth", "Idle", {"Idle": None, "RottenTooth1Active": out, "RottenTooth2Active": out})

    controller("CharacterHolder", "Idle", {
        "Idle": None,
        "CharacterZoomAnimation": clip([track("", "scale", [[0, 0.94], [0.25, 1.04], [0.45, 1.0]])], 0.45)})

    idle = clip([track("Portrait/Face", "active", [[0, True]]), track("Portrait/FaceSad", "active", [[0, False]]),
                 track("Hand", "rotationZ", [[0, 0]])], 0.1)
    sad = clip([track("Portrait/Face", "active", [[0, False]]), track("Portrait/FaceSad", "active", [[0, True]]),
                track("Hand", "rotationZ", [[0, 0], [0.08, 1.5], [0.16, -1.5], [0.24, 0]])], 0.24)
    clothes = clip([track("Portrait/Face", "active", [[0, True]]), track("Portrait/FaceSad", "active", [[0, False]]),
                    track("Hand", "rotationZ", [[0, 0], [0.15, 4], [0.3, -4], [0.45, 0]])], 0.45)
    # Worried until the doctor starts; calm (idle) from the first tool on.
    controller("HandPatient", "CharacterSad", {
        "CharacterIdle": idle, "CharacterSad": sad, "CharacterDNormalIdle": idle, "CharacterDNormalMouthOpen": idle,
        "CharacterClothes": clothes})

    # The mouth: closed teeth until it opens; every state keeps the open pose after that.
    up0, low0 = "TeethUpperRowHolder", "TeethLowerRowHolder"
    uy = face(350, 291)[1] - FACE_C[1]
    ly = face(350, 461)[1] - FACE_C[1]
    closed = clip([track(up0, "anchoredPosition.y", [[0, uy - 55]]), track(low0, "anchoredPosition.y", [[0, ly + 60]]),
                   track("Tongue", "alpha", [[0, 0]]), track("Throat", "alpha", [[0, 0.4]])], 0.1)
    opening = clip([track(up0, "anchoredPosition.y", [[0, uy - 55], [0.45, uy + 6], [0.6, uy]]),
                    track(low0, "anchoredPosition.y", [[0, ly + 60], [0.45, ly - 6], [0.6, ly]]),
                    track("Tongue", "alpha", [[0, 0], [0.4, 1]]), track("Throat", "alpha", [[0, 0.4], [0.4, 1]])], 0.6)
    opened = clip([track(up0, "anchoredPosition.y", [[0, uy]]), track(low0, "anchoredPosition.y", [[0, ly]]),
                   track("Tongue", "alpha", [[0, 1]]), track("Throat", "alpha", [[0, 1]])], 0.1)
    wince = clip([track(up0, "anchoredPosition.y", [[0, uy], [0.1, uy - 6], [0.25, uy]]),
                  track(low0, "anchoredPosition.y", [[0, ly], [0.1, ly + 6], [0.25, ly]]),
                  track("Tongue", "alpha", [[0, 1]]), track("Throat", "alpha", [[0, 1]])], 0.25)
    controller("MouthPatient", "CharacterDNormalIdle", {
        "CharacterDNormalIdle": closed, "CharacterDNormalMouthOpen": opening, "CharacterIdle": opened,
        "CharacterSad": wince, "CharacterClothes": opened})

    fill = clip([track("Bubble%d" % i, "alpha", [[0, 0], [0.5 + 0.15 * i, 0.9], [2.4, 0.9], [3.2, 0]]) for i in (1, 2, 3)] +
                [track("", "scale", [[0, 0.6], [0.8, 1.0], [3.2, 1.1]])], 3.2)
    drain = clip([track("Bubble%d" % i, "alpha", [[0, 0.9], [0.3 + 0.2 * i, 0.9], [0.6 + 0.25 * i, 0]]) for i in (1, 2, 3)] +
                 [track("", "scale", [[0, 1.1], [1.4, 0.3]])], 1.4)
    controller("Water", "Idle", {"Idle": None, "WaterFill": fill, "WaterRemovalPlaceActive": drain})

    flip = lambda event: clip([track("", "scale.x", [[0, 1], [0.2, 0], [0.4, 1]])], 0.4,
                              events=[{"time": 0.2, "method": event}])
    controller("HandTurn", "BackToFrontTurn", {"BackToFrontTurn": flip("ShowHandFront"),
                                               "FrontToBackTurn": flip("ShowHandBack")})

    controller("ItemsBar", "Hidden", {
        "Hidden": None,
        "ShowItems": clip([track("", "canvasGroup.alpha", [[0, 0], [0.3, 1]]),
                           track("", "canvasGroup.interactable", [[0, True]]),
                           track("", "anchoredPosition.y", [[0, -160], [0.3, 8], [0.42, 0]])], 0.42)})

    controller("Phases", "Idle", {
        "Idle": None,
        "Phase1To2": clip([], 0.5, events=[{"time": 0.0, "method": "SlideToNextPhase"}]),
        "Phase2To1": clip([], 0.5, events=[{"time": 0.0, "method": "SlideToPreviousPhase"}])})

    controller("PhaseButton", "Idle", {"Idle": clip([track("", "scale", [[0, 1]])], 0.1),
                                       "PhaseButtonPulse": pulse_clip("", 0.92, 1.12, 0.8)})

    controller("SmallClock", "Idle", {
        "Idle": None,
        "SmallClockActive": clip([track("", "scale", [[0, 0], [0.25, 1.15], [0.4, 1.0], [3.6, 1.0], [3.9, 0]]),
                                  track("Hand", "rotationZ", [[0, 0], [3.9, -720]])], 3.9)})

    popup_controller("Popup")
    # The thermometer popup: the column rises and the reading counts up as it opens.
    rise = [{"time": 0.0, "method": "ResetThermometer"}] + [
        {"time": 0.35 + 0.25 * k, "method": "AddValueToThemometer"} for k in range(5)]
    popup_controller("ThermoPopup", [track("AnimationHolder/Body/Column", "fillAmount", [[0, 0.1], [0.35, 0.1], [1.6, 0.72]])],
                     1.6, rise)


def popup_controller(name, open_tracks=(), open_length=0.3, open_events=None):
    """A popup's "IsOpen" animations: it pops open over a dim, shrinks away
    and hides itself at the end (ResetObject). `open_tracks` play as it opens."""
    controller(name, "Closed", {
        "Closed": None,
        "Open": clip([track("AnimationHolder", "scale", [[0, 0.6], [0.2, 1.06], [0.3, 1]]),
                      track("Dim", "alpha", [[0, 0], [0.2, 0.45]])] + list(open_tracks), open_length,
                     events=open_events),
        "Closing": clip([track("AnimationHolder", "scale", [[0, 1], [0.25, 0.6]]),
                         track("Dim", "alpha", [[0, 0.45], [0.25, 0]])], 0.3,
                        events=[{"time": 0.3, "method": "ResetObject"}])},
        parameters={"IsOpen": False},
        transitions=[{"from": "Closed", "to": "Open", "conditions": ["IsOpen"]},
                     {"from": "Open", "to": "Closing", "conditions": ["!IsOpen"]},
                     {"from": "Closing", "to": "Open", "conditions": ["IsOpen"]}])


def build_side_tool_controllers(side_tools, thermometer_popup):
    """Each side tool's "<name>Active" and "<name>Idle"."""
    rest = clip([track("Graphics", "rotationZ", [[0, 0]]), track("Graphics", "scale", [[0, 1]])], 0.1)
    work = {
        # Tucked under the thumb, the thermometer shows its reading in a popup.
        "Thermometer": clip([track("Graphics", "rotationZ", [[0, 0], [0.2, -14], [2.2, -14]]),
                             track("Graphics", "scale", [[0, 1], [0.2, 1.08], [0.4, 1.0]])], 2.2,
                            events=[{"time": 0.4, "method": "OpenPopup", "int": thermometer_popup}]),
        # The mittens rub the palm warm.
        "Gloves": clip([track("Graphics", "rotationZ", [[0, 0], [0.2, 10], [0.45, -10], [0.7, 10], [0.95, -10],
                                                         [1.2, 10], [1.45, -6], [1.8, 0]]),
                        track("Graphics", "scale", [[0, 1], [0.3, 1.12], [1.5, 1.12], [1.8, 1.0]])], 1.8),
        # The suction tool shivers while it drinks the water up.
        "WaterRemovalTool": clip([track("Graphics", "rotationZ", [[0, 0], [0.1, 4], [0.2, -4], [0.3, 4], [0.4, -4],
                                                                   [0.5, 4], [0.6, -4], [0.7, 4], [0.8, -4],
                                                                   [0.9, 4], [1.0, -4], [1.1, 4], [1.6, 0]]),
                                  track("Graphics", "scale", [[0, 1], [0.2, 0.94], [1.4, 0.94], [1.6, 1.0]])], 1.6)}
    for t in side_tools:
        controller(t.name, t.name + "Idle", {t.name + "Idle": rest, t.name + "Active": work[t.name]})
