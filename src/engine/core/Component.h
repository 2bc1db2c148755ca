#pragma once
// Component: behaviour attached to a SceneObject. The engine calls the
// lifecycle in a fixed order: Awake -> OnEnable -> Start (before the first
// update) -> FixedUpdate / Update / LateUpdate -> OnDisable -> OnDestroy.
// Once its object (or it) is marked for destruction it gets no Start and no
// more updates, only OnDisable and OnDestroy at the end of the frame: a
// singleton copy that destroys itself in Awake does nothing else.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace eng {

class Routine;
struct RoutineHandle {
  unsigned long long id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject* gameObject() const { return owner_; }
  const std::string& name() const { return owner_->name(); }
  /// Registered type name ("" when the type was never registered).
  std::string_view typeName() const;
  const TypeInfo* typeInfo() const { return type_; }
  /// The concrete type's key (set when attached to an object).
  TypeKey typeKey() const { return typeKey_; }

  bool enabled() const { return enabled_; }
  /// Disabled components get no updates and no pointer events; their routines keep running.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }
  /// Destroyed itself, or its object (or an ancestor) is, at the end of this frame.
  bool MarkedForDestruction() const override { return destroyPending_ || (owner_ && owner_->MarkedForDestruction()); }

  // --- lifecycle hooks
  // The base versions of the three per-frame hooks do nothing and note that,
  // so the engine stops calling them on this component; an override must not
  // call them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
  virtual void Update() { idleHooks_ |= kIdleUpdate; }
  virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // --- routines (owned by this component; stop when its object is deactivated or destroyed)
  /// Runs the body synchronously up to its first wait; logs and does nothing on an inactive object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // --- shortcuts
  template <class T> T* GetComponent() const { return owner_->GetComponent<T>(); }
  template <class T> T* GetComponentInChildren(bool includeInactive = true) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
  }
  template <class T> T* GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }
  SceneObject* transform() const { return owner_; }

  /// Lifecycle state, for the engine and tests.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class Engine;
  friend class SceneObject;
  friend class RoutineScheduler;
  static constexpr unsigned char kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
  unsigned char idleHooks_ = 0;  // per-frame hooks this component's class does not override
  SceneObject* owner_ = nullptr;
  int routineCount_ = 0;
  const TypeInfo* type_ = nullptr;
  TypeKey typeKey_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSignaled_ = false;  // OnEnable delivered and OnDisable not yet
  bool startQueued_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  int order_ = 0;
  size_t slot_ = static_cast<size_t>(-1);
};

namespace detail {

/// First sight of the pair (concrete type `key`, T): asks RTTI once, remembers the answer.
template <class T>
[[gnu::noinline]] std::int32_t LearnCast(Component* c, TypeKey key) {
  auto& row = CastTable<T>::Row();
  if (row.size() <= key) row.resize(static_cast<size_t>(key) + 1, CastTable<T>::kUnknown);
  T* t = dynamic_cast<T*>(c);
  std::int32_t v = t ? static_cast<std::int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c))
                     : CastTable<T>::kNotA;
  if (key != kNoTypeKey) row[key] = v;  // a component never attached has no key to remember it by
  return v;
}

template <class T>
T* ComponentAs(Component* c, TypeKey key) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    auto& row = CastTable<T>::Row();
    std::int32_t v = key < row.size() ? row[key] : CastTable<T>::kUnknown;
    if (v == CastTable<T>::kUnknown) v = LearnCast<T>(c, key);
    if (v == CastTable<T>::kNotA) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(c);
    } else {
      // An interface beside Component: the learnt offset leads to its part of the object.
      return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + v);
    }
  }
}

}  // namespace detail

/// `c` as a T without RTTI after the first time its concrete type was asked about (null when it is not one).
template <class T>
T* ComponentCast(Component* c) {
  return c ? detail::ComponentAs<T>(c, c->typeKey()) : nullptr;
}

}  // namespace eng
