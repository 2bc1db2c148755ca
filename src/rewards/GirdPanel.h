#pragma once
// GirdPanel: nine closed gift boxes. Each draw opens one random unopened box:
// its cover pops away, its prize grows into view, and the prize is added to
// the profile and shown on the reward notice. Opened boxes stay open for good
// ("GirdBox0".."GirdBox8" hold 1). Two draws per opening of the panel are
// free; after that, and whenever two or more boxes are open when the panel
// starts, a draw costs a rewarded video. With every box open, neither draw
// is offered.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"
#include "rewards/RewardPrize.h"
#include "shell/BasePanel.h"

namespace hc {

class GirdItem;
class GirdImg;

class GirdPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "GirdPanel";
  static constexpr int kBoxes = 9;
  /// The box pops and its prize grows before the reward notice opens.
  static constexpr float kRevealSeconds = 0.9f;

  // --- fields in declaration order
  eng::Ref<eng::Button> closeBtn;
  eng::Ref<eng::Button> openBtn;
  eng::Ref<eng::Button> freeBtn;
  std::vector<eng::Ref<GirdItem>> Items;
  std::vector<eng::Ref<GirdImg>> imgs;
  /// Entry 0 the coin picture, entry 1 the brawn picture.
  std::vector<eng::AssetRef<eng::Sprite>> sprites;
  std::vector<int32_t> dwIds{0, 1, 2, 3, 4, 5, 6, 7, 8};
  int32_t drawCount = 0;
  int32_t drawLimitCount = 2;
  /// Shown once every box is open, in place of the draw buttons (scene data; optional).
  eng::Ref<eng::SceneObject> doneNote;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// A free draw.
  void DrawBox();
  /// A draw for a rewarded video.
  void AdDrawBox();
  /// Pays box `dwId`, marks it opened and shows the notice.
  void OnDraw(int dwId);

  /// 2 (brawns) for the odd ids, 1 (coins) otherwise.
  static int GetDrawType(int id);
  std::shared_ptr<eng::Sprite> GetImg(int kind) const;
  static RewardPrize PrizeOf(int id);
  /// Whether box `id` is stored as opened.
  static bool IsOpened(int id);
  /// Grants box `id` and stores it opened (flushed): the part that must happen
  /// whether or not a panel is there to show it.
  static void OpenBox(int id);
  /// A random stored-unopened box, or none when all are open.
  static std::optional<int> PickUnopened();
  /// A box was just opened and its notice is not collected yet.
  bool revealing() const { return revealing_; }

  static void Reflect(eng::TypeBuilder<GirdPanel>& t);

 private:
  void ShowOpened(int id);
  void ChooseButtons();
  bool AllOpen() const { return dwIds.empty(); }
  static void OnVideo(bool ok, eng::Ref<GirdPanel> panel);
  bool revealing_ = false;  // a box opened and its notice not collected yet
};

}  // namespace hc
