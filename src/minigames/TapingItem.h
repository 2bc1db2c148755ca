#pragma once
// TapingItem: the taping tool (plasters, tape, splint, cast). Dropped on one
// of its spots it flies there and stays; the child taps it `tapsNeeded` times
// (one taping animation per tap, the last one "TapingFinal") and the spot is
// taped. A tool with several spots goes home after each one and is ready for
// the next; after the last it reports its step (with the next-phase button,
// or the camera step after the last phase).
//
// Sections: scene data | run-time state | engine events | operations.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/math/Math.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "treatment/ToolHooks.h"

namespace eng {
class Animator;
class Image;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class ItemDragScript;

class TapingItem : public eng::Component,
                   public TapingToolHooks,
                   public eng::ITriggerHandler,
                   public eng::PointerDownHandler,
                   public eng::PointerUpHandler {
 public:
  // --- scene data
  std::vector<eng::Ref<eng::SceneObject>> allTargetItems;
  int targetItemsCountMin = 1, targetItemsCountMax = 1;
  std::vector<eng::Ref<eng::SceneObject>> allIndicatorImagesObjectHolders;
  int tapsNeeded = 3;
  eng::Ref<eng::SceneObject> tutorialObjectHolder;  ///< the hint card shown while the tool is in use
  eng::Ref<eng::SceneObject> buttonsHolder;
  eng::Ref<eng::Image> tutorialImageHolder;
  eng::AssetRef<eng::Sprite> thisItemTutorialImage;
  /// The hint card's check icon; its first child's animator has
  /// "CheckIconVisible", "CheckIconInvis" and "CheckIconFinished".
  eng::Ref<eng::SceneObject> tutorialCheckImageObjectHolder;
  bool thisItemMakesCharacterSad = false;
  bool itemAnimatedWhenOverItem = true;  ///< taps are taken
  eng::Ref<eng::Animator> anim;
  std::string animationName;  ///< the state of every tap but the last
  bool playFinishedItemUsingParticle = false;
  bool ObjectAnimateWhenTargetReached = false;  ///< the spot's "AnimationHolder" plays spot name + "Active"
  bool hideTargetGraphics = false;
  bool swapItemGraphics = false;
  eng::Ref<eng::SceneObject> activeItemGraphicsHolder, inactiveItemGraphicsHoler;
  bool setItemScaleWhenTargetReached = false;
  eng::Vec3 itemReachedScale{1, 1, 1};
  std::string itemSound;  ///< played on every tap
  std::string spotDoneSound = "Sounds/SmallParticle";
  std::string toolDoneSound = "Sounds/done";
  eng::Ref<eng::SceneObject> tappingAnimationHolder;  ///< the "tap me" hint

  // --- run-time state
  std::vector<eng::Ref<eng::SceneObject>> targetItems;
  std::vector<bool> itemsDone;
  std::vector<int> targetIndices;
  std::vector<eng::Ref<eng::SceneObject>> indicatorImagesObjects;
  int tapsOnItem = 0;
  bool readyForTapping = false;
  bool canTap = true;
  eng::Ref<eng::SceneObject> activeGameobject;
  /// The tool's step has been reported (it is reported once).
  bool completionReported = false;

  // --- engine events
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  // --- operations
  void SetItemAwake() override;
  std::vector<eng::Ref<eng::SceneObject>>& TapingTargets() override { return allTargetItems; }
  void ShowRestingGraphics() override;
  bool CheckIfAllItemsAreFinished() const override;
  bool KeepsItsPlace() const override { return readyForTapping || arriving_; }
  /// Moves onto `spot` as a drop there does.
  void GoToPositionAndAnimate(eng::SceneObject* spot);
  /// The tool is flying onto its spot.
  bool arriving() const { return arriving_; }

  ItemDragScript* drag() const;
  static void Reflect(eng::TypeBuilder<TapingItem>& t);

 private:
  void ShowMarkers(bool onlyNotDone, bool shown);
  void SetPatientCalm();
  void HideHints();
  void ShowHintCard();
  eng::Routine HideHintCardLater(int shownAs);
  eng::Routine Arrive(eng::Ref<eng::SceneObject> spot);
  eng::Routine TapRoutine();
  bool arriving_ = false;
  /// Counts every showing of the hint card (shared by all taping tools), so a
  /// late hide leaves the card alone once another tool has shown it again.
  static inline int hintCardShows_ = 0;
};

}  // namespace hc
