"""The privacy gate and the policy view (prefab resources outside "UI/").

Prefabs/PrivacyGate: the gate scene's canvas with `JPP`: the consent screen
(policy link, exit, accept) and the health advice with its age badge and
registration lines. Prefabs/DPrivacyPolicy: the scrolling policy view the
host receiver keeps for the run (`JPPDetails`), laid out for 1024 x 576.
"""
from .kit import *  # noqa: F401,F403

def canvas_comps(order, ref=(1280, 720), match=0.5):
    return [{'type': 'Canvas', 'renderMode': 'ScreenSpaceOverlay', 'sortingOrder': order},
            {'type': 'CanvasScaler', 'uiScaleMode': 'ScaleWithScreenSize', 'referenceResolution': list(ref),
             'matchWidthOrHeight': match},
            {'type': 'GraphicRaycaster'}]

consent = [
    node('Shield', R(-280, 30, 190, 209), [img('privacy_shield', raycast=False)]),
    label('Welcome', 'Welcome to Hand Clinic!', '欢迎来到小手诊所！', 40, R(100, 150, 560, 60), color='#E8505B', bold=True),
    label('Text', 'Before you play, please ask a grown-up to read our privacy policy with you. '
          'The game keeps your progress only on this device.',
          '开始游戏前，请和家长一起阅读我们的《隐私政策》。游戏进度只保存在本设备上。',
          28, R(100, 50, 560, 140), color=INK),
    pill('PolicyBtn', 'blue', 100, -65, 'Read the policy', '阅读隐私政策', w=360, h=84, size=30),
    pill('ExitBtn', 'red', -190, -185, 'Exit', '不同意', w=280, h=100, size=36),
    pill('EnterBtn', 'green', 170, -185, 'Agree & play', '同意并开始', icon='icon_check', w=380, h=100, size=34),
]
advice_lines = ('Say no to bad games and to copies of games.*Look after yourself and watch out for tricks.*'
                'A little play is good for you, too much is not.*Plan your time and enjoy a healthy life.')
advice_zh = '抵制不良游戏，拒绝盗版游戏。*注意自我保护，谨防受骗上当。*适度游戏益脑，沉迷游戏伤身。*合理安排时间，享受健康生活。'
advice = [
    node('Bg', STRETCH(), [img('start_bg', raycast=False)]),
    node('Dim', STRETCH(), [img(color='#0B1A2A55', raycast=False)]),
    node('Card', R(0, 10, 860, 420), [img('panel_frame', raycast=False)], [
        label('Title', 'Healthy play', '健康游戏忠告', 44, R(0, 135, 700, 64), color='#E8505B', bold=True),
        label('Lines', advice_lines, advice_zh, 32, R(0, -30, 780, 240), color=INK)]),
    node('Age', R(-90, -100, 120, 140, (1, 1)), [img('age_8', raycast=False)], [
        label('Caption', 'Age rating', '适龄提示', 24, R(0, -88, 200, 36), color=WHITE, outline='#1F3A5FDD', bold=True)],
         active=False),
    dyn_text('Author', '', 24, R(0, 78, 1100, 34, (0.5, 0)), color=WHITE, outline='#1F3A5FDD', active=False),
    dyn_text('Number', '', 24, R(0, 40, 1100, 34, (0.5, 0)), color=WHITE, outline='#1F3A5FDD', active=False),
]
pp_view = node('PPView', STRETCH(), [], [
    node('Bg', STRETCH(), [img('start_bg', raycast=True)]),
    node('Mask', STRETCH(), [img(color='#0B1A2A88', raycast=False)]),
    window(960, 560, 'Privacy policy', '隐私政策', consent)])
gate = node('PrivacyGate', STRETCH(), canvas_comps(5) + [{
    'type': 'JPP', 'ppView': 'PPView', 'hdView': 'HDView', 'AGE': 'HDView/Age', 'SCI_author': 'HDView/Author',
    'SCI_number': 'HDView/Number', 'AGEImgArr': ['age_3', 'age_8', 'age_12', 'age_16'],
    'policyBtn': 'PPView/Form/Window/PolicyBtn', 'exitBtn': 'PPView/Form/Window/ExitBtn',
    'enterBtn': 'PPView/Form/Window/EnterBtn'}],
    [pp_view, node('HDView', STRETCH(), [], advice, active=False)])
gate['rect'] = {}
write_resource('Prefabs/PrivacyGate', gate)

# The policy view: a card over a dim backdrop, the text scrolling inside it.
text_rect = {'anchorMin': [0, 1], 'anchorMax': [1, 1], 'pivot': [0.5, 1], 'anchoredPosition': [0, 0], 'sizeDelta': [-20, 0]}
scroll = node('Scroll', R(0, -30, 820, 400), [
    img(color='#FFFFFF01'), {'type': 'RectMask2D'},
    {'type': 'ScrollRect', 'content': 'View/Card/Scroll/Text', 'horizontal': False, 'movementType': 'Clamped',
     'scrollSensitivity': 40}], [
    node('Text', text_rect, [
        {'type': 'Text', 'text': '', 'fontSize': 22, 'alignment': 'UpperLeft', 'color': INK, 'raycastTarget': False,
         'lineSpacing': 1.15},
        {'type': 'ContentSizeFitter', 'verticalFit': 'PreferredSize'}])])
card = node('Card', R(0, 0, 900, 520), [img('panel_frame', raycast=True)], [
    label('Title', 'Privacy policy', '隐私政策', 34, R(0, 215, 600, 56), color='#E8505B', bold=True),
    scroll,
    round_btn('CloseBtn', 'red', 405, 215, 'icon_close', 76)])
view = node('DPrivacyPolicy', STRETCH(), canvas_comps(30, (1024, 576), 1) + [{
    'type': 'JPPDetails', 'contetText': 'View/Card/Scroll/Text', 'View': 'View', 'scrollView': 'View/Card/Scroll',
    'closeBtn': 'View/Card/CloseBtn'}],
    [node('View', STRETCH(), [], [node('Backdrop', STRETCH(), [img(color='#0B1A2AAA')]), card], active=False)])
view['rect'] = {}
write_resource('Prefabs/DPrivacyPolicy', view)
