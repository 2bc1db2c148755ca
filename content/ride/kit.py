"""Building blocks of the ride scene: objects, boxes, sprites, colliders.

World units; the road runs along +z from the start (z = 0) to the hospital.
Sprites are 100 pixels per unit around their middle, so a sprite of H pixels
drawn at scale s is H * s / 100 units tall.
"""
import os
import re

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'art', 'ride')
_sizes = {}


def sprite_size(name):
    """(width, height) in pixels, read from the SVG source of the sprite."""
    if name not in _sizes:
        for root, _, files in os.walk(os.path.join(ART, '..')):
            if name + '.svg' in files:
                text = open(os.path.join(root, name + '.svg'), encoding='utf-8').read()
                w = int(re.search(r'width="(\d+)"', text).group(1))
                h = int(re.search(r'height="(\d+)"', text).group(1))
                _sizes[name] = (w, h)
                break
        else:
            raise SystemExit('ride: no art for sprite "%s"' % name)
    return _sizes[name]


def obj(name, pos=None, rot=None, scale=None, comps=(), kids=(), active=True, tag=None, **extra):
    o = {'name': name}
    if tag: o['tag'] = tag
    if not active: o['active'] = False
    if pos is not None: o['position'] = [round(v, 3) for v in pos]
    if rot is not None: o['rotation'] = list(rot)
    if scale is not None: o['scale'] = scale if isinstance(scale, (int, float)) else list(scale)
    if comps: o['components'] = list(comps)
    if kids: o['children'] = list(kids)
    o.update(extra)
    return o


def box(size, color, center=None, top=None, outline=1.5, order=0, shape=None):
    c = {'type': 'BoxRenderer', 'size': list(size), 'color': color}
    if center: c['center'] = list(center)
    if top: c['topColor'] = top
    if outline: c['outlinePixels'] = outline
    if order: c['sortingOrder'] = order
    if shape: c['shape'] = shape
    return c


def collider(size, center=None):
    c = {'type': 'BoxCollider', 'size': list(size)}
    if center: c['center'] = list(center)
    return c


def solid(name, pos, size, color, top=None, outline=1.5, order=0, rot=None, kids=()):
    """A box that is drawn and collides, its bottom at pos.y."""
    centre = [pos[0], pos[1] + size[1] / 2, pos[2]]
    return obj(name, centre, rot, comps=[box(size, color, top=top, outline=outline, order=order), collider(size)], kids=kids)


def sprite(name, art, pos, height=None, scale=None, billboard=None, rot=None, order=0, color=None, active=True, comps=(), kids=()):
    """A sprite renderer; `height` in units sets a uniform scale from the art's size."""
    if scale is None:
        scale = height * 100.0 / sprite_size(art)[1] if height else 1
    c = {'type': 'SpriteRenderer', 'sprite': art}
    if billboard: c['billboard'] = billboard
    if order: c['sortingOrder'] = order
    if color: c['color'] = color
    s = round(scale, 4) if isinstance(scale, (int, float)) else [round(v, 4) for v in scale]
    return obj(name, pos, rot, [s, s, 1] if isinstance(s, float) or isinstance(s, int) else s, [c] + list(comps), kids, active)


def call(target, component, method, **arg):
    c = {'target': target, 'component': component, 'method': method}
    c.update(arg)
    return c
