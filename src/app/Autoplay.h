#pragma once
// The demo player (--autoplay): plays the current level with a scripted
// finger, through the same input source and event system as a real finger
// (press, drag, hold, rub, release, tap buttons), and drives the ambulance
// ride with the on-screen stick and jump button. It reads the scene to see
// what is left to treat but never calls game code to finish anything, so a
// level it plays through is one a child can play through. In a window it
// doubles as an attract mode; real touches and the mouse keep working.
#include <memory>

#include "engine/core/Component.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "app/MiniGameDemo.h"

namespace eng {
class Engine;
class SdlPlatform;
class InputSource;
}  // namespace eng

namespace hc {

class HoldItemOverItem;
class LevelManager;

/// The game's input source with the demo finger merged in.
class DemoInputSource : public eng::InputSource {
 public:
  explicit DemoInputSource(std::unique_ptr<eng::InputSource> base) : base_(std::move(base)) {}
  void Poll(std::vector<eng::InputEvent>& out) override;
  bool touchSupported() const override { return true; }
  bool mousePresent() const override { return base_ && base_->mousePresent(); }
  eng::ScriptedInputSource& finger() { return finger_; }

 private:
  std::unique_ptr<eng::InputSource> base_;
  eng::ScriptedInputSource finger_;
};

class Autoplay : public eng::Component {
 public:
  /// Where the demo finger's touches go (not owned; set before Start).
  eng::ScriptedInputSource* input = nullptr;
  /// Finger id of the demo finger (high, so it never meets a real one).
  int fingerId = 7;
  /// The finger for screens the host starts over anything (the lucky bags).
  int interruptFingerId = 8;
  /// Seconds the finger stays on one spot before it gives up on it.
  float spotTimeout = 12;

  void Start() override;

  /// Screen point (pixels, bottom-left origin) of an object: its collider's
  /// centre when it has one, else its position.
  static eng::Vec2 ScreenOf(const eng::SceneObject* obj);
  /// Screen point a finger taps to press a button: the centre of the picture
  /// a child sees (its own, or the first visible one under it).
  static eng::Vec2 ButtonPoint(const eng::SceneObject* obj);
  /// Whether a child could tap it now: shown, opaque, interactable.
  static bool Tappable(const eng::SceneObject* obj);

  // --- the demo finger (also driven by the per-kind steps of MiniGameDemo)
  eng::Routine Tap(eng::Vec2 at);
  eng::Routine Glide(eng::Vec2 to, float seconds);
  void Press(eng::Vec2 at);
  void MoveFinger(eng::Vec2 at);
  void Lift();
  eng::Vec2 fingerAt() const { return finger_; }

 private:
  eng::Routine Run();
  eng::Routine WatchInterrupts();
  /// Drives the ambulance ride to its end: one finger on the steering stick, another taps jump.
  eng::Routine PlayRide();
  eng::Routine PlayLevel(eng::Ref<LevelManager> level);
  eng::Routine UseTool(eng::Ref<HoldItemOverItem> tool);
  HoldItemOverItem* NextTool(LevelManager& lm, bool& hiddenSpots) const;
  MiniGameDemo kinds_{*this};
  eng::Vec2 finger_{};
  eng::Ref<LevelManager> finished_;  // the controller whose level has been played (gone with its scene)
  float sinceFinished_ = 0;
};

/// Merges the demo finger into the engine's input and adds the demo player
/// on an object that survives scene changes (returned; null when there is no
/// input system). Call after the first scene loaded.
eng::SceneObject* InstallAutoplay(eng::Engine& engine, eng::SdlPlatform* platform);

}  // namespace hc
