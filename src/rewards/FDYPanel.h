#pragma once
// FDYPanel: the "Lucky bag rain". An intro with a big bag, then 20 seconds of
// bags falling across the screen: tapping 3 to 7 of them asks for a rewarded
// video and ends the rain; the rain that runs out closes without a prize.
// Every way out (the close button, the target reached, the time up) clears
// the rain first, so no bag is left falling for a panel that is gone.
#include <cstdint>

#include "rewards/LuckyBagPanel.h"

namespace eng {
class Text;
}

namespace hc {

class RainAnime;

class FDYPanel : public LuckyBagPanel {
 public:
  static constexpr const char* kPanelName = "FDYPanel";
  static constexpr const char* kEventTag = "FDY";

  // --- fields in declaration order (closeBtn and closeBtnTime come with the base)
  eng::Ref<RainAnime> rainAnime;
  eng::Ref<eng::SceneObject> fdItem;
  eng::Ref<eng::Button> openBtn;
  eng::Ref<eng::Button> formBtn;
  eng::Ref<eng::SceneObject> OpenForm;
  eng::Ref<eng::SceneObject> FDYForm;
  int32_t btnNum = 0;
  int32_t btnMax = 5;
  /// Bags caught over the bags needed, on the rain screen.
  eng::Ref<eng::Text> countText;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// The intro's buttons: the rain screen shows and the rain starts.
  void StartRain();
  /// One bag caught.
  void OnBtnClick();
  /// Leaves the event: the rain is cleared, the panel closes.
  void onDele();

  static void Reflect(eng::TypeBuilder<FDYPanel>& t);

 protected:
  const char* EventTag() const override { return kEventTag; }

 private:
  void ShowCount();
};

}  // namespace hc
