#pragma once
// Internal tween state shared by the handles, the system and the sequences.
// Time model: `elapsed` runs from 0 to delay + loops * loopDuration; the part
// after the delay is split into loops, yoyo loops run backwards. A tween starts
// (captures its start values, OnStart) the first time it is moved past its delay.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng::detail {

constexpr double kEndless = std::numeric_limits<double>::infinity();

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // --- settings
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  std::string id;
  Ref<Object> target;
  bool hasTarget = false;
  std::function<void()> onStart, onUpdate, onComplete, onStepComplete;

  // --- state
  bool killed = false;
  bool playing = true;
  bool started = false;
  bool complete = false;
  bool backwards = false;
  bool nested = false;  // owned by a sequence
  double elapsed = 0;

  virtual double LoopDuration() const = 0;
  double FullDuration() const;
  double TotalDuration() const { return delay + FullDuration(); }
  /// False once a target it depends on is gone or marked for destruction
  /// (sequences ask their steps): a target destroyed in the frame a tween
  /// would end takes the tween with it, callbacks and all.
  virtual bool TargetsAlive() const { return !hasTarget || OwnTargetAlive(); }
  virtual bool TargetsInclude(const Object* o) const { return hasTarget && target.get() == o; }

  /// Moves to total time `t` (clamped), rendering and firing callbacks.
  void SetTime(double t, bool force = false);
  /// Top-level advance by dt in the current direction.
  void Advance(double dt);
  void Kill() { killed = true; playing = false; }
  void Complete();
  void Restart();
  void Rewind();
  /// Shows the start values (if started) and goes back to time 0 without callbacks.
  void ResetToStart();

 protected:
  /// Reads start values; false stops the tween (missing target).
  virtual bool Startup() = 0;
  /// Shows loop-local time `lt`; `loopDelta` loops were crossed since the last render
  /// (positive forward); `reversed` when this loop runs backwards (yoyo).
  virtual void RenderLoop(double lt, int loopDelta, bool reversed) = 0;
  /// Shows the start values (sequences: every started step, last first).
  virtual void ShowStart() { RenderLoop(0, 0, false); }

 private:
  void RenderPosition(double p);
  int lastLoop_ = -1;  // -1: nothing rendered yet

 protected:
  bool OwnTargetAlive() const {
    const Object* o = target.get();
    return o && !o->MarkedForDestruction();
  }
};

float LerpValue(float a, float b, float t);
Vec2 LerpValue(Vec2 a, Vec2 b, float t);
Vec3 LerpValue(Vec3 a, Vec3 b, float t);
Color LerpValue(Color a, Color b, float t);

/// A value read and written through accessors, from its start towards `to`.
template <class T>
class ValueTween : public TweenCore {
 public:
  std::function<T()> get;
  std::function<void(T)> set;
  T to{};
  double duration = 0;
  T from{}, end{};

  double LoopDuration() const override { return duration; }

 protected:
  bool Startup() override {
    if (!TargetsAlive()) return false;
    from = get();
    end = relative ? from + to : to;
    return true;
  }
  void RenderLoop(double lt, int, bool) override {
    float k = duration > 0 ? EaseValue(ease, static_cast<float>(lt / duration)) : 1.0f;
    set(LerpValue(from, end, k));
  }
};

/// Rotation of a scene object in one of the RotateModes.
class RotateTween : public TweenCore {
 public:
  Ref<SceneObject> obj;
  bool world = true;
  RotateMode mode = RotateMode::Fast;
  Vec3 to{};
  double duration = 0;

  double LoopDuration() const override { return duration; }

 protected:
  bool Startup() override;
  void RenderLoop(double lt, int, bool) override;

 private:
  Quat q0_{};
  Vec3 e0_{}, e1_{};
};

/// A timeline of steps (tweens and callbacks) at fixed start times.
class SequenceCore : public TweenCore {
 public:
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
  };
  std::vector<Item> items;
  double length = 0;      // end of everything added
  double lastStart = 0;   // start of the last appended or inserted step (for Join)

  SequenceCore() { ease = Ease::Linear; }
  double LoopDuration() const override { return length; }
  bool TargetsAlive() const override;
  bool TargetsInclude(const Object* o) const override;

 protected:
  bool Startup() override;
  void RenderLoop(double lt, int loopDelta, bool reversed) override;
  void ShowStart() override;

 private:
  void MoveTo(double t);
  double MapTime(double lt) const;
  double last_ = -1;  // loop-local time shown; -1 before the start
};

}  // namespace eng::detail
