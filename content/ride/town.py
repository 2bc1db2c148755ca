"""The town the road runs through: ground, road, sidewalks, houses, trees,
fences, puddles, hearts, clouds, butterflies, the gate and the hospital.

The road is 8 wide (x -4..4) from z = -8 to the hospital; the start is z = 0.
Everything but the hearts, puddles and decorations collides, so the
ambulance stays between the fences (x within +-9) and the end walls.
"""
from .kit import obj, box, collider, solid, sprite

FINISH_Z = 204       # the gate; passing it ends the ride
HOSPITAL_Z = 228     # far enough behind the gate to be seen whole from it
ROAD_END = 230

WALLS = ['#FFE3EC', '#E3F6EA', '#FFF1C9', '#E7E2FF', '#DDF1FF', '#FFE6D1']
ROOFS = ['#F26D6D', '#4DA3FF', '#FF9F43', '#A98BFF', '#3CC8C0', '#5CC96B']

# Puddles (x, z) and heart patterns between them; a heart above a puddle
# floats high, so only a jump takes it.
PUDDLES = [(0, 30), (-1.8, 58), (1.8, 86), (0, 112), (1.8, 140), (-1.8, 166), (0, 190)]
HEARTS = ([(0, z) for z in (10, 14, 18, 22)] + [(-2.2, 42), (0, 46), (2.2, 50)] +
          [(2.2, z) for z in (66, 70, 74)] + [(-2.2, z) for z in (94, 98, 102)] +
          [(-2.2, 120), (-1.1, 124), (0, 128), (1.1, 132)] + [(0, z) for z in (150, 154, 158)] +
          [(2.2, 178), (0, 182), (-2.2, 186)] + [(-2.2, 200), (0, 200), (2.2, 200)])
HEART_Y, HIGH_HEART_Y = 1.1, 2.6


def ground():
    length = ROAD_END + 8
    mid = (ROAD_END - 8) / 2
    kids = [
        obj('Grass', [0, -0.5, 110], comps=[box([120, 1, 300], '#A3DE86', outline=0, order=-30), collider([120, 1, 300])]),
        obj('Road', [0, 0.01, mid], comps=[box([8, 0.02, length], '#9AA5B8', outline=0, order=-20)]),
    ]
    # Two dashed lines part the road into three lanes (the hearts' rows).
    for side, x in (('L', -1.15), ('R', 1.15)):
        for i, z in enumerate(range(-6, ROAD_END - 4, 5)):
            kids.append(obj('Dash%s%d' % (side, i), [x, 0.025, z],
                            comps=[box([0.2, 0.02, 2.2], '#FFFFFF', outline=0, order=-19)]))
    for c, zc in enumerate((62, 152)):
        for i in range(7):
            kids.append(obj('Zebra%d_%d' % (c, i), [-3 + i, 0.025, zc],
                            comps=[box([0.6, 0.02, 2.6], '#FFFFFF', outline=0, order=-19)]))
    for side, x in (('Left', -4.8), ('Right', 4.8)):
        kids.append(obj('Sidewalk' + side, [x, 0.08, mid],
                        comps=[box([1.6, 0.16, length], '#EADBC2', top='#FFF6E5', outline=0, order=-18),
                               collider([1.6, 0.16, length])]))
        # The town's edge: a fence to look at, a wall to bump into. The wall stands short of the
        # fence: the ambulance's body is longer than its controller is wide, so one turned
        # toward the fence would otherwise poke its nose through the pickets.
        kids.append(obj('Edge' + side, [x * 1.77, 1, mid], comps=[collider([0.4, 2, length])]))
        for i, z in enumerate(range(-6, ROAD_END, 4)):
            kids.append(sprite('Fence%s%d' % (side, i), 'ride_fence', [x * 1.875, 0.55, z + 2], height=1.1,
                               rot=[0, 90, 0]))
    kids.append(obj('WallBack', [0, 1, -8.5], comps=[collider([20, 2, 1])]))
    return obj('Ground', kids=kids)


def house(i, side, z):
    w, d, h = (5, 6, 3.4) if i % 3 else (6, 7, 4.6)
    x = side * (9.8 + w / 2)
    wall, roof = WALLS[i % len(WALLS)], ROOFS[(i * 2 + 1) % len(ROOFS)]
    front = x - side * (w / 2 + 0.03)   # the face toward the road
    face = [0, -90, 0] if side < 0 else [0, 90, 0]
    kids = [
        # The roof's ridge runs along the road, so a gable faces the coming ambulance.
        obj('Roof', [0, h / 2 + 0.9, 0], [0, 90, 0], comps=[box([d + 0.5, 1.8, w + 0.7], wall, top=roof, shape='Roof')]),
        obj('Chimney', [side * -0.8, h / 2 + 1.3, d / 4], comps=[box([0.5, 1.2, 0.5], '#C98B5E', top='#8E5C38')]),
    ]
    decor = [sprite('Door', 'ride_door', [front, 0.85, z], height=1.7, rot=face)]
    for k, dz in enumerate((-1.8, 1.8)):
        decor.append(sprite('Window%d' % k, 'ride_window', [front, 2.1, z + dz], height=1.2, rot=face))
    for k, dx in enumerate((-1.2, 1.2)):
        decor.append(sprite('Gable%d' % k, 'ride_window', [x + dx, 2.0 if h < 4 else 2.6, z - d / 2 - 0.03], height=1.1))
    body = obj('Body', [x, h / 2, z], comps=[box([w, h, d], wall, top=wall), collider([w, h, d])], kids=kids)
    return obj('House%d' % i, kids=[body] + decor)


def houses():
    out = []
    i = 0
    for side, z0 in ((-1, 8), (1, 14)):
        for z in range(z0, FINISH_Z - 6, 13):
            out.append(house(i, side, z))
            i += 1
    return obj('Houses', kids=out)


def trees():
    out = []
    for side in (-1, 1):
        for k, z in enumerate(range(2 if side < 0 else 8, FINISH_Z - 2, 13)):
            pine = (k + (side > 0)) % 2 == 0
            height = 4.8 if pine else 4.3
            out.append(obj('Tree%s%d' % ('L' if side < 0 else 'R', k), [side * 7.1, 0, z], comps=[collider([0.5, 2, 0.5], [0, 1, 0])],
                           kids=[sprite('Crown', 'ride_pine' if pine else 'ride_tree', [0, height / 2, 0],
                                        height=height, billboard='Upright')]))
            # A bush with flowers between this tree and the next.
            out.append(sprite('Bush%s%d' % ('L' if side < 0 else 'R', k), 'ride_bush', [side * 8.1, 0.5, z + 6.5],
                              height=1.0, billboard='Upright'))
    return obj('Trees', kids=out)


def puddles():
    out = []
    for i, (x, z) in enumerate(PUDDLES):
        out.append(obj('Puddle%d' % i, [x, 0.05, z], comps=[{'type': 'RidePuddle', 'radius': 1.6,
                                                              'splash': 'Puddles/Puddle%d/Splash' % i,
                                                              'stars': 'Puddles/Puddle%d/Stars' % i}],
                       kids=[sprite('Water', 'ride_puddle', [0, 0, 0], scale=1.2, rot=[90, 0, 0], order=-15),
                             sprite('Splash', 'ride_splash', [0, 0.85, 0], height=1.6, billboard='Full', active=False),
                             sprite('Stars', 'ride_stars', [0, 2.35, 0], height=1.6, billboard='Full', active=False)]))
    return obj('Puddles', kids=out)


def hearts():
    out = []
    spots = [(x, HEART_Y, z) for x, z in HEARTS] + [(x, HIGH_HEART_Y, z) for x, z in PUDDLES]
    spots.sort(key=lambda p: p[2])
    for i, (x, y, z) in enumerate(spots):
        out.append(sprite('Heart%d' % i, 'ride_heart', [x, y, z], height=0.9, billboard='Upright',
                          comps=[{'type': 'RideHeart'}]))
    return obj('Hearts', kids=out), ['Hearts/Heart%d' % i for i in range(len(spots))]


def sky():
    out = []
    for i, z in enumerate(range(10, ROAD_END + 40, 22)):
        side = -1 if i % 2 else 1
        out.append(sprite('Cloud%d' % i, 'ride_cloud', [side * (14 + (i * 7) % 16), 9 + (i * 5) % 6, z + 30],
                          height=3.2 + (i % 3) * 0.8, billboard='Full'))
    return obj('Sky', kids=out)


def butterflies():
    out = []
    for i, (x, z) in enumerate([(-8.1, 21), (8.1, 47), (-8.1, 99), (8.1, 125), (-8.1, 177)]):
        centre = 'Butterflies/Flutter%d' % i
        out.append(obj('Flutter%d' % i, [x, 1.7, z]))
        out.append(sprite('Butterfly%d' % i, 'ride_butterfly', [x + 1.2, 1.7, z], height=0.55, billboard='Full',
                          comps=[{'type': 'TargetRotate', 'target': centre, 'orbitSpeed': 80, 'orbitDistance': 1.2,
                                  'clockwise': i % 2 == 0}]))
    return obj('Butterflies', kids=out)


def gate():
    z = FINISH_Z
    return obj('Gate', kids=[
        solid('PostLeft', [-5.3, 0, z], [0.6, 5, 0.6], '#FFD23F', top='#FFE27A'),
        solid('PostRight', [5.3, 0, z], [0.6, 5, 0.6], '#FFD23F', top='#FFE27A'),
        obj('Beam', [0, 5.2, z], comps=[box([11.4, 0.8, 0.7], '#FF6F7D', top='#FF8FB1')]),
        sprite('Bunting', 'ride_bunting', [0, 4.25, z - 0.4], height=1.6, scale=[1.85, 1.2]),
        sprite('Sign', 'ride_heart', [0, 6.5, z], height=1.8, billboard='Upright'),
    ])


def hospital():
    z = HOSPITAL_Z
    w, h, d = 18, 8, 10
    front = z - d / 2 - 0.04
    kids = [
        solid('Body', [0, 0, z], [w, h, d], '#FFFDF5', top='#F4F7FA'),
        obj('Stripe', [0, 4.5, z], comps=[box([w + 0.1, 0.5, d + 0.1], '#F26D6D', outline=0)]),
        obj('RoofRim', [0, h + 0.2, z], comps=[box([w + 0.6, 0.4, d + 0.6], '#FF8FB1', top='#FFB3C7')]),
        sprite('Sign', 'ride_hospital_sign', [0, 6.3, front], height=3.0),
        sprite('Door', 'ride_door', [0, 1.5, front], height=3.0),
        sprite('Cross', 'ride_cross', [0, h + 1.6, z], height=2.4, billboard='Upright'),
        obj('WallEnd', [0, 1, z + d / 2 + 3], comps=[collider([40, 2, 1])]),
    ]
    for k, x in enumerate((-7, -4.2, 4.2, 7)):
        for j, y in enumerate((2.4, 6.3)):
            kids.append(sprite('Window%d_%d' % (k, j), 'ride_window', [x, y, front], height=1.5))
    return obj('Hospital', kids=kids)
