#pragma once
// Small null-safe helpers the treatment components share: animator states,
// particle holders, showing and hiding referenced objects, the play area's
// top limit and where a finger is.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace eng {
class Animator;
class ParticleSystem;
}  // namespace eng

namespace hc {

/// Plays `state` on layer 0 from time 0; nothing for a null animator.
void PlayState(eng::Animator* animator, const std::string& state);
/// Whether the animator's current state on layer 0 is `state` (false for null).
bool IsInState(const eng::Animator* animator, std::string_view state);
void SetAnimatorBool(eng::Animator* animator, const std::string& name, bool value);
bool GetAnimatorBool(const eng::Animator* animator, const std::string& name);
/// The animator on `obj` itself (null for a null object or none).
eng::Animator* AnimatorOf(const eng::SceneObject* obj);

/// Plays / stops the effect of the child "ParticleHolder" of `owner` (or of
/// `owner` itself when it carries the emitter).
void PlayParticleHolder(const eng::SceneObject* owner);
void StopParticleHolder(const eng::SceneObject* owner);
/// Plays the emitter on `obj` itself (the success effect holder).
void PlayParticlesOn(const eng::SceneObject* obj);

inline void Show(const eng::Ref<eng::SceneObject>& obj, bool shown) {
  if (auto* o = obj.get()) o->SetActive(shown);
}
inline bool Shown(const eng::Ref<eng::SceneObject>& obj) { return obj && obj->activeSelf(); }

/// The play area's top limit, the object "GameCanvas/TopLimit"; without it
/// or a main camera, a log line naming `who` and none.
eng::SceneObject* FindTopLimit(const std::string& who);
/// Where `limit` (moved by `worldOffset`) is on the screen now, through the
/// main camera: read again while a tool is held, as a resized window moves
/// it. No limit: a point far above the screen.
eng::Vec3 ScreenTopLimit(const eng::SceneObject* limit, eng::Vec3 worldOffset = {});

/// Screen position of pointer `pointerId` (a finger id; -1 the mouse); the
/// mouse position when that finger is not on the screen.
eng::Vec2 PointerScreenPosition(int pointerId);
/// Whether pointer `pointerId` (a finger id; -1 the mouse's button 0) is down.
bool PointerIsDown(int pointerId);

/// Index of `obj` in a list of handles, -1 when absent.
template <class List>
int IndexOf(const List& list, const eng::SceneObject* obj) {
  if (!obj) return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == obj) return static_cast<int>(i);
  return -1;
}

}  // namespace hc
