#pragma once
// NeedleControls: the stitching panel. The needle tool's drop on a wound
// opens it: a close-up of the wound, turned by a random angle, with three
// stitch lines across it. The needle follows the finger; sliding it from a
// line's start point to its end point sews that line (NeedleScript), and the
// wound closes stitch by stitch. After the last stitch the tool's wound is
// marked done, shows its sewn look, and the tool's step is counted once.
//
// Counting: the step is counted by one path only. With `partOfPhase` on the
// panel's ItemGame the game's report counts it; otherwise (the play scene's
// way) the tool's own once-only report does. The wound is the one the tool
// was dropped on when the panel opened (OpenerSpot): a tool that has left its
// spot since then cannot send the marking elsewhere, and with no wound the
// marking is skipped (logged) while the panel still finishes and can be closed.
//
// Sections: scene data | run-time state | engine events | operations.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "minigames/OpenerSpot.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class HoldItemOverItem;

class NeedleControls : public eng::Component {
 public:
  // --- scene data
  /// Follow factor per second of the needle.
  float needleMovementSpeed = 10;
  /// The stitch lines: each has an animator ("Empty", "Stiched"), a second
  /// child whose image shows the sewn thread, and its start and end points
  /// ("Collider11"/"Collider12", "Collider21"/"Collider22", ...).
  std::vector<eng::Ref<eng::SceneObject>> threads;
  /// Carries a trigger box and NeedleScript.
  eng::Ref<eng::SceneObject> needle;
  /// States "Empty", "FirstStich", "SecondStich", "ThirdStich"; its parent is turned.
  eng::Ref<eng::SceneObject> woundAnimationHolder;
  eng::Ref<eng::SceneObject> closeButtonFinishedAnimationHolder;
  /// The needle tool; the wound it was on when the panel opened is sewn.
  eng::Ref<HoldItemOverItem> needleItem;
  /// The needle sews only this close (world units) to the finger: a needle
  /// that lags behind a fast finger does not sew.
  float sewingDistance = 2;
  std::string stitchSound = "Sounds/stitch";
  std::string doneSound = "Sounds/success";

  // --- run-time state
  static inline eng::Ref<NeedleControls> needleControls;
  bool holdingMouseDown = false;
  int threadsPatched = 0;
  bool gameStarted = false;
  int woundAngle1 = 0, woundAngle2 = 0;
  /// The wound's index in the tool's targets, taken when the panel opened (-1: none).
  int woundIndex = -1;

  // --- engine events
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // --- operations
  void StartGame();
  void MouseDown();
  void MouseUp();
  void AddPoint();
  bool CheckForLevelFinished() const;
  /// The completion; runs once per game.
  void GameCompleted();
  /// The close button: the tool bar comes back and the tools move again.
  void OnMiniGameClosed();
  /// A stitch was made on `line` (by the needle); counts it and plays the wound's next state.
  void Stitched(eng::SceneObject* line);
  /// Whether a game is under way (set up and not yet completed).
  bool playing() const { return playing_; }

  static void Reflect(eng::TypeBuilder<NeedleControls>& t);

 private:
  eng::Routine SetUp();
  eng::Routine Completion();
  void ShowSewnLook(eng::SceneObject* wound) const;
  eng::Vec3 needleStart_;
  bool playing_ = false;
  bool completing_ = false;
  OpenerSpot opener_;  // the wound the needle was dropped on
  std::vector<const eng::SceneObject*> sewnLines_;  // this game's sewn lines (identities only)
};

}  // namespace hc
