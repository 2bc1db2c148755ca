#pragma once
// HoldItemOverItem: the held tool. The player drags it (with its
// ItemDragScript) onto its target spots and holds it there until each spot's
// work is done, or drops it on a spot to start an action: open a popup or a
// panel, wait, walk onto the spot, set a picture. The tool chooses its spots
// at random at level start, shows their indicators while held, fades or
// shrinks a per-spot picture while it works and, once every chosen spot is
// done, plays its tick mark and reports one completion to the level
// controller. Tools can depend on each other (the second treats the first
// one's spots after it) and tools inside a popup can be sub-items of a tool
// in the tool bar.
//
// Sections: scene data | run-time state | engine events | operations |
// internals (drop, finish, routines).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "treatment/GameSound.h"
#include "treatment/ToolHooks.h"

namespace eng {
class Animator;
class Image;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class ItemDragScript;

class HoldItemOverItem : public eng::Component,
                         public DraggableTool,
                         public eng::ITriggerHandler,
                         public eng::PointerDownHandler,
                         public eng::PointerUpHandler {
 public:
  // --- scene data (the lists starting with "all" are the candidate pools)
  std::vector<eng::Ref<eng::SceneObject>> allTargetItems;
  int targetItemsCountMin = 1, targetItemsCountMax = 1;
  float progressTime = 1;
  float itemsProgressSpeed = 1;
  bool rub = false;
  bool justDragToAppropriatePlace = false;
  std::vector<eng::Ref<eng::SceneObject>> allIndicatorImagesObjectHolders;
  bool fadeout = false;
  bool scale = false;
  std::vector<eng::Ref<eng::Image>> allFadeoutImages;
  eng::Ref<eng::Animator> anim;
  bool itemAnimatedWhenOverItem = false;
  std::string animationName;
  bool itemParticlePlayWhenOverItem = false;
  bool itemParticlePlayWhenGrabed = false;
  bool playAnimationWhenGrabbed = false;
  std::string grabbedAnimationName;
  bool playFinishedItemUsingParticle = false;
  bool hideTargetGraphics = false;
  eng::Ref<eng::SceneObject> buttonsHolder;
  bool thisItemMakesCharacterSad = false;
  bool showAdditionalItem = false;
  eng::Ref<eng::SceneObject> additionalObjectHolder;
  bool opensPopup = false;
  eng::Ref<eng::SceneObject> itemPopup;
  bool opensAppropriatePanel = false;
  std::vector<eng::Ref<eng::SceneObject>> popupItems;
  bool justOpensPopup = false;
  bool thisItemOpensMiniGame = false;
  bool opensPanel = false;
  eng::Ref<eng::SceneObject> itemPanel;
  bool goesToAppropriatePositionAndAnimate = false;
  bool needsWaitTime = false;
  float waitTime = 0;
  bool animateWhenJustDragIsTrue = false;
  bool graphicsDissappearWhenTargetReached = false;
  bool needsToShowClockAnimation = false;
  bool needSpriteSetAndAnimationPlay = false;
  eng::AssetRef<eng::Sprite> spriteThatNeedsToBeSet;
  eng::AssetRef<eng::Sprite> spriteThatNeedsToBeSet2;
  bool subItem = false;
  eng::Ref<HoldItemOverItem> parentItem;
  bool itemDependsOnThisItem = false;
  eng::Ref<HoldItemOverItem> itemThatDependsOnThisItem;
  bool itemNeedsToBeDoneBeforeThisOne = false;
  eng::Ref<HoldItemOverItem> itemThatNeedToBeDone;
  bool swapItemGraphics = false;
  eng::Ref<eng::SceneObject> activeItemGraphicsHolder;
  eng::Ref<eng::SceneObject> inactiveItemGraphicsHoler;
  eng::Ref<eng::SceneObject> finishedUsingItemMarkHolder;
  // Feedback (sounds by resource path; empty = none).
  /// While working on a spot; one voice that never overlaps itself, faded out when the work stops.
  std::string workSound;
  /// Loop material loops while the tool works; other clips start again after they end.
  bool workSoundLoops = false;
  /// The least time between two starts of a clip that does not loop.
  float workSoundInterval = 0.6f;
  std::string spotDoneSound = "Sounds/SmallParticle";
  std::string toolDoneSound = "Sounds/done";

  // --- run-time state (index i of every per-target list refers to targetItems[i])
  std::vector<eng::Ref<eng::SceneObject>> targetItems;
  std::vector<int> targetIndices;
  std::vector<float> progressTimeByItem;
  std::vector<bool> itemsDone;
  std::vector<eng::Ref<eng::SceneObject>> indicatorImagesObjects;
  std::vector<eng::Ref<eng::Image>> fadeoutImages;
  eng::Ref<eng::SceneObject> activeGameobject;
  bool alreadyWaiting = false;
  int subItemIndex = -1;
  /// The completion of this tool has been reported (it is reported once).
  bool completionReported = false;
  /// The spot a popup was opened from, taken at the drop (sub-items mark it).
  int popupTargetIndex = -1;
  /// Per chosen spot, its place in the candidate list as the scene gave it
  /// (the draw order is random; a spot's own popup of `popupItems` is found by this).
  std::vector<int> targetCandidates;
  /// A choice from this tool's popup has been applied (its first one is logged).
  bool popupChoiceMade = false;

  // --- engine events
  void Awake() override;
  void Start() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnApplicationPause(bool paused) override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerStay2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  // --- operations
  void SetItemAwake();
  void StopHoldingItem();
  bool CheckIfAllItemsAreFinished() const;
  bool CheckIfAppropriatePanelIsOpened() const;
  void SetSpriteForImageHolderAndPlayAnimation();
  void WaitForItemToFinishWorking(float time);
  eng::Routine WaitForItemToFinish(float time);
  bool CheckIfAllSubitemsAreDone();
  bool CheckIfNeededItemIsFinishedForCurrentObject(const eng::SceneObject* item) const;
  void DisableMovementForAllItemsAfterTime(float time);
  void EnableMovementForAllItems();
  void GoToPositionAndAnimate(eng::SceneObject* targetPosition, float timeOnPosition);
  /// Steps 1 and 2 of the completion report, only on this tool's first
  /// change to finished; false (nothing reported) after that.
  bool ReportCompletionOnce();
  /// swapItemGraphics: the resting picture (the drag component calls it once home).
  void ShowRestingGraphics();
  /// Remaining work on spot i as a fraction 0..1 (1 = untouched).
  float RemainingFraction(size_t i) const;

  ItemDragScript* drag() const;
  static void Reflect(eng::TypeBuilder<HoldItemOverItem>& t);

 private:
  bool IsDone(int idx) const { return idx >= 0 && idx < static_cast<int>(itemsDone.size()) && itemsDone[idx]; }
  void MarkDone(int idx);
  void LetGo();
  void ShowIndicators(bool onlyNotDone, bool shown);
  void OpenPopupFor(int idx);
  void DropOn(int idx);
  void FinishTool();
  void UpdateIndicatorFill(int idx);
  bool BlocksOnPrerequisite(const eng::SceneObject* target);
  eng::Routine WaitRoutine(float time, int idx);
  eng::Routine LockNextFrame();
  eng::Routine LockAfter(float time);
  void DisableMovementForAllItems();
  eng::Routine WalkRoutine(eng::Ref<eng::SceneObject> target);
  eng::Routine SortingLift(eng::Ref<eng::SceneObject> picture);
  ToolSound workSound_;
};

}  // namespace hc
