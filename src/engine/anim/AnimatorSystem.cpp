/*
 * Holds the registered animators as plain pointers and evaluates them in list order. Each animator
 * remembers its slot, so removal needs no search. During a pass, slots are only appended or set to
 * null, which keeps the loop's indices valid while Evaluate registers or unregisters animators.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace eng {

AnimatorSystem* AnimatorSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::Register(Animator* a) {
  if (a->system_ == this) return;
  a->system_ = this;
  a->slot_ = list_.size();
  list_.push_back(a);
}

void AnimatorSystem::Unregister(Animator* a) {
  if (a->system_ != this) return;
  // Nulled rather than erased, as a pass may be walking the list by index.
  if (a->slot_ < list_.size() && list_[a->slot_] == a) list_[a->slot_] = nullptr;
  a->system_ = nullptr;
}

size_t AnimatorSystem::animatorCount() const {
  size_t n = 0;
  for (Animator* a : list_)
    if (a) ++n;
  return n;
}

void AnimatorSystem::OnComponentDestroyed(Component* c) {
  // Normally unregistered by its OnDisable already; never keep a freed pointer.
  if (auto* a = ComponentCast<Animator>(c)) Unregister(a);
}

void AnimatorSystem::OnAnimators() { Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

void AnimatorSystem::Update(float scaledDt, float unscaledDt) {
  ++updating_;
  // Animators enabled by events during this pass start next frame.
  for (size_t i = 0, n = list_.size(); i < n; ++i) {
    Animator* a = list_[i];
    if (!a) continue;
    a->Evaluate(a->updateMode == Animator::UpdateMode::UnscaledTime ? unscaledDt : scaledDt);
  }
  --updating_;
  // Only the outermost pass compacts; a nested one would shift slots under the outer loop. [A,
  // null, B] becomes [A, B], and B's slot_ changes from 2 to 1 so that Unregister still finds it.
  if (updating_ > 0) return;
  size_t w = 0;
  for (size_t r = 0; r < list_.size(); ++r) {
    if (!list_[r]) continue;
    list_[w] = list_[r];
    list_[w]->slot_ = w;
    ++w;
  }
  list_.resize(w);
}

}  // namespace eng
