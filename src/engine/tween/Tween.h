#pragma once
// Tweens: values driven over time towards an end value, read like sentences:
//
//   Tween::Scale(panel, 1.5f, 0.3f).SetEase(Ease::OutBounce).OnComplete([] { ... });
//   Tween::Fade(group, 0, 0.5f).SetUpdate(true);                 // unscaled time
//   auto seq = Tween::Sequence();
//   seq.Append(Tween::Scale(btn, 1, 0.3f).SetEase(Ease::InOutBack))
//      .Append(Tween::Rotate(btn, {0, 0, 20}, 0.5f).SetLoops(-1, LoopType::Yoyo));
//
// Rules:
// - Start values are read when a tween (or a sequence step) actually starts:
//   on its first update after the delay, not when it is built.
// - A tween dies with its target (the object or component it drives): no
//   complete callback then. A sequence dies when any step's target dies.
//   Destroy counts at once: a target destroyed earlier in the frame in which
//   its tween would end does not get that tween's callbacks.
// - Tweens run while their target is inactive.
// - Finished tweens are killed unless SetAutoKill(false); a kept tween can Restart.
// - Default ease OutQuad (sequences: Linear), default update on scaled time.
// Handles are weak: a killed tween answers IsActive() false and ignores calls.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace eng {

class Object;
class SceneObject;
class Graphic;
class CanvasGroup;
class RectTransform;
class Slider;

namespace detail {
class TweenCore;
}

enum class LoopType { Restart, Yoyo };

/// How a rotation tween reaches its end.
enum class RotateMode {
  Fast,           // to the Euler angles, each axis the short way round
  FastBeyond360,  // to the Euler angles, turning the full difference
  WorldAxisAdd,   // adds the angles about the world axes (any amount)
  LocalAxisAdd,   // adds the angles about the object's own axes (any amount)
};

/// Queries and control shared by tween and sequence handles.
class TweenRef {
 public:
  TweenRef() = default;
  /// Not killed (finished auto-kill tweens are killed).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  /// Time played so far, delay and loops included.
  float Elapsed() const;
  /// Length of one loop (infinity for a sequence that ends in an endless step).
  float Duration() const;
  /// Id given with SetId ("" when none or gone).
  std::string id() const;

  void Play();
  void Pause();
  /// Stops it for good; complete=true first jumps to the end (complete callback included).
  void Kill(bool complete = false);
  /// Jumps to the end and fires the complete callback (endless loops: ignored).
  void Complete();
  /// Back to the start values (captured the first time) and plays again, delay included.
  void Restart();
  /// Back to the start values, paused.
  void Rewind();
  void PlayForward();
  void PlayBackwards();
  /// Jumps to `time` (delay included); plays on when andPlay, else pauses.
  void Goto(float time, bool andPlay = false);

  bool operator==(const TweenRef& o) const { return core() == o.core(); }

 protected:
  friend class SequenceHandle;
  friend class TweenSystem;
  explicit TweenRef(std::weak_ptr<detail::TweenCore> c) : core_(std::move(c)) {}
  detail::TweenCore* core() const;
  std::weak_ptr<detail::TweenCore> core_;
};

/// Fluent settings; each returns the handle itself so calls chain.
template <class Self>
class TweenSettings : public TweenRef {
 public:
  using TweenRef::TweenRef;
  Self& SetEase(Ease ease);
  /// loops = -1 repeats forever; Yoyo runs every second loop backwards.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Waits before the first loop (once, not per loop).
  Self& SetDelay(float seconds);
  Self& SetId(std::string id);
  /// true: unscaled time (runs while timeScale is 0); false: scaled game time.
  Self& SetUpdate(bool unscaledTime);
  Self& SetAutoKill(bool autoKill);
  /// The end value is added to the start value.
  Self& SetRelative(bool relative = true);
  /// Ties the tween's life to `target` (the factories set it already).
  Self& SetTarget(Object* target);
  Self& OnStart(std::function<void()> fn);
  /// Every update while it runs.
  Self& OnUpdate(std::function<void()> fn);
  Self& OnComplete(std::function<void()> fn);
  /// At the end of every loop.
  Self& OnStepComplete(std::function<void()> fn);

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class TweenHandle : public TweenSettings<TweenHandle> {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<detail::TweenCore> c) : TweenSettings(std::move(c)) {}
};

/// A timeline of tweens, intervals and callbacks; steps start (and capture
/// their start values) when the timeline reaches them.
class SequenceHandle : public TweenSettings<SequenceHandle> {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<detail::TweenCore> c) : TweenSettings(std::move(c)) {}
  /// After everything added so far.
  SequenceHandle& Append(const TweenRef& tween);
  /// At the start of the previous Append or Insert.
  SequenceHandle& Join(const TweenRef& tween);
  /// At `time` seconds from the sequence start.
  SequenceHandle& Insert(float time, const TweenRef& tween);
  SequenceHandle& AppendInterval(float seconds);
  SequenceHandle& AppendCallback(std::function<void()> fn);
  SequenceHandle& InsertCallback(float time, std::function<void()> fn);
};

namespace Tween {

// --- transforms (target: the object)
TweenHandle Move(SceneObject* obj, Vec3 to, float duration);
TweenHandle MoveX(SceneObject* obj, float to, float duration);
TweenHandle MoveY(SceneObject* obj, float to, float duration);
TweenHandle LocalMove(SceneObject* obj, Vec3 to, float duration);
TweenHandle LocalMoveX(SceneObject* obj, float to, float duration);
TweenHandle LocalMoveY(SceneObject* obj, float to, float duration);
TweenHandle Scale(SceneObject* obj, float to, float duration);
TweenHandle Scale(SceneObject* obj, Vec3 to, float duration);
/// World rotation; with SetRelative the angles are added and turned in full.
TweenHandle Rotate(SceneObject* obj, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(SceneObject* obj, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);

// --- UI (target: the component)
/// Colour of an Image or Text.
TweenHandle Color(Graphic* graphic, eng::Color to, float duration);
/// Alpha of an Image or Text.
TweenHandle Fade(Graphic* graphic, float alpha, float duration);
TweenHandle Fade(CanvasGroup* group, float alpha, float duration);
TweenHandle AnchorPos(RectTransform* rect, Vec2 to, float duration);
TweenHandle AnchorPosX(RectTransform* rect, float to, float duration);
TweenHandle AnchorPosY(RectTransform* rect, float to, float duration);
/// Slider value (listeners are notified as it moves).
TweenHandle Value(Slider* slider, float to, float duration);

// --- anything (no target unless SetTarget)
TweenHandle To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
TweenHandle To(std::function<eng::Color()> get, std::function<void(eng::Color)> set, eng::Color to, float duration);

SequenceHandle Sequence();

// --- every running tween with an id or a target (top-level tweens and sequences)
int Play(std::string_view id);
int Pause(std::string_view id);
int Restart(std::string_view id);
int Complete(std::string_view id);
int Kill(std::string_view id, bool complete = false);
/// Tweens whose target is `target` (a sequence counts when one of its steps targets it).
int Kill(const Object* target, bool complete = false);
bool IsTweening(std::string_view id);
bool IsTweening(const Object* target);

}  // namespace Tween

}  // namespace eng
