"""Panels: grown-up check."""
from .kit import *  # noqa: F401,F403

gate_content = [
    label('Text', 'For grown-ups: hold the button for 3 seconds', '请家长按住按钮3秒继续', 32, R(0, 95, 600, 90), color=INK, bold=True),
    node('Ring', R(0, -60, 190, 190), [img('progress_ring_bg', raycast=False)], [
        node('Fill', STRETCH(), [img('progress_ring_fill', raycast=False, imageType='Filled', fillMethod='Radial360', fillOrigin=2, fillAmount=0)])]),
    node('HoldBtn', R(0, -60, 130, 130), [img('btn_round_green'), {'type': 'HoldToConfirm', 'holdSeconds': 3.0, 'fill': F('Ring/Fill')}],
         [node('Icon', R(0, 4, 84, 84), [img('icon_check', raycast=False)])]),
]
# The check is asked for from an ad card too, which sits above every panel
# (the ad canvas, order 30000): the check draws and takes taps above it, below
# the host's own screens.
on_top = [{'type': 'Canvas', 'overrideSorting': True, 'sortingOrder': 31000}]
write('ParentalGatePanel', panel('ParentalGatePanel', {'formTransForm': 'Form', 'holdBtn': F('HoldBtn'), 'closeBtn': F('CloseBtn')},
                                 [mask(), window(700, 480, 'Grown-ups only', '家长确认', gate_content, close='CloseBtn')],
                                 root_extra=on_top))
