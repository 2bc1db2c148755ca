#pragma once
// PotionScript: a potion bottle on the shelf of the magic-potion panel, or an
// entry of its recipe card (`potion` off). A bottle is grabbed only while no
// pour and no recipe swap is under way; dropped on the blender it pours
// (flies to the pouring place, tips, colours the brew, has the manager check
// it, flies home and pops back in). Anywhere else it flies home.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "treatment/ToolHooks.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class ItemDragScript;

class PotionScript : public eng::Component,
                     public DraggableTool,
                     public eng::ITriggerHandler,
                     public eng::PointerDownHandler,
                     public eng::PointerUpHandler {
 public:
  int potionIndex = 0;
  /// True on bottles, false on recipe entries (scene data).
  bool potion = true;
  bool potionUsed = false;
  eng::Vec3 startPosition;
  bool holdingThisPotion = false;
  float startSpeed = 0;
  bool pouring = false;

  /// A pouring bottle moves itself: its drag component leaves it alone.
  bool KeepsItsPlace() const override { return pouring; }

  void Awake() override;
  void OnEnable() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  /// Starts the pouring sequence (the blender, or automatic pouring).
  void GoToPouringPositionAndPour();
  /// Lets the bottle go: it flies home (not while it pours).
  void Release();
  /// Takes the bottle as a grab does (automatic pouring).
  void TakeUp();
  ItemDragScript* drag() const;
  static void Reflect(eng::TypeBuilder<PotionScript>& t);

 private:
  eng::Routine Pour();
  void SetBoxEnabled(bool on);
};

}  // namespace hc
