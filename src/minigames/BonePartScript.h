#pragma once
// BonePartScript: a bone piece of the bone puzzle, or a slot for one. A piece
// is dragged by its ItemDragScript; its box collider is on only while the
// finger holds it. A piece that touches the slot with its number glides in
// and stays; one let go anywhere else flies back to its place in the tray.
// Slots only answer: their animator plays "BonesSuccess" when their piece
// arrives.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "treatment/ToolHooks.h"

namespace eng {
class Collider2D;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class ItemDragScript;

class BonePartScript : public eng::Component,
                       public DraggableTool,
                       public eng::ITriggerHandler,
                       public eng::PointerDownHandler,
                       public eng::PointerUpHandler {
 public:
  int boneIndex = 0;  ///< a piece fits the slot with the same index
  bool part = true;   ///< a piece (true) or a slot (false)
  /// The slot's small picture (its number) hidden when the piece arrives.
  eng::Ref<eng::SceneObject> smallImageObject;
  std::string placedSound = "Sounds/SmallParticle";

  // --- run-time state
  bool boneMatched = false;
  eng::Vec3 startPosition;  ///< the piece's place in the tray (local)
  bool holdingThisPart = false;

  /// A placed piece stays in its slot.
  bool KeepsItsPlace() const override { return boneMatched; }
  /// Sends the piece back to its place in the tray (a scene binding; a release does it).
  void ReturnToStartPosition();
  /// Puts the piece back in the tray, not placed and free to drag at `draggingSpeed` (the puzzle's set-up).
  void ResetPiece(float draggingSpeed);

  void Awake() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  static void Reflect(eng::TypeBuilder<BonePartScript>& t);

 private:
  ItemDragScript* drag() const;
  eng::Collider2D* box() const;
  eng::Routine ReturnRoutine();
  eng::Routine Approach(eng::Ref<eng::SceneObject> slot);
  eng::RoutineHandle return_;
  eng::Vec3 restScale_{1, 1, 1};
  bool scalesWhenGrabbed_ = false;
};

}  // namespace hc
