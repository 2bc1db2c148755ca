"""Panels: the toy shop (GunShopPanel) and the shops it leads to (coats, looks,
clinic rooms, the garage), the purchase question and the lucky draw."""
from .kit import *  # noqa: F401,F403

GREEN_INK = '#2E8B57'

# --- what is sold (ids are the list positions; the stored keys follow the ids)
SPRAYERS = [  # sprite, English, Chinese, price, reach, spray, fun, colour, speed
    ('water_spray', 'Little splash', '小水花', 0, 0.35, 0.45, 0.4, 0.3, 0.5),
    ('sprayer_1', 'Frog squirter', '青蛙喷壶', 300, 0.5, 0.55, 0.7, 0.6, 0.45),
    ('sprayer_2', 'Bubble blaster', '泡泡喷枪', 600, 0.6, 0.7, 0.85, 0.7, 0.6),
    ('sprayer_3', 'Rainbow mister', '彩虹喷雾', 900, 0.75, 0.8, 0.9, 1.0, 0.7),
    ('sprayer_4', 'Rocket soaker', '火箭水枪', 1500, 1.0, 0.9, 1.0, 0.85, 1.0),
]
STATS = [('damageBar', 'Reach', '射程'), ('accuracyBar', 'Spray', '喷雾'), ('fireRateBar', 'Fun', '乐趣'),
         ('portablityBar', 'Colour', '色彩'), ('bulletsBar', 'Speed', '速度')]
COATS = [('#FFFFFFFF', 'White coat', '白大褂', 0), ('#9FD8FAFF', 'Sky coat', '天蓝大褂', 300),
         ('#FFB3CBFF', 'Candy coat', '糖果大褂', 500), ('#FFE27AFF', 'Sunny coat', '阳光大褂', 800)]
ROLES = [('role_0', 'Doctor Leo', '里奥医生', 0), ('role_1', 'Doctor Mia', '米娅医生', 400),
         ('role_2', 'Nurse Ana', '安娜护士', 600), ('role_3', 'Doctor Bear', '小熊医生', 1000)]
WEARS = [('wear_0', 'Stethoscope', '听诊器', 200), ('wear_1', 'Head mirror', '额镜', 300),
         ('wear_2', 'Round glasses', '圆眼镜', 400), ('wear_3', 'Bow tie', '领结', 500)]
ROOMS = [('#FFFFFF00', 'Mint clinic', '薄荷诊所'), ('#FFD23F40', 'Sunny clinic', '阳光诊所'),
         ('#4DA3FF40', 'Sky clinic', '蓝天诊所'), ('#FF8FB140', 'Candy clinic', '糖果诊所')]


def coin_bar(name, x, y, text_path_name='Coins', amin=(0.5, 0.5)):
    # The balance, with a plus: a tap opens the coin panel.
    return node(name, R(x, y, 230, 72, amin), [img('toast_bg', color='#1F3A5FD0'), {'type': 'Button'}], [
        node('Icon', R(-78, 0, 56, 56), [img('icon_coin', raycast=False)]),
        dyn_text(text_path_name, '0', 32, R(10, 2, 110, 50), color=WHITE, outline='#1F3A5F'),
        node('Plus', R(86, 0, 44, 44), [img('btn_round_green', raycast=False)],
             [label('Label', '+', '+', 34, R(0, 3, 40, 40), color=WHITE, bold=True)])])


def used_mark(name, x, y, w=200, active=True, size=30, button=False):
    # A card's mark is a button that does nothing (the cards' views are buttons).
    comps = [img('toast_bg', color='#2E8B57E0', raycast=button)] + ([{'type': 'Button', 'transition': 'None'}] if button else [])
    return node(name, R(x, y, w, 64), comps, [
        node('Icon', R(-w / 2 + 32, 0, 44, 44), [img('icon_check', raycast=False)]),
        label('Label', 'In use', '使用中', size, R(22, 3, w - 70, 50), color=WHITE, bold=True)], active=active)


def price_row(name, x, y, text, active=True):
    return node(name, R(x, y, 170, 48), [], [
        node('Icon', R(-52, 0, 42, 42), [img('icon_coin', raycast=False)]),
        dyn_text('Price', text, 30, R(18, 2, 110, 44), color=INK)], active=active)


# --- GunShopPanel: the toy sprayers, one at a time
STAGE_X, STAGE_Y = -250, 70
guns = []
for i, (sprite, en, zh, price, *stats) in enumerate(SPRAYERS):
    rec = {'type': 'GunsItem', 'id': i, 'name': en, 'nameCh': zh, 'price': price, 'sprite': sprite}
    rec.update(dict(zip(['Damage', 'Accuracy', 'FireRate', 'Portablity', 'Bullets'], stats)))
    guns.append(node('Gun%d' % i, R(STAGE_X, STAGE_Y, 204, 228), [img(sprite, raycast=False), rec], active=(i == 0)))
bars = []
for k, (field, en, zh) in enumerate(STATS):
    y = 200 - 56 * k
    bars.append(label('Stat%d' % k, en, zh, 30, R(120, y, 160, 44), color=NAVY, align='MiddleRight', bold=True))
    bars.append(node('Bar%d' % k, R(350, y, 280, 34), [img('progress_bar_bg', raycast=False)], [
        node('Fill', STRETCH(), [img('progress_bar_fill', raycast=False, imageType='Filled', fillMethod='Horizontal',
                                     fillOrigin=0, fillAmount=0)])]))
tiles = []
for k, (name, icon, color, en, zh) in enumerate([
        ('CoatsBtn', 'icon_coat', 'blue', 'Coats', '大褂'), ('LooksBtn', 'icon_looks', 'orange', 'Looks', '造型'),
        ('RoomsBtn', 'room_icon', 'green', 'Rooms', '房间'), ('GarageBtn', 'icon_ambulance_small', 'red', 'Garage', '车库')]):
    tiles.append(node(name, R(90 + 125 * k, -160, 104, 104), [img('btn_round_' + color), {'type': 'Button'}], [
        node('Icon', R(0, 3, 70, 70), [img(icon, raycast=False)]),
        label('Label', en, zh, 26, R(0, -72, 150, 38), color=NAVY, bold=True)]))
gun_content = [
    coin_bar('CoinsBtn', -410, 250),
    node('Glow', R(STAGE_X, STAGE_Y, 300, 300), [img('sparkle', color='#FFF3B0CC', raycast=False)]),
    *guns,
    round_btn('PrevBtn', 'blue', STAGE_X - 190, STAGE_Y, 'icon_prev', 88),
    round_btn('NextBtn', 'blue', STAGE_X + 190, STAGE_Y, 'icon_next', 88),
    dyn_text('GunName', '', 40, R(STAGE_X, -80, 420, 56), color='#E8505B', outline=WHITE),
    dyn_text('GunPrice', '', 32, R(STAGE_X, -130, 360, 46), color=INK),
    pill('BuyBtn', 'green', STAGE_X, -210, 'Buy', '购买', icon='icon_coin', w=280, h=96, size=38),
    pill('UseBtn', 'blue', STAGE_X, -210, 'Use it', '使用', icon='icon_check', w=280, h=96, size=38, active=False),
    used_mark('UsedMark', STAGE_X, -210, w=240, active=False),
    *bars,
    label('More', 'More for your clinic', '更多诊所好物', 28, R(280, -78, 460, 40), color=GREEN_INK, bold=True),
    *tiles,
]
write('GunShopPanel', panel('GunShopPanel', {
    'formTransForm': 'Form', 'gunsItems': [F('Gun%d' % i) for i in range(len(SPRAYERS))], 'buyBtn': F('BuyBtn'),
    'GunName': F('GunName'), 'GunPrice': F('GunPrice'),
    **{field: F('Bar%d/Fill' % k) for k, (field, _, _) in enumerate(STATS)},
    'coins': F('CoinsBtn/Coins'), 'coinsBtn': F('CoinsBtn'), 'closeBtn': F('CloseBtn'),
    'prevBtn': F('PrevBtn'), 'nextBtn': F('NextBtn'), 'useBtn': F('UseBtn'), 'usedMark': F('UsedMark'),
    'coatsBtn': F('CoatsBtn'), 'looksBtn': F('LooksBtn'), 'roomsBtn': F('RoomsBtn'), 'garageBtn': F('GarageBtn')},
    [mask(), window(1120, 640, 'Toy shop', '玩具商店', gun_content, close='CloseBtn')]))


# --- the doctor's portrait as the shops dress it (also on the main menu)
def portrait(name, x, y, scale=1.0, amin=(0.5, 0.5)):
    w, h = 230 * scale, 250 * scale
    fig = lambda n, sprite, **kw: node(n, R(0, -4 * scale, 200 * scale, 220 * scale), [img(sprite, raycast=False, **kw)])
    wears = [fig('Wear%d' % k, s) for k, (s, *_r) in enumerate(WEARS)]
    for wnode in wears:
        wnode['active'] = False  # WearEquip shows the one worn
    return node(name, R(x, y, w, h, amin), [img('doctor_card', raycast=False)], [
        fig('Shirt', 'doctor_shirt'),
        fig('Coat', 'doctor_coat'),
        fig('Head', ROLES[0][0]),
        node('Wears', STRETCH(), [], wears),
    ])


def portrait_comps(root):
    """The looks of a portrait at path `root` (relative to the panel's root)."""
    return [{'type': 'DoctorLook', 'coat': root + '/Coat', 'head': root + '/Head',
             'coatColors': [c for c, *_r in COATS], 'heads': [s for s, *_r in ROLES]},
            {'type': 'WearEquip', 'wears': [root + '/Wears/Wear%d' % k for k in range(len(WEARS))]}]


def dressed_portrait(name, x, y, root, scale=1.0, amin=(0.5, 0.5)):
    p = portrait(name, x, y, scale, amin)
    p['components'] = p['components'] + portrait_comps(root)
    return p


def card(name, x, y, picture, en, zh, record, buy_en='Buy', buy_zh='购买', video=False):
    """One card of an item shop: picture, name, price, and the buy / use buttons and the in-use mark."""
    kids = [node('Picture', R(0, 62, 164, 164), [picture]),
            label('Name', en, zh, 26, R(0, -38, 190, 40), color=NAVY, bold=True)]
    if video:
        unlock = pill('UnlockBtn', 'orange', 0, -105, 'Unlock', '解锁', icon='icon_video', w=190, h=76, size=28)
        unlock['children'][1]['rect'] = R(24, 6, 128, 50)  # the word needs more room than the pill's default
        kids += [unlock,
                 pill('UnlockedBtn', 'blue', 0, -105, 'Use', '使用', w=186, h=76, size=30, active=False),
                 used_mark('UsedMark', 0, -105, w=176, active=False, size=26)]
    else:
        kids += [price_row('PriceObj', 0, -76, 'X0'),
                 pill('BuyBtn', 'green', 0, -124, buy_en, buy_zh, w=170, h=62, size=28),
                 pill('UseBtn', 'blue', 0, -105, 'Use', '使用', w=186, h=76, size=30, active=False),
                 used_mark('UsedBtn', 0, -105, w=176, active=False, size=26, button=True)]
    return node(name, R(x, y, 200, 330), [img('shop_card', raycast=False), record], kids)


def item_record(kind, base, i, en, zh, price):
    return {'type': kind, 'id': i, 'price': price, 'name': en, 'nameCh': zh,
            'priceObj': base + '/PriceObj', 'priceText': base + '/PriceObj/Price', 'buyBtn': base + '/BuyBtn',
            'UseBtn': base + '/UseBtn', 'UsedBtn': base + '/UsedBtn', 'icon': base + '/Picture'}


CARD_X = [-190, 20, 230, 440]

# --- SkinShopPanel: the coats
coat_cards = []
for i, (color, en, zh, price) in enumerate(COATS):
    base = F('Coat%d' % i)
    c = card('Coat%d' % i, CARD_X[i], -10, img('doctor_coat', color=color, raycast=False, preserveAspect=True),
             en, zh, item_record('SkinItem', base, i, en, zh, price))
    # The coat fills the lower third of the figure's picture: a bigger picture, raised, puts it mid-card.
    c['children'][0]['rect'] = R(0, 142, 210, 231)
    coat_cards.append(c)
skin_content = [
    coin_bar('GetCoinsBtn', -420, 250),
    dressed_portrait('Doctor', -435, -10, F('Doctor')),
    *coat_cards,
]
write('SkinShopPanel', panel('SkinShopPanel', {
    'formTransForm': 'Form', 'coins': F('GetCoinsBtn/Coins'), 'CloseBtn': F('CloseBtn'), 'GetCoinsBtn': F('GetCoinsBtn'),
    'skinItems': [F('Coat%d' % i) for i in range(len(COATS))]},
    [mask(), window(1160, 620, 'Doctor coats', '医生大褂', skin_content, close='CloseBtn')]))

# --- ShopPanel: who the doctor is, and what the doctor wears
role_cards, wear_cards = [], []
for i, (sprite, en, zh, price) in enumerate(ROLES):
    base = F('RoleForm/Role%d' % i)
    role_cards.append(card('Role%d' % i, CARD_X[i], -50, img(sprite, raycast=False, preserveAspect=True), en, zh,
                           item_record('SkinItem', base, i, en, zh, price)))
for i, (sprite, en, zh, price) in enumerate(WEARS):
    base = F('WearForm/Wear%d' % i)
    wear_cards.append(card('Wear%d' % i, CARD_X[i], -50, img(sprite, raycast=False, preserveAspect=True), en, zh,
                           item_record('WearItem', base, i, en, zh, price)))
looks_content = [
    coin_bar('GetCoinsBtn', -420, 250),
    dressed_portrait('Doctor', -435, -40, F('Doctor')),
    pill('RoleBtn', 'orange', 60, 170, 'Doctors', '医生', w=230, h=84, size=32),
    pill('WearBtn', 'blue', 320, 170, 'Outfits', '装扮', w=230, h=84, size=32),
    node('RoleForm', STRETCH(), [], role_cards),
    node('WearForm', STRETCH(), [], wear_cards, active=False),
]
write('ShopPanel', panel('ShopPanel', {
    'formTransForm': 'Form', 'coins': F('GetCoinsBtn/Coins'), 'CloseBtn': F('CloseBtn'), 'GetCoinsBtn': F('GetCoinsBtn'),
    'RoleBtn': F('RoleBtn'), 'WearBtn': F('WearBtn'), 'RoleForm': F('RoleForm'), 'WearForm': F('WearForm'),
    'skinItems': [F('RoleForm/Role%d' % i) for i in range(len(ROLES))],
    'wearItems': [F('WearForm/Wear%d' % i) for i in range(len(WEARS))]},
    [mask(), window(1160, 660, 'Doctor looks', '医生造型', looks_content, close='CloseBtn')]))

# --- UnlockSkinShopPanel: the clinic rooms, unlocked by a video
room_cards = []
for i, (color, en, zh) in enumerate(ROOMS):
    base = F('Room%d' % i)
    picture = img('clinic_bg', raycast=False)
    rec = {'type': 'UnlockSkinItem', 'id': i, 'name': en, 'nameCh': zh, 'unlockBtn': base + '/UnlockBtn',
           'unlockedBtn': base + '/UnlockedBtn', 'usedMark': base + '/UsedMark', 'icon': base + '/Picture'}
    c = card('Room%d' % i, -345 + 230 * i, -20, picture, en, zh, rec, video=True)
    c['children'][0]['rect'] = R(0, 40, 176, 99)
    c['children'][0]['children'] = [node('Wash', STRETCH(), [img(color=color, raycast=False)])]
    room_cards.append(c)
rooms_content = [label('Hint', 'Pick the room you treat in', '选一间你喜欢的诊室', 30, R(0, 200, 700, 50),
                       color=NAVY, bold=True), *room_cards]
write('UnlockSkinShopPanel', panel('UnlockSkinShopPanel', {
    'formTransForm': 'Form', 'CloseBtn': F('CloseBtn'), 'skinItems': [F('Room%d' % i) for i in range(len(ROOMS))]},
    [mask(), window(1040, 580, 'Clinic rooms', '诊所房间', rooms_content, close='CloseBtn')]))

# --- GaragePanel: the vehicles of the menu scene, one page each
garage_content = [
    coin_bar('GetCoinsBtn', -360, 230),
    node('Glow', R(0, 60, 360, 300), [img('sparkle', color='#FFF3B0AA', raycast=False)]),
    node('Bike', R(0, 60, 392, 238), [img('vehicle_0', raycast=False, preserveAspect=True)]),
    round_btn('PrevBtn', 'blue', -300, 60, 'icon_prev', 92),
    round_btn('NextBtn', 'blue', 300, 60, 'icon_next', 92),
    dyn_text('BikeName', '', 38, R(0, -90, 500, 54), color='#E8505B', outline=WHITE),
    price_row('PriceObj', 0, -140, 'X0'),
    pill('BuyBtn', 'green', 0, -210, 'Buy', '购买', icon='icon_coin', w=270, h=92, size=36),
    pill('UseBtn', 'blue', 0, -200, 'Use it', '使用', icon='icon_check', w=270, h=92, size=36, active=False),
    node('UsedMark', R(0, -200, 240, 64), [img('toast_bg', color='#2E8B57E0', raycast=False)], [
        node('Icon', R(-88, 0, 44, 44), [img('icon_check', raycast=False)]),
        label('Label', 'In use', '使用中', 30, R(22, 3, 170, 50), color=WHITE, bold=True)], active=False),
    label('DrawNote', 'Win it in the lucky draw!', '在幸运抽奖中赢取！', 28, R(0, -140, 520, 44), color=GREEN_INK,
          bold=True, active=False),
    pill('DrawBtn', 'orange', 0, -210, 'Lucky draw', '幸运抽奖', icon='icon_draw', w=300, h=92, size=32, active=False),
]
write('GaragePanel', panel('GaragePanel', {
    'formTransForm': 'Form', 'coins': F('GetCoinsBtn/Coins'), 'getCoinsBtn': F('GetCoinsBtn'),
    'price': F('PriceObj/Price'), 'priceObj': F('PriceObj'), 'backBtn': F('CloseBtn'), 'prevBtn': F('PrevBtn'),
    'nextBtn': F('NextBtn'), 'buyBtn': F('BuyBtn'), 'useBtn': F('UseBtn'), 'usedBtn': F('UsedMark'),
    'bikeImage': F('Bike'), 'bikeName': F('BikeName'), 'drawNote': F('DrawNote'), 'drawBtn': F('DrawBtn')},
    [mask(), window(900, 600, 'Garage', '车库', garage_content, close='CloseBtn')]))

# --- ShopConfirmPanel: the question before a purchase or an unlock
confirm_content = [
    node('Picture', R(0, 80, 170, 170), [img('icon_coin', raycast=False, preserveAspect=True)]),
    dyn_text('Question', '', 32, R(0, -40, 600, 90), color=INK),
    node('PriceRow', R(0, -100, 200, 50), [], [
        node('CoinIcon', R(-60, 0, 44, 44), [img('icon_coin', raycast=False)]),
        node('VideoIcon', R(-60, 0, 44, 44), [img('icon_video', raycast=False)], active=False),
        dyn_text('Price', '', 32, R(20, 2, 120, 46), color=INK)]),
    pill('NoBtn', 'red', -140, -180, 'No', '不了', icon='icon_close', w=230, h=88, size=34),
    pill('OkBtn', 'green', 140, -180, 'Yes', '好的', icon='icon_check', w=230, h=88, size=34),
]
write('ShopConfirmPanel', panel('ShopConfirmPanel', {
    'formTransForm': 'Form', 'picture': F('Picture'), 'question': F('Question'), 'price': F('PriceRow/Price'),
    'coinIcon': F('PriceRow/CoinIcon'), 'videoIcon': F('PriceRow/VideoIcon'), 'okBtn': F('OkBtn'), 'noBtn': F('NoBtn')},
    [mask(), window(720, 500, 'Are you sure?', '确定吗？', confirm_content)]))

# --- DrawPanel: eight boxes, the highlight runs round them
DRAW_VEHICLES = ['vehicle_4', 'vehicle_5', 'vehicle_6', 'vehicle_7']
BOX_ICONS = ['icon_brawn', 'icon_coin', 'icon_brawn', 'icon_coin'] + DRAW_VEHICLES
BOX_EN = ['1-10 stamina', '2-600 coins', '3-20 stamina', '4-1000 coins',
          '5-Trailer clinic', '6-Rescue truck', '7-Night ambulance', '8-Snack van']
BOX_ZH = ['1-10体力', '2-600金币', '3-20体力', '4-1000金币', '5-拖车诊所', '6-橙色救援车', '7-夜班救护车', '8-点心车']
BOARD_X, BOARD_Y, STEP = -200, -20, 168
ORDER = [(0, 0), (1, 0), (2, 0), (2, 1), (2, 2), (1, 2), (0, 2), (0, 1)]  # clockwise from the top left


def draw_box(i):
    col, row = ORDER[i]
    x, y = BOARD_X + (col - 1) * STEP, BOARD_Y - (row - 1) * STEP
    big = i >= 4
    return node('Box%d' % i, R(x, y, 150, 150), [img('draw_box', raycast=False)], [
        node('Icon', R(0, 16, 120 if big else 80, 74 if big else 80), [img(BOX_ICONS[i], raycast=False, preserveAspect=True)]),
        dyn_text('Text', '', 22, R(0, -48, 146, 36), color=NAVY, outline=WHITE)])


board = [draw_box(i) for i in range(8)]
board.append(node('Frame', R(BOARD_X - STEP, BOARD_Y + STEP - 8, 176, 176), [img('draw_frame', raycast=False)], active=False))
board.append(node('Middle', R(BOARD_X, BOARD_Y, 150, 150), [img('icon_draw', raycast=False, preserveAspect=True)]))
RIGHT = 300
draw_content = [
    node('Board', STRETCH(), [
        {'type': 'goLuckyDraw', 'transparentBox': F('Board/Frame'), 'boxList': [F('Board/Box%d' % i) for i in range(8)]},
        {'type': 'ImageManage', 'texts': [F('Board/Box%d/Text' % i) for i in range(8)], 'dirs': BOX_EN, 'dirsCh': BOX_ZH}],
        board),
    label('Caption', 'Try your luck!', '试试手气！', 40, R(RIGHT, 170, 380, 60), color='#E8505B', outline=WHITE, bold=True),
    label('CountNote', 'Draws left', '剩余次数', 28, R(RIGHT, 105, 300, 40), color=NAVY),
    dyn_text('Num', 'X0', 52, R(RIGHT, 50, 200, 66), color='#FF9F43', outline=WHITE),
    pill('DrawBtn', 'green', RIGHT, -50, 'Draw!', '抽奖', icon='icon_star', w=300, h=104, size=40),
    pill('GetCountBtn', 'orange', RIGHT, -195, '5 draws', '5次', icon='icon_video', w=300, h=96, size=36),
]
# The note goes with the video button (it shows only when no draws are left).
draw_content[-1]['children'].append(label('VideoNote', 'Five draws for a video', '看视频得5次', 26, R(0, 70, 360, 36),
                                          color=NAVY))
write('DrawPanel', panel('DrawPanel', {
    'formTransForm': 'Form', 'closeBtn': F('CloseBtn'), 'drawBtn': F('DrawBtn'), 'getCountBtn': F('GetCountBtn'),
    'goLuckyDraw': F('Board'), 'numTxt': F('Num'), 'itemSprite': DRAW_VEHICLES},
    [mask(), window(1080, 640, 'Lucky draw', '幸运抽奖', draw_content, close='CloseBtn')]))
