#pragma once
// Animator: plays the states of an AnimatorController on its object and the
// objects below it. Evaluated once per frame in the animator phase (before
// late update) on scaled time (or unscaled with updateMode UnscaledTime); every
// evaluation writes all the properties the playing clip animates.
//
// Rules:
// - Play(state) switches at once (queries in the same frame answer the new
//   state), restarts a state that is already playing, and shows the pose at
//   the given normalized time at once (1 = the end pose).
// - Play and SetBool on an animator whose object is inactive are ignored.
// - (Re)activation starts from the default state with default parameters:
//   the reset happens when the animator is deactivated or disabled, so a
//   Play or SetBool issued during an activation (by any component's creation
//   or on-enable, whichever runs first) stands.
// - A non-looping clip holds its last pose until a transition leaves it.
// - Events fire when playback crosses them (an event at the clip end too),
//   once per pass, on every component of the animator's object; an event that
//   hides the object or disables the animator stops this evaluation.
// Layer 0 only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"

namespace eng {

template <class T> class TypeBuilder;
class AnimatorSystem;

class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  AssetRef<AnimatorController> controller;  // "Animations/<name>"
  /// Multiplies every state's speed.
  float speed = 1;
  UpdateMode updateMode = UpdateMode::Normal;

  void SetController(std::shared_ptr<AnimatorController> c);
  const AnimatorController* GetController() const;

  /// Starts `state` from `normalizedTime` (0..1 of its clip); layer 0 only.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  /// Play(state) for scene-data calls.
  void PlayState(const std::string& state) { Play(state); }
  /// The playing state (the source state during a cross-fade).
  bool IsInState(std::string_view state) const;
  const std::string& currentStateName() const;
  /// Time in the current state over its clip length; grows past 1 on loops, holds 1 at the end otherwise.
  float normalizedTime() const;
  bool isInTransition() const { return next_.state >= 0; }
  bool HasState(std::string_view state) const;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  /// Advances by dt seconds (the animator phase passes scaled or unscaled time).
  void Evaluate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<Animator>& t);

 private:
  struct Binding {
    Ref<SceneObject> obj;
    Ref<Component> comp;
    bool resolved = false;
  };
  struct Playback {
    int state = -1;
    double time = 0;     // seconds into the clip, unwrapped for loops
    bool fresh = true;   // events at `time` itself are still due
    std::vector<Binding> bindings;
  };

  bool Ready();
  void ResetToDefault();
  void Enter(Playback& p, int state, double time);
  void Advance(Playback& p, double dt);
  double Length(const Playback& p) const;
  double ClipTime(const Playback& p) const;
  /// Writes the pose; false when the animator stopped meanwhile (it hid its object).
  bool WritePose();
  bool WritePlayback(Playback& p, const Playback* blendFrom, float weight);
  /// Fires events between `from` and p.time; false when the animator stopped.
  bool FireEvents(Playback& p, double from);
  bool CheckTransitions(double prevTime);
  bool Alive(const Ref<Animator>& self) const;
  void Bind(Playback& p);
  Binding& BindingFor(Playback& p, size_t track);

  std::shared_ptr<AnimatorController> ctl_;
  bool ctlTried_ = false;
  std::vector<bool> params_;
  Playback cur_, next_;
  double fadeTime_ = 0, fadeDuration_ = 0;
  std::vector<int> fadeMatch_;  // next_ track -> cur_ track of the same path and property, or -1
  std::vector<std::string> warned_;
  unsigned generation_ = 0;  // bumped by every state entry
  friend class AnimatorSystem;
  AnimatorSystem* system_ = nullptr;
  size_t slot_ = 0;
  void Warn(const std::string& key, const std::string& message);
  void StartTransition(const AnimatorController::Transition& t);
};

}  // namespace eng
