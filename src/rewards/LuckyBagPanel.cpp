/*
 * Holds what the lucky-bag panels share: pausing the game, the prize animation, the delayed close
 * button and the video reward. All panels share one TimeHold, which records who holds the pause
 * and the time scale to give back. ShowPanel joins it, and HidePanel or OnDestroy leaves it
 * through ReleaseTime. Because the scale is 0 meanwhile, every wait uses real seconds and every
 * tween is set to SetUpdate(true).
 */
#include "rewards/LuckyBagPanel.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"

namespace hc {
namespace {

// The open panels that hold the pause, and the time scale found by the first
// of them. Handles, so a panel that went without closing (its engine ended)
// holds nothing.
struct TimeHold {
  std::vector<eng::Ref<LuckyBagPanel>> holders;
  float found = 1;
  void Prune() {
    std::erase_if(holders, [](const eng::Ref<LuckyBagPanel>& r) { return !r; });
  }
};

TimeHold& Hold() {
  static TimeHold hold;
  return hold;
}

}  // namespace

void LuckyBagPanel::ShowPanel() {
  BasePanel::ShowPanel();
  // Shown again while open (a second event of its kind): it holds the pause once.
  if (!holdsTime_) {
    TimeHold& hold = Hold();
    // Pruned before the empty check, or a panel that vanished while open would keep an outdated
    // scale in use. Only the first holder records it: if the rain opens at scale 1 and a bag
    // follows, found stays 1 and does not become the 0 set by the rain.
    hold.Prune();
    if (hold.holders.empty()) hold.found = eng::Time::timeScale();
    hold.holders.emplace_back(this);
    holdsTime_ = true;
  }
  eng::Time::SetTimeScale(0);
}

std::optional<float> LuckyBagPanel::heldTimeScale() const {
  if (!holdsTime_) return std::nullopt;
  return Hold().found;
}

void LuckyBagPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  // Removes every object with the tag, so two events of the same kind are cleared by one close.
  for (eng::SceneObject* event : eng::Engine::Current()->FindAllWithTag(EventTag())) eng::Engine::Current()->Destroy(event);
  ReleaseTime();
}

// Covers a panel destroyed without HidePanel; after a normal close holdsTime_ is already false and
// this does nothing.
void LuckyBagPanel::OnDestroy() { ReleaseTime(); }

void LuckyBagPanel::ReleaseTime() {
  if (!holdsTime_) return;
  holdsTime_ = false;
  TimeHold& hold = Hold();
  std::erase_if(hold.holders, [this](const eng::Ref<LuckyBagPanel>& r) { return !r || r.get() == this; });
  // Another event is still open over the game: it stays paused.
  if (hold.holders.empty()) eng::Time::SetTimeScale(hold.found);
}

RewardPrize LuckyBagPanel::DrawPrize() {
  // The default case stands for the draw of 5, the last of the six.
  switch (eng::Random::Range(0, 6)) {
    case 0: return {RewardPrize::kCoins, 100};
    case 1: return {RewardPrize::kBrawns, 1};
    case 2: return {RewardPrize::kCoins, 200};
    case 3: return {RewardPrize::kBrawns, 2};
    case 4: return {RewardPrize::kCoins, 300};
    default: return {RewardPrize::kBrawns, 3};
  }
}

RewardPrize LuckyBagPanel::GetReward() {
  RewardPrize prize = DrawPrize();
  eng::Log::Info(prize.LogLine());
  // Granted before the notice opens, so the prize is kept even if the notice is never collected.
  prize.Grant();
  prize.ShowNotice();
  return prize;
}

// The callback captures nothing and GetReward is static, so the reward is paid even though the
// panel has closed by then.
void LuckyBagPanel::AskVideo(const char* tag) {
  eng::Log::Info("请求视频，需要制定类型 JOperate.LBR或JOperate.RP");
  RequestVideo(
      tag,
      [](bool ok) {
        if (!ok) return;  // the event has closed already; a failed video pays nothing
        eng::Log::Info("获得道具");
        GetReward();
      },
      VideoForm::Normal);
}

void LuckyBagPanel::StartPop(eng::SceneObject* prize) {
  if (!prize) return;
  StartRoutine(Pop(prize));
}

eng::Routine LuckyBagPanel::Pop(eng::Ref<eng::SceneObject> prize) {
  eng::SceneObject* p = prize.get();
  if (!p) co_return;
  p->SetActive(true);
  eng::SceneObject* art = p->GetChild(0);
  if (!art) co_return;
  // The prize is reset before the delay, so a repeated pop does not flash at its old size and
  // tilt.
  art->SetLocalScale({0, 0, 0});
  art->SetLocalEulerAngles({0, 0, 0});
  co_await eng::WaitRealSeconds(kPopDelay);
  // Looked up again because the prize or its child may have gone during the wait.
  art = prize ? prize->GetChild(0) : nullptr;
  if (!art) co_return;
  // Ends the swing of an earlier pop, which loops forever and would otherwise fight the new one
  // over the same art.
  swing_.Kill();
  swing_ = eng::Tween::Sequence();
  swing_.Append(eng::Tween::Scale(art, 1.0f, kPopSeconds).SetEase(eng::Ease::InOutBack))
      .Append(eng::Tween::LocalRotate(art, {0, 0, kSwingDegrees}, kSwingSeconds)
                  .SetEase(eng::Ease::Linear)
                  .SetLoops(-1, eng::LoopType::Yoyo))
      .SetUpdate(true)
      .SetAutoKill(false);
}

void LuckyBagPanel::StartCloseButton() {
  if (eng::Button* b = closeBtn.get()) b->gameObject()->SetLocalScale({0, 0, 0});
  StartRoutine(GrowCloseButton());
}

eng::Routine LuckyBagPanel::GrowCloseButton() {
  // closeBtnTime counts from the StartCloseButton call, in whole real seconds.
  co_await eng::WaitRealSeconds(static_cast<float>(closeBtnTime));
  if (eng::Button* b = closeBtn.get())
    eng::Tween::Scale(b->gameObject(), 1.0f, fadeTime).SetEase(eng::Ease::OutBounce).SetUpdate(true);
}

void LuckyBagPanel::Punch(eng::SceneObject* obj) {
  if (!obj) return;
  // Clears the previous bounce and returns to scale 1, so quick taps do not build on a
  // half-swollen size.
  eng::Tween::Kill(obj);
  obj->SetLocalScale({1, 1, 1});
  eng::Tween::Sequence()
      .Append(eng::Tween::Scale(obj, 1.12f, 0.06f))
      .Append(eng::Tween::Scale(obj, 1.0f, 0.1f))
      .SetUpdate(true);
}

void LuckyBagPanel::Reflect(eng::TypeBuilder<LuckyBagPanel>& t) {
  t.Inherit<BasePanel>().Field("closeBtn", &LuckyBagPanel::closeBtn).Field("closeBtnTime", &LuckyBagPanel::closeBtnTime);
}

}  // namespace hc
