"""Scene tree pieces: objects, prefab instances, references, rects."""
import os
import struct

# The data folder written to (and read for sprite sizes); set by the entry script.
DATA = None


# ----------------------------------------------------------------------------- tree helpers


class N:
    """A scene object under construction; references to it become paths."""

    def __init__(self, name, rect=None, comps=None, children=None, active=None, rot=None, scale=None):
        self.name = name
        self.parent = None
        self.rect = rect
        self.comps = comps or []
        self.children = []
        self.active = active
        self.rot = rot
        self.scale = scale
        self.tag = None
        for c in children or []:
            self.add(c)

    def add(self, child):
        assert child.parent is None, child.name
        child.parent = self
        self.children.append(child)
        return child

    def path(self):
        return self.name if self.parent is None else self.parent.path() + "/" + self.name

    def find(self, name):
        for c in self.children:
            if c.name == name:
                return c
        raise KeyError(self.path() + "/" + name)

    def json(self):
        names = [c.name for c in self.children]
        dup = {n for n in names if names.count(n) > 1}
        assert not dup, (self.path(), dup)
        out = {"name": self.name}
        if self.tag:
            out["tag"] = self.tag
        if self.active is not None:
            out["active"] = self.active
        if self.rect is not None:
            out["rect"] = self.rect
        if self.rot:
            out["rotation"] = self.rot
        if self.scale is not None:
            out["scale"] = self.scale
        if self.comps:
            out["components"] = [resolve(c) for c in self.comps]
        if self.children:
            out["children"] = [c.json() for c in self.children]
        return out


class Prefab:
    """A prefab instance in the tree: {"prefab": path, overrides}."""

    def __init__(self, name, prefab, rect=None, overrides=None, active=None, rot=None, scale=None):
        self.name = name
        self.parent = None
        self.prefab = prefab
        self.rect = rect
        self.overrides = overrides or {}
        self.active = active
        self.rot = rot
        self.scale = scale
        self.children = []

    def path(self):
        return self.parent.path() + "/" + self.name

    def child(self, sub):
        """A reference into the prefab instance."""
        return PathRef(self, sub)

    def json(self):
        out = {"prefab": self.prefab, "name": self.name}
        if self.active is not None:
            out["active"] = self.active
        if self.rect is not None:
            out["rect"] = self.rect
        if self.rot:
            out["rotation"] = self.rot
        if self.scale is not None:
            out["scale"] = self.scale
        if self.overrides:
            out["overrides"] = resolve(self.overrides)
        return out


class PathRef:
    def __init__(self, node, sub):
        self.node, self.sub = node, sub

    def path(self):
        return self.node.path() if self.sub is None else self.node.path() + "/" + self.sub


def resolve(v):
    if isinstance(v, (N, Prefab, PathRef)):
        return v.path()
    if isinstance(v, dict):
        return {k: resolve(x) for k, x in v.items()}
    if isinstance(v, list):
        return [resolve(x) for x in v]
    return v


def rect(x=0, y=0, w=100, h=100, amin=None, amax=None, pivot=None):
    r = {"anchoredPosition": [round(x, 2), round(y, 2)], "sizeDelta": [round(w, 2), round(h, 2)]}
    if amin is not None:
        r["anchorMin"] = amin
    if amax is not None:
        r["anchorMax"] = amax
    if pivot is not None:
        r["pivot"] = pivot
    return r


def stretch():
    return rect(0, 0, 0, 0, [0, 0], [1, 1])


SPRITE_SIZES = {}


def size_of(sprite):
    """Pixel size of a rasterised sprite (the art is built before the scene)."""
    if sprite not in SPRITE_SIZES:
        with open(os.path.join(DATA, "sprites", sprite + ".png"), "rb") as f:
            head = f.read(24)
        SPRITE_SIZES[sprite] = struct.unpack(">II", head[16:24])
    return SPRITE_SIZES[sprite]
