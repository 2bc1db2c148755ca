#pragma once
// ToothFillingGame: the tooth-filling panel, on its filler. The filler jumps
// to the finger when it goes down and follows it; the child traces the
// hole's six stars, "Star1" to "Star6", in one stroke. Lifting the finger,
// or touching a star out of turn, breaks the stroke: every star is bright
// again and the filler goes back to its place until the next press. The
// sixth star fills the tooth ("Filling Animation"), the hole goes, the
// filler's spot is done and the step is counted (through the ItemGame on the
// filler's parent); the close button is locked meanwhile.
//
// The panel takes the filler's spot when it opens: the filling tool goes
// home while the game is played and forgets its spot then.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/routine/Routine.h"
#include "minigames/OpenerSpot.h"

namespace eng {
class Animator;
class Button;
class Image;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class HoldItemOverItem;

class ToothFillingGame : public eng::Component, public eng::ITriggerHandler {
 public:
  // --- scene data
  std::vector<eng::Ref<eng::SceneObject>> stars;  ///< every star (tag "Star", a canvas group each)
  eng::Ref<eng::Animator> fillingAnimationHolder;  ///< plays "Filling Animation" at the win
  eng::Ref<eng::SceneObject> closeButtonFinishedAnimationHolder;  ///< the close button's "done" look
  eng::Ref<eng::Image> holeInToothImageHolder;  ///< the hole; hidden at the end
  eng::Ref<eng::Button> closeFillingWindowButton;
  eng::Ref<HoldItemOverItem> itemForThisGame;  ///< the filling tool that opens the panel
  std::string starSound = "Sounds/twinkle";
  std::string breakSound = "Sounds/oops";
  float homeSpeed = 14;  ///< how fast the filler glides back to its place (follow factor per second)

  // --- run-time state
  std::string lastColliderName;
  int starsCollected = 0;
  bool gameWon = false;
  bool isHoldingFingerDown = false;

  /// The filling tool's spot taken when the panel opened (-1 when unknown).
  int openerSpot() const { return opener_.index(); }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  static void Reflect(eng::TypeBuilder<ToothFillingGame>& t);

 private:
  void ResetGame();
  void ResetStars();
  /// The star to touch next pulses ("StarNext").
  void HintStar(int n);
  void BreakStroke();
  eng::Routine EndSequence();
  OpenerSpot opener_;
  eng::Vec3 home_;  // the filler's place in the panel
  bool counted_ = false;
};

}  // namespace hc
