"""Panels: level panel, a carousel of patient cards.

The cards sit in a snapping carousel: the card in focus is in the middle, full
size and bright, its neighbours smaller and darker at the sides; a swipe glides
to the nearest card and the arrows step one card (greyed at the ends). A tap on
a side card brings it to the middle; a tap on the middle card starts it.
"""
from .kit import *  # noqa: F401,F403

CARD_W, CARD_H = 286, 364     # level_card (220 x 280) at 1.3
SCALE = CARD_W / 220
CARDS = 'Form/Window/Clip/Scroll/Cards/'


def card_rect(x, y, w, h):
    # level_card art coordinates (220 x 280, top-left origin) to a rect on the card
    cx, cy = (x + w / 2) * SCALE - CARD_W / 2, CARD_H / 2 - (y + h / 2) * SCALE
    return R(cx, cy, w * SCALE, h * SCALE)


def card(level):
    return node('Level%d' % level, R(0, 0, CARD_W, CARD_H), [
        img('level_card'),
        {'type': 'Button', 'onClick': [call('TapCard', 'LevelPanel', int=level)]}], [
        node('Portrait', card_rect(18, 18, 184, 184), [img('patient%d_face' % level, raycast=False)]),
        dyn_text('Label', str(level), 48, card_rect(18, 212, 184, 46), color=NAVY),
        node('Lock', STRETCH(), [], [
            node('Shade', card_rect(18, 18, 184, 184), [img(color='#1F3A5F88', raycast=False)]),
            node('Flap', card_rect(62, 50, 96, 48), [img('lock_flap', raycast=False)]),
            node('Padlock', card_rect(62, 88, 96, 112), [img('lock_padlock', raycast=False)])])])


unlock_card = node('UnlockAll', R(0, 0, CARD_W, CARD_H), [
    img('level_card'), {'type': 'Button', 'onClick': [call('TapUnlockAll', 'LevelPanel')]}], [
    node('Icon', card_rect(40, 40, 140, 140), [img('icon_video', raycast=False)]),
    label('Label', 'Open all', '全部解锁', 34, card_rect(18, 212, 184, 46), color=NAVY, bold=True)])

cells = [card(i) for i in range(1, 8)] + [unlock_card]
carousel = node('Clip', R(0, -10, 1040, 440), [{'type': 'RectMask2D'}], [
    node('Scroll', R(0, 0, CARD_W, CARD_H), [
        {'type': 'ScrollRect', 'content': 'Form/Window/Clip/Scroll/Cards', 'horizontal': True, 'vertical': False,
         'movementType': 'Elastic', 'inertia': True, 'decelerationRate': 0.135}], [
        # Catches swipes that start between the cards.
        node('DragArea', R(0, 0, 1040, 440), [img(color='#FFFFFF00')]),
        node('Cards', R(0, 0, CARD_W, CARD_H), [
            {'type': 'GridLayoutGroup', 'cellSize': [CARD_W, CARD_H], 'spacing': [44, 0]},
            {'type': 'ScrollRectSnapController', 'horizontalList': True, 'lerpingSpeed': 0.2,
             'focusedElementScale': 1.0, 'unfocusedElementsScale': 0.74,
             'backwardButton': 'Form/Window/PrevBtn', 'forwardButton': 'Form/Window/NextBtn',
             'shadeUnfocusedCharacters': True, 'shadePercentage': 0.62,
             'shadeImages': [CARDS + c['name'] for c in cells]}], cells)])])

lv_content = [
    carousel,
    round_btn('PrevBtn', 'blue', -560, -10, 'icon_prev', 96),
    round_btn('NextBtn', 'blue', 560, -10, 'icon_next', 96),
]
write('LevelPanel', panel('LevelPanel', {
    'formTransForm': 'Form',
    'levelButtons': [CARDS + 'Level%d' % i for i in range(1, 8)],
    'carousel': CARDS.rstrip('/'), 'closeBtn': F('CloseBtn'), 'prevBtn': F('PrevBtn'), 'nextBtn': F('NextBtn'),
    'unlockAllBtn': CARDS + 'UnlockAll'},
    [mask(), window(1200, 560, 'Choose a patient', '选择病人', lv_content, close='CloseBtn')]))
