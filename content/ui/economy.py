"""Panels: economy."""
from .kit import *  # noqa: F401,F403

def offer(cls, en, zh, icon, amount, text_en, text_zh, btn_field, close_field, fields=None, btn_en='Watch', btn_zh='看视频', extra=()):
    content = [node('Glow', R(0, 70, 230, 230), [img('sparkle', color='#FFFFFF99', raycast=False)]),
               node('Icon', R(0, 70, 150, 150), [img(icon, raycast=False)]),
               dyn_text('Amount', amount, 44, R(0, -30, 400, 60), color=INK, outline=WHITE) if amount else
               label('Amount', '', '', 1, R(0, 0, 1, 1), active=False),
               label('Text', text_en, text_zh, 30, R(0, -85, 600, 50), color=NAVY),
               pill('VideoBtn', 'green', 0, -165, btn_en, btn_zh, icon='icon_video', w=300, h=100)] + list(extra)
    f = {'formTransForm': 'Form', btn_field: F('VideoBtn'), close_field: F('CloseBtn')}
    f.update(fields or {})
    return panel(cls, f, [mask(), window(700, 480, en, zh, content, close='CloseBtn')])

write('GetCoinsPanel', offer('GetCoinsPanel', 'Free coins', '免费金币', 'icon_coin', '+2000',
                             'Watch a short video for coins', '观看视频领取金币', 'freeBtn', 'noBtn'))
write('BrawnPanel', offer('BrawnPanel', 'More energy', '补充体力', 'icon_brawn', '+10',
                          'Energy for more patients', '体力不够啦，看视频补充', 'freeBtn', 'noBtn'))
write('UnlockPanel', offer('UnlockPanel', 'Next patient', '解锁下一关', 'icon_lock', '',
                           'Open the next patient', '解锁下一位病人', 'unLockBtn', 'closeBtn',
                           {'allOpenNote': F('AllOpen')},
                           extra=[label('AllOpen', 'Every patient is open!', '全部病人都已解锁！', 36, R(0, -165, 600, 80),
                                        color='#2E8B57', bold=True, active=False)]))
write('PackPanel', offer('PackPanel', 'Starter pack', '新手礼包', 'icon_gift', '',
                         'Coins and energy, once only', '金币和体力，仅限一次', 'getPackBtn', 'closeBtn',
                         {'itemSprite': 'icon_gift', 'collectedNote': F('Collected')}, btn_en='Get it', btn_zh='领取',
                         extra=[label('Collected', 'Collected! Enjoy your gift', '已领取！礼包已到账', 36, R(0, -165, 600, 80),
                                      color='#2E8B57', bold=True, active=False),
                                node('Contents', R(0, -30, 440, 64), [], [
                             node('CoinIcon', R(-170, 0, 60, 60), [img('icon_coin', raycast=False)]),
                             dyn_text('Coins', '2000', 40, R(-70, 2, 130, 56), color=INK, align='MiddleLeft'),
                             node('BrawnIcon', R(50, 0, 60, 60), [img('icon_brawn', raycast=False)]),
                             dyn_text('Brawns', '20', 40, R(130, 2, 90, 56), color=INK, align='MiddleLeft')])]))
