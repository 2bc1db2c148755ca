#pragma once
// UnlockSkinShopPanel: the clinic rooms, unlocked by a rewarded video (after
// a question of their own) instead of coins. The room in use colours the
// play scene's clinic room. Room 0 is in use from the start.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/BasePanel.h"

namespace hc {

class UnlockSkinItem;

class UnlockSkinShopPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "UnlockSkinShopPanel";

  // --- fields in declaration order (scene data, but the keys and tempId)
  eng::Ref<eng::Button> CloseBtn;
  std::vector<eng::Ref<UnlockSkinItem>> skinItems;
  std::string SaveSkinName = "NebbiTonItemSkin";
  std::string SaveCurrentSkinName = "CurrentNebbitonSkinNum";
  int32_t tempId = 0;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// Asks whether to watch a video for item `id`.
  void UnLock(int32_t id);
  /// Requests the video for item tempId; a watched one unlocks it.
  void UnLockSkin();
  void Use(int32_t id);
  void RefItem();

  static void Reflect(eng::TypeBuilder<UnlockSkinShopPanel>& t);

 private:
  UnlockSkinItem* Item(int32_t id) const;
  static void OnVideo(bool ok, eng::Ref<UnlockSkinShopPanel> panel, int32_t id, std::string prefix);
};

}  // namespace hc
