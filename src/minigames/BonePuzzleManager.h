#pragma once
// BonePuzzleManager: the bone-puzzle panel that the X-ray tool opens on the
// broken finger. The X-ray picture shows empty, numbered bone slots; the
// child drags each loose piece (BonePartScript) onto the slot with its
// number. When every piece is in, the picture plays "ToothFixed", the
// X-ray tool's spot is done, the step is counted (through the panel's
// ItemGame) and the tool flies home; the close button is locked meanwhile.
//
// The panel takes the X-ray tool's spot when it opens: the tool goes home
// while the puzzle is played and forgets its spot then.
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "minigames/OpenerSpot.h"

namespace eng {
class Animator;
class Button;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class HoldItemOverItem;

class BonePuzzleManager : public eng::Component {
 public:
  // --- scene data
  std::vector<eng::Ref<eng::SceneObject>> boneParts;  ///< the loose pieces
  static constexpr float kReturningSpeed = 30;
  /// Fly-back speed of a piece in canvas units per step at 96 dpi (it scales with the dpi).
  float bonePartsReturningSpeed = kReturningSpeed;
  float bonePartsDraggingSpeed = 20;  ///< given to every piece's drag
  int maxPoints = 4;                  ///< pieces to place
  eng::Ref<HoldItemOverItem> rendgenItem;  ///< the X-ray tool that opens the puzzle
  eng::Ref<eng::SceneObject> closeButtonFinishedAnimationHolder;  ///< the close button's "done" look
  eng::Ref<eng::Button> closeButton;
  eng::Ref<eng::Animator> brokenToothAnimator;  ///< the X-ray picture; plays "ToothFixed"

  // --- run-time state
  bool gameStarted = false;
  /// Pieces placed in the current game.
  static inline int points = 0;
  /// The panel most recently enabled; the pieces report to it.
  static inline eng::Ref<BonePuzzleManager> bonePuzzleManager;

  /// Sets the game up again: every piece back in the tray, nothing placed.
  void StartGame();
  /// A piece was placed: counts it and checks for the end.
  void UpdateProgressBar();
  /// Runs the completion sequence.
  void GameCompleted();
  bool CheckForLevelFinished();
  /// How far a flying piece moves per step at `speed`: scaled by the
  /// screen's dpi / 96, with 96 for a screen that reports 0 or less.
  static float ReturningStep(float speed);
  /// The X-ray tool's spot taken when the panel opened (-1 when unknown).
  int openerSpot() const { return opener_.index(); }

  void OnEnable() override;
  static void Reflect(eng::TypeBuilder<BonePuzzleManager>& t);

 private:
  eng::Routine SetUp();
  eng::Routine EndCheck();
  eng::Routine Completion();
  OpenerSpot opener_;
  bool counted_ = false;     // the step has been counted (once per panel)
  bool completing_ = false;  // the completion sequence runs now
};

}  // namespace hc
