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

  bool enabled() const { return enabled_; }
  /// Disabled components get no updates and no pointer events; their routines keep running.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }
  /// Destroyed itself, or its object (or an ancestor) is, at the end of this frame.
  bool MarkedForDestruction() const override { return destroyPending_ || (owner_ && owner_->MarkedForDestruction()); }

  // --- lifecycle hooks
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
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
  SceneObject* owner_ = nullptr;
  int routineCount_ = 0;
  const TypeInfo* type_ = nullptr;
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

}  // namespace eng
