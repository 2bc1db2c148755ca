#pragma once
// MagicPotionManager: the magic-potion panel. A shelf holds eight potion
// bottles; a recipe card asks for three different ones, drawn at random. A
// bottle dragged onto the blender flies to the pouring place, tips over and
// pours, and the brew takes its colour. A potion of the recipe ticks its
// entry; any other (or one poured twice) spoils the brew: a puff of smoke,
// the card swaps and a new recipe of three is drawn, nothing is counted.
// Three ticks win: the potion tool of the treatment gets its real look (its
// ClickItem) and is a held tool from then on, which counts its own step.
// Automatic pouring (behind a rewarded video) pours what the recipe still
// needs.
//
// Sections: scene data | run-time state | engine events | operations | routines.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace eng {
class Image;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class HoldItemOverItem;
class PotionScript;

class MagicPotionManager : public eng::Component {
 public:
  // --- scene data
  /// The recipe entries: PotionScript (not a bottle), an image and an animator
  /// ("MissionPotionIdle", "MissionPotionUsed"); their parent has "SwapMissionPotions".
  std::vector<eng::Ref<eng::SceneObject>> missionItems;
  /// The picture of every potion, by potion number.
  std::vector<eng::AssetRef<eng::Sprite>> allPotions;
  /// The bottles by potion number: PotionScript, ItemDragScript, an animator
  /// ("PotionPour", "PotionAppear") and a box collider; child 0 pours.
  std::vector<eng::Ref<eng::SceneObject>> potionObjects;
  float potionsDraggingSpeed = 14;
  float potionsReturningSpeed = 10;
  eng::Ref<eng::Image> liquidImage1, liquidImage2, liquidImage3;
  eng::Ref<eng::SceneObject> liquidParticle, puffParticleHolder;
  eng::Ref<eng::SceneObject> potionPouringPosition;
  eng::Ref<eng::SceneObject> closeButton;
  /// The potion tool of the treatment scene.
  eng::Ref<HoldItemOverItem> item;
  eng::Ref<eng::SceneObject> clickBlocker;
  /// Carries the box collider that stops taking bottles once the game is won.
  eng::Ref<eng::SceneObject> blender;
  eng::Ref<eng::SceneObject> closeButtonFinishedAnimationHolder;
  /// Its grandparent is hidden when the game is won.
  eng::Ref<eng::SceneObject> makePotionAutomaticallyButton;
  eng::Ref<eng::Image> potionLockImage;
  eng::AssetRef<eng::Sprite> potionAutoUnlockedSprite;
  std::string pourSound = "Sounds/pour";
  std::string tickSound = "Sounds/sparkle";
  std::string puffSound = "Sounds/puff";
  std::string doneSound = "Sounds/success";

  // --- run-time state
  static inline eng::Ref<MagicPotionManager> magicPotionManager;
  std::vector<int> indices;
  std::vector<int> usedIndices;
  bool firstTimeStarted = false;
  bool pouringSequenceStarted = false;
  bool gameStarted = false;
  bool makingPotionAutomatically = false;
  bool gameFinished = false;

  // --- engine events
  void OnEnable() override;

  // --- operations
  void StartGame();
  /// Ticks the recipe entry of potion `index`, or spoils the brew when none is waiting for it.
  void CheckIfPotionIsMission(int index);
  void CheckIfGameIsFinished();
  void RestartMissionPotions();
  void ChangeLiquidColor(eng::Color c);
  void GameCompleted();
  /// The close button: the potion tool's buttons come back.
  void OnMiniGameClosed();
  void BlockClicks();
  void UnblockClicks();
  /// The automatic button: a rewarded video, then automatic pouring.
  void WatchVideoForAutomaticalyCreatePotion();
  void VideoWatchedRewardPlayer();
  void MakePotionAutomatically();
  /// True when no bottle is pouring (free to pour).
  bool CheckIfAtLeastOnePotionIsPouring() const;
  void SetCloseButtonInteractable(bool on);
  PotionScript* BottleOf(int potion) const;

  static void Reflect(eng::TypeBuilder<MagicPotionManager>& t);

 private:
  void DrawRecipe();
  eng::Routine SetUp();
  eng::Routine RecipeRoutine();
  eng::Routine LiquidColourRoutine(eng::Color c);
  eng::Routine Completion();
  eng::Routine AutomaticPouring();
  std::vector<eng::Color> liquidStart_;
};

}  // namespace hc
