#include "rewards/RewardPrize.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "profile/BrawnManager.h"
#include "shell/MainPanel.h"
#include "shell/TipsPanel.h"
#include "shell/UIManager.h"

namespace hc {

std::string RewardPrize::LogLine() const {
  return "奖励" + std::to_string(amount) + (kind == kBrawns ? "体力" : "金币");
}

void RewardPrize::Grant() const {
  BrawnManager& profile = BrawnManager::instance();
  if (kind == kBrawns) profile.AddBrawns(amount);
  else profile.AddCoins(amount);
}

void RewardPrize::ShowNotice(std::function<void()> collected) const {
  UIManager& ui = UIManager::instance();
  ui.ShowPanel<TipsPanel>();
  TipsPanel* tips = ui.GetPanel<TipsPanel>();
  if (!tips) {
    // The prize is granted already; without the notice the menu still shows it.
    eng::Log::Error("reward notice: TipsPanel cannot be shown");
    if (collected) collected();
    MainPanel::RefreshShown();
    return;
  }
  tips->UpdateContext(kind, amount, [collected = std::move(collected)] {
    if (collected) collected();
    MainPanel::RefreshShown();
  });
}

void RewardPrize::ShowNoticeAfter(float seconds, eng::Ref<eng::Object> shownOver, std::function<void()> collected) const {
  RewardPrize prize = *this;
  // No target: the wait must end even when the panel is gone, to refresh the menu.
  eng::Tween::Sequence()
      .AppendInterval(seconds)
      .AppendCallback([prize, shownOver, collected = std::move(collected)] {
        if (shownOver.get()) {
          prize.ShowNotice(collected);
          return;
        }
        if (collected) collected();
        MainPanel::RefreshShown();
      })
      .SetUpdate(true);
}

}  // namespace hc
