#include "engine/tween/TweenSystem.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace eng {

TweenSystem* TweenSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<TweenSystem>() : nullptr;
}

bool TweenSystem::IsLive(const detail::TweenCore* t) { return !t->killed && !t->nested; }

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) { tweens_.push_back(std::move(tween)); }

size_t TweenSystem::activeCount() const {
  size_t n = 0;
  for (auto& t : tweens_)
    if (IsLive(t.get())) ++n;
  return n;
}

void TweenSystem::OnTweens() { Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenSystem::Update(float scaledDt, float unscaledDt) {
  // Tweens made by callbacks during this pass wait for the next frame; the
  // list may grow meanwhile, so index it and hold no references into it.
  for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    if (!IsLive(t)) continue;
    if (!t->TargetsAlive()) {
      t->Kill();  // died with its target: no callbacks
      continue;
    }
    t->Advance(t->unscaled ? unscaledDt : scaledDt);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& t) { return !IsLive(t.get()); });
}

void TweenSystem::DropDeadTargets() {
  for (auto& t : tweens_)
    if (IsLive(t.get()) && !t->TargetsAlive()) t->Kill();
}

void TweenSystem::OnFrameEnd() {
  // Destroys ran just before: handles of tweens on freed targets answer "gone" from now on.
  if (!sweep_) return;
  sweep_ = false;
  DropDeadTargets();
}

}  // namespace eng
