#pragma once
// MouthBacteriaItemGameManager: the mouth-bacteria panel that the mouth light
// opens. Inside the dark mouth the child moves a light window (the
// BlacknessHolder, itself the panel's light sub-tool) and taps every germ
// (Bacteria) it uncovers; a counter shows how many are left. When the last
// one is squashed, the rest freeze, squashed, the light's job is done, and
// once the panel's other sub-tools are done too (the throat spots the light
// uncovers, ThroatObject) the mouth light's step is counted.
//
// More germs peek out over time (CreateOneBacteria), but never more than are
// still to be squashed, so the game is never short of germs and never crowded.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace eng {
class Text;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class HoldItemOverItem;

class MouthBacteriaItemGameManager : public eng::Component {
 public:
  // --- scene data
  std::vector<eng::Ref<eng::SceneObject>> bacterias;  ///< germ templates for CreateOneBacteria
  eng::Ref<eng::SceneObject> rootObjectsForBacterias;  ///< its children tagged "Bacteria" are the germs
  float maxBacteriaCreationTime = 4, minBacteriaCreationTime = 2;   ///< seconds between two new germs
  float maxBacteriaAnimationSpeed = 1.3f, minBacteriaAnimationSpeed = 0.8f;
  /// Corners (UI rects in the germs' space) of the area where new germs appear.
  eng::Ref<eng::SceneObject> topLeftBorderForBacteriaCreation, bottomRightBorderForBacteriaCreation;
  float pointsForLevelComplete = 5;  ///< germs to squash
  eng::Ref<HoldItemOverItem> parentItem;  ///< the tool-bar tool whose step this completes
  eng::Ref<eng::SceneObject> subitem;     ///< the light sub-tool (carries HoldItemOverItem)
  eng::Ref<eng::Text> bacteriasNumberHolder;  ///< germs left
  eng::Ref<eng::SceneObject> checkMark;       ///< plays "ItemDoneAnimation" when the game is won
  eng::Ref<eng::SceneObject> closeButtonFinishedAnimationHolder;  ///< shown when the parent's step is done
  eng::Ref<HoldItemOverItem> item1, item2, item3;  ///< the panel's tools whose tick marks show again on opening
  std::string squashSound = "Sounds/SmallParticle";

  // --- run-time state
  /// Germs squashed so far in this play scene.
  static inline float points = 0;
  /// The panel; the germs report to it.
  static inline eng::Ref<MouthBacteriaItemGameManager> gameManager;

  /// Lets new germs peek out over time (the panel does it whenever it opens).
  void StartGame();
  /// Makes one germ appear at a random place of the area.
  void CreateOneBacteria();
  /// The last germ is squashed: the completion.
  void GameCompleted();
  /// Germs left to squash, as the counter writes them ("4").
  std::string LeftText() const;

  void Awake() override;
  void OnEnable() override;
  static void Reflect(eng::TypeBuilder<MouthBacteriaItemGameManager>& t);

 private:
  eng::Routine Spawner();
  int GermsLeftOnScreen() const;
  eng::RoutineHandle spawner_;
  bool completed_ = false;
};

}  // namespace hc
