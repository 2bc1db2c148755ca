/*
 * Plays the states of an AnimatorController on an object and its children. Evaluate moves time on,
 * writes the pose, fires the events that were passed and then looks for a transition. cur_ is the
 * playing state and next_ the target of a running cross-fade, with a state of -1 meaning none.
 * Tracks and events can hide or destroy the animator's own object or start another state, so the
 * steps report whether to go on, and generation_ tells when a state was entered in between.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

// Sections: setup | play and queries | evaluation | pose writing | events | transitions

namespace eng {

// ---------------------------------------------------------------- setup

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Enum("updateMode", &Animator::updateMode, {"Normal", "UnscaledTime"})
      .Method("Play", &Animator::PlayState);
}

// Logs once per key for each animator, because the callers run again on every evaluation.
void Animator::Warn(const std::string& key, const std::string& message) {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Warning("Animator on \"", gameObject()->name(), "\": ", message);
}

// State indices belong to one controller, so both playbacks are dropped before anything can use
// them with the new one. Setting ctlTried_ keeps Ready from loading the `controller` field over a
// null passed here. An inactive animator enters the default state in OnEnable instead.
void Animator::SetController(std::shared_ptr<AnimatorController> c) {
  ctl_ = std::move(c);
  ctlTried_ = true;
  cur_.state = next_.state = -1;
  if (isActiveAndEnabled()) ResetToDefault();
}

const AnimatorController* Animator::GetController() const { return ctl_.get(); }

// Loads the controller on first need and tries only once, so a failed load is not repeated on each
// call.
bool Animator::Ready() {
  if (!ctl_ && !ctlTried_ && !controller.path().empty()) {
    ctlTried_ = true;
    ctl_ = controller.shared();
    if (!ctl_) Warn("controller", "controller \"" + controller.path() + "\" could not be loaded");
  }
  return ctl_ != nullptr;
}

// Restores parameters and the default state and ends a running fade, but writes no pose; that
// waits for the next Evaluate.
void Animator::ResetToDefault() {
  if (!Ready()) return;
  params_ = ctl_->paramDefaults;
  next_.state = -1;
  Enter(cur_, ctl_->defaultState, 0);
}

void Animator::OnEnable() {
  if (AnimatorSystem* s = AnimatorSystem::Current()) s->Register(this);
  // The reset happened when the animator was last disabled, so a Play or
  // SetBool from a component enabled earlier in this activation stands.
  if (!Ready()) return;
  if (params_.size() != ctl_->paramDefaults.size()) params_ = ctl_->paramDefaults;
  // A state that is already set comes from the reset in OnDisable or from an earlier Play, and is
  // kept.
  if (cur_.state < 0) Enter(cur_, ctl_->defaultState, 0);
}

void Animator::OnDisable() {
  if (system_) system_->Unregister(this);
  // Tests ctl_ rather than calling Ready, so disabling never triggers a load.
  if (ctl_) ResetToDefault();
}

// The one place where a state begins. `state` must be a valid index, as it is not checked here.
// The bindings are emptied to one per track of the new clip, and the new generation tells callers
// further up the stack that their state is out of date. `fresh` lets an event exactly at the start
// time fire.
void Animator::Enter(Playback& p, int state, double time) {
  p.state = state;
  p.time = time;
  p.fresh = true;
  const AnimationClip* clip = ctl_->states[static_cast<size_t>(state)].clip.get();
  p.bindings.assign(clip ? clip->tracks.size() : 0, Binding{});
  ++generation_;
}

// ---------------------------------------------------------------- play and queries

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (layer > 0) {
    Warn("layer", "only layer 0 exists; Play on layer " + std::to_string(layer) + " is ignored");
    return;
  }
  if (!isActiveAndEnabled()) return;  // an inactive animator ignores Play
  if (!Ready()) {
    if (controller.path().empty()) Warn("controller", "Play(\"" + std::string(state) + "\") without a controller");
    return;
  }
  int s = ctl_->FindState(state);
  if (s < 0) {
    Warn("state:" + std::string(state), "no state \"" + std::string(state) + "\" in " + ctl_->file);
    return;
  }
  // Play cuts: a running cross-fade is dropped and the new state takes over at once.
  next_.state = -1;
  // A start of 0.5 in a state 2 s long gives 1 s. Negative, infinite and NaN values start at 0;
  // values above 1 are passed on as they are.
  double nt = std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0.0;
  Enter(cur_, s, nt * ctl_->states[static_cast<size_t>(s)].length());
  // Shows the new state now rather than at the next evaluation.
  WritePose();
}

bool Animator::IsInState(std::string_view state) const {
  return ctl_ && cur_.state >= 0 && ctl_->states[static_cast<size_t>(cur_.state)].name == state;
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return ctl_ && cur_.state >= 0 ? ctl_->states[static_cast<size_t>(cur_.state)].name : none;
}

bool Animator::HasState(std::string_view state) const { return ctl_ && ctl_->FindState(state) >= 0; }

// Not wrapped for looping states: two and a half passes give 2.5. A state without length counts as
// finished, 1.
float Animator::normalizedTime() const {
  if (!ctl_ || cur_.state < 0) return 0;
  double len = Length(cur_);
  return len > 0 ? static_cast<float>(cur_.time / len) : 1.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!isActiveAndEnabled()) return;  // like Play: the next activation starts from the defaults
  if (!Ready()) return;
  int i = ctl_->FindParam(name);
  if (i < 0) {
    Warn("param:" + std::string(name), "no bool parameter \"" + std::string(name) + "\"");
    return;
  }
  // Makes sure the list has a slot for each parameter before one is written by index.
  if (params_.size() != ctl_->paramDefaults.size()) params_ = ctl_->paramDefaults;
  params_[static_cast<size_t>(i)] = value;
}

// Being const, it does not load the controller, so the answer is false until something else has.
bool Animator::GetBool(std::string_view name) const {
  if (!ctl_) return false;
  int i = ctl_->FindParam(name);
  return i >= 0 && static_cast<size_t>(i) < params_.size() && params_[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------- evaluation

double Animator::Length(const Playback& p) const { return ctl_->states[static_cast<size_t>(p.state)].length(); }

// Position inside the clip: at time 2.3 with length 1, a looping state gives 0.3 and any other
// gives 1. p.time itself keeps growing, because events and exit times count passes from it.
double Animator::ClipTime(const Playback& p) const {
  double len = Length(p);
  if (len <= 0) return 0;
  if (ctl_->states[static_cast<size_t>(p.state)].loop) return std::fmod(p.time, len);
  return std::min(p.time, len);
}

// State speed and animator speed multiply. A negative product plays backwards and stops at 0.
void Animator::Advance(Playback& p, double dt) {
  const auto& st = ctl_->states[static_cast<size_t>(p.state)];
  p.time = std::max(0.0, p.time + dt * st.speed * speed);
}

// The reference is tested first: the animator may have been destroyed, and then isActiveAndEnabled
// must not be called on it.
bool Animator::Alive(const Ref<Animator>& self) const { return self.get() && isActiveAndEnabled(); }

// The pose comes before the events so that handlers see the object as it is at the new time.
// Transitions are looked at last, and not at all while a cross-fade runs.
void Animator::Evaluate(float dt) {
  if (!Ready() || cur_.state < 0) return;
  Ref<Animator> self(this);
  // A negative, infinite or NaN step counts as 0; the pose is still written.
  const double d = std::isfinite(dt) && dt > 0 ? dt : 0.0;
  const double prevCur = cur_.time;
  Advance(cur_, d);
  double prevNext = 0;
  if (next_.state >= 0) {
    prevNext = next_.time;
    Advance(next_, d);
    // The fade follows the animator's speed but not the speed of either state.
    fadeTime_ += d * speed;
  }
  // False means a track switched this animator off, or destroyed it, so no member may be touched
  // after it.
  if (!WritePose()) return;
  const unsigned gen = generation_;
  // Both tests are needed: FireEvents returns true when a handler entered another state, and only
  // the generation shows that.
  if (!FireEvents(cur_, prevCur) || gen != generation_) return;  // stopped, or an event played a state
  if (next_.state >= 0) {
    if (!FireEvents(next_, prevNext) || gen != generation_) return;
    if (fadeTime_ >= fadeDuration_) {
      // The target goes on as the current state with its time and bindings, so it neither restarts
      // nor repeats events.
      cur_ = std::move(next_);
      next_ = Playback{};
    }
    return;
  }
  CheckTransitions(prevCur);
}

// ---------------------------------------------------------------- pose writing

namespace {

Graphic* GraphicOf(Component* c) { return ComponentCast<Graphic>(c); }
SpriteRenderer* RendererOf(Component* c) { return ComponentCast<SpriteRenderer>(c); }

// The component a property writes to on the bound object (null: the object itself).
Component* ComponentFor(SceneObject* o, AnimProperty p) {
  switch (p) {
    case AnimProperty::AnchoredPosition:
    case AnimProperty::AnchoredPositionX:
    case AnimProperty::AnchoredPositionY:
      return o->GetComponent<RectTransform>();
    case AnimProperty::Color:
    case AnimProperty::Alpha:
    case AnimProperty::Sprite:
    case AnimProperty::ImageEnabled:
      // Sprite and enabled need an Image, while color and alpha take any Graphic. The cast gives
      // both branches one pointer type. Without a UI component the object's SpriteRenderer is
      // used.
      if (auto* g = p == AnimProperty::Sprite || p == AnimProperty::ImageEnabled ? static_cast<Component*>(o->GetComponent<Image>())
                                                                                  : o->GetComponent<Graphic>())
        return g;
      return o->GetComponent<SpriteRenderer>();
    case AnimProperty::FillAmount:
      return o->GetComponent<Image>();
    case AnimProperty::CanvasGroupAlpha:
    case AnimProperty::CanvasGroupInteractable:
      return o->GetComponent<CanvasGroup>();
    default:
      return nullptr;
  }
}

// Must agree with ComponentFor: a property that is true here but gets null there is skipped with a
// warning.
bool NeedsComponent(AnimProperty p) {
  switch (p) {
    case AnimProperty::Position: case AnimProperty::PositionX: case AnimProperty::PositionY: case AnimProperty::PositionZ:
    case AnimProperty::Scale: case AnimProperty::ScaleX: case AnimProperty::ScaleY: case AnimProperty::ScaleZ:
    case AnimProperty::RotationZ: case AnimProperty::Euler: case AnimProperty::Active:
      return false;
    default:
      return true;
  }
}

const char* ComponentName(AnimProperty p) {
  switch (p) {
    case AnimProperty::AnchoredPosition: case AnimProperty::AnchoredPositionX: case AnimProperty::AnchoredPositionY:
      return "RectTransform";
    case AnimProperty::CanvasGroupAlpha: case AnimProperty::CanvasGroupInteractable:
      return "CanvasGroup";
    case AnimProperty::FillAmount:
      return "Image";
    case AnimProperty::Sprite: case AnimProperty::ImageEnabled:
      return "Image or SpriteRenderer";
    default:
      return "Image, Text or SpriteRenderer";
  }
}

// The result is cached in the key, so animators playing the same clip share it. A failed load is
// remembered as null and not tried again on each frame.
std::shared_ptr<Sprite> SpriteOf(const AnimKey& key) {
  if (!key.spriteTried) {
    key.spriteTried = true;
    if (!key.text.empty()) key.sprite = Resources::Load<Sprite>(key.text);
  }
  return key.sprite;
}

}  // namespace

// Finds the target of track i and keeps it for later frames. It is looked up again when the object
// or component has gone; an empty comp that is not gone belongs to a property of the object
// itself. A failed lookup is not kept either, so a child added later is picked up, while Warn
// reports the failure once.
Animator::Binding& Animator::BindingFor(Playback& p, size_t i) {
  Binding& b = p.bindings[i];
  if (b.resolved && b.obj && (b.comp || !b.comp.IsGone())) return b;
  const AnimTrack& track = ctl_->states[static_cast<size_t>(p.state)].clip->tracks[i];
  b = Binding{};
  b.resolved = true;
  SceneObject* o = track.path.empty() ? gameObject() : gameObject()->FindChild(track.path);
  if (!o) {
    Warn("path:" + track.path, "no object at path \"" + track.path + "\"; its tracks are skipped");
    return b;
  }
  b.obj = o;
  if (NeedsComponent(track.property)) {
    Component* c = ComponentFor(o, track.property);
    if (!c) {
      Warn("comp:" + track.path + ":" + std::to_string(static_cast<int>(track.property)),
           "\"" + (track.path.empty() ? gameObject()->name() : track.path) + "\" has no " + ComponentName(track.property) +
               " for its animated property; skipped");
      // An empty obj makes the writers skip this track and makes the next call search again.
      b.obj = nullptr;
      return b;
    }
    b.comp = c;
  }
  return b;
}

namespace {

// Writes one sampled value to the bound object or component.
void Apply(SceneObject* o, Component* c, AnimProperty prop, const float* v, const AnimKey& key) {
  // The single-axis cases read the current vector first so the other axes keep their values. The
  // static_casts rely on BindingFor having chosen the component for this same property.
  switch (prop) {
    case AnimProperty::Position: o->SetLocalPosition({v[0], v[1], v[2]}); break;
    case AnimProperty::PositionX: { Vec3 p = o->localPosition(); p.x = v[0]; o->SetLocalPosition(p); break; }
    case AnimProperty::PositionY: { Vec3 p = o->localPosition(); p.y = v[0]; o->SetLocalPosition(p); break; }
    case AnimProperty::PositionZ: { Vec3 p = o->localPosition(); p.z = v[0]; o->SetLocalPosition(p); break; }
    case AnimProperty::AnchoredPosition: static_cast<RectTransform*>(c)->SetAnchoredPosition({v[0], v[1]}); break;
    case AnimProperty::AnchoredPositionX: {
      auto* rt = static_cast<RectTransform*>(c);
      rt->SetAnchoredPosition({v[0], rt->anchoredPosition().y});
      break;
    }
    case AnimProperty::AnchoredPositionY: {
      auto* rt = static_cast<RectTransform*>(c);
      rt->SetAnchoredPosition({rt->anchoredPosition().x, v[0]});
      break;
    }
    case AnimProperty::Scale: o->SetLocalScale({v[0], v[1], v[2]}); break;
    case AnimProperty::ScaleX: { Vec3 s = o->localScale(); s.x = v[0]; o->SetLocalScale(s); break; }
    case AnimProperty::ScaleY: { Vec3 s = o->localScale(); s.y = v[0]; o->SetLocalScale(s); break; }
    case AnimProperty::ScaleZ: { Vec3 s = o->localScale(); s.z = v[0]; o->SetLocalScale(s); break; }
    case AnimProperty::RotationZ: {
      Vec3 e = o->localEulerAngles();
      e.z = v[0];
      o->SetLocalEulerAngles(e);
      break;
    }
    case AnimProperty::Euler: o->SetLocalEulerAngles({v[0], v[1], v[2]}); break;
    case AnimProperty::Color:
    case AnimProperty::Alpha: {
      Color* col = nullptr;
      // The bound component can be either kind here, so it is tested rather than cast blindly.
      if (Graphic* g = GraphicOf(c)) col = &g->color;
      else if (SpriteRenderer* r = RendererOf(c)) col = &r->color;
      if (!col) break;
      if (prop == AnimProperty::Color) *col = {v[0], v[1], v[2], v[3]};
      else col->a = v[0];
      break;
    }
    case AnimProperty::FillAmount: static_cast<Image*>(c)->fillAmount = v[0]; break;
    case AnimProperty::CanvasGroupAlpha: static_cast<CanvasGroup*>(c)->alpha = v[0]; break;
    case AnimProperty::CanvasGroupInteractable: static_cast<CanvasGroup*>(c)->interactable = v[0] > 0.5f; break;
    case AnimProperty::Sprite: {
      std::shared_ptr<Sprite> sp = SpriteOf(key);
      // A sprite that could not be loaded leaves the present one in place.
      if (!sp) break;
      if (auto* img = ComponentCast<Image>(c)) {
        // Poses are written every frame, so the setter is called only when the sprite changes.
        if (img->GetSprite() != sp.get()) img->SetSprite(sp);
      } else if (SpriteRenderer* r = RendererOf(c)) {
        if (r->sprite.get() != sp.get()) r->sprite = AssetRef<Sprite>(sp);
      }
      break;
    }
    case AnimProperty::ImageEnabled:
      // Bools are stored as 0 or 1, and 0.5 splits them. The setter runs only on a change.
      if (c->enabled() != (v[0] > 0.5f)) c->SetEnabled(v[0] > 0.5f);
      break;
    case AnimProperty::Active:
      // This can switch off the animator's own object, so callers check Alive after an Active
      // track.
      if (o->activeSelf() != (v[0] > 0.5f)) o->SetActive(v[0] > 0.5f);
      break;
  }
}

}  // namespace

// Writes p's tracks, blended with `from` at weight w when a fade runs. A source value of 10 and a
// target of 20 at w = 0.25 give 12.5. Tracks without a match in the source are written at their
// full target value. Returns false when the animator was stopped by one of its own tracks.
bool Animator::WritePlayback(Playback& p, const Playback* from, float w) {
  const AnimationClip* clip = ctl_->states[static_cast<size_t>(p.state)].clip.get();
  if (!clip) return true;
  Ref<Animator> self(this);
  const float t = static_cast<float>(ClipTime(p));
  const AnimationClip* fromClip = from ? ctl_->states[static_cast<size_t>(from->state)].clip.get() : nullptr;
  const float ft = from ? static_cast<float>(ClipTime(*from)) : 0.0f;
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    const AnimTrack& track = clip->tracks[i];
    float v[4];
    const AnimKey* key = &track.Sample(t, v);
    int match = from && i < fadeMatch_.size() ? fadeMatch_[i] : -1;
    if (fromClip && match >= 0) {
      float sv[4];
      const AnimKey& skey = fromClip->tracks[static_cast<size_t>(match)].Sample(ft, sv);
      // Bools and sprites cannot be mixed, so the source's value and key hold until the fade is
      // half done.
      if (AnimPropertyWidth(track.property) > 0) {
        for (int k = 0; k < 4; ++k) v[k] = sv[k] + (v[k] - sv[k]) * w;
      } else if (w < 0.5f) {
        std::copy(sv, sv + 4, v);
        key = &skey;
      }
    }
    Binding& b = BindingFor(p, i);
    SceneObject* o = b.obj.get();
    if (!o) continue;
    Apply(o, b.comp.get(), track.property, v, *key);
    if (track.property == AnimProperty::Active && !Alive(self)) return false;
  }
  return true;
}

bool Animator::WritePose() {
  if (next_.state < 0) return WritePlayback(cur_, nullptr, 1);
  // Cross-fade: source tracks the destination does not animate keep their source values.
  const AnimationClip* src = ctl_->states[static_cast<size_t>(cur_.state)].clip.get();
  if (src) {
    // fadeMatch_ holds source indices by target track, so it is turned round here to find the
    // source tracks that nothing replaces.
    std::vector<bool> matched(src->tracks.size(), false);
    for (int m : fadeMatch_)
      if (m >= 0) matched[static_cast<size_t>(m)] = true;
    Ref<Animator> self(this);
    const float t = static_cast<float>(ClipTime(cur_));
    // These go before the target's tracks: if the source animates "position" and the target
    // "position.x", they do not match, both are written and the target's x wins.
    for (size_t i = 0; i < src->tracks.size(); ++i) {
      if (matched[i]) continue;
      float v[4];
      const AnimKey& key = src->tracks[i].Sample(t, v);
      Binding& b = BindingFor(cur_, i);
      if (SceneObject* o = b.obj.get()) Apply(o, b.comp.get(), src->tracks[i].property, v, key);
      if (src->tracks[i].property == AnimProperty::Active && !Alive(self)) return false;
    }
  }
  // 0.15 s into a fade of 0.3 s gives 0.5. The clamp matters on the last frame, when the time may
  // run past the duration.
  float w = fadeDuration_ > 0 ? static_cast<float>(std::clamp(fadeTime_ / fadeDuration_, 0.0, 1.0)) : 1.0f;
  return WritePlayback(next_, &cur_, w);
}

// ---------------------------------------------------------------- events

bool Animator::FireEvents(Playback& p, double from) {
  const auto& st = ctl_->states[static_cast<size_t>(p.state)];
  const AnimationClip* clip = st.clip.get();
  // Taken and cleared before any handler runs. In a fresh state the start time itself counts, or
  // an event at 0 would never fire.
  const bool inclusive = p.fresh;
  p.fresh = false;
  if (!clip || clip->events.empty()) return true;
  const double to = p.time;
  const double len = clip->length;
  // Each event happens at time + k * length on pass k; collect the ones in range, in time order.
  std::vector<std::tuple<double, long long, size_t>> due;
  constexpr size_t kMaxPerEvaluation = 256;
  for (size_t i = 0; i < clip->events.size(); ++i) {
    const double e = clip->events[i].time;
    if (!st.loop || len <= 0) {
      if ((inclusive ? e >= from : e > from) && e <= to) due.emplace_back(e, 0, i);
      continue;
    }
    // First pass that can matter: with length 1, an event at 0.25 and from = 2.5, k starts at 2.
    // Its time 2.25 is already past and is skipped, and the next one is 3.25.
    long long k = std::max(0LL, static_cast<long long>(std::floor((from - e) / len)));
    // The cap bounds the work when a long step covers a very short loop.
    for (; due.size() < kMaxPerEvaluation; ++k) {
      double at = static_cast<double>(k) * len + e;
      if (at > to) break;
      if (inclusive ? at >= from : at > from) due.emplace_back(at, k, i);
    }
  }
  // Sorts by time, then pass, then index, so events at the same time fire in clip order.
  std::sort(due.begin(), due.end());
  Ref<Animator> self(this);
  const unsigned gen = generation_;
  for (const auto& [at, pass, i] : due) {
    const AnimEvent& ev = clip->events[i];
    // Handlers may add, remove or destroy components, so the calls go over a copy of weak
    // references and not over the live list.
    std::vector<Ref<Component>> comps;
    for (auto& c : gameObject()->components()) comps.emplace_back(c.get());
    int handled = 0;
    for (auto& r : comps)
      if (Component* c = r.get(); c && InvokeMethod(c, ev.method, ev.arg)) ++handled;
    // Comes before Warn, which reads the object's name and needs the animator to exist.
    if (!self) return false;
    if (handled == 0) Warn("event:" + ev.method, "animation event \"" + ev.method + "\" in clip \"" + clip->name + "\" has no receiver");
    if (!Alive(self)) return false;  // it hid its own object: this animator stops
    // The remaining events belong to the state that was left, so they are dropped; Evaluate sees
    // the new generation and stops too.
    if (gen != generation_) return true;
  }
  return true;
}

// ---------------------------------------------------------------- transitions

bool Animator::CheckTransitions(double prevTime) {
  const auto& st = ctl_->states[static_cast<size_t>(cur_.state)];
  const double len = st.length();
  // A state without length counts as played through, so exit times up to 1 are met at once.
  const double ntPrev = len > 0 ? prevTime / len : 1.0;
  const double nt = len > 0 ? cur_.time / len : 1.0;
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : ctl_->transitions) {
      if (pass == 0 ? t.from != -1 : t.from != cur_.state) continue;
      // Without this, an any-state transition whose conditions stay true would restart its own
      // target on each evaluation.
      if (t.from == -1 && t.to == cur_.state && !t.canTransitionToSelf) continue;
      bool ok = true;
      for (const auto& c : t.conditions)
        if (static_cast<size_t>(c.param) >= params_.size() || params_[static_cast<size_t>(c.param)] != c.value) ok = false;
      if (!ok) continue;
      if (t.hasExitTime) {
        // Exit time 0.75 with progress from 1.7 to 1.8 gives floors of 0.95 and 1.05, 0 and 1, so
        // the point was passed in this step. Exit times of 1 or more take the plain comparison
        // even in a loop, as progress is not wrapped.
        if (st.loop && t.exitTime < 1) {
          // Every loop passes the exit point once.
          if (!(std::floor(nt - t.exitTime) > std::floor(ntPrev - t.exitTime))) continue;
        } else if (nt < t.exitTime) {
          continue;
        }
      }
      StartTransition(t);
      return true;
    }
  }
  return false;
}

// Without a duration it cuts to the target and writes its pose at once. Otherwise the target
// starts in next_ while cur_ plays on, and the next Evaluate writes the first blended pose.
void Animator::StartTransition(const AnimatorController::Transition& t) {
  if (t.duration <= 0) {
    Enter(cur_, t.to, 0);
    WritePose();
    return;
  }
  Enter(next_, t.to, 0);
  fadeTime_ = 0;
  fadeDuration_ = t.duration;
  fadeMatch_.clear();
  const AnimationClip* dst = ctl_->states[static_cast<size_t>(t.to)].clip.get();
  const AnimationClip* src = ctl_->states[static_cast<size_t>(cur_.state)].clip.get();
  // With fadeMatch_ empty, WritePose treats the source's tracks as unmatched and keeps writing
  // them until the fade ends.
  if (!dst) return;
  // One entry per target track, in the same order: the index of the first source track with the
  // same path and property, or -1. WritePlayback looks it up by track index.
  for (const AnimTrack& d : dst->tracks) {
    int m = -1;
    for (size_t j = 0; src && j < src->tracks.size() && m < 0; ++j)
      if (src->tracks[j].path == d.path && src->tracks[j].property == d.property) m = static_cast<int>(j);
    fadeMatch_.push_back(m);
  }
}

}  // namespace eng
