"""Panels: main menu."""
from .kit import *  # noqa: F401,F403
from .shops import dressed_portrait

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
def tile(n, c, icon, en, zh, rect, calls=None):
    b = {'type': 'Button'}
    if calls: b['onClick'] = calls
    return node(n, rect, [img('btn_round_' + c), b], [
        node('Icon', R(0, 3, 74, 74), [img(icon, raycast=False)]),
        label('Label', en, zh, 28, R(0, -76, 170, 40), color=WHITE, outline='#1F3A5FEE', bold=True)])

def bottom(x):
    return R(x, 122, 112, 112, (0.5, 0))

main_form += [
    tile('SignBtn', 'orange', 'icon_check', 'Daily', '签到', bottom(-500)),
    # The wheel's slot hides it on the channels that forbid it; the host's entry switch acts on the button.
    node('TurnSlot', bottom(-300), [{'type': 'AdShowTurn'}], [tile('TurnBtn', 'blue', 'icon_star', 'Wheel', '转盘', R(0, 0, 112, 112))]),
    tile('GirdBtn', 'green', 'icon_boxes', 'Surprise', '惊喜盒', bottom(-100),
         calls=[call('ShowEntrancePanel', 'MainPanel', string='GirdPanel')]),
    tile('DrawBtn', 'orange', 'icon_draw', 'Lucky draw', '抽奖', bottom(100),
         calls=[call('ShowEntrancePanel', 'MainPanel', string='DrawPanel')]),
    tile('ShopBtn', 'blue', 'icon_coin', 'Shop', '商店', bottom(300)),
    tile('PackBtn', 'red', 'icon_gift', 'Gift', '礼包', bottom(500)),
    # The doctor as the shops dress them, and the vehicle in use parked beside the clinic.
    dressed_portrait('Doctor', -210, 20, 'Form/Doctor', scale=1.1, amin=(1, 0.5)),
    node('Parked', R(235, 262, 224, 136, (0, 0)), [img('vehicle_0', raycast=False, preserveAspect=True),
                                                      {'type': 'VehicleLook'}]),
]

# The ambulance ride: a bonus scene, not a panel; the host can switch it off. It sits in the
# sky above the clinic, clear of the doctor's portrait and the host's buttons by the settings.
main_form.append(node('RideBtn', R(100, -78, 140, 140, (0.5, 1)), [
    img('btn_round_orange'),
    {'type': 'Button', 'onClick': [call('ShowEntranceScene', 'MainPanel', string='AmbulanceScene')]}], [
    node('Icon', R(0, 4, 100, 100), [img('icon_ambulance', raycast=False)]),
    label('Label', 'Ride', '兜风', 30, R(0, -94, 190, 44), color=WHITE, outline='#1F3A5FEE', bold=True)]))

write('MainPanel', panel('MainPanel', {
    'formTransForm': 'Form', 'OpenButtnAnime': True, 'fadeTime': 0.8, 'buttons': ['Form/PlayBtn'],
    'coins': 'Form/CoinsBtn/Coins', 'brawns': 'Form/BrawnBtn/Brawns', 'brawnsTime': 'Form/BrawnBtn/BrawnsTime',
    'playBtn': 'Form/PlayBtn', 'privacyBtn': 'Form/PrivacyBtn', 'moveBtn': 'Form/MoveBtn', 'settingBtn': 'Form/SettingBtn',
    'coinsBtn': 'Form/CoinsBtn', 'brawnBtn': 'Form/BrawnBtn', 'signBtn': 'Form/SignBtn', 'shopBtn': 'Form/ShopBtn',
    'turnBtn': 'Form/TurnSlot/TurnBtn', 'packBtn': 'Form/PackBtn', 'bgImg': 'Bg',
    'sceneEntrance': ['Form/SignBtn', 'Form/TurnSlot/TurnBtn', 'Form/ShopBtn', 'Form/PackBtn', 'Form/GirdBtn', 'Form/DrawBtn', 'Form/RideBtn']},
    [backdrop('#00000000'), node('Form', STRETCH(), [], main_form)]))
