"""Panels: the lucky bags (FDPanel, FDYPanel) and the falling bag "UI/Btn/FDBtn"."""
from .kit import *  # noqa: F401,F403

PRIZES = [('fd_bag', 220, 240), ('fd_chest', 240, 220), ('fd_balloon', 180, 260), ('fd_shaker', 180, 250)]

def prize(name, sprite, w, h, y, active=False):
    # The art (child 0) pops and swings about its foot.
    return node(name, R(0, y, w, h), [], [node('Art', R(0, -h / 2, w, h, pivot=(0.5, 0)), [img(sprite, raycast=False)])],
                active=active)

def big_button(name, x, y, w, h, caption_en, size=40):
    # A pill whose caption the panel writes (no language component to overwrite it).
    caption = dyn_text('Label', caption_en, size, R(0, 6, w - 60, h * 0.7), color=WHITE, outline='#00000066')
    caption['components'][0]['fontStyle'] = 'Bold'
    return node(name, R(x, y, w, h), [img('btn_green'), {'type': 'Button'}], [caption])

def bar(y, w=480):
    return node('Bar', R(0, y, w, 40), [
        img('progress_bar_bg', raycast=False),
        {'type': 'Slider', 'interactable': False, 'transition': 'None', 'fillRect': F('Bar/Fill'), 'value': 0}],
        [node('Fill', STRETCH(), [img('progress_bar_fill', raycast=False, imageType='Filled', fillMethod='Horizontal',
                                      fillOrigin=0, fillAmount=0)])])

# --- FDPanel: tap the prize open
fd_content = [node('Glow', R(0, 70, 330, 330), [img('sparkle', color='#FFF3B0CC', raycast=False)])]
fd_content += [prize('Prize%d' % i, s, w, h, 75) for i, (s, w, h) in enumerate(PRIZES)]
fd_content += [
    dyn_text('Context', '', 28, R(0, -100, 720, 50), color=INK),
    bar(-150),
    big_button('OpenBtn', 0, -228, 340, 108, 'OPEN'),
]
write('FDPanel', panel('FDPanel', {
    'formTransForm': 'Form', 'closeBtn': F('CloseBtn'), 'FdTypeObj': [F('Prize%d' % i) for i in range(4)],
    'openBtn': F('OpenBtn'), 'fdBtnText': F('OpenBtn/Label'), 'fdContext': F('Context'), 'fdSlider': F('Bar'),
    'closeBtnTime': 5, 'fadeTime': 0.5},
    [mask(), window(780, 620, 'Lucky bag', '福袋', fd_content, close='CloseBtn')]))

# --- FDYPanel: an intro, then the rain
intro_content = [
    node('Glow', R(0, 80, 320, 320), [img('sparkle', color='#FFF3B0CC', raycast=False)]),
    node('BigBag', R(0, 80, 220, 240), [img(color='#FFFFFF01'), {'type': 'Button'}],
         [node('Art', R(0, -120, 220, 240, pivot=(0.5, 0)), [img('fd_bag', raycast=False)])]),
    label('Text', 'Lucky bags will rain down for 20 seconds. Catch them!', '福袋雨来啦！20秒内接住掉落的福袋！',
          30, R(0, -105, 680, 80), color=INK),
    pill('OpenBtn', 'green', 0, -215, 'Start!', '开始', icon='icon_play', w=320, h=104, size=40),
]
intro = node('Intro', STRETCH(), [], [window(780, 600, 'Bag rain', '福袋雨', intro_content)['children'][0]])
slant = [node('Slant%d' % k, R(-200 + 170 * k, 440, 10, 10)) for k in range(9)]
down = [node('Down%d' % k, R(-560 + 160 * k, 440, 10, 10)) for k in range(8)]
hud = node('Hud', R(0, -56, 560, 84, (0.5, 1)), [img('toast_bg', color='#1F3A5FD0', raycast=False)], [
    node('ClockIcon', R(-225, 2, 60, 60), [img('small_clock', raycast=False, preserveAspect=True)]),
    dyn_text('Time', '20', 40, R(-150, 4, 90, 60), color='#FFD23F', outline='#1F3A5F'),
    label('Hint', 'Tap the bags!', '点福袋！', 30, R(20, 4, 220, 56), color=WHITE, bold=True),
    node('BagIcon', R(150, 2, 52, 56), [img('fd_bag', raycast=False, preserveAspect=True)]),
    dyn_text('Count', '0/5', 36, R(222, 4, 100, 60), color=WHITE, outline='#1F3A5F')])
rain = node('Rain', STRETCH(), [{'type': 'RainAnime', 'downPostions': ['Form/Rain/Bags/Down%d' % k for k in range(8)],
                                 'italicPostions': ['Form/Rain/Bags/Slant%d' % k for k in range(9)],
                                 'timeText': 'Form/Rain/Hud/Time', 'bagLayer': 'Form/Rain/Bags'}],
            [node('Bags', STRETCH(), [], slant + down), hud], active=False)
close = round_btn('CloseBtn', 'red', -70, -70, 'icon_close', 92, amin=(1, 1))
write('FDYPanel', panel('FDYPanel', {
    'formTransForm': 'Form', 'closeBtn': 'Form/CloseBtn', 'rainAnime': 'Form/Rain', 'fdItem': 'Form/Intro/Window/BigBag',
    'openBtn': 'Form/Intro/Window/OpenBtn', 'formBtn': 'Form/Intro/Window/BigBag', 'OpenForm': 'Form/Intro',
    'FDYForm': 'Form/Rain', 'countText': 'Form/Rain/Hud/Count', 'closeBtnTime': 5, 'fadeTime': 0.5},
    [mask(), node('Form', STRETCH(), [], [intro, rain, close])]))

# --- one falling bag: it answers the touch itself (RainBag)
write('Btn/FDBtn', node('FDBtn', R(0, 0, 110, 120), [img('fd_bag', preserveAspect=True), {'type': 'RainBag'}]))
