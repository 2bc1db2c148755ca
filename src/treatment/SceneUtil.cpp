/*
 * Wraps engine calls so that components can pass on missing objects without testing them first: a
 * null animator, object or emitter makes a call do nothing or return false or null. The pointer
 * helpers treat touch and mouse alike, with negative ids meaning the mouse.
 */
#include "treatment/SceneUtil.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace hc {

void PlayState(eng::Animator* animator, const std::string& state) {
  if (animator && !state.empty()) animator->Play(state, 0, 0.0f);
}

bool IsInState(const eng::Animator* animator, std::string_view state) {
  return animator && animator->IsInState(state);
}

void SetAnimatorBool(eng::Animator* animator, const std::string& name, bool value) {
  if (animator) animator->SetBool(name, value);
}

bool GetAnimatorBool(const eng::Animator* animator, const std::string& name) {
  return animator && animator->GetBool(name);
}

eng::Animator* AnimatorOf(const eng::SceneObject* obj) { return obj ? obj->GetComponent<eng::Animator>() : nullptr; }

namespace {
// The child's emitter wins over the owner's own, which is used when the child is missing or
// carries none.
eng::ParticleSystem* HolderEmitter(const eng::SceneObject* owner) {
  if (!owner) return nullptr;
  if (eng::SceneObject* holder = owner->FindChild("ParticleHolder"))
    if (auto* ps = holder->GetComponent<eng::ParticleSystem>()) return ps;
  return owner->GetComponent<eng::ParticleSystem>();
}
}  // namespace

void PlayParticleHolder(const eng::SceneObject* owner) {
  if (auto* ps = HolderEmitter(owner)) ps->Play();
}

void StopParticleHolder(const eng::SceneObject* owner) {
  if (auto* ps = HolderEmitter(owner)) ps->Stop();
}

void PlayParticlesOn(const eng::SceneObject* obj) {
  if (auto* ps = obj ? obj->GetComponent<eng::ParticleSystem>() : nullptr) ps->Play();
}

eng::SceneObject* FindTopLimit(const std::string& who) {
  eng::Engine* engine = eng::Engine::Current();
  eng::SceneObject* limit = engine ? engine->Find("GameCanvas/TopLimit") : nullptr;
  if (limit && eng::Camera::main()) return limit;
  // Reached when either piece is missing; a limit that was found means the camera is what lacks.
  eng::Log::Warning(who, ": no ", limit ? "main camera" : "\"GameCanvas/TopLimit\"", "; not limited upwards");
  return nullptr;
}

eng::Vec3 ScreenTopLimit(const eng::SceneObject* limit, eng::Vec3 worldOffset) {
  eng::Camera* cam = eng::Camera::main();
  // With y at 1e9 a comparison against the limit never holds a tool back, so callers need no
  // special case.
  if (!limit || !cam) return {0, 1e9f, 0};
  return cam->WorldToScreenPoint(limit->position() + worldOffset);
}

eng::Vec2 PointerScreenPosition(int pointerId) {
  if (pointerId >= 0)
    for (const eng::Touch& t : eng::Input::touches())
      if (t.fingerId == pointerId) return t.position;
  return eng::Input::mousePosition();
}

// Unlike PointerScreenPosition, a finger that is no longer listed does not fall back to the mouse:
// it counts as lifted. A touch in its Ended or Canceled phase is still listed but already counts
// as up.
bool PointerIsDown(int pointerId) {
  if (pointerId >= 0) {
    for (const eng::Touch& t : eng::Input::touches())
      if (t.fingerId == pointerId) return t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled;
    return false;
  }
  return eng::Input::GetMouseButton(0);
}

}  // namespace hc
