/*
 * Carries objects and components from creation to release, one Step per frame. Objects enter
 * through AddToScene, which lists their components in buckets_ by order; ActivateTrees then runs
 * Awake and OnEnable and queues Start. Destroy and LoadScene only record a request, which Step
 * carries out after the updates and routines. Hooks may create, disable or destroy other
 * components, so the loops around them hold Refs or read slots by index, and a removed component
 * leaves a null hole until CompactComponents. Flags on the component keep Awake, Start and
 * OnDestroy single and pair OnEnable with OnDisable.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "RequestStop runs in signal handlers");
constexpr int kMaxFixedStepsPerFrame = 8;  // keeps a slow frame from snowballing

// Removes `obj` from the list that owns it and frees it (after the list is
// consistent again). An unload frees roots from the front, where the search
// ends at once and a deque erases in constant time.
template <class List>
void ReleaseFrom(List& list, const SceneObject* obj) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == obj) {
      std::unique_ptr<SceneObject> owned = std::move(*it);
      list.erase(it);
      return;
    }
}
}  // namespace

Engine* Engine::Current() { return g_current; }

// Relaxed order is enough: the number stands alone and no other data is handed over with it. Zero
// means no request, so a signal of 0 would go unnoticed.
void Engine::RequestStop(int signal) noexcept { g_stopSignal.store(signal, std::memory_order_relaxed); }
int Engine::StopSignal() noexcept { return g_stopSignal.load(std::memory_order_relaxed); }
void Engine::ClearStop() noexcept { g_stopSignal.store(0, std::memory_order_relaxed); }

Engine::Engine() {
  // Engines nest: the newest is current, and the destructor hands the place back to the one before
  // it. Creating an engine also resets the shared time state.
  previous_ = g_current;
  g_current = this;
  Time::State() = TimeState{};
  active_ = std::make_unique<Scene>("Untitled", -1);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

Engine::~Engine() {
  // Scenes go first with their full lifecycle, then the systems that served them.
  for (Scene* s : {active_.get(), persistent_.get()}) {
    // The roots are copied first because DestroyNow erases each one from roots_ while this loop
    // runs.
    std::vector<SceneObject*> roots;
    for (auto& r : s->roots_) roots.push_back(r.get());
    for (SceneObject* r : roots) DestroyNow(r);
  }
  routines_.Clear();
  systems_.clear();
  if (g_current == this) g_current = previous_;
}

// ---------------------------------------------------------------- frame

template <class Fn>
void Engine::ForEachLive(unsigned char hook, Fn&& fn) {
  // The map yields lower orders first. The inner loop indexes and re-reads the size because a hook
  // may add components to the same list and move its storage; those newcomers are passed over
  // until RunPendingStarts has set started_.
  for (auto& [order, list] : buckets_) {
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      // The base version of a per-frame hook sets its idle bit, so a class that does not override
      // the hook costs one empty call and is skipped from then on.
      if (!c || (c->idleHooks_ & hook) || !c->started_ || !c->enabled_ || c->destroyed_ ||
          !c->owner_->activeInHierarchy_)
        continue;
      // What dies at the end of this frame gets no more updates; the ancestor
      // walk runs only while a destroy is pending.
      if ((!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) && c->MarkedForDestruction()) continue;
      fn(c);
    }
  }
}

void Engine::Step(double realDt) {
  // Written as a negation so that NaN, which fails every comparison, becomes 0 along with negative
  // times.
  if (!(realDt >= 0)) realDt = 0;
  TimeState& t = Time::State();
  t.frameCount++;
  t.unscaledDeltaTime = static_cast<float>(realDt);
  t.deltaTime = static_cast<float>(realDt * t.timeScale);
  t.unscaledTime += realDt;
  t.realtimeSinceStartup += realDt;
  t.time += t.deltaTime;

  for (auto& s : systems_) s->OnHostMessages();
  for (auto& s : systems_) s->OnInput();
  RunPendingStarts();

  // Scaled time feeds the accumulator. With a step of 0.02, a frame of 0.05 runs two fixed steps
  // and carries about 0.01 into the next frame; at time scale 0 nothing is added and no step runs.
  fixedAccumulator_ += t.deltaTime;
  int steps = 0;
  // The small slack lets a step run when rounding leaves the accumulator a hair short of it, which
  // can take the remainder slightly below zero.
  while (fixedAccumulator_ + 1e-6 >= t.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    ++steps;
    t.inFixedStep = true;
    ForEachLive(Component::kIdleFixedUpdate, [](Component* c) { c->FixedUpdate(); });
    for (auto& s : systems_) s->OnFixedStep();
    t.inFixedStep = false;
  }
  // At the cap the backlog is dropped rather than carried over. With a step of 0.02, a one-second
  // frame runs 8 steps (0.16 s) and forgets the other 0.84 s, so fixed time falls behind game
  // time.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

  for (auto& s : systems_) s->OnPointerEvents();
  // A second pass, so that components enabled during fixed steps or pointer events get Start
  // before the first Update that could reach them.
  RunPendingStarts();
  ForEachLive(Component::kIdleUpdate, [](Component* c) { c->Update(); });
  routines_.Step(false, t.deltaTime, t.unscaledDeltaTime, t.frameCount);
  for (auto& s : systems_) s->OnAnimators();
  ForEachLive(Component::kIdleLateUpdate, [](Component* c) { c->LateUpdate(); });
  for (auto& s : systems_) s->OnTweens();
  routines_.Step(true, t.deltaTime, t.unscaledDeltaTime, t.frameCount);

  // Timed destroys count game time, so at time scale 0 they simply wait.
  for (auto& td : timedDestroy_) {
    // This runs after Update, so a delay set during this frame's updates already loses this
    // frame's delta. Destroy without a delay only marks and queues, so it does not touch the list
    // being walked.
    td.remaining -= t.deltaTime;
    if (td.remaining <= 0)
      if (SceneObject* o = td.obj.get()) Destroy(o);
  }
  std::erase_if(timedDestroy_, [](const Timed& td) { return td.remaining <= 0 || !td.obj; });
  // Destroys finish before the swap, so they act on the old scene. Compaction follows both, when
  // no hook loop is indexing the lists, and systems reach OnFrameEnd with the freed objects gone.
  ProcessDestroys();
  ProcessSceneSwap();
  CompactComponents();
  for (auto& s : systems_) s->OnFrameEnd();
  for (auto& s : systems_) s->OnDraw();
}

void Engine::DrawNow() {
  for (auto& s : systems_) s->OnDraw();
}

// ---------------------------------------------------------------- lifecycle

void Engine::RegisterComponent(Component* c) {
  auto& list = buckets_[c->order_];
  c->slot_ = list.size();
  list.push_back(c);
}

void Engine::UnregisterComponent(Component* c) {
  auto it = buckets_.find(c->order_);
  if (it == buckets_.end()) return;
  auto& list = it->second;
  if (c->slot_ < list.size() && list[c->slot_] == c) {
    // The slot is nulled, not erased: the other components keep their slot_ values and a running
    // ForEachLive keeps its place. CompactComponents closes the gap later.
    list[c->slot_] = nullptr;
    ++holes_;
  }
  c->slot_ = static_cast<size_t>(-1);
}

void Engine::CompactComponents() {
  if (holes_ == 0) return;
  for (auto& [order, list] : buckets_) {
    // Live entries slide down in their old order and learn their new slot: A, null, B becomes A,
    // B, with B's slot_ going from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (!list[r]) continue;
      list[w] = list[r];
      list[w]->slot_ = w;
      ++w;
    }
    list.resize(w);
  }
  holes_ = 0;
}

size_t Engine::componentCount() const {
  size_t n = 0;
  for (auto& [order, list] : buckets_)
    for (Component* c : list)
      if (c) ++n;
  return n;
}

void Engine::QueueStart(Component* c) {
  // The queued flag stops a second entry when a component is disabled and enabled again before its
  // Start has run.
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  pendingStarts_.emplace_back(c);
}

void Engine::RunPendingStarts() {
  // A component whose object is marked for destruction (a singleton copy that
  // destroyed itself in its creation) does not start. It stays queued until
  // the destroy frees it, in case it is taken out of a dying parent first.
  std::vector<Ref<Component>> doomed;
  // Starts may enable more components; they start in the same pass.
  for (int guard = 0; guard < 64 && !pendingStarts_.empty(); ++guard) {
    // The queue is taken away whole, so a Start that enables others fills a fresh one for the next
    // pass. After 64 passes whatever is left waits for the next call, which bounds a chain of
    // starts that keeps creating more.
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c) continue;
      if (!c->started_ && !c->destroyed_ && c->MarkedForDestruction()) {
        doomed.push_back(std::move(r));
        continue;
      }
      c->startQueued_ = false;
      if (c->started_ || c->destroyed_) continue;
      if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
      // Set before the call, so that a component switching itself off and on inside Start is not
      // queued for a second one.
      c->started_ = true;
      c->Start();
    }
  }
  // Put back only after the loop; inside it they would keep the queue non-empty and use up the
  // passes. Their startQueued_ is still set, so QueueStart adds no duplicate.
  for (auto& r : doomed) pendingStarts_.push_back(std::move(r));
}

void Engine::MarkInWorld(SceneObject* obj, bool inWorld) {
  obj->inWorld_ = inWorld;
  for (auto& c : obj->components_) {
    // A slot of -1 means not listed yet; the test keeps a component from being registered twice.
    // Clearing inWorld leaves existing slots alone.
    if (inWorld && c->slot_ == static_cast<size_t>(-1)) RegisterComponent(c.get());
  }
  for (auto& ch : obj->children_) MarkInWorld(ch.get(), inWorld);
}

namespace {
// Lists parents before their children. A child switched off by its own flag is left out with its
// whole subtree, even if objects below it are switched on.
void CollectActivating(SceneObject* o, std::vector<SceneObject*>& objs) {
  objs.push_back(o);
  for (auto& ch : o->children())
    if (ch->activeSelf()) CollectActivating(ch.get(), objs);
}
}  // namespace

void Engine::ActivateTree(SceneObject* obj) { ActivateTrees({obj}); }

void Engine::ActivateTrees(const std::vector<SceneObject*>& tops) {
  SceneObject::TouchStructure();
  std::vector<SceneObject*> objs;
  for (SceneObject* t : tops) CollectActivating(t, objs);
  std::vector<Component*> comps;
  for (SceneObject* o : objs) {
    // Every object in the batch is flagged active before the first Awake, so a hook that looks up
    // another object of the batch finds it active.
    o->activeInHierarchy_ = true;
    for (auto& c : o->components_) comps.push_back(c.get());
  }
  // Orders apply across the whole batch, and the stable sort keeps tree order for ties. Orders 0,
  // -10, 0 for A, B, C give B, A, C, and each component gets Awake and OnEnable together before
  // the next one's Awake.
  std::stable_sort(comps.begin(), comps.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
  std::vector<Ref<Component>> refs(comps.begin(), comps.end());
  for (auto& r : refs) {
    Component* c = r.get();
    // An earlier hook in this loop may have freed, marked or deactivated this component, so its
    // state is read afresh.
    if (!c || c->destroyPending_ || !c->owner_->activeInHierarchy_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    // Awake runs even on a disabled component, but OnEnable does not. Everything is checked again
    // because Awake may have changed it; if it toggled the component off and on, EnableComponent
    // has already delivered OnEnable and enableSignaled_ prevents a repeat.
    if (r.get() && c->enabled_ && !c->enableSignaled_ && c->owner_->activeInHierarchy_ && !c->destroyPending_) {
      c->enableSignaled_ = true;
      c->OnEnable();
      QueueStart(c);
    }
  }
}

void Engine::DeactivateTree(SceneObject* obj) {
  SceneObject::TouchStructure();
  std::vector<SceneObject*> objs;
  std::vector<SceneObject*> stack{obj};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // An inactive object's branch is skipped: it was deactivated earlier, or never activated, so
    // it has no OnDisable to receive.
    if (!o->activeInHierarchy_) continue;
    objs.push_back(o);
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  std::vector<Ref<Component>> comps;
  for (SceneObject* o : objs) {
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_) comps.emplace_back(c.get());
  }
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c) continue;
    // Routines stop for every component here, including disabled ones, whose routines run on until
    // their object goes inactive.
    routines_.StopAll(c);
    if (c->enableSignaled_) {
      c->enableSignaled_ = false;
      c->OnDisable();
    }
  }
}

void Engine::EnableComponent(Component* c) {
  // On an inactive object nothing is delivered now; ActivateTrees sees enabled_ and sends OnEnable
  // once the object becomes active.
  if (!c->owner_->activeInHierarchy_ || c->enableSignaled_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  c->enableSignaled_ = true;
  c->OnEnable();
  QueueStart(c);
}

void Engine::DisableComponent(Component* c) {
  if (!c->enableSignaled_) return;
  c->enableSignaled_ = false;
  c->OnDisable();
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
  std::vector<std::unique_ptr<SceneObject>> roots;
  roots.push_back(std::make_unique<SceneObject>(name));
  SceneObject* raw = roots.back().get();
  AddToScene(std::move(roots), parent);
  return raw;
}

// Links and registers every root before activating any, so hooks can reach all the roots of the
// batch and component order holds across them. Under a parent that is outside the world, the tree
// is only attached and no hook runs.
void Engine::AddToScene(std::vector<std::unique_ptr<SceneObject>> roots, SceneObject* parent) {
  SceneObject::TouchStructure();
  std::vector<SceneObject*> tops;
  for (auto& r : roots) {
    SceneObject* raw = r.get();
    raw->parent_ = parent;
    if (parent) {
      parent->children_.push_back(std::move(r));
      // Only roots carry a scene; DestroyNow relies on this to choose between the parent's child
      // list and the scene's root list.
      raw->scene_ = nullptr;
    } else {
      raw->scene_ = active_.get();
      active_->roots_.push_back(std::move(r));
    }
    raw->TouchTransform();
    bool inWorld = parent ? parent->inWorld_ : true;
    if (!inWorld) continue;
    MarkInWorld(raw, true);
    bool parentActive = parent ? parent->activeInHierarchy_ : true;
    if (raw->activeSelf_ && parentActive) tops.push_back(raw);
  }
  if (!tops.empty()) ActivateTrees(tops);
}

// First half of a copy: builds the objects and components and records each original with its copy.
// Field values wait for CloneDetached, because a field may refer to something later in the tree
// that has no copy yet.
std::unique_ptr<SceneObject> Engine::CloneTree(const SceneObject* src, CloneContext& ctx,
                                               std::vector<std::pair<Component*, const Component*>>& comps) {
  auto dst = std::make_unique<SceneObject>(src->name_);
  ctx.map[src] = dst.get();
  dst->tag_ = src->tag_;
  dst->layer = src->layer;
  dst->activeSelf_ = src->activeSelf_;
  dst->localPosition_ = src->localPosition_;
  dst->localRotation_ = src->localRotation_;
  dst->localScale_ = src->localScale_;
  for (auto& c : src->components_) {
    const TypeInfo* t = c->type_;
    if (!t || !t->create) {
      Log::Warning("Instantiate: component of \"", src->name_, "\" has no registered type and is not copied");
      continue;
    }
    std::unique_ptr<Component> copy = t->create();
    Component* raw = copy.get();
    raw->owner_ = dst.get();
    raw->type_ = t;
    raw->order_ = t->order;
    raw->enabled_ = c->enabled_;
    // The registered key is used only when it belongs to exactly the class that was created;
    // otherwise the key is looked up from the object's real type, as ComponentCast remembers its
    // answers by this key.
    TypeKey key = t->typeKey != kNoTypeKey && t->type == std::type_index(typeid(*raw)) ? t->typeKey
                                                                                      : detail::TypeKeyOfRtti(typeid(*raw));
    dst->PushComponent(std::move(copy), key);
    ctx.map[c.get()] = raw;
    comps.emplace_back(raw, c.get());
  }
  for (auto& ch : src->children_) {
    auto cc = CloneTree(ch.get(), ctx, comps);
    cc->parent_ = dst.get();
    dst->children_.push_back(std::move(cc));
  }
  return dst;
}

std::unique_ptr<SceneObject> Engine::CloneDetached(const SceneObject* original) {
  if (!original) return nullptr;
  CloneContext ctx;
  std::vector<std::pair<Component*, const Component*>> comps;
  auto root = CloneTree(original, ctx, comps);
  // By now the map holds the whole tree, so a reference from the first child to the last one can
  // be turned into a reference to its copy.
  for (auto& [dst, src] : comps)
    for (auto& f : dst->type_->fields) f.copy(dst, src, ctx);
  return root;
}

SceneObject* Engine::Instantiate(const SceneObject* original, SceneObject* parent, bool worldPositionStays) {
  if (!original) {
    Log::Error("Instantiate: the original is missing");
    return nullptr;
  }
  auto root = CloneDetached(original);
  SceneObject* raw = root.get();
  // Taken before AddToScene, whose hooks might move the original. An original outside the world
  // has no world pose to keep, and its copy retains the local values.
  Mat4 world = original->inWorld_ ? original->localToWorld() : Mat4{};
  std::vector<std::unique_ptr<SceneObject>> roots;
  roots.push_back(std::move(root));
  AddToScene(std::move(roots), parent);
  if (worldPositionStays && original->inWorld_) {
    Mat4 parentInv = parent ? parent->worldToLocal() : Mat4{};
    Vec3 t, s;
    Quat q;
    // Turns the world pose into one relative to the new parent: with no rotation or scaling, an
    // original at x = 12 under a parent at x = 10 gets local x = 2.
    Decompose(parentInv * world, t, q, s);
    raw->localPosition_ = t;
    raw->localRotation_ = q;
    raw->localScale_ = s;
    raw->TouchTransform();
  }
  return raw;
}

void Engine::Destroy(SceneObject* obj, float delay) {
  if (!obj || obj->destroyPending_) return;
  if (delay > 0) {
    // A delayed destroy does not mark the object, so it goes on updating until the time runs out.
    // The Ref lets it be freed earlier by other means.
    timedDestroy_.push_back({Ref<SceneObject>(obj), delay});
    return;
  }
  obj->destroyPending_ = true;
  pendingDestroy_.emplace_back(obj);
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  c->destroyPending_ = true;
  pendingComponentDestroy_.emplace_back(c);
}

void Engine::ProcessDestroys() {
  // Hooks may ask for further destroys, which land in the emptied lists and are handled in the
  // next pass. After 16 passes the rest stays queued for the next frame.
  for (int guard = 0; guard < 16 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()); ++guard) {
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) DestroyComponentNow(c);
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& r : objs)
      if (SceneObject* o = r.get()) DestroyNow(o);
  }
}

void Engine::DestroyComponentNow(Component* c) {
  SceneObject* owner = c->owner_;
  routines_.StopAll(c);
  if (c->enableSignaled_) {
    c->enableSignaled_ = false;
    c->OnDisable();
  }
  // A component that never had Awake gets no OnDestroy. The flag is set before the call so that
  // OnDestroy cannot be delivered again from within it.
  if (c->awoken_ && !c->destroyed_) {
    c->destroyed_ = true;
    c->OnDestroy();
  }
  c->destroyed_ = true;
  // Systems hear of the component while it still exists and can drop their pointers to it;
  // EraseComponent then ends its life, so nothing may use c afterwards.
  for (auto& s : systems_) s->OnComponentDestroyed(c);
  UnregisterComponent(c);
  owner->EraseComponent(c);
}

void Engine::DestroyNow(SceneObject* obj) {
  // Disable and destroy callbacks first, over the whole subtree, then free it.
  std::vector<SceneObject*> objs;
  std::vector<SceneObject*> stack{obj};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // Marking the whole subtree makes Destroy return at once when a hook calls it on one of these
    // objects, and makes MarkedForDestruction true for their components.
    o->destroyPending_ = true;
    objs.push_back(o);
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  SceneObject::TouchStructure();
  Ref<SceneObject> self(obj);
  // An inactive tree has had its OnDisable calls already. For an active one they all come before
  // the first OnDestroy.
  if (obj->activeInHierarchy_) DeactivateTree(obj);
  if (!self) return;  // freed by a callback
  std::vector<Ref<Component>> comps;
  for (SceneObject* o : objs)
    for (auto& c : o->components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c) continue;
    routines_.StopAll(c);
    if (c->awoken_ && !c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
    c->destroyed_ = true;
  }
  if (!self) return;
  // Systems are told only after every OnDestroy has run, so a hook can still use what a system
  // holds for its own or a sibling component.
  for (auto& r : comps)
    if (Component* c = r.get()) {
      for (auto& s : systems_) s->OnComponentDestroyed(c);
      UnregisterComponent(c);
    }
  for (SceneObject* o : objs)
    for (auto& s : systems_) s->OnObjectDestroyed(o);
  // Release ownership from the parent or scene list; this frees the subtree.
  if (obj->parent_) ReleaseFrom(obj->parent_->children_, obj);
  else if (obj->scene_) ReleaseFrom(obj->scene_->roots_, obj);
}

void Engine::DontDestroyOnLoad(SceneObject* obj) {
  if (!obj) return;
  SceneObject* root = obj->root();
  if (root->scene_ == persistent_.get()) return;
  if (root != obj) Log::Warning("DontDestroyOnLoad: \"", obj->name(), "\" is not a root; its root \"", root->name(), "\" is kept");
  auto& list = root->scene_->roots_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == root) {
      // Only ownership moves between the lists; the object stays at its address, so pointers to it
      // remain valid and no hook runs.
      auto owned = std::move(*it);
      list.erase(it);
      root->scene_ = persistent_.get();
      persistent_->roots_.push_back(std::move(owned));
      return;
    }
}

// ---------------------------------------------------------------- lookups

void Engine::ForEachRoot(const std::function<void(SceneObject*)>& fn) const {
  // Works on a copy so that fn may add roots without upsetting the loop. The active scene comes
  // first, so Find prefers its objects over persistent ones of the same name.
  std::vector<SceneObject*> roots;
  for (auto& r : active_->roots_) roots.push_back(r.get());
  for (auto& r : persistent_->roots_) roots.push_back(r.get());
  for (SceneObject* r : roots) fn(r);
}

namespace {
SceneObject* FindActive(SceneObject* o, std::string_view name) {
  if (!o->activeInHierarchy()) return nullptr;
  if (o->name() == name) return o;
  for (auto& ch : o->children())
    if (SceneObject* f = FindActive(ch.get(), name)) return f;
  return nullptr;
}

bool MatchesPathUpward(const SceneObject* o, std::string_view path) {
  // path "A/B/C": o is C, its parent B, grandparent A.
  while (true) {
    // Compares from the end of the path upward. For "/A/B" and o = B, "B" matches and leaves "/A";
    // then "A" matches and leaves an empty path, so A must have no parent. Without the leading
    // slash, A may sit at any depth.
    size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!o || o->name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    if (path.empty()) return o->parent() == nullptr;  // leading "/" means a root
    o = o->parent();
  }
}

SceneObject* FindPath(SceneObject* o, std::string_view path, std::string_view last) {
  if (!o->activeInHierarchy()) return nullptr;
  // The last name is compared first, so the upward walk runs only for objects that could be the
  // target.
  if (o->name() == last && MatchesPathUpward(o, path)) return o;
  for (auto& ch : o->children())
    if (SceneObject* f = FindPath(ch.get(), path, last)) return f;
  return nullptr;
}

void FindTagged(SceneObject* o, std::string_view tag, std::vector<SceneObject*>& out, bool firstOnly) {
  if (!o->activeInHierarchy() || (firstOnly && !out.empty())) return;
  if (o->tag() == tag) out.push_back(o);
  for (auto& ch : o->children()) FindTagged(ch.get(), tag, out, firstOnly);
}
}  // namespace

SceneObject* Engine::Find(std::string_view nameOrPath) const {
  SceneObject* found = nullptr;
  size_t slash = nameOrPath.rfind('/');
  ForEachRoot([&](SceneObject* r) {
    // ForEachRoot cannot be stopped early, so the remaining roots are skipped here once there is a
    // match.
    if (found) return;
    if (slash == std::string_view::npos) {
      found = FindActive(r, nameOrPath);
    } else {
      found = FindPath(r, nameOrPath, nameOrPath.substr(slash + 1));
    }
  });
  return found;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  ForEachRoot([&](SceneObject* r) { FindTagged(r, tag, out, true); });
  return out.empty() ? nullptr : out.front();
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  ForEachRoot([&](SceneObject* r) { FindTagged(r, tag, out, false); });
  return out;
}

// ---------------------------------------------------------------- scenes

bool Engine::LoadScene(const std::string& name) {
  if (std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end()) {
    Log::Error("LoadScene: no scene named \"", name, "\" in the build list");
    return false;
  }
  // Only the request is stored. If two scenes are asked for in one frame, the later call replaces
  // the earlier one.
  pendingScene_ = name;
  scenePending_ = true;
  return true;
}

bool Engine::LoadScene(int index) {
  if (index < 0 || index >= static_cast<int>(buildList_.size())) {
    Log::Error("LoadScene: no scene at build index ", index);
    return false;
  }
  return LoadScene(buildList_[static_cast<size_t>(index)]);
}

// Frees the old scene's objects before returning, so a hook of one of those objects must use
// LoadScene instead or it would lose its component while running.
bool Engine::LoadSceneNow(const std::string& name) {
  if (!LoadScene(name)) return false;
  ProcessSceneSwap();
  return true;
}

void Engine::ProcessSceneSwap() {
  if (!scenePending_) return;
  // Cleared first, so that a LoadScene call made by a hook during the swap counts as a new
  // request.
  scenePending_ = false;
  std::string name = std::move(pendingScene_);
  std::vector<std::unique_ptr<SceneObject>> roots;
  // The new roots are built before the old scene is touched, so a failed build leaves the running
  // scene whole.
  if (!builder_ || !builder_(name, roots)) {
    Log::Error("scene \"", name, "\" could not be built; staying in \"", active_->name(), "\"");
    return;
  }
  // Old scene objects get on-disable and on-destroy; persistent objects stay.
  std::vector<SceneObject*> old;
  for (auto& r : active_->roots_) old.push_back(r.get());
  std::vector<Ref<SceneObject>> oldRefs(old.begin(), old.end());
  for (auto& r : oldRefs) {
    if (StopSignal()) {
      // The process is asked to end: leave the rest of the old scene as it is
      // (consistent, only smaller) rather than finish a long unload first.
      Log::Warning("scene \"", active_->name(), "\" unload stopped: the process is asked to end");
      return;
    }
    if (SceneObject* o = r.get()) DestroyNow(o);
  }
  ProcessDestroys();
  if (!active_->roots_.empty()) {
    // Objects created by on-destroy handlers of the old scene die with it.
    auto leftovers = std::move(active_->roots_);
    active_->roots_.clear();
    for (auto& l : leftovers) {
      // DestroyNow frees a root by finding it in its scene's list, so each leftover goes back into
      // the list just before it is destroyed.
      active_->roots_.push_back(std::move(l));
      DestroyNow(active_->roots_.back().get());
    }
  }
  // Finds the first place of the name. With a build list of A, B, A, loading index 2 passes on the
  // name A and the scene reports index 0.
  int index = static_cast<int>(std::find(buildList_.begin(), buildList_.end(), name) - buildList_.begin());
  active_ = std::make_unique<Scene>(name, index);
  Log::Info("scene loaded: ", name);
  // The new scene must already be active_, since AddToScene puts roots there. Listeners of
  // sceneLoaded run after Awake and OnEnable but before Start, which waits for the next
  // RunPendingStarts.
  AddToScene(std::move(roots), nullptr);
  sceneLoaded.Emit(active_.get(), LoadSceneMode::Single);
}

void Engine::BroadcastApplicationPause(bool paused) {
  // Gathered as Refs first, because a handler may add or free components. Disabled and inactive
  // components are told too, as long as they have had Awake.
  std::vector<Ref<Component>> all;
  for (auto& [order, list] : buckets_)
    for (Component* c : list)
      if (c && c->awoken_) all.emplace_back(c);
  for (auto& r : all)
    if (Component* c = r.get()) c->OnApplicationPause(paused);
}

}  // namespace eng
