"""Panels: in-game overlay."""
from .kit import *  # noqa: F401,F403

write('GamePanel', node('GamePanel', STRETCH(), [
    {'type': 'CanvasGroup', 'blocksRaycasts': True},
    {'type': 'GamePanel', 'formTransForm': 'Overlay', 'pauseBtn': 'Overlay/PauseBtn'},
    {'type': 'TouchButtonManager', 'touchButtons': ['Overlay/PauseBtn']}], [
    node('Overlay', STRETCH(), [], [
        node('PauseBtn', R(-70, -66, 104, 104, (1, 1)), [
            img('btn_round_blue'),
            {'type': 'TouchButton', 'normalColor': '#FFFFFF', 'pressedColor': '#BFD8F2', 'disabledColor': '#9AA5B1'}],
            [node('Icon', R(0, 3, 68, 68), [img('icon_pause', raycast=False)])])])]))
