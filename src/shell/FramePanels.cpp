/*
 * Gives the simple window panels their shared behaviour: a close button, and an ad moment reported
 * on opening and on closing. The base reads the moments through virtual calls, so a panel changes
 * what is reported without overriding ShowPanel or HidePanel. The close button goes through the
 * virtual Close to the UIManager.
 */
#include "shell/FramePanels.h"

#include "bridge/AdShow.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/BrawnManager.h"
#include "shell/UIManager.h"

namespace hc {

void FramePanel::Init() {
  BindAction(closeBtn, "closeBtn", [this] { Close(); });
}

namespace {

void Report(FrameMoment m) {
  switch (m) {
    case FrameMoment::None: break;
    case FrameMoment::AdCom: AdShow::AdCom(); break;
    case FrameMoment::AdInGame: AdShow::AdInGame(); break;
    case FrameMoment::AdHome: AdShow::AdHome(); break;
  }
}

}  // namespace

void FramePanel::ShowPanel() {
  BasePanel::ShowPanel();
  Report(OpenMoment());
}

void FramePanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  // Reported as soon as the base call returns; it does not wait for cellBack.
  Report(CloseMoment());
}

void FramePanel::Reflect(eng::TypeBuilder<FramePanel>& t) { t.Inherit<BasePanel>().Field("closeBtn", &FramePanel::closeBtn); }

// Close is written per class because the manager's HidePanel takes the concrete panel type as its
// template argument, which FramePanel cannot name.
#define HC_FRAME_PANEL_IMPL(Name)                                                          \
  void Name::Close() { UIManager::instance().HidePanel<Name>(); }                          \
  void Name::Reflect(eng::TypeBuilder<Name>& t) { t.Inherit<FramePanel>(); }

HC_FRAME_PANEL_IMPL(DrawPanel)
HC_FRAME_PANEL_IMPL(GaragePanel)
HC_FRAME_PANEL_IMPL(GunShopPanel)
HC_FRAME_PANEL_IMPL(SkinShopPanel)
HC_FRAME_PANEL_IMPL(UnlockSkinShopPanel)

#undef HC_FRAME_PANEL_IMPL

void ShopPanel::Init() {
  // The base call wires the close button, so leaving it out would leave the shop without one.
  FramePanel::Init();
  ChangeCoins();
}

void ShopPanel::ChangeCoins() {
  if (auto* t = coinsText.get()) t->text = std::to_string(BrawnManager::instance().Coins());
}

void ShopPanel::Close() { UIManager::instance().HidePanel<ShopPanel>(); }

void ShopPanel::Reflect(eng::TypeBuilder<ShopPanel>& t) { t.Inherit<FramePanel>().Field("coinsText", &ShopPanel::coinsText); }

}  // namespace hc
