"""The patient templates: six hands and the mouth."""
from .kit import *  # noqa: F401,F403


# ----------------------------------------------------------------------------- patients

# The start button (and its tap hint) right of the patient, in canvas units;
# relative to a hand patient's template at (0, 70) it is PLAY - (0, 70).
PLAY = (360, -40)
TONES = {1: "light", 2: "tan", 3: "dark", 4: "light", 5: "light", 6: "dark", 7: "tan"}


def play_disc(name, x, y, method):
    """The pulsing green play disc of a patient's first screen: what is drawn is
    what takes the tap (no larger invisible area around or away from it)."""
    w, h = size_of("btn_round_green")
    return N(name, rect(x, y, w * 1.1, h * 1.1), [image("btn_round_green", raycast=True),
                                                    button(GC, method, "LevelManager"), animator("Pulse")],
             children=[pic("Icon", "icon_play", 0, 3, 1.0)])


def hand_patient(n):
    tone = TONES[n]
    character = N("Character", rect(0, 0, 520, 520), [animator("HandPatient")], children=[
        N("Hand", rect(0, 0, 520, 520), children=[
            pic("HandFront", "hand_palm_" + tone),
            pic("HandBack", "hand_back_" + tone, active=False)]),
        N("Portrait", rect(-470, 130, 176, 176), children=[
            pic("Face", "patient%d_face" % n, s=0.8),
            pic("FaceSad", "patient%d_face_sad" % n, s=0.8, active=False)]),
    ])
    start = play_disc("StartButton", PLAY[0], PLAY[1] - 70, "StartTreatment")
    kids = [character, start]
    if n == 3:
        kids.append(N("TurnHandButton", rect(PLAY[0], PLAY[1] + 100, 110, 110), [image("btn_round_blue", raycast=True),
                                                                      button(GC, "ToggleTurnHandButton", "LevelManager"),
                                                                      animator("Pulse")],
                      children=[pic("Icon", "icon_restart", 0, 3)]))
    return N("Patient%d" % n, rect(0, 70, 520, 520), children=kids)


def mouth_patient(item20_name):
    """The mouth patient: face, throat, tongue, two teeth rows with the rotten
    teeth, the water spot and the mouth-opening button."""
    def rel(p):
        return (p[0] - FACE_C[0], p[1] - FACE_C[1])

    def rotten(name, pos, flip):
        # Shown by the tooth choice: a little gum bed and the new tooth (its
        # picture is the chosen one; it can be painted, tag "Tooth").
        new_tooth = N("NewTooth", rect(0, 0, 45, 55), [image("tooth", [1, 1, 1, 0]), box(40, 50, enabled=False)], children=[
            N("Crown", rect(0, 8, 36, 22), [box(36, 22, enabled=False)])])
        new_tooth.tag = "Tooth"
        tooth = N("Tooth", rect(0, 0, 45, 55), [{"type": "Canvas"}], scale=[1, -1 if flip else 1, 1], active=False,
                  children=[N("Gum", rect(0, 24, 40, 12), [image("bubble", [1, 0.62, 0.68, 0.9])]), new_tooth])
        return N(name, rect(pos[0], pos[1], 46, 52), [box(46, 52)], children=[
            tooth,
            Prefab("Indicator", INDICATOR, rect(0, 0, 110, 110), scale=0.6),
            N("AnimationHolder", rect(0, 0, 46, 52), [animator("Teeth")], children=[
                pic("Rotten", "tooth_rotten", 0, 0, 0.42, color=None)], scale=[1, -1 if flip else 1, 1]),
            Prefab("ParticleHolder", SPARKLE, rect(0, 0, 10, 10))])

    ux, uy = rel(face(350, 291))
    lx, ly = rel(face(350, 461))
    up = N("TeethUpperRowHolder", rect(ux, uy, 360, 99), children=[
        pic("Row", "teeth_upper_row", s=FACE_S),
        N("TeethUpLeft1", rect(-80, 0, 40, 50)), N("TeethUpRight1", rect(80, 0, 40, 50)),
        rotten("RottenTooth1", (rel(upper_tooth(2))[0] - ux, rel(upper_tooth(2))[1] - uy), True)])
    low = N("TeethLowerRowHolder", rect(lx, ly, 324, 117), children=[
        pic("Row", "teeth_lower_row", s=FACE_S),
        N("TeethUpLeft1", rect(-80, 0, 40, 50)), N("TeethUpRight1", rect(80, 0, 40, 50)),
        rotten("RottenTooth2", (rel(lower_tooth(5))[0] - lx, rel(lower_tooth(5))[1] - ly), False)])
    tx, ty = rel(face(350, 362))
    gx, gy = rel(face(350, 456))
    water = N("WaterRemovalPlace", rect(*rel(face(350, 440)), 200, 80), [box(200, 80, enabled=False)], children=[
        N("Water", rect(0, 0, 200, 80), [animator("Water")], children=[
            pic("Bubble1", "bubble", -50, 0, 0.8, color=[1, 1, 1, 0]), pic("Bubble2", "bubble", 10, 12, 1.0, color=[1, 1, 1, 0]),
            pic("Bubble3", "bubble", 60, -4, 0.7, color=[1, 1, 1, 0])])])
    character = N("Character", rect(0, 0, 630, 504), [animator("MouthPatient")], children=[
        pic("Face", "mouth_face", s=FACE_S),
        N("Throat", rect(*rel(face(350, 362)), 270, 180), [image("throat")]),
        N("Tongue", rect(*rel(face(350, 456)), 234, 101), [image("tongue")]),
        low, up, water])
    opener = play_disc("OpenMouthButton", PLAY[0] - FACE_C[0], PLAY[1] - FACE_C[1], "OpenMouth")
    del tx, ty, gx, gy
    return N("Patient7", rect(FACE_C[0], FACE_C[1], 630, 504), children=[character, opener])
