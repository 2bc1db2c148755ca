"""The native ad canvas "Prefabs/AdCanvas": the full ad card, the icon ad and the cover.

The host creates it (ADDetailsShow) under its receiver and fills it with ads.
Laid out for 1024 x 576. An ad looks like an ad, not like the game: a plain
white card with an "Ad" tag, and a close control that is always visible.
"""
from .kit import *  # noqa: F401,F403

GREY = '#5E6B78'
CLOSE = 56        # the close control (70 px at 1280 x 720); the view never makes it smaller


def tap(method):
    return {'type': 'Button', 'onClick': [call(method, 'ADCanvasInfo')]}


def icon_tap(method):
    return {'type': 'Button', 'onClick': [call(method, 'ADCanvasIconInfo')]}


def picture(name, rect, on_tap, raycast=True):
    # Pictures keep their shape inside their slot; a tap on one is a tap on the ad.
    comps = [img(color=WHITE, preserveAspect=True, raycast=raycast)]
    if on_tap:
        comps.append(on_tap)
    return node(name, rect, comps)


def ad_tag(x, y, size=18):
    return node('AdTag', R(x, y, 64, 30, amin=(0, 1), pivot=(0, 1)), [img(color='#7D8895', raycast=False)], [
        label('Label', 'Ad', '广告', size, STRETCH(), color=WHITE, bold=True)])


def close_control(name, icon_name, component_tap, w=CLOSE):
    # The whole area closes; the x inside it closes too.
    return node(name, R(-8, -8, w, w, amin=(1, 1), pivot=(1, 1)), [img('btn_round_red'), component_tap('clickNativeCloseBg')], [
        node(icon_name, R(0, 2, w * 0.72, w * 0.72), [img('icon_close'), component_tap('onNativeClose')])])


def video_frames():
    return ['ad_video_%d' % i for i in (1, 2, 3, 4)]


def video(name, rect, component_tap, screen_path):
    return node(name, rect, [img(color=WHITE, preserveAspect=True), component_tap('clickNativeBtn'),
                             {'type': 'VideoPlayer', 'frames': video_frames(), 'frameRate': 8, 'isLooping': False,
                              'targetImage': screen_path}], [
        node('Screen', R(0, 0, 160, 160), [img(raycast=False, enabled=False)]),
        node('PlayBtn', R(0, 0, 96, 96), [img('btn_round_blue'), component_tap('Func')], [
            node('Icon', R(0, 3, 60, 60), [img('icon_play', raycast=False)])])])


# ---------------------------------------------------------------- the full card

CARD = 'NativeAd/Card/'
card = node('Card', R(0, 0, 620, 440), [img('ad_card')], [
    node('AdImageGroup', R(0, 40, 580, 270), [], [picture('AdImage', STRETCH(), tap('clickNativeBtn'))], active=False),
    node('AdSmallGroup', R(-170, 40, 240, 200), [], [picture('AdSmallImage', STRETCH(), tap('clickNativeBtn'))], active=False),
    node('AdThreeGroup', R(0, 40, 580, 200), [img(color='#FFFFFF40', preserveAspect=True, raycast=False)], [
        picture('Slot1', R(-195, 0, 180, 180), tap('clickNativeBtn')),
        picture('Slot2', R(0, 0, 180, 180), tap('clickNativeBtn')),
        picture('Slot3', R(195, 0, 180, 180), tap('clickNativeBtn'))], active=False),
    node('AdVideoGroup', R(0, 40, 580, 270), [], [
        video('Advideo', STRETCH(), tap, CARD + 'AdVideoGroup/Advideo/Screen')], active=False),
    node('AdTextGroup', R(-105, -150, 370, 90), [img(color='#FFFFFF00'), tap('clickNativeTextGroup')], [
        dyn_text('AdTitle', '', 26, R(0, 18, 370, 40), color=NAVY, align='MiddleLeft'),
        dyn_text('AdSourceText', '', 18, R(0, -22, 370, 30), color=GREY, align='MiddleLeft')]),
    node('AdBtn', R(195, -150, 200, 72), [img('btn_green'), tap('onNativeDownload')], [
        dyn_text('AdBtnText', '', 24, R(0, 5, 170, 50), color=WHITE, outline='#00000055')]),
    ad_tag(14, -14),
    close_control('AdCloseBtn', 'AdCloseIcon', tap),
])
native_ad = node('NativeAd', STRETCH(), [], [
    # The backdrop takes taps meant for the game below; it does nothing else.
    node('Blocker', STRETCH(), [img(color='#0B1A2A99')]),
    card], active=False)

# ---------------------------------------------------------------- the icon ad

ICARD = 'Icon_NativeGroup/Icon_NativeAd/'
icon_card = node('Icon_NativeAd', R(0, 0, 360, 136), [img('ad_card_small')], [
    node('Icon_AdImageGroup', R(-112, -4, 116, 104), [], [picture('Icon_AdImage', STRETCH(), icon_tap('clickNativeBtn'))], active=False),
    node('Icon_AdSmallGroup', R(-112, -4, 116, 104), [], [picture('Icon_AdSmallImage', STRETCH(), icon_tap('clickNativeBtn'))], active=False),
    node('Icon_AdThreeGroup', R(-112, -4, 116, 104), [], [picture('Slot1', STRETCH(), icon_tap('clickNativeBtn'))], active=False),
    node('Icon_AdVideoGroup', R(-112, -4, 116, 104), [], [
        video('Icon_Advideo', STRETCH(), icon_tap, ICARD + 'Icon_AdVideoGroup/Icon_Advideo/Screen')], active=False),
    node('Icon_AdTextGroup', R(34, -16, 160, 80), [img(color='#FFFFFF00'), icon_tap('clickNativeTextGroup')], [
        dyn_text('Icon_AdTitle', '', 20, R(0, 16, 160, 34), color=NAVY, align='MiddleLeft'),
        dyn_text('Icon_AdSourceText', '', 15, R(0, -18, 160, 28), color=GREY, align='MiddleLeft')]),
    ad_tag(12, -10, 16),
    close_control('Icon_AdCloseBtn', 'Icon_AdCloseIcon', icon_tap),
], active=False)
mini_ad = node('Icon_miniAD', R(0, 0, 150, 150), [img('ad_card_mini')], [
    picture('Icon_miniAdImage', R(0, -2, 132, 130), icon_tap('clickNativeBtn')),
    # A picture alone could pass for the game's own button: the tag says it is an ad.
    node('AdTag', R(8, -8, 44, 24, amin=(0, 1), pivot=(0, 1)), [img(color='#7D8895', raycast=False)], [
        label('Label', 'Ad', '广告', 15, STRETCH(), color=WHITE, bold=True)]),
    close_control('Icon_miniAdCloseBtn', 'Icon_miniAdCloseIcon', icon_tap),
], active=False)
icon_group = node('Icon_NativeGroup', STRETCH(), [], [icon_card, mini_ad], active=False)

# ---------------------------------------------------------------- the cover the host can take away

cover = node('Mask', STRETCH(), [img(color='#0B1A2ACC')], [
    label('Text', 'Please wait', '请稍候', 32, R(0, 0, 600, 60), color=WHITE, bold=True)], active=False)

write_resource('Prefabs/AdCanvas', {
    'name': 'AdCanvas',
    'rect': {},
    'components': [
        # Above the game's panels, below the host's own screens.
        {'type': 'Canvas', 'renderMode': 'ScreenSpaceOverlay', 'sortingOrder': 30000},
        {'type': 'CanvasScaler', 'uiScaleMode': 'ScaleWithScreenSize', 'referenceResolution': [1024, 576], 'matchWidthOrHeight': 1},
        {'type': 'GraphicRaycaster'},
        {'type': 'ADCanvasInfo', 'NativeAd': 'NativeAd',
         'AdImageGroup': CARD + 'AdImageGroup', 'AdImage': CARD + 'AdImageGroup/AdImage',
         'AdTextGroup': CARD + 'AdTextGroup',
         'AdSmallGroup': CARD + 'AdSmallGroup', 'AdSmallImage': CARD + 'AdSmallGroup/AdSmallImage',
         'AdThreeGroup': CARD + 'AdThreeGroup',
         'AdThreeImages': [CARD + 'AdThreeGroup/Slot%d' % i for i in (1, 2, 3)],
         'AdVideoGroup': CARD + 'AdVideoGroup', 'Advideo': CARD + 'AdVideoGroup/Advideo',
         'AdCloseBtn': CARD + 'AdCloseBtn', 'AdCloseIcon': CARD + 'AdCloseBtn/AdCloseIcon',
         'AdBtn': CARD + 'AdBtn', 'AdBtnText': CARD + 'AdBtn/AdBtnText',
         'AdSourceText': CARD + 'AdTextGroup/AdSourceText', 'AdTitle': CARD + 'AdTextGroup/AdTitle'},
        {'type': 'ADCanvasIconInfo', 'Icon_NativeGroup': 'Icon_NativeGroup', 'Icon_NativeAd': 'Icon_NativeGroup/Icon_NativeAd',
         'Icon_AdImageGroup': ICARD + 'Icon_AdImageGroup', 'Icon_AdImage': ICARD + 'Icon_AdImageGroup/Icon_AdImage',
         'Icon_AdTextGroup': ICARD + 'Icon_AdTextGroup',
         'Icon_AdSmallGroup': ICARD + 'Icon_AdSmallGroup', 'Icon_AdSmallImage': ICARD + 'Icon_AdSmallGroup/Icon_AdSmallImage',
         'Icon_AdThreeGroup': ICARD + 'Icon_AdThreeGroup', 'Icon_AdThreeImages': [ICARD + 'Icon_AdThreeGroup/Slot1'],
         'Icon_AdVideoGroup': ICARD + 'Icon_AdVideoGroup', 'Icon_Advideo': ICARD + 'Icon_AdVideoGroup/Icon_Advideo',
         'Icon_AdCloseBtn': ICARD + 'Icon_AdCloseBtn', 'Icon_AdCloseIcon': ICARD + 'Icon_AdCloseBtn/Icon_AdCloseIcon',
         'Icon_AdSourceText': ICARD + 'Icon_AdTextGroup/Icon_AdSourceText', 'Icon_AdTitle': ICARD + 'Icon_AdTextGroup/Icon_AdTitle',
         'Icon_miniAD': 'Icon_NativeGroup/Icon_miniAD', 'Icon_miniAdImage': 'Icon_NativeGroup/Icon_miniAD/Icon_miniAdImage',
         'Icon_miniAdCloseBtn': 'Icon_NativeGroup/Icon_miniAD/Icon_miniAdCloseBtn',
         'Icon_miniAdCloseIcon': 'Icon_NativeGroup/Icon_miniAD/Icon_miniAdCloseBtn/Icon_miniAdCloseIcon'},
        {'type': 'JADMask', 'View': 'Mask'},
    ],
    'children': [native_ad, icon_group, cover],
})
