#pragma once
// ShopConfirmPanel: the question before anything is bought or unlocked: the
// item's picture, "Buy X for N coins?" (or "Watch a video to unlock X?"),
// and yes / no. Only "yes" goes on; "no", or a panel that goes away, buys
// nothing. A question is no ad moment.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "shell/BasePanel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace hc {

class ShopConfirmPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "ShopConfirmPanel";
  /// `price` for a video unlock.
  static constexpr int32_t kVideo = -1;

  eng::Ref<eng::Image> picture;
  eng::Ref<eng::Text> question;
  eng::Ref<eng::Text> price;
  eng::Ref<eng::SceneObject> coinIcon, videoIcon;
  eng::Ref<eng::Button> okBtn, noBtn;

  /// Opens the question about the item `name` (by language: `nameCh` / `name`)
  /// costing `coins` (kVideo: a rewarded video); `yes` runs once on "yes".
  static ShopConfirmPanel* Ask(std::shared_ptr<eng::Sprite> icon, const std::string& nameCh, const std::string& name,
                               int32_t coins, std::function<void()> yes);

  /// The purchase of shop item `prefix` + `id` for `coins`: too few coins
  /// open the coin panel at once; otherwise the question, and on "yes" the
  /// coins are taken (checked again: nothing changes when they fell short
  /// meanwhile), the item is stored as owned, the coin displays refresh and
  /// `bought` runs.
  static void Purchase(std::shared_ptr<eng::Sprite> icon, const std::string& nameCh, const std::string& name,
                       int32_t coins, const std::string& prefix, int32_t id, std::function<void()> bought);

  void Init() override;
  /// The text of the question (for the log and tests).
  static std::string Question(const std::string& nameCh, const std::string& name, int32_t coins);

  static void Reflect(eng::TypeBuilder<ShopConfirmPanel>& t);

 private:
  std::function<void()> yes_;
};

}  // namespace hc
