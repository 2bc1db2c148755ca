"""Panels: prize wheel."""
import math

from .kit import *  # noqa: F401,F403

# Sector k (1..8) sits 45*(k-1) degrees clockwise from the top of the wheel art,
# so turning the wheel 45*(k-1) degrees counter-clockwise brings it under the
# pointer. The prizes match TurnPanel's table; sector 8 is never drawn and
# shows a heart instead of a prize.
PRIZES = [('icon_coin', 100), ('icon_brawn', 1), ('icon_coin', 200), ('icon_brawn', 2),
          ('icon_coin', 300), ('icon_brawn', 3), ('icon_coin', 400), ('heart_fx', None)]
WHEEL = 420


def sector(k):
    icon, amount = PRIZES[k - 1]
    kids = [node('Icon', R(0, 140, 58, 58), [img(icon, raycast=False)])]
    if amount is not None:
        kids.append(dyn_text('Amount', str(amount), 34, R(0, 92, 110, 44), color=WHITE, outline='#1F3A5FDD'))
    return node('Sector%d' % k, R(0, 0, 10, 10), [], kids, rotation=-45 * (k - 1))


wheel_x, wheel_y = -235, -50
price_btn = node('CoinBtn', R(265, 10, 320, 104), [img('btn_orange'), {'type': 'Button'}], [
    node('Icon', R(-100, 6, 64, 64), [img('icon_coin', raycast=False)]),
    dyn_text('Price', 'X500', 40, R(30, 6, 180, 70), color=WHITE, outline='#00000066')])
content = [
    node('Wheel', R(wheel_x, wheel_y, WHEEL, WHEEL), [img('turn_wheel', raycast=False)], [sector(k) for k in range(1, 9)]),
    node('Pointer', R(wheel_x, wheel_y + WHEEL / 2 - 28, 80, 96, pivot=(0.5, 0)), [img('turn_pointer', raycast=False)]),
    label('Caption', 'Spin and win!', '转一转，赢奖励！', 40, R(265, 150, 420, 64), color='#E8505B', outline=WHITE, bold=True),
    label('CoinNote', 'One spin', '转一次', 26, R(265, 78, 320, 36), color=NAVY),
    price_btn,
    label('VideoNote', 'Five spins for a video', '看视频转5次', 26, R(265, -80, 360, 36), color=NAVY),
    pill('VideoBtn', 'green', 265, -150, '5 spins', '转5次', icon='icon_video', w=320, h=104, size=38),
]
write('TurnPanel', panel('TurnPanel', {
    'formTransForm': 'Form', 'turnTable': F('Wheel'), 'adDrawBtn': F('VideoBtn'), 'coinDrawBtn': F('CoinBtn'),
    'closeBtn': F('CloseBtn'), 'price': F('CoinBtn/Price')},
    [mask(), window(1060, 600, 'Prize wheel', '幸运转盘', content, close='CloseBtn')]))
