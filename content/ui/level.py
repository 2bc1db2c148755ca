"""Panels: level panel."""
from .kit import *  # noqa: F401,F403

def card(level, x):
    return node('Level%d' % level, R(x, -10, 220, 280), [
        img('level_card'),
        {'type': 'Button', 'onClick': [call('GetClickLevelID', 'LevelPanel', int=level)]}], [
        node('Portrait', R(0, 30, 184, 184), [img('patient%d_face' % level, raycast=False)]),
        dyn_text('Label', str(level), 40, R(0, -95, 184, 46), color=NAVY),
        node('Lock', STRETCH(), [], [
            node('Shade', R(0, 30, 184, 184), [img(color='#1F3A5F88', raycast=False)]),
            node('Flap', R(0, 58, 96, 48), [img('lock_flap', raycast=False)]),
            node('Padlock', R(0, 20, 96, 112), [img('lock_padlock', raycast=False)])])])

xs = [-375, -125, 125, 375]
page1 = node('Page1', STRETCH(), [], [card(i + 1, xs[i]) for i in range(4)])
unlock_card = node('UnlockAll', R(xs[3], -10, 220, 280), [
    img('level_card'), {'type': 'Button', 'onClick': [call('UnLocked', 'LevelPanel')]}], [
    node('Icon', R(0, 40, 120, 120), [img('icon_video', raycast=False)]),
    label('Label', 'Open all', '全部解锁', 30, R(0, -95, 184, 46), color=NAVY, bold=True)])
page2 = node('Page2', STRETCH(), [], [card(i + 5, xs[i]) for i in range(3)] + [unlock_card], active=False)
lv_content = [
    page1, page2,
    round_btn('PrevBtn', 'blue', -560, -10, 'icon_prev', 96),
    round_btn('NextBtn', 'blue', 560, -10, 'icon_next', 96),
]
write('LevelPanel', panel('LevelPanel', {
    'formTransForm': 'Form',
    'levelButtons': [F('Page1/Level%d' % i) for i in range(1, 5)] + [F('Page2/Level%d' % i) for i in range(5, 8)],
    'pages': [F('Page1'), F('Page2')], 'closeBtn': F('CloseBtn'), 'prevBtn': F('PrevBtn'), 'nextBtn': F('NextBtn'),
    'unlockAllBtn': F('Page2/UnlockAll')},
    [mask(), window(1200, 560, 'Choose a patient', '选择病人', lv_content, close='CloseBtn')]))
