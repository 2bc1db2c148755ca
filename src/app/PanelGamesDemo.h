#pragma once
// PanelGamesDemo: the demo player's steps for the mini-game panels that a
// held tool opens. It sets the bones of the bone puzzle (each piece dragged
// onto the slot with its number), traces the tooth's six stars in one
// stroke, and hunts the germs in the dark mouth (it moves the light over a
// germ, lifts the finger and taps the germ; it soothes the throat spots the
// light uncovers with the panel's swab); then it closes the panel. It also
// sweeps a held X-ray frame over the hand, so that the bones show. Every
// step drives the demo finger of its Autoplay on what a child sees.
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"

namespace hc {

class Autoplay;
class BonePuzzleManager;
class LevelManager;
class MouthBacteriaItemGameManager;
class ToothFillingGame;

class PanelGamesDemo {
 public:
  explicit PanelGamesDemo(Autoplay& player) : player_(player) {}

  /// Whether the open popup is a mini-game panel played here.
  static bool IsGamePanel(const eng::SceneObject* popup);
  /// Plays the open panel through, then taps its close button.
  eng::Routine Play(eng::Ref<eng::SceneObject> popup, eng::Ref<LevelManager> level);
  /// With the finger holding an X-ray frame whose screen is `tip` from the
  /// finger, sweeps it over the patient's hand.
  eng::Routine ScanWithFrame(eng::Ref<eng::SceneObject> frame, eng::Vec2 tip);

 private:
  eng::Routine SetBones(eng::Ref<BonePuzzleManager> game);
  eng::Routine TraceStars(eng::Ref<ToothFillingGame> game);
  eng::Routine HuntGerms(eng::Ref<MouthBacteriaItemGameManager> game, eng::Ref<eng::SceneObject> popup);
  /// Drags the light until its window is over `spot` (the finger holds its grip), then lifts the finger.
  eng::Routine LightUp(eng::Ref<eng::SceneObject> light, eng::Ref<eng::SceneObject> spot);
  eng::Routine WaitOpen(eng::Ref<eng::SceneObject> popup);
  eng::Routine Close(eng::Ref<eng::SceneObject> button, eng::Ref<eng::SceneObject> done, eng::Ref<LevelManager> level);
  Autoplay& player_;
};

}  // namespace hc
