#pragma once
// RainAnime: the bag rain of FDYPanel. When the rain screen first shows it
// starts two real-time routines: a spawner that drops a bag every
// `createSpeed` seconds (slanted down to the left, or straight down) and a
// countdown of `time` seconds, after which the event closes without a prize.
// Bags fall inside `bagLayer`, so they go with the panel; a tapped bag
// counts for the open panel and goes. Stop() ends the rain and clears it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"

namespace eng {
class RectTransform;
class Text;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class RainBag;

class RainAnime : public eng::Component {
 public:
  static constexpr const char* kBagResource = "UI/Btn/FDBtn";

  // --- fields in declaration order (scene data for the first three and bagLayer)
  std::vector<eng::Ref<eng::SceneObject>> downPostions;
  std::vector<eng::Ref<eng::SceneObject>> italicPostions;
  eng::Ref<eng::Text> timeText;
  float minDownSpeed = 1.0f;
  float maxDownSpeed = 4.0f;
  float createSpeed = 0.4f;
  int32_t time = 20;
  int32_t index = 0;
  eng::Vec3 DownLine{0, 0, 0};
  float DidLine = 1400.0f;
  bool DownType = true;
  std::vector<eng::Ref<eng::SceneObject>> buttons;
  /// Where bags are made and fall (its local space holds the spawn points).
  eng::Ref<eng::SceneObject> bagLayer;

  /// Makes one falling bag at the next spawn point (null when the resource is missing).
  eng::SceneObject* InitBtn();
  /// Destroys one bag.
  void DieBtn(eng::SceneObject* bag);
  /// Destroys every bag on screen.
  void ClearBtn();
  /// Ends the rain: no more bags, no countdown, none left on screen.
  void Stop();
  /// A bag was touched: one tap for the open panel, and the bag pops.
  void OnBagTapped(RainBag* bag);
  bool raining() const { return raining_; }

  void Start() override;
  static void Reflect(eng::TypeBuilder<RainAnime>& t);

 private:
  eng::Routine Spawner();
  eng::Routine Countdown();
  void PopAt(eng::Vec3 localPosition);
  eng::SceneObject* layer();
  bool raining_ = false;
};

}  // namespace hc
