#pragma once
// ItemDragScript: the drag component of every tool. While the pointer holds
// the tool it follows the pointer smoothly, clamped below the play area's top
// limit ("GameCanvas/TopLimit"); released, it glides back home. Its flags are
// how the held tool, the side tools and the movement locks hold, release and
// send tools home; disabling the component freezes the tool where it is.
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Image;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class ItemDragScript : public eng::Component, public eng::PointerDownHandler, public eng::PointerUpHandler {
 public:
  float draggingSpeed = 12;
  bool isHoldingItem = false;
  eng::Vec3 startPosition;
  eng::Vec3 offsetVector;
  bool scaleWhenGrabbed = false;
  eng::Vec3 scaleVector{1, 1, 1};
  eng::Vec3 originalScale{1, 1, 1};
  bool returnToStartPosition = true;
  bool returningToStartPosition = false;
  eng::Vec3 topLimit;  // screen point of the play area's top limit, kept current while held
  bool selectorType = false;
  eng::AssetRef<eng::Sprite> selectedSprite;
  eng::Ref<eng::Image> selectorImage;

  /// Records the home position and the resting scale (after placement).
  void ItemDragAwake();
  /// Whether the object carries a component that makes it a draggable tool.
  bool CarriesTool() const;
  /// Whether one of the object's tool components keeps the tool where it is now.
  bool ToolKeepsItsPlace() const;
  /// One frame of the glide home (local position towards the home point,
  /// z = 10); true once the tool is home, with its resting scale and picture.
  bool StepHome(float dt);
  /// The pointer holding the tool (-1 the mouse), valid while isHoldingItem.
  int holdingPointer() const { return pointer_; }
  /// A finger (or the mouse) holds the tool now.
  bool heldByFinger() const { return isHoldingItem && heldByPointer_; }
  /// A finger holds the tool and it is not `pointerId`: that pointer's press
  /// and release leave the tool alone.
  bool HeldByAnotherPointer(int pointerId) const;

  void Start() override;
  void Update() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  /// Lets the tool go (tools call it with false to release it).
  void OnApplicationPause(bool paused) override;
  static void Reflect(eng::TypeBuilder<ItemDragScript>& t);

 private:
  eng::Vec2 PointerPosition() const;
  void RefreshTopLimit();
  eng::Ref<eng::SceneObject> topLimitObject_;
  bool PointerStillDown() const;
  int pointer_ = -1;
  bool heldByPointer_ = false;  // isHoldingItem came from a press (not from a walking tool)
  eng::Vec2 lastPointer_;
};

}  // namespace hc
