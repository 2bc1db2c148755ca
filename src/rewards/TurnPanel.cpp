/*
 * Draws a prize at random and turns the wheel to match it; the wheel never decides the result.
 * PlayTurn and the video answer lead to PlayDraw, whose tween ends in OnTurnFinished, where the
 * prize is paid, and the notice then calls OnCollect. Drawflag is the handshake of a series:
 * OnCollect raises it and PlayFiveDraw waits for it before the next spin. Three private flags
 * cover spinning, an uncollected prize and a running series, and together refuse further spins.
 */
#include "rewards/TurnPanel.h"

#include <cmath>

#include "audio/BKMusic.h"
#include "bridge/AdShow.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "profile/BrawnManager.h"
#include "shell/GetCoinsPanel.h"
#include "shell/MainPanel.h"
#include "shell/UIManager.h"

namespace hc {
namespace {

void PlaySfx(const char* res) {
  if (auto* music = BKMusic::instance()) music->PlaySound(res);
}

}  // namespace

// Odd sectors pay coins in steps of 100 and even ones pay brawns, half the sector number: 5 gives
// 300 coins, 6 gives 3 brawns.
RewardPrize TurnPanel::PrizeOf(int sector) {
  switch (sector) {
    case 1: return {RewardPrize::kCoins, 100};
    case 2: return {RewardPrize::kBrawns, 1};
    case 3: return {RewardPrize::kCoins, 200};
    case 4: return {RewardPrize::kBrawns, 2};
    case 5: return {RewardPrize::kCoins, 300};
    case 6: return {RewardPrize::kBrawns, 3};
    case 7: return {RewardPrize::kCoins, 400};
    default: return {RewardPrize::kCoins, 0};
  }
}

// The angle is brought into 0 to 360 and rounded to the nearest sector centre. 50° gives 1 and so
// sector 2; 350° rounds to 8, which the remainder wraps to sector 1.
int TurnPanel::SectorAt(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  return static_cast<int>(std::lround(a / 45.0f)) % kSectors + 1;
}

// The upper bound is exclusive, so 8 is never drawn.
int32_t TurnPanel::GetDwId() { return eng::Random::Range(1, 8); }

bool TurnPanel::busy() const { return seriesRunning_ || prizeWaiting_ || spinning_; }

void TurnPanel::Init() {
  if (auto* t = price.get()) t->text = "X" + std::to_string(drawPrice);
  BindAction(adDrawBtn, "adDrawBtn", [this] { AdPlayTurn(); });
  BindAction(coinDrawBtn, "coinDrawBtn", [this] { PlayTurn(); });
  BindAction(closeBtn, "closeBtn", [] { UIManager::instance().HidePanel<TurnPanel>(); });
}

void TurnPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

void TurnPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void TurnPanel::SetButtons(bool interactable) {
  for (auto* b : {adDrawBtn.get(), coinDrawBtn.get(), closeBtn.get()})
    if (b) b->interactable = interactable;
}

void TurnPanel::PlayTurn() {
  // While the series' video is asked for, a paid spin would run into the series.
  if (busy() || videoPending()) {
    eng::Log::Info("转盘: a spin is under way; the tap is ignored");
    return;
  }
  BrawnManager& profile = BrawnManager::instance();
  if (profile.Coins() < drawPrice) {
    UIManager::instance().ShowPanel<GetCoinsPanel>();
    return;
  }
  profile.DelCoins(drawPrice);
  if (auto* menu = dynamic_cast<MainPanel*>(UIManager::instance().Find(MainPanel::kPanelName))) menu->ChangeCoins();
  // Tells OnCollect that no series is waiting for Drawflag.
  isFiveDraw = false;
  PlayDraw();
}

void TurnPanel::AdPlayTurn() {
  if (busy()) {
    eng::Log::Info("转盘: a spin is under way; the tap is ignored");
    return;
  }
  eng::Ref<TurnPanel> self = this;
  RequestVideo("Draws", [self](bool ok) { OnSeriesVideo(ok, self); });
}

void TurnPanel::OnSeriesVideo(bool ok, eng::Ref<TurnPanel> panel) {
  if (!ok) {
    AdShow::AdAlert("抽奖失败!", "Lottery failed!");
    return;
  }
  TurnPanel* p = panel.get();
  if (!p || !p->gameObject()->activeInHierarchy() || p->closing()) {
    // The wheel is gone: the five spins are drawn at once and paid, so the video still counts.
    eng::Log::Info("转盘: closed before the video's answer; the five spins are drawn without the wheel");
    for (int i = 0; i < kSeriesSpins; ++i) {
      RewardPrize prize = PrizeOf(GetDwId());
      eng::Log::Info(prize.LogLine());
      prize.Grant();
    }
    MainPanel::RefreshShown();
    return;
  }
  // Set before the routine starts, so that OnCollect leaves Drawflag raised for it.
  p->isFiveDraw = true;
  p->StartRoutine(p->PlayFiveDraw());
}

eng::Routine TurnPanel::PlayFiveDraw() {
  // A spin still under way (or its notice) finishes first.
  if (spinning_ || prizeWaiting_) co_await eng::WaitUntil([this] { return !spinning_ && !prizeWaiting_; });
  seriesRunning_ = true;
  int count = kSeriesSpins;
  while (count > 0) {
    // A flag left raised by the previous prize would end the wait below at once and make PlayDraw
    // enable the buttons during the spin.
    Drawflag = false;
    PlayDraw();
    --count;
    co_await eng::WaitUntil([this] { return Drawflag; });
  }
  eng::Log::Info("结束抽奖");
  Drawflag = false;
  isFiveDraw = false;
  seriesRunning_ = false;
}

void TurnPanel::ClearTween() {
  sequence.Kill();
  sequence = {};
}

void TurnPanel::PlayDraw() {
  // Drawflag is false whenever a spin starts, so this locks all three buttons, closing included,
  // until OnCollect.
  SetButtons(Drawflag);
  // The sequence is set not to kill itself on completion, so the previous one has to be removed
  // here.
  ClearTween();
  eng::SceneObject* wheel = turnTable.get();
  const int turns = eng::Random::Range(4, 6);
  dwId = GetDwId();
  spinning_ = true;
  if (!wheel) {
    eng::Log::Error("转盘: no wheel in the resource; the prize is paid without a spin");
    OnTurnFinished();
    return;
  }
  const float z0 = wheel->localEulerAngles().z;
  // Adding z0 cancels the current angle, so the wheel ends at 45° × (dwId − 1) wherever it began.
  // From 90° with four turns and dwId 4 the total is 1440 + 360 − 135 + 90 = 1755; 90 − 1755 =
  // −1665, which is 135° on the circle, the place of sector 4.
  const float total = 360.0f * turns + 360.0f - 45.0f * (dwId - 1) + z0;
  // Half a sector is added because edges lie 22.5° from the centres. Starting from the current
  // position avoids a click before the wheel has moved.
  lastTick_ = static_cast<int>(std::floor((z0 + 22.5f) / 45.0f));
  sequence = eng::Tween::Sequence();
  sequence.Append(eng::Tween::Rotate(wheel, {0, 0, -total}, kSpinSeconds, eng::RotateMode::WorldAxisAdd)
                      .SetEase(eng::Ease::InOutCubic))
      .OnUpdate([this] { OnTurnUpdate(); })
      .OnComplete([this] { OnTurnFinished(); })
      .SetAutoKill(false)
      .SetTarget(this);
  sequence.Play();
}

void TurnPanel::OnTurnUpdate() {
  Drawflag = false;
  eng::SceneObject* wheel = turnTable.get();
  if (!wheel) return;
  // A click each time a sector edge passes the pointer.
  int tick = static_cast<int>(std::floor((wheel->localEulerAngles().z + 22.5f) / 45.0f));
  if (tick != lastTick_) {
    lastTick_ = tick;
    PlaySfx("Sounds/ratchet");
  }
}

// Pays by dwId, not by the wheel's angle, which also serves the path without a wheel. The grant
// comes before the notice, so the prize is kept even if it is never collected.
void TurnPanel::OnTurnFinished() {
  spinning_ = false;
  eng::Log::Info("奖牌ID:", dwId);
  RewardPrize prize = PrizeOf(dwId);
  eng::Log::Info(prize.LogLine());
  prize.Grant();
  prizeWaiting_ = true;
  PlaySfx("Sounds/prize");
  eng::Ref<TurnPanel> self = this;
  prize.ShowNoticeAfter(kRestSeconds, this, [self] {
    if (auto* p = self.get()) p->OnCollect();
  });
}

// In a series Drawflag stays raised until PlayFiveDraw resumes and clears it. After a single spin
// nobody waits for it, so it is lowered at once and the next PlayDraw finds it false.
void TurnPanel::OnCollect() {
  prizeWaiting_ = false;
  Drawflag = true;
  SetButtons(true);
  if (!isFiveDraw) Drawflag = false;
}

void TurnPanel::Reflect(eng::TypeBuilder<TurnPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("turnTable", &TurnPanel::turnTable)
      .Field("adDrawBtn", &TurnPanel::adDrawBtn)
      .Field("coinDrawBtn", &TurnPanel::coinDrawBtn)
      .Field("closeBtn", &TurnPanel::closeBtn)
      .Field("price", &TurnPanel::price)
      .Field("drawPrice", &TurnPanel::drawPrice)
      .Method("PlayTurn", &TurnPanel::PlayTurn)
      .Method("AdPlayTurn", &TurnPanel::AdPlayTurn);
}

}  // namespace hc
