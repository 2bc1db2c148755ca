/*
 * Implements the scene tree: who owns a node, whether it is active, where it stands in the world
 * and which components it carries. Local transform values are stored, while world matrices are
 * computed on demand and cached by version numbers that pass down from parent to child. Changes to
 * the tree or the component lists bump a global structure version. For objects in the world,
 * activation changes are handed to the Engine, and this happens after links and flags are updated,
 * because component callbacks may read them.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
namespace {
// Shared by all objects, so each recomputed world matrix draws a new number instead of repeating
// one that another object just used.
unsigned g_worldVersionCounter = 1;
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children first, then components, so no component outlives its object.
  children_.clear();
  components_.clear();
  componentKeys_.clear();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // The structure version is bumped even if no callbacks follow: under an inactive parent, or
  // outside the world, only the object's own flag changes and takes effect later.
  TouchStructure();
  Engine* e = Engine::Current();
  if (!inWorld_ || !e) return;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  if (!parentActive) return;
  if (active) {
    e->ActivateTree(this);
  } else {
    e->DeactivateTree(this);
  }
}

bool SceneObject::MarkedForDestruction() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o->destroyPending_) return true;
  return false;
}

Scene* SceneObject::scene() const {
  // Only roots carry scene_, so the search climbs to the top; the result is null for a tree that
  // is in no scene.
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

namespace {

template <class List>
size_t IndexIn(const List& list, const SceneObject* obj) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == obj) return i;
  return 0;
}

template <class List>
bool MoveTo(List& list, size_t cur, size_t index) {
  if (list.empty()) return false;
  // An index past the end means the last place. The index is the final position, after removal:
  // moving A in A B C D to 2 leaves B C D, then gives B C A D. False means nothing moved, so the
  // caller leaves the structure version alone.
  index = std::min(index, list.size() - 1);
  if (cur == index) return false;
  auto self = std::move(list[cur]);
  list.erase(list.begin() + static_cast<long>(cur));
  list.insert(list.begin() + static_cast<long>(index), std::move(self));
  return true;
}

}  // namespace

size_t SceneObject::GetSiblingIndex() const {
  if (parent_) return IndexIn(parent_->children_, this);
  if (const Scene* s = scene()) return IndexIn(s->roots_, this);
  return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
  bool moved = parent_ ? MoveTo(parent_->children_, GetSiblingIndex(), index)
                       : scene_ && MoveTo(scene_->roots_, GetSiblingIndex(), index);
  if (moved) TouchStructure();
}

void SceneObject::SetAsLastSibling() {
  size_t count = parent_ ? parent_->children_.size() : scene_ ? scene_->roots_.size() : 0;
  if (count > 0) SetSiblingIndex(count - 1);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  // With the parent unchanged, the object just becomes the last sibling; its transform and active
  // state stay as they are.
  if (newParent == parent_ && (newParent || scene_)) {
    SetAsLastSibling();
    return;
  }
  // Walking up from the new parent finds this object if the move would close a loop, which would
  // make every later climb to the root endless.
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      Log::Error("SetParent: \"", name_, "\" cannot become a child of its own descendant");
      return;
    }
  // The world matrix, the active state and the old scene must be read before the links change,
  // since the first and last are found through parent_.
  Mat4 world = localToWorld();
  Engine* e = Engine::Current();
  bool wasActive = activeInHierarchy_;

  // Take ownership out of the old list.
  std::unique_ptr<SceneObject> self;
  Scene* oldScene = scene();
  if (parent_) {
    auto& list = parent_->children_;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == this) {
        // Ownership moves into self before the erase; erasing a list entry that still owned this
        // object would delete it in the middle of its own method.
        self = std::move(*it);
        list.erase(it);
        break;
      }
  } else if (scene_) {
    auto& list = scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == this) {
        self = std::move(*it);
        list.erase(it);
        break;
      }
  }
  if (!self) {
    Log::Error("SetParent: \"", name_, "\" is not owned by a parent or a scene");
    return;
  }
  parent_ = newParent;
  scene_ = nullptr;
  TouchStructure();
  if (newParent) {
    newParent->children_.push_back(std::move(self));
  } else {
    // An object that leaves its parent becomes a root of the scene it was in; the active scene
    // serves only when there was none.
    Scene* target = oldScene ? oldScene : (e ? e->activeScene() : nullptr);
    scene_ = target;
    target->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    // The new local matrix is the one that, multiplied by the parent's, gives the old world
    // matrix. With an unrotated, unscaled parent at x = 10 and the object at world x = 12, local x
    // becomes 2.
    Mat4 parentInv = parent_ ? parent_->worldToLocal() : Mat4{};
    Quat keep = localRotation_;
    Decompose(parentInv * world, localPosition_, localRotation_, localScale_);
    // A flattened axis has no direction left in the matrix, so the rotation can't be read back and
    // the earlier local one is kept.
    if (localScale_.x == 0 || localScale_.y == 0 || localScale_.z == 0) localRotation_ = keep;
  }
  TouchTransform();
  if (!e || !inWorld_) return;
  bool nowActive = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
  if (newParent && !newParent->inWorld_) nowActive = false;
  // Callbacks run only if the effective state changed: moving between two active parents disables
  // and enables nothing. This comes last so that handlers see the new parent and transform.
  if (wasActive && !nowActive) e->DeactivateTree(this);
  if (!wasActive && nowActive) e->ActivateTree(this);
}

void SceneObject::AppendChild(std::unique_ptr<SceneObject> child) {
  if (!child) return;
  // This path only links the nodes and neither registers nor activates them, so it refuses a
  // parent in the world. The rejected child is destroyed along with its unique_ptr.
  if (inWorld_) {
    Log::Error("AppendChild: \"", name_, "\" is in a scene; use SetParent or Instantiate");
    return;
  }
  child->parent_ = this;
  child->scene_ = nullptr;
  child->TouchTransform();
  TouchStructure();
  children_.push_back(std::move(child));
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* cur = this;
  // "A/B" first looks for A among the children, then for B among A's children. The first child
  // with a matching name is taken without going back, so a second A is not tried when the first
  // has no B. An empty path gives null.
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// Only a counter changes here; the matrix is rebuilt when someone next asks for it, and
// descendants notice through the parent's version.
void SceneObject::TouchTransform() { ++localVersion_; }

unsigned SceneObject::transformVersion() const {
  UpdateWorldMatrix();
  return worldVersion_;
}

void SceneObject::UpdateWorldMatrix() const {
  // Asking for the parent's version also refreshes its matrix, all the way up, which is why
  // worldMatrix_ of the parent can be read directly below. If the parent moved and its version
  // went from 5 to 7, the 5 remembered here no longer matches and this matrix is rebuilt too.
  unsigned pv = parent_ ? parent_->transformVersion() : 0;
  if (seenLocalVersion_ == localVersion_ && seenParentVersion_ == pv && seenParent_ == parent_ && worldVersion_ != 0)
    return;
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  worldMatrix_ = parent_ ? parent_->worldMatrix_ * local : local;
  seenLocalVersion_ = localVersion_;
  seenParentVersion_ = pv;
  seenParent_ = parent_;
  worldVersion_ = ++g_worldVersionCounter;
}

const Mat4& SceneObject::localToWorld() const {
  UpdateWorldMatrix();
  return worldMatrix_;
}

Mat4 SceneObject::worldToLocal() const {
  // A zero axis makes the matrix singular (its inverse would be identity and
  // placement would jump); replace it by the unit axis of the world rotation.
  Mat4 m = localToWorld();
  Quat r;
  bool rotationRead = false;
  for (int i = 0; i < 3; ++i) {
    // Row i of m.m holds the world direction and scale of local axis i. For an unrotated object
    // scaled (2, 2, 0), the third row is zero and becomes (0, 0, 1).
    Vec3 axis{m.m[i][0], m.m[i][1], m.m[i][2]};
    if (axis.SqrLength() > 1e-12f) continue;
    if (!rotationRead) {
      // rotation() multiplies the stored quaternions, not the matrix, so it still works when an
      // axis has been flattened.
      r = rotation();
      rotationRead = true;
    }
    Vec3 unit{i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f};
    Vec3 u = r * unit;
    m.m[i][0] = u.x;
    m.m[i][1] = u.y;
    m.m[i][2] = u.z;
  }
  return m.Inverse();
}

Vec3 SceneObject::position() const { return localToWorld().Translation(); }

void SceneObject::SetPosition(Vec3 p) {
  if (parent_) {
    SetLocalPosition(parent_->worldToLocal().MultiplyPoint(p));
  } else {
    SetLocalPosition(p);
  }
}

Quat SceneObject::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// Undoing the parent's rotation first makes parent times local equal q: if both the parent and q
// are turned 90 degrees about Y, the local rotation is identity.
void SceneObject::SetRotation(Quat q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

Vec3 SceneObject::lossyScale() const {
  Vec3 s = localScale_;
  // Scales are multiplied axis by axis and rotations are ignored, so the result is exact only if
  // no rotated node sits under an unevenly scaled one.
  for (const SceneObject* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
  return s;
}

// Multiplying on the right turns about the object's own axes; RotateAround multiplies on the left
// to turn about a world axis.
void SceneObject::Rotate(Vec3 e) { SetLocalRotation(localRotation_ * Quat::Euler(e)); }

void SceneObject::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  if (axis.SqrLength() < 1e-12f) return;
  Quat q = Quat::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  // Normalizing stops rounding errors from building up over repeated calls.
  SetRotation((q * rotation()).Normalized());
}

void SceneObject::LookAt(Vec3 target, Vec3 worldUp) {
  Vec3 f = target - position();
  if (f.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(f, worldUp));
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> c, const TypeInfo* type) {
  Component* raw = c.get();
  if (!raw) return nullptr;
  std::type_index actual(typeid(*raw));
  if (!type) type = TypeRegistry::Get().Find(actual);
  // The entry's key names the concrete type only when the entry is for exactly this class.
  TypeKey key = type && type->typeKey != kNoTypeKey && type->type == actual ? type->typeKey : detail::TypeKeyOfRtti(actual);
  AttachComponent(std::move(c), type, key);
  return raw;
}

bool SceneObject::IsEnabled(const Component* c) { return c->enabled(); }

void SceneObject::PushComponent(std::unique_ptr<Component> c, TypeKey key) {
  c->typeKey_ = key;
  components_.push_back(std::move(c));
  componentKeys_.push_back(key);
  // A remembered lookup, including a remembered null, may be wrong once the list changes.
  cachedValid_ = 0;
  TouchStructure();
}

void SceneObject::EraseComponent(const Component* c) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i].get() == c) {
      // Erasing the entry deletes the component, so c must not be used afterwards; the key at the
      // same index goes with it to keep both lists in step.
      components_.erase(components_.begin() + static_cast<long>(i));
      componentKeys_.erase(componentKeys_.begin() + static_cast<long>(i));
      cachedValid_ = 0;
      TouchStructure();
      return;
    }
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c, const TypeInfo* type, TypeKey key) {
  Component* raw = c.get();
  // Owner, type and order are set before any callback, so Awake can already use them.
  raw->owner_ = this;
  if (!type) type = TypeRegistry::Get().Find(key);
  if (!type) type = TypeRegistry::Get().Find(std::type_index(typeid(*raw)));  // entries made without a key
  raw->type_ = type;
  raw->order_ = raw->type_ ? raw->type_->order : 0;
  PushComponent(std::move(c), key);
  Engine* e = Engine::Current();
  if (inWorld_ && e) {
    e->RegisterComponent(raw);
    if (activeInHierarchy_) {
      raw->awoken_ = true;
      raw->Awake();
      // Awake may disable the component, deactivate the object or request destruction, so all
      // three are checked again before OnEnable runs and the start is queued.
      if (raw->enabled_ && activeInHierarchy_ && !raw->destroyPending_) {
        raw->enableSignaled_ = true;
        raw->OnEnable();
        e->QueueStart(raw);
      }
    }
  }
}

Component* SceneObject::GetComponentByTypeName(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->typeName() == typeName) return c.get();
  return nullptr;
}

namespace {
int Send(const SceneObject* o, std::string_view method, const MessageArg& arg) {
  // Copy the list: a handler may add or remove components.
  std::vector<Ref<Component>> comps;
  for (auto& c : o->components()) comps.emplace_back(c.get());
  int handled = 0;
  for (auto& r : comps)
    if (Component* c = r.get())
      if (InvokeMethod(c, method, arg)) ++handled;
  return handled;
}
}  // namespace

int SceneObject::SendMessage(std::string_view method) { return Send(this, method, {}); }
int SceneObject::SendMessage(std::string_view method, int v) {
  // The kind must match the field that is filled, as it tells the receiver where the value is.
  MessageArg a;
  a.kind = MessageArg::Kind::Int;
  a.i = v;
  return Send(this, method, a);
}
int SceneObject::SendMessage(std::string_view method, float v) {
  MessageArg a;
  a.kind = MessageArg::Kind::Float;
  a.f = v;
  return Send(this, method, a);
}
int SceneObject::SendMessage(std::string_view method, const std::string& v) {
  MessageArg a;
  a.kind = MessageArg::Kind::String;
  a.s = v;
  return Send(this, method, a);
}
int SceneObject::SendMessage(std::string_view method, SceneObject* v) {
  MessageArg a;
  a.kind = MessageArg::Kind::Object;
  a.obj = v;
  return Send(this, method, a);
}

}  // namespace eng
