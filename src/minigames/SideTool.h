#pragma once
// SideTool: a tool beside the tool bar that counts nothing. Dropped on its one
// target it flies onto it, plays its working animation there (the target
// may animate too), then flies home by itself. The thermometer and the gloves
// are side tools; so is the water remover of the mouth patient, whose target
// the level controller sets when the mouth opens (it drains the water once).
//
// While it works every other tool is frozen; the unfreeze waits until no
// popup is open (a popup its animation opened, or any other), so a popup's
// lock is never lifted under it. Whatever unlocks meanwhile, the tool is not
// moved by its drag component until it is home again.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "treatment/ToolHooks.h"

namespace eng {
class Animator;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class ItemDragScript;

class SideTool : public eng::Component,
                 public SideToolHooks,
                 public eng::ITriggerHandler,
                 public eng::PointerDownHandler,
                 public eng::PointerUpHandler {
 public:
  // --- scene data
  eng::Ref<eng::SceneObject> buttonsHolder;  ///< hidden while the tool works
  eng::Ref<eng::Animator> anim;              ///< states: name + "Active", name + "Idle"
  float activeAnimationLength = 1;
  /// A group hidden while the tool works (never an ancestor of the tool: that
  /// would stop the tool's own work).
  eng::Ref<eng::SceneObject> itemsHolder;
  eng::Ref<eng::SceneObject> target;
  eng::Ref<eng::SceneObject> indicator;  ///< shown while the tool is pressed
  std::string soundName;                 ///< played when the work starts
  bool playTargetAnimation = false;      ///< target's first child plays target name + "Active"
  /// Flight speed in canvas units per second (both ways).
  float flySpeed = 1600;
  /// Where the tool sits relative to its target while it works (canvas units),
  /// so that its working tip, not its middle, is on the spot.
  eng::Vec2 workOffset;

  // --- run-time state
  bool doingWork = false;

  bool IsDoingWork() const override { return doingWork; }
  void SetTarget(eng::SceneObject* t) override { target = t; }

  /// Starts the work on `spot` (a scene binding, or the drop on the target).
  void GoToPositionAndAnimate(eng::SceneObject* spot);
  /// The unfreeze at the end of the work.
  void EnableMovementForAllItems();
  /// The freeze at the start of the work, after `time` seconds (0: at once).
  void DisableMovementForAllItemsAfterTime(float time);

  void Awake() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  static void Reflect(eng::TypeBuilder<SideTool>& t);

  ItemDragScript* drag() const;

 private:
  eng::Routine Work(eng::Ref<eng::SceneObject> spot);
  eng::Routine FreezeAfter(float time);
  bool ItemsHolderIsSafeToHide() const;
};

}  // namespace hc
