"""Panels: result and pause."""
from .kit import *  # noqa: F401,F403

def result_panel(cls, en, zh, face, msg_en, msg_zh, next_icon, next_en, next_zh, extra_fields=None):
    content = [
        node('Stars', R(0, 120, 300, 80), [], [
            node('S1', R(-90, -10, 64, 64), [img('icon_star', raycast=False)]),
            node('S2', R(0, 8, 80, 80), [img('icon_star', raycast=False)]),
            node('S3', R(90, -10, 64, 64), [img('icon_star', raycast=False)])]) if cls == 'WinPanel' else
        node('Drops', R(0, 120, 300, 80), [], [node('D1', R(0, 0, 60, 60), [img('water_drop', raycast=False)])]),
        node('Patient', R(-150, 0, 170, 170), [img(face, raycast=False)]),
        label('Message', msg_en, msg_zh, 38, R(90 if cls != 'WinPanel' else 60, 0, 300 if cls != 'WinPanel' else 250, 150),
              color=INK, bold=True),
        round_btn('HomeBtn', 'orange', -230, -150, 'icon_home', 104),
        round_btn('RestartBtn', 'blue', -110, -150, 'icon_restart', 104),
        pill('NextBtn', 'green', 130, -150, next_en, next_zh, icon=next_icon, w=280, h=104, size=36),
    ]
    if cls == 'WinPanel':
        # Share the picture of the healed patient (behind the grown-up check).
        content.append(round_btn('ShareBtn', 'blue', 262, 0, 'icon_share', 96))
    fields = {'formTransForm': 'Form', 'nextBtn': F('NextBtn'), 'restartBtn': F('RestartBtn'), 'homeBtn': F('HomeBtn')}
    fields.update(extra_fields or {})
    return panel(cls, fields, [mask(), window(700, 480, en, zh, content)])

write('WinPanel', result_panel('WinPanel', 'Well done!', '太棒了！', 'patient1_face', 'All better!', '治好啦！',
                               'icon_next', 'Next', '下一关',
                               {'OpenButtnAnime': True, 'fadeTime': 0.6, 'buttons': [F('NextBtn')], 'patientFace': F('Patient'),
                                'shareBtn': F('ShareBtn')}))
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
