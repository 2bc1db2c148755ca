#pragma once
// PackPanel: the one-time starter pack (2000 coins and 20 brawns) for a
// rewarded video; once taken its button never shows again and the panel
// says it is collected.
#include <memory>

#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"
#include "shell/BasePanel.h"

namespace hc {

class PackPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "PackPanel";
  static constexpr int kCoins = 2000;
  static constexpr int kBrawns = 20;

  eng::Ref<eng::Button> closeBtn, getPackBtn;
  eng::AssetRef<eng::Sprite> itemSprite;
  /// Says the pack is collected; shown instead of the button once it is taken.
  eng::Ref<eng::SceneObject> collectedNote;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void GetPackReward();
  /// Shows the pack button while the pack is not taken, the collected note after.
  void RefreshPackButton();
  /// The answer of the pack's video: `icon` was taken from the panel when it asked.
  static void OnPackVideo(bool ok, eng::Ref<PackPanel> panel, std::shared_ptr<eng::Sprite> icon);

  static void Reflect(eng::TypeBuilder<PackPanel>& t);
};

}  // namespace hc
