#pragma once
// TipsPanel: the reward notice shown after a prize: a picture, a caption and a
// collect button whose action runs once.
#include <memory>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"
#include "shell/BasePanel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace hc {

class TipsPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "TipsPanel";

  eng::Ref<eng::Image> image;
  eng::Ref<eng::Text> countText;
  eng::Ref<eng::Button> getBtn;
  /// Prize pictures by kind: entry 0 the default, entry 1 for kind 2.
  std::vector<eng::AssetRef<eng::Sprite>> sprites;
  std::function<void()> GetAction;

  void Init() override;
  void ShowPanel() override;
  void UpdateContext(int type, int count, std::function<void()> cellBack);
  void UpdateContext(const std::string& name, std::shared_ptr<eng::Sprite> icon);
  void UpdateContext(const std::string& name, std::shared_ptr<eng::Sprite> icon, std::function<void()> cellBack);
  void GetImg(int type);
  /// The collect button's action.
  void Collect();
  /// Adds `next` to the collect action: a notice shown over one not yet
  /// collected runs both actions on the one tap.
  void AddAction(std::function<void()> next);

  static void Reflect(eng::TypeBuilder<TipsPanel>& t);
};

}  // namespace hc
