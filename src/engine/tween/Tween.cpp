/*
 * Builds tweens and sequences as shared cores, hands them to the current TweenSystem and returns
 * weak handles to them. A factory fills in a core with accessors, end value, duration and target,
 * adds it to the system and wraps it in a handle; the start value is not read here. Handle calls
 * lock the weak reference first, so they do nothing on a killed core, and the id and target
 * functions reach cores through the system instead. A sequence must receive its steps before its
 * first update, and once a step is taken its handle no longer controls playback.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

// Sections: handles | settings | sequences | factories | control by id or target

namespace eng {

using detail::TweenCore;

// ---------------------------------------------------------------- handles

TweenCore* TweenRef::core() const {
  auto sp = core_.lock();
  // The shared_ptr ends with this function, so the raw pointer stays valid only while another
  // owner holds the core. Use it within the call and do not store it.
  return sp && !sp->killed ? sp.get() : nullptr;  // the system keeps live cores alive
}

bool TweenRef::IsActive() const { return core() != nullptr; }
bool TweenRef::IsPlaying() const {
  TweenCore* c = core();
  return c && c->playing && !c->complete;
}
bool TweenRef::IsComplete() const {
  // Locks the reference directly instead of using core(), because a finished auto-kill tween is
  // already killed. It still answers true until the core itself is freed, then false.
  auto sp = core_.lock();
  return sp && sp->complete;
}
float TweenRef::Elapsed() const {
  TweenCore* c = core();
  return c ? static_cast<float>(c->elapsed) : 0.0f;
}
float TweenRef::Duration() const {
  TweenCore* c = core();
  return c ? static_cast<float>(c->LoopDuration()) : 0.0f;
}
std::string TweenRef::id() const {
  TweenCore* c = core();
  return c ? c->id : std::string();
}

namespace {
// Control calls on a step that a sequence owns would fight the sequence.
TweenCore* Controllable(TweenCore* c, const char* what) {
  // A null core passes through without a log line, so calls on a dead handle stay quiet; only a
  // step owned by a sequence is reported.
  if (c && c->nested) {
    Log::Warning("Tween::", what, ": the tween belongs to a sequence; control the sequence instead");
    return nullptr;
  }
  return c;
}
}  // namespace

void TweenRef::Play() {
  if (TweenCore* c = Controllable(core(), "Play"); c && !c->complete) c->playing = true;
}
void TweenRef::Pause() {
  if (TweenCore* c = Controllable(core(), "Pause")) c->playing = false;
}
void TweenRef::Kill(bool complete) {
  TweenCore* c = Controllable(core(), "Kill");
  if (!c) return;
  // Completing comes first, so the end value and callbacks happen before the tween dies. Endless
  // loops ignore Complete, and the Kill below still stops them.
  if (complete) c->Complete();
  c->Kill();
}
void TweenRef::Complete() {
  if (TweenCore* c = Controllable(core(), "Complete")) c->Complete();
}
void TweenRef::Restart() {
  if (TweenCore* c = Controllable(core(), "Restart")) c->Restart();
}
void TweenRef::Rewind() {
  if (TweenCore* c = Controllable(core(), "Rewind")) c->Rewind();
}
void TweenRef::PlayForward() {
  // A completed tween stays as it is: there is nothing left to play forward.
  if (TweenCore* c = Controllable(core(), "PlayForward"); c && !c->complete) {
    c->backwards = false;
    c->playing = true;
  }
}
void TweenRef::PlayBackwards() {
  if (TweenCore* c = Controllable(core(), "PlayBackwards")) {
    c->backwards = true;
    c->playing = true;
    // Unlike PlayForward, this clears the completed state, so a finished tween kept with
    // SetAutoKill(false) can run back from its end.
    c->complete = false;
  }
}
void TweenRef::Goto(float time, bool andPlay) {
  if (TweenCore* c = Controllable(core(), "Goto")) {
    c->SetTime(time, true);
    // The jump can end the tween, so the killed flag is read again before playback is touched. If
    // the jump completed it, it stays stopped even with andPlay.
    if (!c->killed) c->playing = andPlay && !c->complete;
  }
}

// ---------------------------------------------------------------- settings

template <class Self>
Self& TweenSettings<Self>::SetEase(Ease e) {
  // The settings go through core() and not Controllable, so they still apply to a tween that a
  // sequence already owns.
  if (TweenCore* c = core()) c->ease = e;
  return self();
}
template <class Self>
Self& TweenSettings<Self>::SetLoops(int loops, LoopType type) {
  if (TweenCore* c = core()) {
    // Any negative count means endless and is stored as -1, and zero becomes one loop: -5 gives
    // -1, 0 gives 1, 3 stays 3.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
  return self();
}
template <class Self>
Self& TweenSettings<Self>::SetDelay(float s) {
  // The finite test is needed because std::max(NaN, 0.0f) returns NaN. NaN, infinite and negative
  // delays all become 0.
  if (TweenCore* c = core()) c->delay = std::isfinite(s) ? std::max(s, 0.0f) : 0.0f;
  return self();
}
template <class Self>
Self& TweenSettings<Self>::SetId(std::string id) {
  if (TweenCore* c = core()) c->id = std::move(id);
  return self();
}
template <class Self>
Self& TweenSettings<Self>::SetUpdate(bool unscaledTime) {
  if (TweenCore* c = core()) c->unscaled = unscaledTime;
  return self();
}
template <class Self>
Self& TweenSettings<Self>::SetAutoKill(bool autoKill) {
  if (TweenCore* c = core()) c->autoKill = autoKill;
  return self();
}
template <class Self>
Self& TweenSettings<Self>::SetRelative(bool relative) {
  if (TweenCore* c = core()) {
    if (c->started) Log::Warning("Tween::SetRelative: the tween has started; its end stays as captured");
    c->relative = relative;
  }
  return self();
}
template <class Self>
Self& TweenSettings<Self>::SetTarget(Object* target) {
  if (TweenCore* c = core()) {
    c->target = target;
    // Kept in step with target: passing null clears both, which unties the tween from any object.
    c->hasTarget = target != nullptr;
  }
  return self();
}
template <class Self>
Self& TweenSettings<Self>::OnStart(std::function<void()> fn) {
  if (TweenCore* c = core()) c->onStart = std::move(fn);
  return self();
}
template <class Self>
Self& TweenSettings<Self>::OnUpdate(std::function<void()> fn) {
  if (TweenCore* c = core()) c->onUpdate = std::move(fn);
  return self();
}
template <class Self>
Self& TweenSettings<Self>::OnComplete(std::function<void()> fn) {
  if (TweenCore* c = core()) c->onComplete = std::move(fn);
  return self();
}
template <class Self>
Self& TweenSettings<Self>::OnStepComplete(std::function<void()> fn) {
  if (TweenCore* c = core()) c->onStepComplete = std::move(fn);
  return self();
}

// The member bodies above live in this source file, so other files can link to them only through
// these instantiations. A new handle type built on TweenSettings needs its own line here.
template class TweenSettings<TweenHandle>;
template class TweenSettings<SequenceHandle>;

// ---------------------------------------------------------------- sequences

namespace {

// The cast is unchecked, so the core must have been created as a SequenceCore, as Tween::Sequence
// does. Null stays null, which lets callers test the result.
detail::SequenceCore* SequenceOf(TweenCore* c) { return static_cast<detail::SequenceCore*>(c); }

// A step must be fresh: not in a sequence, not started, not the sequence itself.
std::shared_ptr<TweenCore> TakeStep(detail::SequenceCore* seq, const std::weak_ptr<TweenCore>& stepRef, const char* what) {
  // Returns null when the step is refused, and the callers then leave the sequence unchanged. A
  // dead sequence is ignored silently, while a late, dead or already used step is logged.
  auto step = stepRef.lock();
  if (!seq) return nullptr;
  if (seq->started) {
    Log::Warning("Sequence::", what, ": the sequence has started; steps must be added before its first update");
    return nullptr;
  }
  if (!step || step->killed) {
    Log::Warning("Sequence::", what, ": the tween is gone");
    return nullptr;
  }
  if (step.get() == seq || step->nested || step->started) {
    Log::Warning("Sequence::", what, ": the tween already runs on its own or in a sequence");
    return nullptr;
  }
  // Only a warning: the step is still taken, but Append would place it at infinity.
  if (!std::isfinite(seq->length))
    Log::Warning("Sequence::", what, ": added after an endless step; it will never play");
  step->nested = true;
  // A step paused before it was added could not be resumed through its own handle once nested, so
  // it is set playing here.
  step->playing = true;
  return step;
}

void AddStep(detail::SequenceCore* s, double at, std::shared_ptr<TweenCore> step) {
  // Reads the step's total duration as it is now, so set its loops and delay before adding it.
  // Example: appending 0.3 s to an empty sequence gives lastStart 0 and length 0.3; joining 0.5 s
  // starts at 0 and makes the length 0.5, so the next Append starts at 0.5.
  double end = at + step->TotalDuration();
  // Items are stored in the order they were added, which is not always time order, since Insert
  // can place a step before earlier ones.
  s->items.push_back({at, std::move(step), {}});
  s->lastStart = at;
  s->length = std::max(s->length, end);
}

}  // namespace

SequenceHandle& SequenceHandle::Append(const TweenRef& t) {
  auto* s = SequenceOf(core());
  if (auto step = TakeStep(s, t.core_, "Append")) AddStep(s, s->length, std::move(step));
  return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenRef& t) {
  auto* s = SequenceOf(core());
  if (auto step = TakeStep(s, t.core_, "Join")) AddStep(s, s->lastStart, std::move(step));
  return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, const TweenRef& t) {
  auto* s = SequenceOf(core());
  // The argument order matters: std::max(0.0f, NaN) gives 0, so a NaN time lands at the start, as
  // negative times do.
  if (auto step = TakeStep(s, t.core_, "Insert")) AddStep(s, std::max(0.0f, time), std::move(step));
  return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  // Moves only the length, not lastStart. After a 0.3 s Append and a 0.2 s interval, Join still
  // starts at 0 while Append starts at 0.5. Zero, negative and NaN intervals are ignored, as is a
  // call after the start.
  if (auto* s = SequenceOf(core()); s && !s->started && seconds > 0) s->length += seconds;
  return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
  // The callback sits at the current end and takes no time; lastStart is untouched, so a following
  // Join still lines up with the last tween step.
  if (auto* s = SequenceOf(core()); s && !s->started) s->items.push_back({s->length, nullptr, std::move(fn)});
  return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float time, std::function<void()> fn) {
  if (auto* s = SequenceOf(core()); s && !s->started) {
    double at = std::max(0.0f, time);
    s->items.push_back({at, nullptr, std::move(fn)});
    // Stretches the timeline to cover the callback: one at 2 s in a 0.5 s sequence makes the
    // length 2, and the next Append starts there.
    s->length = std::max(s->length, at);
  }
  return *this;
}

// ---------------------------------------------------------------- factories

namespace {

// When this returns null the factories return an empty handle, on which chained settings and
// control calls do nothing.
TweenSystem* System(const char* what) {
  TweenSystem* s = TweenSystem::Current();
  if (!s) Log::Error("Tween::", what, ": no tween system is installed; the tween does nothing");
  return s;
}

// NaN, infinite and negative durations become 0. Endless playback is asked for with SetLoops(-1),
// not with an infinite duration.
float SafeDuration(float d) { return std::isfinite(d) && d > 0 ? d : 0.0f; }

// Shared by the property tweens and the To overloads. The handle holds only a weak reference, so
// the system has to take ownership in Add or the core would be freed on return.
template <class T>
TweenHandle MakeValue(const char* what, Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
  TweenSystem* sys = System(what);
  if (!sys) return {};
  // Calling an empty std::function throws, so a missing accessor is refused here rather than
  // during an update.
  if (!get || !set) {
    Log::Error("Tween::", what, ": missing getter or setter");
    return {};
  }
  auto t = std::make_shared<detail::ValueTween<T>>();
  t->get = std::move(get);
  t->set = std::move(set);
  t->to = to;
  t->duration = SafeDuration(duration);
  t->target = target;
  t->hasTarget = target != nullptr;
  sys->Add(t);
  return TweenHandle(t);
}

// Accessors hold handles, so a tween whose target is gone writes nothing.
template <class T, class O, class Get, class Set>
TweenHandle OnTarget(const char* what, O* obj, T to, float duration, Get get, Set set) {
  if (!obj) {
    Log::Error("Tween::", what, ": no target");
    return {};
  }
  // Both lambdas copy this handle and resolve it on each call. With the target gone the getter
  // yields T{} just to return something, and the setter drops the write. T is spelled out for
  // MakeValue because it cannot be deduced from a lambda.
  Ref<O> r(obj);
  return MakeValue<T>(
      what, obj, [r, get]() -> T { O* o = r.get(); return o ? get(*o) : T{}; },
      [r, set](T v) { if (O* o = r.get()) set(*o, v); }, to, duration);
}

TweenHandle MakeRotate(const char* what, SceneObject* obj, Vec3 to, float duration, RotateMode mode, bool world) {
  TweenSystem* sys = System(what);
  if (!sys) return {};
  if (!obj) {
    Log::Error("Tween::", what, ": no target");
    return {};
  }
  // Rotation has its own core instead of a getter and setter, because the way to the end depends
  // on the mode and on world or local space.
  auto t = std::make_shared<detail::RotateTween>();
  t->obj = obj;
  t->world = world;
  t->mode = mode;
  t->to = to;
  t->duration = SafeDuration(duration);
  t->target = obj;
  t->hasTarget = true;
  sys->Add(t);
  return TweenHandle(t);
}

}  // namespace

namespace Tween {

TweenHandle Move(SceneObject* obj, Vec3 to, float d) {
  return OnTarget<Vec3>("Move", obj, to, d, [](SceneObject& o) { return o.position(); },
                        [](SceneObject& o, Vec3 v) { o.SetPosition(v); });
}
TweenHandle MoveX(SceneObject* obj, float to, float d) {
  return OnTarget<float>("MoveX", obj, to, d, [](SceneObject& o) { return o.position().x; }, [](SceneObject& o, float v) {
    // The position is read again at each write and only x is replaced, so changes made meanwhile
    // to y and z survive and MoveX can run alongside MoveY. Move writes all three axes.
    Vec3 p = o.position();
    p.x = v;
    o.SetPosition(p);
  });
}
TweenHandle MoveY(SceneObject* obj, float to, float d) {
  return OnTarget<float>("MoveY", obj, to, d, [](SceneObject& o) { return o.position().y; }, [](SceneObject& o, float v) {
    Vec3 p = o.position();
    p.y = v;
    o.SetPosition(p);
  });
}
TweenHandle LocalMove(SceneObject* obj, Vec3 to, float d) {
  return OnTarget<Vec3>("LocalMove", obj, to, d, [](SceneObject& o) { return o.localPosition(); },
                        [](SceneObject& o, Vec3 v) { o.SetLocalPosition(v); });
}
TweenHandle LocalMoveX(SceneObject* obj, float to, float d) {
  return OnTarget<float>("LocalMoveX", obj, to, d, [](SceneObject& o) { return o.localPosition().x; },
                         [](SceneObject& o, float v) {
                           Vec3 p = o.localPosition();
                           p.x = v;
                           o.SetLocalPosition(p);
                         });
}
TweenHandle LocalMoveY(SceneObject* obj, float to, float d) {
  return OnTarget<float>("LocalMoveY", obj, to, d, [](SceneObject& o) { return o.localPosition().y; },
                         [](SceneObject& o, float v) {
                           Vec3 p = o.localPosition();
                           p.y = v;
                           o.SetLocalPosition(p);
                         });
}
// The start is still the full scale vector, so each axis travels its own distance: (1, 2, 1)
// scaled to 1.5 ends at (1.5, 1.5, 1.5).
TweenHandle Scale(SceneObject* obj, float to, float d) { return Scale(obj, Vec3{to, to, to}, d); }
TweenHandle Scale(SceneObject* obj, Vec3 to, float d) {
  return OnTarget<Vec3>("Scale", obj, to, d, [](SceneObject& o) { return o.localScale(); },
                        [](SceneObject& o, Vec3 v) { o.SetLocalScale(v); });
}
TweenHandle Rotate(SceneObject* obj, Vec3 to, float d, RotateMode mode) { return MakeRotate("Rotate", obj, to, d, mode, true); }
TweenHandle LocalRotate(SceneObject* obj, Vec3 to, float d, RotateMode mode) {
  return MakeRotate("LocalRotate", obj, to, d, mode, false);
}

TweenHandle Color(Graphic* g, eng::Color to, float d) {
  // Writes the whole colour, alpha included, so running it together with Fade on the same graphic
  // makes both write alpha and the later write wins.
  return OnTarget<eng::Color>("Color", g, to, d, [](Graphic& x) { return x.color; },
                              [](Graphic& x, eng::Color v) { x.color = v; });
}
TweenHandle Fade(Graphic* g, float alpha, float d) {
  return OnTarget<float>("Fade", g, alpha, d, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float v) { x.color.a = v; });
}
TweenHandle Fade(CanvasGroup* cg, float alpha, float d) {
  return OnTarget<float>("Fade", cg, alpha, d, [](CanvasGroup& x) { return x.alpha; },
                         [](CanvasGroup& x, float v) { x.alpha = v; });
}
TweenHandle AnchorPos(RectTransform* rt, Vec2 to, float d) {
  return OnTarget<Vec2>("AnchorPos", rt, to, d, [](RectTransform& x) { return x.anchoredPosition(); },
                        [](RectTransform& x, Vec2 v) { x.SetAnchoredPosition(v); });
}
TweenHandle AnchorPosX(RectTransform* rt, float to, float d) {
  // Only x is driven; y is read at the moment of writing, so AnchorPosX and AnchorPosY can run
  // together.
  return OnTarget<float>("AnchorPosX", rt, to, d, [](RectTransform& x) { return x.anchoredPosition().x; },
                         [](RectTransform& x, float v) { x.SetAnchoredPosition({v, x.anchoredPosition().y}); });
}
TweenHandle AnchorPosY(RectTransform* rt, float to, float d) {
  return OnTarget<float>("AnchorPosY", rt, to, d, [](RectTransform& x) { return x.anchoredPosition().y; },
                         [](RectTransform& x, float v) { x.SetAnchoredPosition({x.anchoredPosition().x, v}); });
}
TweenHandle Value(Slider* s, float to, float d) {
  return OnTarget<float>("Value", s, to, d, [](Slider& x) { return x.value(); }, [](Slider& x, float v) { x.SetValue(v); });
}

TweenHandle To(std::function<float()> get, std::function<void(float)> set, float to, float d) {
  // With no target, nothing ends this tween when an object dies, and Kill by target cannot find
  // it. Whatever the functions capture must outlive the tween, unless SetTarget ties it to an
  // object.
  return MakeValue<float>("To", nullptr, std::move(get), std::move(set), to, d);
}
TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float d) {
  return MakeValue<Vec2>("To", nullptr, std::move(get), std::move(set), to, d);
}
TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float d) {
  return MakeValue<Vec3>("To", nullptr, std::move(get), std::move(set), to, d);
}
TweenHandle To(std::function<eng::Color()> get, std::function<void(eng::Color)> set, eng::Color to, float d) {
  return MakeValue<eng::Color>("To", nullptr, std::move(get), std::move(set), to, d);
}

SequenceHandle Sequence() {
  TweenSystem* sys = System("Sequence");
  if (!sys) return {};
  auto s = std::make_shared<detail::SequenceCore>();
  // The sequence is handed over while still empty, so its steps must be added before the system
  // first updates it; TakeStep refuses them afterwards.
  sys->Add(s);
  return SequenceHandle(s);
}

// ---------------------------------------------------------------- control by id or target

namespace {
template <class Match, class Act>
int ForMatching(Match&& match, Act&& act) {
  TweenSystem* sys = TweenSystem::Current();
  if (!sys) return 0;
  // Collect first: acting may complete tweens whose callbacks add or kill others.
  std::vector<TweenCore*> hits;
  sys->ForEach([&](TweenCore& t) {
    if (match(t)) hits.push_back(&t);
  });
  int n = 0;
  // A callback run by act may kill a later hit, so the flag is checked just before each action: if
  // completing the first of two matches kills the second, the result is 1. Tweens added meanwhile
  // are not touched. The raw pointers require that the system frees no core during this loop.
  for (TweenCore* t : hits)
    if (!t->killed) {
      act(*t);
      ++n;
    }
  return n;
}
auto ById(std::string_view id) {
  // An empty id matches nothing; otherwise it would hit every tween that was never given one. The
  // view is not copied, so the predicate must not outlive the caller's string.
  return [id](const TweenCore& t) { return !id.empty() && t.id == id; };
}
auto ByTarget(const Object* target) {
  return [target](const TweenCore& t) { return target && t.TargetsInclude(target); };
}
}  // namespace

int Play(std::string_view id) {
  return ForMatching(ById(id), [](TweenCore& t) {
    // A completed tween that was kept is left alone but still counts in the returned number.
    if (!t.complete) t.playing = true;
  });
}
int Pause(std::string_view id) {
  return ForMatching(ById(id), [](TweenCore& t) { t.playing = false; });
}
int Restart(std::string_view id) {
  return ForMatching(ById(id), [](TweenCore& t) { t.Restart(); });
}
int Complete(std::string_view id) {
  return ForMatching(ById(id), [](TweenCore& t) { t.Complete(); });
}
int Kill(std::string_view id, bool complete) {
  return ForMatching(ById(id), [complete](TweenCore& t) {
    if (complete) t.Complete();
    t.Kill();
  });
}
int Kill(const Object* target, bool complete) {
  return ForMatching(ByTarget(target), [complete](TweenCore& t) {
    if (complete) t.Complete();
    t.Kill();
  });
}
bool IsTweening(std::string_view id) {
  // The empty action makes this a pure count, so paused tweens and finished ones that were kept
  // also answer true.
  return ForMatching(ById(id), [](TweenCore&) {}) > 0;
}
bool IsTweening(const Object* target) {
  return ForMatching(ByTarget(target), [](TweenCore&) {}) > 0;
}

}  // namespace Tween
}  // namespace eng
