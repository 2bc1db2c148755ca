"""Panels: frames of the reward features and shops."""
from .kit import *  # noqa: F401,F403

frames = [('DrawPanel', 'Lucky draw', '幸运抽奖', 'icon_star'), ('GaragePanel', 'Garage', '车库', 'icon_star'),
          ('GunShopPanel', 'Shop', '商店', 'icon_coin'), ('ShopPanel', 'Shop', '商店', 'icon_coin'),
          ('SkinShopPanel', 'Skins', '皮肤', 'icon_star'), ('UnlockSkinShopPanel', 'New skins', '解锁皮肤', 'icon_lock')]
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
