"""Panels: start and loading."""
from .kit import *  # noqa: F401,F403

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
                 [backdrop('#000000'), node('Form', STRETCH(), [], form)])

write('StartPanel', loading_panel('StartPanel', 'Hand Clinic', '小手诊所', 'Loading...', '加载中...'))
write('LoadPanel', loading_panel('LoadPanel', 'Getting the clinic ready', '诊室准备中', 'Loading...', '加载中...', logo=False))
