"""Panels: settings and confirmations."""
from .kit import *  # noqa: F401,F403

def switch_row(y, en, zh, on_name, off_name, on_icon, off_icon):
    # One row per switch, so a channel without switches hides the label with its buttons.
    return node(en + 'Row', R(0, y, 600, 110), [], [
        label(en + 'Label', en, zh, 38, R(-120, 0, 260, 70), color=INK, align='MiddleRight', bold=True),
        round_btn(on_name, 'green', 90, 0, on_icon, 104),
        round_btn(off_name, 'red', 90, 0, off_icon, 104, active=False)])

set_content = ([switch_row(95, 'Music', '音乐', 'MusicOpenBtn', 'MusicCloseBtn', 'icon_music_on', 'icon_music_off'),
                switch_row(-25, 'Sound', '音效', 'SoundOpenBtn', 'SoundCloseBtn', 'icon_sound_on', 'icon_sound_off')] + [
    dyn_text('Email', '', 26, R(0, -100, 560, 40), color=NAVY, active=False),
    node('Buttons', R(0, -168, 640, 90), [{'type': 'HorizontalLayoutGroup', 'spacing': 16, 'childAlignment': 'MiddleCenter',
                                           'childForceExpandWidth': False, 'childForceExpandHeight': False}], [
        pill('PrivacyBtn', 'blue', 0, 0, 'Privacy', '隐私政策', w=205, h=86, size=26),
        pill('ExitBtn', 'red', 0, 0, 'Exit game', '退出游戏', w=205, h=86, size=26),
        pill('LogoutBtn', 'orange', 0, 0, 'Log out', '注销账号', w=205, h=86, size=26, active=False)]),
])
write('SettingPanel', panel('SettingPanel', {
    'formTransForm': 'Form', 'closeBtn': F('CloseBtn'), 'exitBtn': F('Buttons/ExitBtn'), 'logoutBtn': F('Buttons/LogoutBtn'),
    'privacyBtn': F('Buttons/PrivacyBtn'),
    'musicOpenBtn': F('MusicRow/MusicOpenBtn'), 'musicCloseBtn': F('MusicRow/MusicCloseBtn'),
    'soundOpenBtn': F('SoundRow/SoundOpenBtn'), 'soundCloseBtn': F('SoundRow/SoundCloseBtn'),
    'switchRows': [F('MusicRow'), F('SoundRow')], 'email': F('Email')},
    [mask(), window(700, 480, 'Settings', '设置', set_content, close='CloseBtn')]))

def confirm(cls, en, zh, q_en, q_zh, no_en, no_zh, yes_en, yes_zh, icon):
    content = [node('Icon', R(0, 80, 110, 110), [img(icon, raycast=False)]),
               label('Question', q_en, q_zh, 38, R(0, -30, 580, 110), color=INK, bold=True),
               pill('NoBtn', 'green', -150, -160, no_en, no_zh, w=250, h=96),
               pill('YesBtn', 'red', 150, -160, yes_en, yes_zh, w=250, h=96)]
    return panel(cls, {'formTransForm': 'Form', 'noBtn': F('NoBtn'), 'yesBtn': F('YesBtn')},
                 [mask(), window(700, 480, en, zh, content)])

write('ExitPanel', confirm('ExitPanel', 'Exit', '退出', 'Leave the clinic for today?', '今天要离开诊所吗？',
                           'Stay', '留下', 'Exit', '退出', 'icon_home'))
write('LogoutPanel', confirm('LogoutPanel', 'Log out', '注销', 'Log out of this account?', '确定要注销账号吗？',
                             'Cancel', '取消', 'Log out', '注销', 'icon_close'))

msg_content = [dyn_text('Message', '', 36, R(0, 40, 580, 200), color=INK),
               pill('OkBtn', 'green', 140, -160, 'OK', '确定', w=240, h=96),
               pill('NoBtn', 'red', -140, -160, 'Cancel', '取消', w=240, h=96)]
write('MsgPanel', panel('MsgPanel', {'formTransForm': 'Form', 'message': F('Message'), 'okBtm': F('OkBtn'), 'noBtn': F('NoBtn')},
                        [mask(), window(700, 480, 'Message', '提示', msg_content)]))

tips_content = [node('Glow', R(0, 50, 220, 220), [img('sparkle', color='#FFFFFFAA', raycast=False)]),
                node('Prize', R(0, 50, 150, 150), [img('icon_coin', raycast=False, preserveAspect=True)]),
                dyn_text('Count', '', 42, R(0, -75, 560, 60), color=INK),
                pill('GetBtn', 'green', 0, -160, 'Collect', '领取', icon='icon_check', w=280, h=100)]
write('TipsPanel', panel('TipsPanel', {'formTransForm': 'Form', 'image': F('Prize'), 'countText': F('Count'), 'getBtn': F('GetBtn'),
                                       'sprites': ['icon_coin', 'icon_brawn']},
                         [mask(), window(700, 480, 'Reward', '奖励', tips_content)]))

side_content = [node('Icon', R(0, 70, 120, 120), [img('icon_gift', raycast=False)]),
                label('Text', 'Open the game from the side bar for a gift!', '从侧边栏进入游戏可领取礼物！', 32, R(0, -40, 580, 100), color=INK),
                pill('OkBtn', 'green', 0, -160, 'Go', '前往', w=260, h=96)]
write('SidebarPanel', panel('SidebarPanel', {'formTransForm': 'Form', 'okBtm': F('OkBtn'), 'closeBtn': F('CloseBtn')},
                            [mask(), window(700, 480, 'Side bar', '侧边栏', side_content, close='CloseBtn')]))
