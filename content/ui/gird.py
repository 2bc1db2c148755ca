"""Panels: nine-grid draw (the surprise boxes)."""
from .kit import *  # noqa: F401,F403

BOXES = ['gift_box_red', 'gift_box_blue', 'gift_box_purple']
SPACING = 156
GRID_X, GRID_Y = -190, -30


def box(i):
    x = GRID_X + (i % 3 - 1) * SPACING
    y = GRID_Y - (i // 3 - 1) * SPACING
    path = 'Grid/Box%d' % i
    return node('Box%d' % i, R(x, y, 150, 150), [{'type': 'GirdItem', 'id': i, 'box': F(path + '/Cover')}], [
        node('Slot', R(0, 0, 150, 150), [img('tool_slot', raycast=False)]),
        # The prize picture takes its own size (72 px); the holder shows it larger.
        node('Prize', R(0, 14, 72, 72), [], [
            node('Img', R(0, 0, 72, 72), [img('icon_coin', raycast=False, preserveAspect=True),
                                          {'type': 'GirdImg', 'id': i, 'amountText': F(path + '/Prize/Img/Amount')}], [
                dyn_text('Amount', '', 24, R(0, -42, 110, 32), color=NAVY, outline=WHITE)])], scale=1.35),
        node('Cover', R(0, 4, 140, 140), [img(BOXES[(i + i // 3) % 3], raycast=False)]),
    ])


right = 300
content = [
    node('Grid', STRETCH(), [], [box(i) for i in range(9)]),
    label('Caption', 'Open a box!', '打开一个盒子！', 40, R(right, 150, 400, 64), color='#E8505B', outline=WHITE, bold=True),
    label('Hint', 'Two free boxes each visit', '每次来可免费开两个', 26, R(right, 92, 400, 40), color=NAVY),
    pill('FreeBtn', 'green', right, -20, 'Free', '免费开', icon='icon_gift', w=300, h=104, size=38),
    pill('OpenBtn', 'orange', right, -20, 'Open', '看视频开', icon='icon_video', w=300, h=104, size=36, active=False),
    label('DoneNote', 'All boxes are open!', '全部打开啦！', 36, R(right, -20, 400, 90), color='#2E8B57', bold=True, active=False),
]
write('GirdPanel', panel('GirdPanel', {
    'formTransForm': 'Form', 'closeBtn': F('CloseBtn'), 'openBtn': F('OpenBtn'), 'freeBtn': F('FreeBtn'),
    'Items': [F('Grid/Box%d' % i) for i in range(9)],
    'imgs': [F('Grid/Box%d/Prize/Img' % i) for i in range(9)],
    'sprites': ['icon_coin', 'icon_brawn'], 'doneNote': F('DoneNote')},
    [mask(), window(1060, 600, 'Surprise boxes', '惊喜盒子', content, close='CloseBtn')]))
