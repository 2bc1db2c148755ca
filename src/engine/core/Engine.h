#pragma once
// Engine: owns the scenes, the component lists, the routines and the engine
// systems (rendering, physics, tweens, ...) and runs one frame in a fixed
// order:
//   1 host messages  2 input  3 pending starts  4 fixed steps (FixedUpdate,
//   then systems' fixed step: physics and trigger callbacks)  5 pointer events
//   6 Update  7 routines  8 animators  9 LateUpdate  10 tweens
//   11 end-of-frame routines  12 deferred destroys and scene swap  13 frame end, draw
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Routine.h"

namespace eng {

/// An engine module that runs at fixed points of the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnHostMessages() {}
  virtual void OnInput() {}
  virtual void OnFixedStep() {}
  virtual void OnPointerEvents() {}
  virtual void OnAnimators() {}
  virtual void OnTweens() {}
  virtual void OnFrameEnd() {}
  virtual void OnDraw() {}
  /// Called before an object (and each of its descendants) is freed.
  virtual void OnObjectDestroyed(SceneObject*) {}
  virtual void OnComponentDestroyed(Component*) {}
};

/// Builds the root objects of a scene by name; false (with a log line) when it cannot.
using SceneBuilder = std::function<bool(const std::string& name, std::vector<std::unique_ptr<SceneObject>>& roots)>;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  /// Asks the process's engines to stop as soon as they can (the app ends its
  /// frame loop; a scene unload in progress stops between two roots). Safe to
  /// call from a signal handler; `signal` is kept for the exit status.
  static void RequestStop(int signal) noexcept;
  /// The signal given to RequestStop, or 0 when no stop was asked.
  static int StopSignal() noexcept;
  /// Forgets a stop request (tests).
  static void ClearStop() noexcept;

  // --- frame
  /// Runs one frame of `realDeltaSeconds` real time.
  void Step(double realDeltaSeconds);
  long long frame() const { return Time::frameCount(); }
  /// Runs the systems' drawing outside a frame (screenshots).
  void DrawNow();

  /// Whether OnDraw should render this frame (headless runs draw only when a picture is wanted).
  bool drawThisFrame = true;

  // --- systems
  template <class T, class... Args>
  T* AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    systems_.push_back(std::move(s));
    systemIndex_[typeid(T)] = raw;
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // --- objects
  /// New empty object in the active scene (under `parent` if given).
  SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
  /// Deep copy of `original` with field values; references inside the copied tree point at the copies.
  SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr, bool worldPositionStays = false);
  /// Copies a detached tree (a template) without putting it in a scene.
  std::unique_ptr<SceneObject> CloneDetached(const SceneObject* original);
  /// Puts detached roots into the active scene (or under `parent`) and runs creation in one batch.
  void AddToScene(std::vector<std::unique_ptr<SceneObject>> roots, SceneObject* parent = nullptr);
  /// Deferred to the end of the frame; takes the children with it.
  void Destroy(SceneObject* obj, float delaySeconds = 0);
  void Destroy(Component* c);
  void DontDestroyOnLoad(SceneObject* obj);

  // --- lookups (over the active and persistent scenes)
  /// Active objects only. "A/B" finds B whose parent is A.
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachRoot([&](SceneObject* r) {
      if (!found) found = r->GetComponentInChildren<T>(includeInactive);
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachRoot([&](SceneObject* r) { r->GetComponentsInChildren<T>(out, includeInactive); });
    return out;
  }
  void ForEachRoot(const std::function<void(SceneObject*)>& fn) const;

  // --- scenes
  Scene* activeScene() const { return active_.get(); }
  Scene* persistentScene() const { return persistent_.get(); }
  void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
  const SceneBuilder& sceneBuilder() const { return builder_; }
  void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  /// Deferred to the end of the frame. An unknown name is logged and changes nothing.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  /// Swaps now (start-up and tests).
  bool LoadSceneNow(const std::string& name);
  Signal<Scene*, LoadSceneMode> sceneLoaded;

  // --- routines
  RoutineScheduler& routines() { return routines_; }

  /// Sends OnApplicationPause(paused) to every component.
  void BroadcastApplicationPause(bool paused);

  /// Number of live components (tests and benchmarks).
  size_t componentCount() const;

 private:
  friend class SceneObject;
  friend class Component;

  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void ActivateTree(SceneObject* obj);
  void ActivateTrees(const std::vector<SceneObject*>& objs);
  void DeactivateTree(SceneObject* obj);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void QueueStart(Component* c);
  void RunPendingStarts();
  void MarkInWorld(SceneObject* obj, bool inWorld);
  void DestroyNow(SceneObject* obj);
  void DestroyComponentNow(Component* c);
  void ProcessDestroys();
  void ProcessSceneSwap();
  void CompactComponents();
  template <class Fn> void ForEachLive(unsigned char hook, Fn&& fn);
  std::unique_ptr<SceneObject> CloneTree(const SceneObject* src, CloneContext& ctx, std::vector<std::pair<Component*, const Component*>>& comps);

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::map<int, std::vector<Component*>> buckets_;
  size_t holes_ = 0;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<SceneObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  struct Timed { Ref<SceneObject> obj; double remaining; };
  std::vector<Timed> timedDestroy_;
  std::string pendingScene_;
  bool scenePending_ = false;
  SceneBuilder builder_;
  std::vector<std::string> buildList_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::map<std::type_index, EngineSystem*> systemIndex_;
  double fixedAccumulator_ = 0;
  Engine* previous_ = nullptr;
};

}  // namespace eng
