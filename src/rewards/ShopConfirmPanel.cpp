/*
 * Asks before a shop item is paid for and, for coin purchases, carries the purchase out. Purchase
 * checks the balance, then calls Ask, which fills the shown panel and parks the callback in yes_.
 * The handlers bound in Init either take that callback out, hide the panel and run it, or drop it
 * and hide. The coins are taken inside the callback, through ShopItems::Buy, so an unanswered
 * question spends nothing.
 */
#include "rewards/ShopConfirmPanel.h"

#include "audio/BKMusic.h"
#include "bridge/AdShow.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "profile/BrawnManager.h"
#include "rewards/ShopItems.h"
#include "shell/CoinDisplay.h"
#include "shell/GetCoinsPanel.h"
#include "shell/UIManager.h"

namespace hc {

std::string ShopConfirmPanel::Question(const std::string& nameCh, const std::string& name, int32_t coins) {
  if (coins == kVideo) return AdShow::AdFanYi("看一段视频，解锁" + nameCh + "？", "Watch a video to unlock the " + name + "?");
  return AdShow::AdFanYi("花" + std::to_string(coins) + "金币购买" + nameCh + "？",
                         "Buy the " + name + " for " + std::to_string(coins) + " coins?");
}

// Returns null when the panel can't be shown; `yes` is then dropped without being run.
ShopConfirmPanel* ShopConfirmPanel::Ask(std::shared_ptr<eng::Sprite> icon, const std::string& nameCh,
                                        const std::string& name, int32_t coins, std::function<void()> yes) {
  auto* p = UIManager::instance().ShowPanel<ShopConfirmPanel>();
  if (!p) {
    eng::Log::Error("ShopConfirmPanel cannot be shown; nothing is bought");
    return nullptr;
  }
  eng::Log::Info("购买确认: ", Question(nameCh, name, coins));
  // There is one slot: asking again on a panel still unanswered replaces the earlier callback.
  p->yes_ = std::move(yes);
  // Without a picture of its own the question keeps the layout's coin.
  if (eng::Image* i = p->picture.get(); i && icon) i->SetSprite(std::move(icon));
  if (eng::Text* t = p->question.get()) t->text = Question(nameCh, name, coins);
  const bool video = coins == kVideo;
  if (eng::Text* t = p->price.get()) t->text = video ? AdShow::AdFanYi("免费", "Free") : std::to_string(coins);
  if (eng::SceneObject* c = p->coinIcon.get()) c->SetActive(!video);
  if (eng::SceneObject* v = p->videoIcon.get()) v->SetActive(video);
  return p;
}

void ShopConfirmPanel::Purchase(std::shared_ptr<eng::Sprite> icon, const std::string& nameCh, const std::string& name,
                                int32_t coins, const std::string& prefix, int32_t id, std::function<void()> bought) {
  // At a price of 300, a balance of 250 goes straight to the coin panel, while a balance of 300
  // gets the question.
  if (BrawnManager::instance().Coins() < coins) {
    UIManager::instance().ShowPanel<GetCoinsPanel>();
    return;
  }
  Ask(std::move(icon), nameCh, name, coins, [prefix, id, coins, name, bought = std::move(bought)] {
    // The balance may have changed while the question stood, so Buy's answer decides; on false
    // nothing is stored and `bought` doesn't run.
    if (!ShopItems::Buy(prefix, id, coins)) {
      UIManager::instance().ShowPanel<GetCoinsPanel>();
      return;
    }
    eng::Log::Info("购买: ", name, " (", coins, " coins)");
    if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/coin");
    RefreshCoinDisplays();
    if (bought) bought();
  });
}

void ShopConfirmPanel::Init() {
  Bind(okBtn, "okBtn", [this] {
    // Moved into a local, so the action no longer hangs on the panel's member. A moved-from
    // function has unspecified content, hence the reset that follows.
    auto yes = std::move(yes_);  // once, also for a quick second tap
    yes_ = nullptr;
    // Hidden before the action runs, because the action may show a panel of its own, such as
    // GetCoinsPanel.
    UIManager::instance().HidePanel<ShopConfirmPanel>();
    if (yes) yes();
    ClickSound();
  });
  Bind(noBtn, "noBtn", [this] {
    yes_ = nullptr;
    UIManager::instance().HidePanel<ShopConfirmPanel>();
    ClickSound();
  });
}

void ShopConfirmPanel::Reflect(eng::TypeBuilder<ShopConfirmPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("picture", &ShopConfirmPanel::picture)
      .Field("question", &ShopConfirmPanel::question)
      .Field("price", &ShopConfirmPanel::price)
      .Field("coinIcon", &ShopConfirmPanel::coinIcon)
      .Field("videoIcon", &ShopConfirmPanel::videoIcon)
      .Field("okBtn", &ShopConfirmPanel::okBtn)
      .Field("noBtn", &ShopConfirmPanel::noBtn);
}

}  // namespace hc
