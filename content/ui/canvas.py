"""Panels: canvas."""
from .kit import *  # noqa: F401,F403

write('Canvas', {
    'name': 'UICanvas',
    'rect': {},
    'components': [
        {'type': 'Canvas', 'renderMode': 'ScreenSpaceOverlay', 'sortingOrder': 10},
        {'type': 'CanvasScaler', 'uiScaleMode': 'ScaleWithScreenSize', 'referenceResolution': [1280, 720], 'matchWidthOrHeight': 0.5},
        {'type': 'GraphicRaycaster'}
    ]})
