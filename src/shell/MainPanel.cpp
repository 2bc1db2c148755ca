/*
 * Runs the main menu: it fills in the coin and stamina figures, wires the buttons to other panels
 * and lets the host decide which optional buttons and entrances appear. Host answers come through
 * callbacks tied to this panel, so the menu is usable before they arrive and is adjusted
 * afterwards. Update calls GetBrawn on each frame, which advances the refill held by BrawnManager
 * and redraws the figures when the count changes. Other panels reach the open menu through the
 * static RefreshShown.
 */
#include "shell/MainPanel.h"

#include "bridge/AdShow.h"
#include "bridge/ClientIdeSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "profile/BrawnManager.h"
#include "shell/BrawnPanel.h"
#include "shell/GetCoinsPanel.h"
#include "shell/LevelPanel.h"
#include "shell/PackPanel.h"
#include "shell/SettingPanel.h"
#include "shell/UIManager.h"

namespace hc {
namespace {

void ShowButton(const eng::Ref<eng::Button>& b, bool shown) {
  if (auto* button = b.get()) button->gameObject()->SetActive(shown);
}

}  // namespace

void MainPanel::Init() {
  // Runs before the figures are read at the end of Init, so a first start shows the defaults it
  // writes.
  BrawnManager::instance().MainMenuFirstRun();
  ClientIdeSystem::Control("onChannelInfo",
                           ClientIdeSystem::ChannelCallback(this, [this](const ChannelObj& c) { ApplyButtons(c); }));
  RequestEntrances();

  // Gives these buttons one shared handler shape: open the target, then play the click. `show` is
  // captured by value because the handler outlives this function.
  auto opens = [this](const eng::Ref<eng::Button>& b, const char* what, auto show) {
    Bind(b, what, [show] {
      show();
      ClickSound();
    });
  };
  opens(playBtn, "playBtn", [] { UIManager::instance().ShowPanel<LevelPanel>(); });
  opens(privacyBtn, "privacyBtn", [] { AdShow::AdYscl(); });
  opens(moveBtn, "moveBtn", [] { AdShow::AdMore(); });
  opens(settingBtn, "settingBtn", [] { UIManager::instance().ShowPanel<SettingPanel>(); });
  opens(coinsBtn, "coinsBtn", [] { UIManager::instance().ShowPanel<GetCoinsPanel>(); });
  opens(brawnBtn, "brawnBtn", [] { UIManager::instance().ShowPanel<BrawnPanel>(); });
  // The reward panels are opened by class name: the shell does not depend on them.
  opens(signBtn, "signBtn", [] { UIManager::instance().Show("SignPanel"); });
  opens(shopBtn, "shopBtn", [] { UIManager::instance().Show("GunShopPanel"); });
  opens(turnBtn, "turnBtn", [] { UIManager::instance().Show("TurnPanel"); });
  opens(packBtn, "packBtn", [] { UIManager::instance().ShowPanel<PackPanel>(); });

  ChangeCoins();
  ChangeBrawn();
}

void MainPanel::RequestEntrances() {
  ClientIdeSystem::Control("onChannelInfo",
                           ClientIdeSystem::ChannelCallback(this, [this](const ChannelObj& c) { ApplyEntrances(c); }));
}

void MainPanel::ApplyButtons(const ChannelObj& c) {
  ShowButton(moveBtn, c.moreGames());
  ShowButton(privacyBtn, c.ysclBtn());
}

void MainPanel::ApplyEntrances(const ChannelObj& c) {
  const std::vector<bool>& on = c.entranceArr();
  // Only the overlap of flags and entrances is touched, which keeps both indexes in range. With
  // three entrances and two flags, the third entrance keeps the state it had.
  size_t n = std::min(on.size(), sceneEntrance.size());
  for (size_t i = 0; i < n; ++i)
    if (auto* entry = sceneEntrance[i].get()) entry->SetActive(on[i]);
}

void MainPanel::ShowPanel() {
  gameObject()->SetActive(true);
  // Fully transparent until the host answers, so no unfinished background is seen while waiting.
  if (auto* bg = bgImg.get()) bg->color = {0, 0, 0, 0};
  ClientIdeSystem::Control("CustomizeImg", kPictureIndex, ClientIdeSystem::PictureCallback(this, [this](Picture picture) {
                             eng::Image* bg = bgImg.get();
                             if (!bg) return;
                             if (!picture) {
                               eng::Log::Info("未获得主菜单页面图片");
                             } else {
                               // White shows the picture in its own colours, and alpha 0 gives the
                               // fade below its starting point.
                               bg->color = {1, 1, 1, 0};
                               bg->SetSprite(picture);
                             }
                             // Runs with or without a picture, so the background ends opaque in
                             // both cases.
                             eng::Tween::Fade(bg, 1, 1.0f).SetEase(eng::Ease::OutCirc);
                           }));
  AdShow::AdHome();
}

void MainPanel::HidePanel(std::function<void()> cellBack) {
  // The menu disappears at once; the base class still follows, as it receives `cellBack`.
  gameObject()->SetActive(false);
  BasePanel::HidePanel(std::move(cellBack));
}

void MainPanel::ShowEntranceScene(const std::string& scene) {
  if (!eng::Engine::Current()->LoadScene(scene)) eng::Log::Warning("MainPanel: entry point names no scene \"", scene, "\"");
  ClickSound();
}

void MainPanel::ChangeCoins() {
  if (auto* t = coins.get()) t->text = std::to_string(BrawnManager::instance().Coins());
}

void MainPanel::RefreshShown() {
  // Does nothing when no menu is registered, so reward panels may call this from any scene.
  if (auto* menu = dynamic_cast<MainPanel*>(UIManager::instance().Find(kPanelName))) {
    menu->ChangeBrawn();
    menu->ChangeCoins();
  }
}

void MainPanel::ShowEntrancePanel(const std::string& name) {
  if (!UIManager::instance().Show(name)) eng::Log::Warning("MainPanel: entry point names no panel \"", name, "\"");
  ClickSound();
}

void MainPanel::ChangeBrawn() {
  BrawnManager& profile = BrawnManager::instance();
  int32_t now = profile.Brawns();
  // Reads as current over maximum, for example "3/5". The countdown is visible at 3 and hidden at
  // 5 or above.
  if (auto* t = brawns.get()) t->text = std::to_string(now) + "/" + std::to_string(profile.BrawnsMax);
  if (auto* t = brawnsTime.get()) {
    bool refilling = now < profile.BrawnsMax;
    t->gameObject()->SetActive(refilling);
    // Emptied so that an old countdown is not seen when the label next appears, before GetBrawn
    // writes a new one.
    if (!refilling) t->text.clear();
  }
  // Entrances are asked for again with each stamina redraw, so their state follows the host's
  // latest answer.
  RequestEntrances();
}

// Takes one refill step and shows its result. The countdown is optional: without one, timeSpan and
// the label keep their last values.
void MainPanel::GetBrawn() {
  BrawnManager& profile = BrawnManager::instance();
  BrawnRefill step = profile.RefillStep();
  if (step.countdownSeconds) {
    // Holds the elapsed part of the current wait, not the remaining one: with BrawnsTime at 300
    // and 120 seconds left it becomes 180.
    timeSpan = std::chrono::seconds(profile.BrawnsTime - *step.countdownSeconds);
    if (auto* t = brawnsTime.get()) t->text = BrawnManager::FormatCountdown(*step.countdownSeconds);
  }
  // Redrawing only on a change matters because this runs every frame and ChangeBrawn also sends a
  // request to the host.
  if (step.brawnsChanged) ChangeBrawn();
}

void MainPanel::Update() { GetBrawn(); }

void MainPanel::Reflect(eng::TypeBuilder<MainPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("coins", &MainPanel::coins)
      .Field("brawns", &MainPanel::brawns)
      .Field("brawnsTime", &MainPanel::brawnsTime)
      .Field("playBtn", &MainPanel::playBtn)
      .Field("privacyBtn", &MainPanel::privacyBtn)
      .Field("moveBtn", &MainPanel::moveBtn)
      .Field("settingBtn", &MainPanel::settingBtn)
      .Field("coinsBtn", &MainPanel::coinsBtn)
      .Field("brawnBtn", &MainPanel::brawnBtn)
      .Field("signBtn", &MainPanel::signBtn)
      .Field("shopBtn", &MainPanel::shopBtn)
      .Field("turnBtn", &MainPanel::turnBtn)
      .Field("packBtn", &MainPanel::packBtn)
      .Field("bgImg", &MainPanel::bgImg)
      .Field("sceneEntrance", &MainPanel::sceneEntrance)
      .Method("ChangeCoins", &MainPanel::ChangeCoins)
      .Method("ChangeBrawn", &MainPanel::ChangeBrawn)
      .Method("ShowEntrancePanel", &MainPanel::ShowEntrancePanel)
      .Method("ShowEntranceScene", &MainPanel::ShowEntranceScene);
}

}  // namespace hc
