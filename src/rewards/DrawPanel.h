#pragma once
// DrawPanel: the lucky draw. Draws are counted in the store; a rewarded video
// adds five. The board (goLuckyDraw) draws and pays; this panel shows the
// count, opens the notice when the frame stops, and keeps its close button
// off while the frame runs. Prizes: brawns and coins, or one of four clinic
// vehicles that are then the garage's.
#include <array>
#include <cstdint>
#include <string>

#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"
#include "shell/BasePanel.h"

namespace eng {
class Text;
}

namespace hc {

class goLuckyDraw;

class DrawPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "DrawPanel";
  static constexpr int kBoxes = 8;
  static constexpr int32_t kDrawsPerVideo = 5;
  /// The item keys of boxes 4 to 7.
  static constexpr std::array<const char*, 4> kItemKeys = {"ItemTrailer3", "ItemTruck3", "ItemTrailer4", "ItemTrailer5"};

  // --- fields in declaration order
  eng::Ref<eng::Button> closeBtn, drawBtn, getCountBtn;
  eng::Ref<::hc::goLuckyDraw> goLuckyDraw;
  eng::Ref<eng::Text> numTxt;
  std::vector<eng::AssetRef<eng::Sprite>> itemSprite;
  std::string drawCountPPName = "DrovaniaLotteryDrawCount";

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// The count and the buttons by the draws left.
  void InitDrawCount();
  int32_t GetDrawCount() const;
  /// Five draws for a rewarded video.
  void AddDrawCount();
  /// Opens the notice of box `id` (paid already by PayDraw).
  void GetRewardDraw(int32_t id);
  /// Pays box `id`: brawns or coins, or the item stored as won.
  static void PayDraw(int32_t id);
  /// The item captions by language (boxes 4 to 7).
  static std::string ItemCaption(int32_t id);

  static void Reflect(eng::TypeBuilder<DrawPanel>& t);

 private:
  void Update() override;
  static void OnCountVideo(bool ok, eng::Ref<DrawPanel> panel, std::string key);
};

}  // namespace hc
