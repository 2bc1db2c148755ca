"""Panels: daily sign-in calendar."""
from .kit import *  # noqa: F401,F403

COINS = [200, 400, 600, 700, 900, 1000, 5000]


def day_card(day, x, y, wide=False):
    """One day of the calendar. Children 0-2 always show (page, big number, the
    coins on the header band); 3 later, 4 today (tap to sign), 5 signed, 6 missed
    (make-up for a video). SignPanel switches 3 to 6."""
    w = 420 if wide else 200
    page = 'calendar_page_wide' if wide else 'calendar_page'
    nx = -110 if wide else 0
    kids = [
        node('Page', R(0, 0, w, 200), [img(page, raycast=False)]),
        label('Number', str(day), str(day), 80, R(nx, -12, 150, 100), color=NAVY, bold=True),
        node('Reward', R(0, 72, 150, 44), [], [
            node('Coin', R(-36, 0, 34, 34), [img('icon_coin', raycast=False)]),
            dyn_text('Amount', '+%d' % COINS[day - 1], 25, R(14, 1, 96, 40), color=WHITE, outline='#7A1F2B')]),
        node('Later', R(0, 0, w, 200), [img(page, color='#FFFFFFA6', raycast=False)], [
            node('Lock', R(0, -62, 40, 40), [img('icon_lock', raycast=False)])], active=False),
        node('Today', R(0, 0, w + 16, 216), [img('calendar_today_wide' if wide else 'calendar_today'),
                                             {'type': 'Button', 'onClick': [call('Sign', 'SignPanel', int=day)]}], [
            node('Tag', R(0, -64, 150, 56), [img('btn_green', raycast=False)], [
                label('Label', 'Sign in', '签到', 26, R(0, 4, 130, 40), color=WHITE, outline='#00000066', bold=True)])],
             active=False),
        node('Signed', R(w / 2 - 52, -52, 86, 86), [img('sticker_signed', raycast=False)], active=False, rotation=-12),
        node('Missed', R(0, 0, w, 200), [img(page, color='#B8C4CCB0', raycast=False)], [
            node('MakeUpBtn', R(0, -62, 184, 60), [img('btn_orange'), {'type': 'Button', 'onClick': [call('BuSign', 'SignPanel', int=day)]}], [
                node('Icon', R(-58, 4, 40, 40), [img('icon_video', raycast=False)]),
                label('Label', 'Make up', '补签', 22, R(18, 4, 124, 40), color=WHITE, outline='#00000066', bold=True)])],
             active=False),
    ]
    if wide:
        # the gift is part of the page, so the looks stay children 3 to 6
        kids[0]['children'] = [node('Gift', R(100, -14, 110, 110), [img('icon_gift', raycast=False)])]
    return node('Day%d' % day, R(x, y, w, 200), [], kids)


cards = [day_card(d, x, 95) for d, x in zip(range(1, 5), (-345, -115, 115, 345))]
cards += [day_card(5, -345, -135), day_card(6, -115, -135), day_card(7, 230, -135, wide=True)]
write('SignPanel', panel('SignPanel', {
    'formTransForm': 'Form', 'closeBtn': F('CloseBtn'),
    'checkInButtons': [F('Calendar/Day%d' % d) for d in range(1, 8)]},
    [mask(), window(1100, 600, 'Daily gift', '每日签到', [node('Calendar', STRETCH(), [], cards)], close='CloseBtn')]))
