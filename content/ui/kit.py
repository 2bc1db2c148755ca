"""Building blocks of the shell's panel resources.

Every window panel has the same skeleton, which the panel framework relies on:
  <Panel>            stretched; CanvasGroup (the panel's fade) + the panel component
    Mask             first child: the dimmed backdrop with the second fading CanvasGroup
    Form             the content frame (formTransForm), stretched so the safe-area
      Window         inset can move its edges; the window art, title ribbon and buttons
Full-screen panels (start, loading, main menu, in-game overlay) replace Mask with
their background ("Bg") and keep Form for their content.
"""
import json
import os

from textfile import write_if_changed

# The folder the prefabs are written to ("UI/" resources); set by the entry script.
OUT = None

INK = '#3B2A1A'        # text on cream
NAVY = '#1F3A5F'
WHITE = '#FFFFFF'

def dumps(o, ind=0):
    s = json.dumps(o, ensure_ascii=False)
    if len(s) + ind <= 118 or not isinstance(o, (dict, list)):
        return s
    pad = ' ' * (ind + 2)
    if isinstance(o, list):
        return '[\n' + ',\n'.join(pad + dumps(v, ind + 2) for v in o) + '\n' + ' ' * ind + ']'
    items = [pad + json.dumps(k, ensure_ascii=False) + ': ' + dumps(v, ind + 2) for k, v in o.items()]
    return '{\n' + ',\n'.join(items) + '\n' + ' ' * ind + '}'

def R(x=0, y=0, w=100, h=100, amin=(0.5, 0.5), amax=None, pivot=None):
    r = {}
    if amin != (0.5, 0.5): r['anchorMin'] = list(amin)
    if (amax or amin) != (0.5, 0.5): r['anchorMax'] = list(amax or amin)
    if pivot: r['pivot'] = list(pivot)
    r['anchoredPosition'] = [x, y]
    r['sizeDelta'] = [w, h]
    return r

def STRETCH(l=0, b=0, r=0, t=0):
    # offsets from the parent's edges
    return {'anchorMin': [0, 0], 'anchorMax': [1, 1], 'anchoredPosition': [(l - r) / 2, (b - t) / 2], 'sizeDelta': [-(l + r), -(b + t)]}

def node(name, rect, comps=(), children=(), active=True, **extra):
    n = {'name': name}
    if not active: n['active'] = False
    n['rect'] = rect
    if comps: n['components'] = list(comps)
    if children: n['children'] = list(children)
    n.update(extra)
    return n

def img(sprite=None, color=None, raycast=True, **kw):
    c = {'type': 'Image'}
    if sprite: c['sprite'] = sprite
    if color: c['color'] = color
    if not raycast: c['raycastTarget'] = False
    c.update(kw)
    return c

def label(name, en, zh, size, rect, color=INK, align='MiddleCenter', outline=None, bold=False, active=True):
    comps = [{'type': 'Text', 'text': en, 'fontSize': size, 'alignment': align, 'color': color, 'raycastTarget': False,
              **({'fontStyle': 'Bold'} if bold else {})}]
    if en or zh:
        comps.append({'type': 'LanguageTextComponent', 'EnglishText': en, 'ChineseText': zh})
    if outline:
        comps.append({'type': 'Outline', 'effectColor': outline, 'effectDistance': [2, -2]})
    return node(name, rect, comps, active=active)

def dyn_text(name, text, size, rect, color=INK, align='MiddleCenter', outline=None, active=True):
    comps = [{'type': 'Text', 'text': text, 'fontSize': size, 'alignment': align, 'color': color, 'raycastTarget': False}]
    if outline:
        comps.append({'type': 'Outline', 'effectColor': outline, 'effectDistance': [2, -2]})
    return node(name, rect, comps, active=active)

def pill(name, color, x, y, en, zh, icon=None, w=260, h=96, size=34, active=True, calls=None):
    # btn_<color> art: face y 4..80 of 96, label area x 30..230.
    kids = []
    lx, lw = 0, w - 60
    if icon:
        isz = int(h * 0.62)
        kids.append(node('Icon', R(-w / 2 + 28 + isz / 2, 6, isz, isz), [img(icon, raycast=False)]))
        lx, lw = isz / 2 + 8, w - isz - 60
    kids.append(label('Label', en, zh, size, R(lx, 6, lw, h * 0.7), color=WHITE, outline='#00000066', bold=True))
    b = {'type': 'Button'}
    if calls: b['onClick'] = calls
    return node(name, R(x, y, w, h), [img('btn_' + color), b], kids, active=active)

def round_btn(name, color, x, y, icon, size=110, active=True, calls=None, amin=(0.5, 0.5), extra=None):
    b = {'type': 'Button'}
    if calls: b['onClick'] = calls
    kids = [node('Icon', R(0, 3 * size / 110, size * 0.66, size * 0.66), [img(icon, raycast=False)])]
    comps = [img('btn_round_' + color), b] + (extra or [])
    return node(name, R(x, y, size, size, amin), comps, kids, active=active)

def backdrop(color):
    """A full-screen picture (the host's or the game's own, set at run time):
    it covers a screen of any shape keeping its own shape, cropped rather than
    stretched; until it has a picture it is a plain colour over the screen."""
    return node('Bg', STRETCH(), [img(color=color), {'type': 'AspectRatioFitter', 'aspectMode': 'EnvelopeParent',
                                                     'aspectRatio': 0}])

def mask():
    return node('Mask', STRETCH(), [img(color='#0B1A2A99'), {'type': 'CanvasGroup'}])

def window(w, h, en, zh, content, close=None, ribbon_w=520):
    kids = [node('Frame', R(0, 0, w, h), [img('panel_frame', raycast=True)])]
    kids += content
    kids.append(node('Ribbon', R(0, h / 2 - 12, ribbon_w, 110 * ribbon_w / 520), [img('ribbon_title', raycast=False)],
                     [label('Title', en, zh, 40, R(0, 14 * ribbon_w / 520, ribbon_w * 0.72, 60), color=WHITE, outline='#7A1F2B', bold=True)]))
    if close:
        kids.append(round_btn(close, 'red', w / 2 - 46, h / 2 - 40, 'icon_close', 92))
    return node('Form', STRETCH(), [], [node('Window', R(0, 0, w, h), [], kids)])

def panel(cls, fields, children, root_extra=()):
    comps = [{'type': 'CanvasGroup'}, dict({'type': cls}, **fields)] + list(root_extra)
    return node(cls, STRETCH(), comps, children)

def F(path):
    return 'Form/Window/' + path

def write(cls, tree):
    """Writes "UI/<cls>"; only when the text changed, so the build sees no needless change."""
    write_file(os.path.join(OUT, cls + '.prefab.json'), tree)

def write_resource(path, tree):
    """Writes a prefab resource outside "UI/" ("Prefabs/AdCanvas"), beside the UI folder in the data folder."""
    write_file(os.path.join(os.path.dirname(OUT), path + '.prefab.json'), tree)

def write_file(path, tree):
    write_if_changed(path, dumps(tree) + '\n')

def call(method, component, **arg):
    c = {'target': '', 'component': component, 'method': method}
    c.update(arg)
    return c
