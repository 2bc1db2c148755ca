#pragma once
// FDPanel: the "Random props" lucky bag. One of four prize objects (a lucky
// bag, a treasure chest, a balloon, a rattle) waits to be opened: each tap of
// the big button adds one to a bar that loses a tap a second; when the bar is
// full (3 to 7 taps) a rewarded video is asked for and the panel closes.
#include <cstdint>
#include <string>
#include <vector>

#include "lang/Language.h"
#include "rewards/LuckyBagPanel.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

namespace hc {

class FDPanel : public LuckyBagPanel {
 public:
  static constexpr const char* kPanelName = "FDPanel";
  static constexpr const char* kEventTag = "FD";
  static constexpr int kPrizeObjects = 4;
  /// The bar loses this much every step (0.1 s of real time): one tap a second.
  static constexpr float kDecayStep = 0.1f;
  static constexpr float kDecaySeconds = 0.1f;

  // --- fields in declaration order (closeBtn and closeBtnTime come with the base)
  std::vector<eng::Ref<eng::SceneObject>> FdTypeObj;
  eng::Ref<eng::Button> openBtn;
  eng::Ref<eng::Text> fdBtnText;
  eng::Ref<eng::Text> fdContext;
  eng::Ref<eng::Slider> fdSlider;
  float btnNum = 0;
  int32_t btnMax = 5;
  int32_t fdIndex = 0;

  void Init() override;
  void ShowPanel() override;
  /// One tap of the button.
  void onBtn();
  /// Leaves the event (the panel closes).
  void onDele();

  /// The instruction line and the button caption of prize object `index` (0 to 3).
  static std::string Instruction(int index, Language lang);
  static std::string Caption(int index, Language lang);

  static void Reflect(eng::TypeBuilder<FDPanel>& t);

 protected:
  const char* EventTag() const override { return kEventTag; }

 private:
  eng::Routine Decay();
  void ShowProgress();
};

}  // namespace hc
