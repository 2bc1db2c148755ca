#!/usr/bin/env python3
# Writes the shell's panel resources: UI/Canvas and one UI/<PanelClass> per
# panel class, next to this script. Edit the layouts here and run it again;
# the JSON files are its output (kept in the tree, so the game needs no Python).
#
# Every window panel has the same skeleton, which the panel framework relies on:
#   <Panel>            stretched; CanvasGroup (the panel's fade) + the panel component
#     Mask             first child: the dimmed backdrop with the second fading CanvasGroup
#     Form             the content frame (formTransForm), stretched so the safe-area
#       Window         inset can move its edges; the window art, title ribbon and buttons
# Full-screen panels (start, loading, main menu, in-game overlay) replace Mask with
# their background ("Bg") and keep Form for their content.
import json, os, sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))

INK = '#3B2A1A'        # text on cream
NAVY = '#1F3A5F'
WHITE = '#FFFFFF'

def dumps(o, ind=0):
    s = json.dumps(o, ensure_ascii=False)
    if len(s) + ind <= 118 or not isinstance(o, (dict, list)):
        return s
    pad = ' ' * (ind + 2)
    if isinstance(o, list):
        return '[\n' + ',\n'.join(pad + dumps(v, ind + 2) for v in o) + '\n' + ' ' * ind + ']'
    items = [pad + json.dumps(k, ensure_ascii=False) + ': ' + dumps(v, ind + 2) for k, v in o.items()]
    return '{\n' + ',\n'.join(items) + '\n' + ' ' * ind + '}'

def R(x=0, y=0, w=100, h=100, amin=(0.5, 0.5), amax=None, pivot=None):
    r = {}
    if amin != (0.5, 0.5): r['anchorMin'] = list(amin)
    if (amax or amin) != (0.5, 0.5): r['anchorMax'] = list(amax or amin)
    if pivot: r['pivot'] = list(pivot)
    r['anchoredPosition'] = [x, y]
    r['sizeDelta'] = [w, h]
    return r

def STRETCH(l=0, b=0, r=0, t=0):
    # offsets from the parent's edges
    return {'anchorMin': [0, 0], 'anchorMax': [1, 1], 'anchoredPosition': [(l - r) / 2, (b - t) / 2], 'sizeDelta': [-(l + r), -(b + t)]}

def node(name, rect, comps=(), children=(), active=True, **extra):
    n = {'name': name}
    if not active: n['active'] = False
    n['rect'] = rect
    if comps: n['components'] = list(comps)
    if children: n['children'] = list(children)
    n.update(extra)
    return n

def img(sprite=None, color=None, raycast=True, **kw):
    c = {'type': 'Image'}
    if sprite: c['sprite'] = sprite
    if color: c['color'] = color
    if not raycast: c['raycastTarget'] = False
    c.update(kw)
    return c

def label(name, en, zh, size, rect, color=INK, align='MiddleCenter', outline=None, bold=False, active=True):
    comps = [{'type': 'Text', 'text': en, 'fontSize': size, 'alignment': align, 'color': color, 'raycastTarget': False,
              **({'fontStyle': 'Bold'} if bold else {})}]
    if en or zh:
        comps.append({'type': 'LanguageTextComponent', 'EnglishText': en, 'ChineseText': zh})
    if outline:
        comps.append({'type': 'Outline', 'effectColor': outline, 'effectDistance': [2, -2]})
    return node(name, rect, comps, active=active)

def dyn_text(name, text, size, rect, color=INK, align='MiddleCenter', outline=None, active=True):
    comps = [{'type': 'Text', 'text': text, 'fontSize': size, 'alignment': align, 'color': color, 'raycastTarget': False}]
    if outline:
        comps.append({'type': 'Outline', 'effectColor': outline, 'effectDistance': [2, -2]})
    return node(name, rect, comps, active=active)

def pill(name, color, x, y, en, zh, icon=None, w=260, h=96, size=34, active=True, calls=None):
    # btn_<color> art: face y 4..80 of 96, label area x 30..230.
    kids = []
    lx, lw = 0, w - 60
    if icon:
        isz = int(h * 0.62)
        kids.append(node('Icon', R(-w / 2 + 28 + isz / 2, 6, isz, isz), [img(icon, raycast=False)]))
        lx, lw = isz / 2 + 8, w - isz - 60
    kids.append(label('Label', en, zh, size, R(lx, 6, lw, h * 0.7), color=WHITE, outline='#00000066', bold=True))
    b = {'type': 'Button'}
    if calls: b['onClick'] = calls
    return node(name, R(x, y, w, h), [img('btn_' + color), b], kids, active=active)

def round_btn(name, color, x, y, icon, size=110, active=True, calls=None, amin=(0.5, 0.5), extra=None):
    b = {'type': 'Button'}
    if calls: b['onClick'] = calls
    kids = [node('Icon', R(0, 3 * size / 110, size * 0.66, size * 0.66), [img(icon, raycast=False)])]
    comps = [img('btn_round_' + color), b] + (extra or [])
    return node(name, R(x, y, size, size, amin), comps, kids, active=active)

def mask():
    return node('Mask', STRETCH(), [img(color='#0B1A2A99'), {'type': 'CanvasGroup'}])

def window(w, h, en, zh, content, close=None, ribbon_w=520):
    kids = [node('Frame', R(0, 0, w, h), [img('panel_frame', raycast=True)])]
    kids += content
    kids.append(node('Ribbon', R(0, h / 2 - 12, ribbon_w, 110 * ribbon_w / 520), [img('ribbon_title', raycast=False)],
                     [label('Title', en, zh, 40, R(0, 14 * ribbon_w / 520, ribbon_w * 0.72, 60), color=WHITE, outline='#7A1F2B', bold=True)]))
    if close:
        kids.append(round_btn(close, 'red', w / 2 - 46, h / 2 - 40, 'icon_close', 92))
    return node('Form', STRETCH(), [], [node('Window', R(0, 0, w, h), [], kids)])

def panel(cls, fields, children, root_extra=()):
    comps = [{'type': 'CanvasGroup'}, dict({'type': cls}, **fields)] + list(root_extra)
    return node(cls, STRETCH(), comps, children)

def F(path):
    return 'Form/Window/' + path

def write(cls, tree):
    with open(os.path.join(OUT, cls + '.prefab.json'), 'w') as f:
        f.write(dumps(tree) + '\n')

def call(method, component, **arg):
    c = {'target': '', 'component': component, 'method': method}
    c.update(arg)
    return c

# ---------------------------------------------------------------- canvas
write('Canvas', {
    'name': 'UICanvas',
    'rect': {},
    'components': [
        {'type': 'Canvas', 'renderMode': 'ScreenSpaceOverlay', 'sortingOrder': 10},
        {'type': 'CanvasScaler', 'uiScaleMode': 'ScaleWithScreenSize', 'referenceResolution': [1280, 720], 'matchWidthOrHeight': 0.5},
        {'type': 'GraphicRaycaster'}
    ]})

# ---------------------------------------------------------------- start and loading
def loading_panel(cls, en_title, zh_title, en_cap, zh_cap, logo=True):
    form = []
    if logo:
        form.append(node('Logo', R(0, 120, 330, 220), [img('logo_emblem', raycast=False)]))
        form.append(label('Title', en_title, zh_title, 76, R(0, -40, 900, 110), color='#E8505B', outline=WHITE, bold=True))
    else:
        form.append(node('Badge', R(0, 180, 640, 110), [img('toast_bg', raycast=False)],
                         [label('Title', en_title, zh_title, 40, R(0, 2, 600, 80), color=WHITE, bold=True)]))
    form.append(node('Bar', R(0, -230, 600, 40), [
        img('progress_bar_bg', raycast=False),
        {'type': 'Slider', 'interactable': False, 'transition': 'None', 'fillRect': 'Form/Bar/Fill', 'value': 0}],
        [node('Fill', STRETCH(), [img('progress_bar_fill', raycast=False, imageType='Filled', fillMethod='Horizontal', fillOrigin=0, fillAmount=0)])]))
    form.append(label('LoadText', en_cap, zh_cap, 36, R(0, -285, 700, 56), color=WHITE, outline='#1F3A5FCC', bold=True))
    return panel(cls, {'formTransForm': 'Form', 'slider': 'Form/Bar', 'bgImg': 'Bg', 'fillImg': 'Form/Bar/Fill', 'loadText': 'Form/LoadText', 'loadSpeed': 1.0},
                 [node('Bg', STRETCH(), [img(color='#000000')]), node('Form', STRETCH(), [], form)])

write('StartPanel', loading_panel('StartPanel', 'Hand Clinic', '小手诊所', 'Loading...', '加载中...'))
write('LoadPanel', loading_panel('LoadPanel', 'Getting the clinic ready', '诊室准备中', 'Loading...', '加载中...', logo=False))

# ---------------------------------------------------------------- main menu
def status_pill(name, icon, x, y, textname, extra_kids=()):
    kids = [node('Icon', R(-95, 2, 72, 72), [img(icon, raycast=False)]),
            dyn_text(textname, '0', 36, R(20, 4, 150, 60), color=WHITE, outline='#1F3A5FCC')]
    kids += list(extra_kids)
    return node(name, R(x, y, 250, 84, (0, 1)), [img('toast_bg', color='#1F3A5FB0'), {'type': 'Button'}], kids)

main_form = [
    node('Logo', R(215, -220, 250, 166, (0, 1)), [img('logo_emblem', raycast=False)]),
    label('Title', 'Hand Clinic', '小手诊所', 50, R(215, -340, 420, 70, (0, 1)), color='#E8505B', outline=WHITE, bold=True),
    status_pill('CoinsBtn', 'icon_coin', 150, -60, 'Coins'),
    status_pill('BrawnBtn', 'icon_brawn', 420, -60, 'Brawns',
                [dyn_text('BrawnsTime', '', 26, R(0, -62, 160, 36), color=WHITE, outline='#1F3A5FDD', active=False)]),
    round_btn('SettingBtn', 'blue', -80, -70, 'icon_settings', 100, amin=(1, 1)),
    round_btn('MoveBtn', 'orange', -190, -70, 'icon_star', 100, amin=(1, 1), active=False),
    node('PrivacyBtn', R(-330, -70, 160, 70, (1, 1)), [img('btn_blue'), {'type': 'Button'}],
         [label('Label', 'Privacy', '隐私政策', 26, R(0, 4, 140, 50), color=WHITE, outline='#00000066', bold=True)], active=False),
    pill('PlayBtn', 'green', 0, 250, 'Play', '开始', icon='icon_play', w=340, h=126, size=48),
]
main_form[-1]['rect'] = R(0, 250, 340, 126, (0.5, 0))  # from the bottom edge
tiles = [('SignBtn', 'orange', -330, 'icon_check', 'Daily', '签到'), ('TurnBtn', 'blue', -110, 'icon_star', 'Wheel', '转盘'),
         ('ShopBtn', 'green', 110, 'icon_coin', 'Shop', '商店'), ('PackBtn', 'red', 330, 'icon_gift', 'Gift', '礼包')]
for n, c, x, icon, en, zh in tiles:
    main_form.append(node(n, R(x, 122, 112, 112, (0.5, 0)), [img('btn_round_' + c), {'type': 'Button'}], [
        node('Icon', R(0, 3, 74, 74), [img(icon, raycast=False)]),
        label('Label', en, zh, 28, R(0, -76, 170, 40), color=WHITE, outline='#1F3A5FEE', bold=True)]))

write('MainPanel', panel('MainPanel', {
    'formTransForm': 'Form', 'OpenButtnAnime': True, 'fadeTime': 0.8, 'buttons': ['Form/PlayBtn'],
    'coins': 'Form/CoinsBtn/Coins', 'brawns': 'Form/BrawnBtn/Brawns', 'brawnsTime': 'Form/BrawnBtn/BrawnsTime',
    'playBtn': 'Form/PlayBtn', 'privacyBtn': 'Form/PrivacyBtn', 'moveBtn': 'Form/MoveBtn', 'settingBtn': 'Form/SettingBtn',
    'coinsBtn': 'Form/CoinsBtn', 'brawnBtn': 'Form/BrawnBtn', 'signBtn': 'Form/SignBtn', 'shopBtn': 'Form/ShopBtn',
    'turnBtn': 'Form/TurnBtn', 'packBtn': 'Form/PackBtn', 'bgImg': 'Bg',
    'sceneEntrance': ['Form/SignBtn', 'Form/TurnBtn', 'Form/ShopBtn', 'Form/PackBtn']},
    [node('Bg', STRETCH(), [img(color='#00000000')]), node('Form', STRETCH(), [], main_form)]))

# ---------------------------------------------------------------- level panel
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

# ---------------------------------------------------------------- result and pause
def result_panel(cls, en, zh, face, msg_en, msg_zh, next_icon, next_en, next_zh, extra_fields=None):
    content = [
        node('Stars', R(0, 120, 300, 80), [], [
            node('S1', R(-90, -10, 64, 64), [img('icon_star', raycast=False)]),
            node('S2', R(0, 8, 80, 80), [img('icon_star', raycast=False)]),
            node('S3', R(90, -10, 64, 64), [img('icon_star', raycast=False)])]) if cls == 'WinPanel' else
        node('Drops', R(0, 120, 300, 80), [], [node('D1', R(0, 0, 60, 60), [img('water_drop', raycast=False)])]),
        node('Patient', R(-150, 0, 170, 170), [img(face, raycast=False)]),
        label('Message', msg_en, msg_zh, 38, R(90, 0, 300, 150), color=INK, bold=True),
        round_btn('HomeBtn', 'orange', -230, -150, 'icon_home', 104),
        round_btn('RestartBtn', 'blue', -110, -150, 'icon_restart', 104),
        pill('NextBtn', 'green', 130, -150, next_en, next_zh, icon=next_icon, w=280, h=104, size=36),
    ]
    fields = {'formTransForm': 'Form', 'nextBtn': F('NextBtn'), 'restartBtn': F('RestartBtn'), 'homeBtn': F('HomeBtn')}
    fields.update(extra_fields or {})
    return panel(cls, fields, [mask(), window(700, 480, en, zh, content)])

write('WinPanel', result_panel('WinPanel', 'Well done!', '太棒了！', 'patient1_face', 'All better!', '治好啦！',
                               'icon_next', 'Next', '下一关',
                               {'OpenButtnAnime': True, 'fadeTime': 0.6, 'buttons': [F('NextBtn')], 'patientFace': F('Patient')}))
write('LostPanel', result_panel('LostPanel', 'Oh no!', '哎呀！', 'patient1_face_sad', 'Try again?', '再试一次？',
                                'icon_video', 'Skip', '跳过', {'patientFace': F('Patient')}))

pause_content = [
    node('Icon', R(0, 95, 110, 110), [img('icon_pause', color='#4DA3FF', raycast=False)]),
    pill('ResumeBtn', 'green', 0, -20, 'Continue', '继续', icon='icon_play', w=340, h=110, size=40),
    round_btn('RestartBtn', 'blue', -90, -150, 'icon_restart', 104),
    round_btn('HomeBtn', 'orange', 90, -150, 'icon_home', 104),
]
write('PausePanel', panel('PausePanel', {'formTransForm': 'Form', 'restartBtn': F('RestartBtn'), 'homeBtn': F('HomeBtn'),
                                         'resumeBtn': F('ResumeBtn')},
                          [mask(), window(620, 480, 'Paused', '暂停', pause_content, ribbon_w=460)]))

# ---------------------------------------------------------------- in-game overlay
write('GamePanel', node('GamePanel', STRETCH(), [
    {'type': 'CanvasGroup', 'blocksRaycasts': True},
    {'type': 'GamePanel', 'formTransForm': 'Overlay', 'pauseBtn': 'Overlay/PauseBtn'},
    {'type': 'TouchButtonManager', 'touchButtons': ['Overlay/PauseBtn']}], [
    node('Overlay', STRETCH(), [], [
        node('PauseBtn', R(-70, -66, 104, 104, (1, 1)), [
            img('btn_round_blue'),
            {'type': 'TouchButton', 'normalColor': '#FFFFFF', 'pressedColor': '#BFD8F2', 'disabledColor': '#9AA5B1'}],
            [node('Icon', R(0, 3, 68, 68), [img('icon_pause', raycast=False)])])])]))

# ---------------------------------------------------------------- settings and confirmations
def switch_row(y, en, zh, on_name, off_name, on_icon, off_icon):
    return [label(en + 'Label', en, zh, 38, R(-120, y, 260, 70), color=INK, align='MiddleRight', bold=True),
            round_btn(on_name, 'green', 90, y, on_icon, 104),
            round_btn(off_name, 'red', 90, y, off_icon, 104, active=False)]

set_content = (switch_row(95, 'Music', '音乐', 'MusicOpenBtn', 'MusicCloseBtn', 'icon_music_on', 'icon_music_off') +
               switch_row(-25, 'Sound', '音效', 'SoundOpenBtn', 'SoundCloseBtn', 'icon_sound_on', 'icon_sound_off') + [
    dyn_text('Email', '', 26, R(0, -100, 560, 40), color=NAVY, active=False),
    node('Buttons', R(0, -168, 600, 90), [{'type': 'HorizontalLayoutGroup', 'spacing': 40, 'childAlignment': 'MiddleCenter',
                                           'childForceExpandWidth': False, 'childForceExpandHeight': False}], [
        pill('ExitBtn', 'red', 0, 0, 'Exit game', '退出游戏', w=250, h=86, size=30),
        pill('LogoutBtn', 'orange', 0, 0, 'Log out', '注销账号', w=250, h=86, size=30, active=False)]),
])
write('SettingPanel', panel('SettingPanel', {
    'formTransForm': 'Form', 'closeBtn': F('CloseBtn'), 'exitBtn': F('Buttons/ExitBtn'), 'logoutBtn': F('Buttons/LogoutBtn'),
    'musicOpenBtn': F('MusicOpenBtn'), 'musicCloseBtn': F('MusicCloseBtn'), 'soundOpenBtn': F('SoundOpenBtn'),
    'soundCloseBtn': F('SoundCloseBtn'), 'email': F('Email')},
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

# ---------------------------------------------------------------- economy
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
                         {'itemSprite': 'icon_gift'}, btn_en='Get it', btn_zh='领取',
                         extra=[node('Contents', R(0, -30, 440, 64), [], [
                             node('CoinIcon', R(-170, 0, 60, 60), [img('icon_coin', raycast=False)]),
                             dyn_text('Coins', '2000', 40, R(-70, 2, 130, 56), color=INK, align='MiddleLeft'),
                             node('BrawnIcon', R(50, 0, 60, 60), [img('icon_brawn', raycast=False)]),
                             dyn_text('Brawns', '20', 40, R(130, 2, 90, 56), color=INK, align='MiddleLeft')])]))

# ---------------------------------------------------------------- grown-up check
gate_content = [
    label('Text', 'For grown-ups: hold the button for 3 seconds', '请家长按住按钮3秒继续', 32, R(0, 95, 600, 90), color=INK, bold=True),
    node('Ring', R(0, -60, 190, 190), [img('progress_ring_bg', raycast=False)], [
        node('Fill', STRETCH(), [img('progress_ring_fill', raycast=False, imageType='Filled', fillMethod='Radial360', fillOrigin=2, fillAmount=0)])]),
    node('HoldBtn', R(0, -60, 130, 130), [img('btn_round_green'), {'type': 'HoldToConfirm', 'holdSeconds': 3.0, 'fill': F('Ring/Fill')}],
         [node('Icon', R(0, 4, 84, 84), [img('icon_check', raycast=False)])]),
]
write('ParentalGatePanel', panel('ParentalGatePanel', {'formTransForm': 'Form', 'holdBtn': F('HoldBtn'), 'closeBtn': F('CloseBtn')},
                                 [mask(), window(700, 480, 'Grown-ups only', '家长确认', gate_content, close='CloseBtn')]))

# ---------------------------------------------------------------- frames of the reward features and shops
frames = [('DrawPanel', 'Lucky draw', '幸运抽奖', 'icon_star'), ('FDPanel', 'Lucky bag', '福袋', 'icon_gift'),
          ('FDYPanel', 'Bag rain', '福袋雨', 'icon_gift'), ('GaragePanel', 'Garage', '车库', 'icon_star'),
          ('GirdPanel', 'Nine boxes', '九宫格', 'icon_gift'), ('GunShopPanel', 'Shop', '商店', 'icon_coin'),
          ('ShopPanel', 'Shop', '商店', 'icon_coin'), ('SignPanel', 'Daily gift', '每日签到', 'icon_check'),
          ('SkinShopPanel', 'Skins', '皮肤', 'icon_star'), ('TurnPanel', 'Prize wheel', '幸运转盘', 'icon_star'),
          ('UnlockSkinShopPanel', 'New skins', '解锁皮肤', 'icon_lock')]
for cls, en, zh, icon in frames:
    dy = -40 if cls == 'ShopPanel' else 0
    content = [node('Glow', R(0, 40 + dy, 240, 240), [img('sparkle', color='#FFFFFF99', raycast=False)]),
               node('Icon', R(0, 40 + dy, 160, 160), [img(icon, raycast=False)]),
               label('Soon', 'Coming soon!', '敬请期待！', 40, R(0, -120, 560, 70), color=NAVY, bold=True)]
    fields = {'formTransForm': 'Form', 'closeBtn': F('CloseBtn')}
    if cls == 'ShopPanel':
        content.append(node('CoinBar', R(0, 130, 240, 70), [img('toast_bg', color='#1F3A5FB0', raycast=False)], [
            node('Icon', R(-75, 0, 56, 56), [img('icon_coin', raycast=False)]),
            dyn_text('Coins', '0', 32, R(25, 2, 140, 50), color=WHITE)]))
        fields['coinsText'] = F('CoinBar/Coins')
    write(cls, panel(cls, fields, [mask(), window(700, 480, en, zh, content, close='CloseBtn')]))
