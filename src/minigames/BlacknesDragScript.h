#pragma once
// BlacknesDragScript: the drag of the light window of the mouth-bacteria
// game (the darkness with a lit hole, "BlacknessHolder"). Held, it follows
// the finger smoothly below the play area's top limit; let go, it stays where
// it is, or glides home when `returnToStartPosition` is on. With a
// `moveArea` its centre stays inside that rectangle, so the window (and the
// grip a finger takes it by) never leaves the mouth it lights.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class BlacknesDragScript : public eng::Component, public eng::PointerDownHandler, public eng::PointerUpHandler {
 public:
  float draggingSpeed = 14;
  bool isHoldingItem = false;
  eng::Vec3 startPosition;
  eng::Vec3 offsetVector;  ///< screen pixels between the finger and the window
  bool scaleWhenGrabbed = false;
  eng::Vec3 scaleVector{1, 1, 1};
  bool returnToStartPosition = false;
  bool returningToStartPosition = false;
  eng::Vec3 topLimit;
  /// A sibling rectangle the window's centre stays inside (optional).
  eng::Ref<eng::SceneObject> moveArea;

  /// Takes the current place as the home place.
  void ItemDragAwake();

  void Awake() override;
  void Update() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  /// Lets the window go, paused or resumed alike.
  void OnApplicationPause(bool paused) override;
  static void Reflect(eng::TypeBuilder<BlacknesDragScript>& t);

 private:
  void LetGo();
  void KeepInsideArea();
  eng::Ref<eng::SceneObject> topLimitObject_;
  int pointer_ = -1;
};

}  // namespace hc
