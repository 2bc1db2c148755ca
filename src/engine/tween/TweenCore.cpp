/*
 * Moves tweens along a clock and turns each clock value into a shown state. SetTime clamps the
 * time, runs Startup when the delay is first passed, and hands the rest to RenderPosition, which
 * works out the loop and loop-local time for the subclass's RenderLoop. A sequence renders by
 * calling SetTime on its steps, so nested tweens take the same path. User callbacks may kill the
 * tween, so `killed` is tested again before further work.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace eng::detail {

float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return Vec2::LerpUnclamped(a, b, t); }
Vec3 LerpValue(Vec3 a, Vec3 b, float t) { return Vec3::LerpUnclamped(a, b, t); }
Color LerpValue(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// ---------------------------------------------------------------- timeline

double TweenCore::FullDuration() const {
  double d = LoopDuration();
  // An endless tween of zero length counts as 0 long, so it can still reach its end and complete.
  if (loops < 0) return d > 0 ? kEndless : 0;
  return d * std::max(loops, 1);
}

void TweenCore::SetTime(double t, bool force) {
  if (killed) return;
  const double total = TotalDuration();
  t = std::clamp(t, 0.0, total);
  // An unchanged time fires nothing twice; Complete passes `force` to render even when already
  // there.
  if (started && t == elapsed && !force) return;
  elapsed = t;
  const double p = t - delay;
  if (p < 0) {
    if (started) RenderPosition(0);  // moved back into the delay: show the start
    complete = false;
    return;
  }
  if (!started) {
    started = true;
    if (!Startup()) {
      Kill();
      return;
    }
    if (onStart) {
      onStart();
      if (killed) return;
    }
  }
  RenderPosition(p);
  if (killed) return;
  if (onUpdate) {
    onUpdate();
    if (killed) return;
  }
  const bool atEnd = std::isfinite(total) && t >= total;
  if (atEnd && !complete) {
    complete = true;
    // A nested tween is moved by its sequence's SetTime calls, so it neither stops nor kills
    // itself and can be replayed on the next loop.
    if (!nested) playing = false;
    if (onStepComplete) {
      onStepComplete();
      if (killed) return;
    }
    if (onComplete) onComplete();
    if (!killed && autoKill && !nested) Kill();
  } else if (!atEnd) {
    complete = false;
  }
}

void TweenCore::RenderPosition(double p) {
  const double d = LoopDuration();
  const double full = FullDuration();
  long long loop = 0;
  double lt = p;
  if (!(d > 0)) {
    lt = 0;
  } else if (!std::isfinite(d)) {
    lt = p;
  } else if (std::isfinite(full) && p >= full) {
    // Past the end, hold the end of the last loop: with d = 2, loops = 3 and p = 6 this gives loop
    // 2 at time 2, where the floor below would give loop 3 at time 0.
    loop = std::max(loops, 1) - 1;
    lt = d;
  } else {
    loop = static_cast<long long>(std::floor(p / d));
    lt = p - static_cast<double>(loop) * d;
  }
  // After a reset the first render counts no crossed loops, wherever it lands.
  const long long delta = lastLoop_ < 0 ? 0 : loop - lastLoop_;
  const bool reversed = loopType == LoopType::Yoyo && (loop % 2) == 1;
  if (reversed) lt = d - lt;
  RenderLoop(lt, static_cast<int>(std::clamp<long long>(delta, -1000000, 1000000)), reversed);
  lastLoop_ = loop;
  for (long long i = 0; i < delta && onStepComplete && !killed; ++i) onStepComplete();
}

void TweenCore::Advance(double dt) {
  if (!playing || killed) return;
  if (backwards) {
    SetTime(elapsed - dt);
    if (elapsed <= 0) playing = false;
  } else {
    SetTime(elapsed + dt);
  }
}

void TweenCore::Complete() {
  // An endless tween has no end to jump to.
  if (killed || !std::isfinite(FullDuration())) return;
  backwards = false;
  SetTime(TotalDuration(), true);
}

void TweenCore::ResetToStart() {
  if (started) ShowStart();
  elapsed = 0;
  lastLoop_ = -1;
  complete = false;
}

void TweenCore::Restart() {
  if (killed) return;
  ResetToStart();
  backwards = false;
  playing = true;
}

void TweenCore::Rewind() {
  if (killed) return;
  ResetToStart();
  playing = false;
}

// ---------------------------------------------------------------- rotation

bool RotateTween::Startup() {
  SceneObject* o = obj.get();
  if (!o) return false;
  if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) {
    q0_ = world ? o->rotation() : o->localRotation();
    e1_ = to;
    return true;
  }
  e0_ = world ? o->eulerAngles() : o->localEulerAngles();
  if (relative) {
    e1_ = e0_ + to;  // relative turns always go the full amount
  } else if (mode == RotateMode::FastBeyond360) {
    e1_ = to;
  } else {
    auto shortWay = [](float from, float target) {
      // fmod leaves d between -360 and 360, and the two tests bring it within half a turn: from
      // 350 to 10 gives -340, then 20, so the end angle is 370.
      float d = std::fmod(target - from, 360.0f);
      if (d > 180) d -= 360;
      if (d < -180) d += 360;
      return from + d;
    };
    e1_ = {shortWay(e0_.x, to.x), shortWay(e0_.y, to.y), shortWay(e0_.z, to.z)};
  }
  return true;
}

void RotateTween::RenderLoop(double lt, int, bool) {
  SceneObject* o = obj.get();
  if (!o) return;
  float k = duration > 0 ? EaseValue(ease, static_cast<float>(lt / duration)) : 1.0f;
  if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) {
    // The turn is rebuilt from q0_ at each render, so rounding does not build up. On the left of
    // q0_ it is applied after the start rotation, on the right before it.
    Quat q = Quat::Euler(e1_ * k);
    if (mode == RotateMode::WorldAxisAdd) {
      world ? o->SetRotation(q * q0_) : o->SetLocalRotation(q * q0_);
    } else {
      world ? o->SetRotation(q0_ * q) : o->SetLocalRotation(q0_ * q);
    }
    return;
  }
  Vec3 e = Vec3::LerpUnclamped(e0_, e1_, k);
  world ? o->SetEulerAngles(e) : o->SetLocalEulerAngles(e);
}

// ---------------------------------------------------------------- sequence

bool SequenceCore::TargetsAlive() const {
  if (hasTarget && !OwnTargetAlive()) return false;
  for (const Item& it : items)
    if (it.tween && !it.tween->TargetsAlive()) return false;
  return true;
}

bool SequenceCore::TargetsInclude(const Object* o) const {
  if (hasTarget && target.get() == o) return true;
  for (const Item& it : items)
    if (it.tween && it.tween->TargetsInclude(o)) return true;
  return false;
}

bool SequenceCore::Startup() {
  // Chronological, ties in the order they were added.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
  return true;
}

double SequenceCore::MapTime(double lt) const {
  if (ease == Ease::Linear || !std::isfinite(length) || length <= 0) return lt;
  // Easing bends the sequence's clock; the clamp keeps overshooting curves inside the timeline.
  return std::clamp(length * static_cast<double>(EaseValue(ease, static_cast<float>(lt / length))), 0.0, length);
}

void SequenceCore::RenderLoop(double lt, int loopDelta, bool reversed) {
  const double t = MapTime(lt);
  if (loopDelta > 0) {
    if (loopType == LoopType::Restart) {
      MoveTo(length);  // finish the loop that was left
      if (killed) return;
      ShowStart();
    } else if (loopDelta % 2 == 1) {
      // An odd number of crossings flips a yoyo's direction, so the steps must touch the turning
      // point first: the far end if now reversed, else 0.
      MoveTo(reversed ? length : 0);  // turn round at the end just passed
      if (killed) return;
    }
  }
  MoveTo(t);
}

void SequenceCore::ShowStart() {
  // Last first, so when several steps write one value, the earliest step's start value is the one
  // left showing.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->tween) it->tween->ResetToStart();
  last_ = -1;
}

void SequenceCore::MoveTo(double t) {
  if (t >= last_) {
    for (Item& it : items) {
      if (killed) return;
      // Relies on the order made by Startup.
      if (it.at > t) break;
      if (it.tween) {
        // Offsets the sequence time to the step's own clock. A callback fires only when its time
        // lies after last_ and up to t, so moving from 1 to 2 skips one at 1 and runs one at 2;
        // the -1 start lets one at 0 run.
        it.tween->SetTime(t - it.at);
      } else if (it.callback && last_ < it.at) {
        it.callback();
      }
    }
  } else {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (killed) return;
      // Going back undoes later steps first and holds them at 0; callback items do not fire in
      // this direction.
      if (it->tween && it->tween->started) it->tween->SetTime(std::max(t - it->at, 0.0));
    }
  }
  last_ = t;
}

}  // namespace eng::detail
