#pragma once
// goLuckyDraw: the lottery board of DrawPanel. Eight boxes in running order;
// one draw picks a box by the weights 30-30-26-10-1-1-1-1 (percent), spends a
// draw and pays the box at once (so nothing is lost whatever happens next),
// then a highlight frame runs from where it last stopped to the end, two
// full laps, and a last lap that stops on the drawn box; only then the prize
// notice opens. While the frame runs the panel cannot be closed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace eng {
class Image;
class RectTransform;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class DrawPanel;

class goLuckyDraw : public eng::Component {
 public:
  static constexpr const char* kWeights = "30-30-26-10-1-1-1-1";
  static constexpr float kStepSeconds = 0.1f;
  static constexpr float kFrameDrop = 8;

  // --- fields in declaration order (scene data for the first two)
  eng::Ref<eng::Image> transparentBox;
  std::vector<eng::Ref<eng::RectTransform>> boxList;
  eng::Ref<eng::RectTransform> chooseBox;
  bool isRotate = false;
  int32_t index = 0;
  int32_t num = 0;
  std::string drawCountPPName = "DrovaniaLotteryDrawCount";
  std::vector<int32_t> AA;

  /// One draw (none left: asks the open panel for more; a run under way: ignored).
  void StartLuckyDraw();
  /// The position whose running weight sum first exceeds a random 1..total; 0 when none does.
  static int32_t RandomNum(const std::vector<int32_t>& rate, int32_t total);
  /// The eight weights of kWeights.
  static std::vector<int32_t> Weights();
  /// The box the frame sits on now (-1 before the first run).
  int32_t frameAt() const { return at_; }
  /// Steps of the last run (for tests: from the last stop to the end, two laps, then to the drawn box).
  int32_t stepsOfLastRun() const { return steps_; }

  void Start() override;
  static void Reflect(eng::TypeBuilder<goLuckyDraw>& t);

 private:
  eng::Routine Move(int32_t drawn);
  void StepTo(int32_t box);
  DrawPanel* Panel() const;
  int32_t at_ = -1;
  int32_t steps_ = 0;
};

}  // namespace hc
