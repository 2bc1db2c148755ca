"""The ambulance: the runner with its character controller and its models.

Model 0 is the white ambulance with the red stripe; the vehicles of the garage
are its other models later (the runner's _players, in the garage's order).
The model faces +z; its feet are at the object's origin. Its parts touch
without crossing (a face plane of one has the other wholly outside, give or
take the SortGroup's tolerance of 0.03): the world pass orders such parts
rightly from every side. Wheels, stripes and lamps sit on the body's faces,
not through them.
"""
from .kit import obj, box, sprite

WHITE = '#FFFFFF'
RED = '#F26D6D'
GLASS = '#9FD8FA'
TYRE = '#3B3F4A'
CHROME = '#D5DAE1'


def wheel(name, side, z):
    """A tyre against the body's side (side -1 left, 1 right), its hub a cap on its outer face."""
    return obj(name, [side * 0.88, 0.3, z], comps=[box([0.22, 0.58, 0.58], TYRE, outline=1)],
               kids=[obj('Hub', [side * 0.14, 0, 0], comps=[box([0.06, 0.24, 0.24], CHROME, outline=0)])])


def cross(name, pos, rot, height=0.78):
    return sprite(name, 'ride_cross', pos, height=height, rot=rot)


def model0():
    body = [
        obj('Box', comps=[box([1.5, 1.15, 2.2], WHITE, center=[0, 0.97, -0.35], top='#F4F7FA')]),
        obj('Cab', comps=[box([1.5, 0.85, 1.0], WHITE, center=[0, 0.83, 1.25], top='#F4F7FA')]),
        obj('Windshield', comps=[box([1.3, 0.42, 0.06], GLASS, center=[0, 1.0, 1.76], outline=1)]),
        obj('WindowLeft', comps=[box([0.06, 0.36, 0.62], GLASS, center=[-0.76, 1.0, 1.25], outline=1)]),
        obj('WindowRight', comps=[box([0.06, 0.36, 0.62], GLASS, center=[0.76, 1.0, 1.25], outline=1)]),
        # The red stripe round the sides and the back, lying on the faces.
        obj('StripeLeft', comps=[box([0.02, 0.17, 3.2], RED, center=[-0.76, 0.62, 0.15], outline=0)]),
        obj('StripeRight', comps=[box([0.02, 0.17, 3.2], RED, center=[0.76, 0.62, 0.15], outline=0)]),
        obj('StripeBack', comps=[box([1.54, 0.17, 0.02], RED, center=[0, 0.62, -1.46], outline=0)]),
        obj('BumperFront', comps=[box([1.56, 0.22, 0.22], CHROME, center=[0, 0.42, 1.86], outline=1)]),
        obj('BumperBack', comps=[box([1.56, 0.22, 0.22], CHROME, center=[0, 0.42, -1.56], outline=1)]),
        obj('LampLeft', comps=[box([0.3, 0.16, 0.06], '#FFE27A', center=[-0.5, 0.66, 1.76], outline=0)]),
        obj('LampRight', comps=[box([0.3, 0.16, 0.06], '#FFE27A', center=[0.5, 0.66, 1.76], outline=0)]),
        obj('SirenBar', comps=[box([0.96, 0.1, 0.34], CHROME, center=[0, 1.58, 0.1], outline=1)]),
        obj('SirenRed', comps=[box([0.42, 0.2, 0.3], '#FF6F7D', center=[-0.23, 1.72, 0.1], outline=1)]),
        obj('SirenBlue', comps=[box([0.42, 0.2, 0.3], '#4DA3FF', center=[0.23, 1.72, 0.1], outline=1)]),
        sprite('GlowRed', 'ride_glow_red', [-0.23, 1.8, 0.1], height=1.1, billboard='Full'),
        sprite('GlowBlue', 'ride_glow_blue', [0.23, 1.8, 0.1], height=1.1, billboard='Full', active=False),
        cross('CrossLeft', [-0.757, 1.08, -0.35], [0, 90, 0]),
        cross('CrossRight', [0.757, 1.08, -0.35], [0, -90, 0]),
        cross('CrossBack', [0, 0.98, -1.457], [0, 0, 0], height=0.5),
        # The back doors: their seam, their windows, the tail lamps.
        obj('DoorSeam', comps=[box([0.04, 0.8, 0.04], '#B8C4D2', center=[0, 1.11, -1.46], outline=0)]),
        obj('BackWindowLeft', comps=[box([0.5, 0.3, 0.04], GLASS, center=[-0.38, 1.32, -1.46], outline=1)]),
        obj('BackWindowRight', comps=[box([0.5, 0.3, 0.04], GLASS, center=[0.38, 1.32, -1.46], outline=1)]),
        obj('TailLeft', comps=[box([0.18, 0.22, 0.05], '#FF6F7D', center=[-0.62, 0.84, -1.46], outline=0)]),
        obj('TailRight', comps=[box([0.18, 0.22, 0.05], '#FF6F7D', center=[0.62, 0.84, -1.46], outline=0)]),
        cross('CrossRoof', [0, 1.548, -0.6], [90, 0, 0], height=0.7),
        wheel('WheelFL', -1, 1.05), wheel('WheelFR', 1, 1.05),
        wheel('WheelBL', -1, -0.95), wheel('WheelBR', 1, -0.95),
    ]
    # One model to the world pass: its parts are ordered among themselves by the planes between them.
    return obj('Model0', comps=[{'type': 'Animator', 'controller': 'Animations/Ambulance'}, {'type': 'SortGroup'}],
               kids=[obj('Body', [0, 0, 0], kids=body)])


def ambulance():
    runner = {
        'type': 'RunPlayerController', '_players': ['Ambulance/Model0'],
        'MoveSpeed': 7, 'Gravity': 22,
        # Vertical speed over the jump: up at first, down at the end (a hop of 1.5 units).
        'JumpCurve': [[0, 1], [1, -1]], 'JumpHeigh': 8, 'JumpTime': 0.75,
    }
    cc = {'type': 'CharacterController', 'height': 1.6, 'radius': 0.75, 'center': [0, 0.8, 0],
          'stepOffset': 0.3, 'skinWidth': 0.08}
    return obj('Ambulance', [0, 0, 0], comps=[cc, runner], kids=[model0()])


def controller():
    """Animations/Ambulance: a gentle bounce while driving, a tilt in the air; the siren blinks in both."""
    blink = [
        {'path': 'Body/GlowRed', 'property': 'active', 'keys': [[0, True], [0.3, False]]},
        {'path': 'Body/GlowBlue', 'property': 'active', 'keys': [[0, False], [0.3, True]]},
    ]
    drive = {'loop': True, 'length': 0.6, 'tracks': [
        {'path': 'Body', 'property': 'position.y', 'keys': [[0, 0], [0.15, 0.04], [0.3, 0], [0.45, 0.04], [0.6, 0]]},
        {'path': 'Body', 'property': 'euler', 'keys': [[0, [0, 0, 0]]]},
    ] + blink}
    hop = {'loop': True, 'length': 0.6, 'tracks': [
        {'path': 'Body', 'property': 'position.y', 'keys': [[0, 0]]},
        {'path': 'Body', 'property': 'euler', 'keys': [[0, [-9, 0, 0]]]},
    ] + blink}
    return {
        'defaultState': 'Drive',
        'parameters': {'Jump': False},
        'states': [{'name': 'Drive', 'clip': 'Drive'}, {'name': 'Hop', 'clip': 'Hop'}],
        'transitions': [
            {'from': 'Drive', 'to': 'Hop', 'conditions': ['Jump']},
            {'from': 'Hop', 'to': 'Drive', 'conditions': ['!Jump']},
        ],
        'clips': {'Drive': drive, 'Hop': hop},
    }
