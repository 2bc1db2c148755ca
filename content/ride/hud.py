"""The ride's screen: the steering stick, the look-around stick, the jump and
home buttons, the heart counter, the hint and the finish banner.

A screen-overlay canvas (the touch buttons' hit test needs one) scaled from
the 1280x720 design. The steering stick is the joystick package's variable
stick (tag "MoveBar", pointer events); the look stick and the jump button are
touch buttons of the scene's TouchButtonManager (several fingers at once).
"""
from ui.kit import R, STRETCH, WHITE, img, label, dyn_text, node, round_btn

from .kit import call

CANVAS = 'RideCanvas'


def stick_area(name, rect, comp, base_art, base_size, knob_art, knob_size, tag, extra=()):
    ring = node('Background', R(0, 0, base_size, base_size), [img(base_art, raycast=False)], [
        node('Handle', R(0, 0, knob_size, knob_size), [img(knob_art, raycast=False)])] + list(extra))
    comp = dict(comp)
    comp['background'] = '%s/%s/Background' % (CANVAS, name)
    comp['handle'] = '%s/%s/Background/Handle' % (CANVAS, name)
    # The hit area is bigger than the ring, so a finger that wanders a little keeps the stick.
    return node(name, rect, [img(color='#FFFFFF00'), comp], [ring], tag=tag)


def canvas():
    move = stick_area(
        'MoveBar', R(250, 230, 470, 440, (0, 0)),
        {'type': 'VariableJoystick', 'joystickType': 'Fixed', 'deadZone': 0.12, 'handleRange': 0.8},
        'ride_stick_base', 270, 'ride_stick_knob', 132, 'MoveBar')
    look = stick_area(
        'LookBar', R(-170, 470, 320, 250, (1, 0)),
        {'type': 'VariableJoystickShootWebGL', 'joystickType': 'Fixed', 'axisOptions': 'Horizontal',
         'deadZone': 0.15, 'handleRange': 0.75, 'normalColor': '#FFFFFF00', 'pressedColor': '#FFFFFF26',
         'disabledColor': '#FFFFFF00'},
        'ride_look_base', 190, 'ride_knob_look', 104, 'ShootBar')
    jump = node('JumpButton', R(-190, 200, 230, 230, (1, 0)), [
        img('btn_round_green'),
        {'type': 'TouchButton', 'normalColor': WHITE, 'pressedColor': '#D9F2DC', 'disabledColor': '#BBBBBB',
         'onPointerDown': [call('Ambulance', 'RunPlayerController', 'ButtonJump')]}], [
        node('Icon', R(0, 8, 140, 140), [img('icon_jump', raycast=False)]),
        label('Label', 'Jump', '跳', 34, R(0, -122, 220, 50), color=WHITE, outline='#1F3A5FEE', bold=True)])
    pill = node('HeartsPill', R(150, -60, 250, 84, (0, 1)), [img('toast_bg', color='#1F3A5FB0', raycast=False)], [
        node('Icon', R(-95, 2, 72, 72), [img('icon_heart_pill', raycast=False)]),
        dyn_text('Hearts', '0', 40, R(20, 4, 150, 60), color=WHITE, outline='#1F3A5FCC')])
    home = round_btn('HomeButton', 'blue', -80, -70, 'icon_home', 100, amin=(1, 1))
    hint = node('Hint', R(0, -150, 620, 76, (0.5, 1)), [img('toast_bg', color='#1F3A5FC0', raycast=False)], [
        label('Label', 'Push the stick to drive!', '推动摇杆开车吧！', 34, R(0, 2, 600, 64), color=WHITE, bold=True)])
    # To the right, so the ambulance at the hospital's door stays in sight beside it.
    banner = node('FinishBanner', R(360, 30, 440, 300), [], [
        node('Frame', R(0, 0, 440, 300), [img('panel_frame', raycast=True)]),
        node('Ribbon', R(0, 140, 400, 85), [img('ribbon_title', raycast=False)], [
            label('Title', 'Well done!', '真棒！', 36, R(0, 10, 300, 56), color=WHITE, outline='#7A1F2B', bold=True)]),
        node('Heart', R(-130, 20, 96, 96), [img('ride_heart', raycast=False)]),
        node('Arrow', R(-50, 20, 64, 54), [img('ride_arrow', raycast=False)]),
        node('Coin', R(25, 20, 88, 88), [img('icon_coin', raycast=False)]),
        dyn_text('Coins', '+0', 52, R(128, 20, 130, 80), color='#E0A420', outline='#FFFFFF'),
        label('Note', 'Your hearts became coins!', '爱心变成了金币！', 24, R(0, -80, 400, 44), bold=True),
    ], active=False)
    return node(CANVAS, {}, [
        {'type': 'Canvas', 'renderMode': 'ScreenSpaceOverlay', 'sortingOrder': 0},
        {'type': 'CanvasScaler', 'uiScaleMode': 'ScaleWithScreenSize', 'referenceResolution': [1280, 720],
         'matchWidthOrHeight': 0.5},
        {'type': 'GraphicRaycaster'}], [move, look, jump, pill, home, hint, banner])


def touch_buttons():
    """The manager of the scene's touch buttons: the look stick and the jump button."""
    return {'name': 'TouchButtons', 'components': [{
        'type': 'TouchButtonManager', 'graphicRaycaster': CANVAS, 'eventSystem': 'EventSystem',
        'touchButtons': [CANVAS + '/LookBar', CANVAS + '/JumpButton']}]}


def ride_fields():
    """The ride's references into the screen."""
    return {'heartsText': CANVAS + '/HeartsPill/Hearts', 'heartsPill': CANVAS + '/HeartsPill',
            'hint': CANVAS + '/Hint', 'finishBanner': CANVAS + '/FinishBanner',
            'finishText': CANVAS + '/FinishBanner/Coins', 'homeButton': CANVAS + '/HomeButton',
            'controls': [CANVAS + '/MoveBar', CANVAS + '/LookBar', CANVAS + '/JumpButton', CANVAS + '/HomeButton']}
