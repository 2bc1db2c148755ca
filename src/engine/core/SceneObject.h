#pragma once
// SceneObject: a named node of a scene with a transform, an active flag,
// children and components. Owned by its parent (or its scene when a root);
// destroyed at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeKey.h"
#include "engine/math/Math.h"

namespace eng {

class Component;
class Scene;
struct TypeInfo;

namespace detail {
/// `c` as a T, or null; defined in Component.h.
template <class T>
T* ComponentAs(Component* c, TypeKey key);

/// A component type whose lookup each object remembers declares
/// `static constexpr int kCachedSlot` and `using CachedSlotType = itself`
/// (so that classes derived from it do not take its slot).
constexpr int kCachedSlots = 2;
template <class T>
concept HasCachedSlot = requires {
  requires std::is_same_v<typename T::CachedSlotType, T>;
  requires T::kCachedSlot >= 0 && T::kCachedSlot < kCachedSlots;
};
}  // namespace detail

class SceneObject : public Object {
 public:
  explicit SceneObject(std::string name = "GameObject");
  ~SceneObject() override;

  // --- identity
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer = 0;

  // --- active state
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation runs creation/on-enable in the subtree; deactivation runs
  /// on-disable and stops the subtree's routines.
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyPending_; }
  /// This object or an ancestor is waiting for its deferred destroy.
  bool MarkedForDestruction() const override;

  // --- hierarchy
  SceneObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  /// Children by sibling index, inactive ones included.
  SceneObject* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  /// Reparents; the object becomes the last sibling. worldPositionStays keeps the world placement.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  /// Links a child into a tree that is not in a scene yet (loaders, templates).
  void AppendChild(std::unique_ptr<SceneObject> child);
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// Child by name or relative path "A/B", inactive children included.
  SceneObject* FindChild(std::string_view path) const;
  bool IsChildOf(const SceneObject* ancestor) const;  // true for itself too
  SceneObject* root();
  Scene* scene() const;

  // --- transform (local values are stored; world values computed)
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; TouchTransform(); }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { localRotation_ = q; TouchTransform(); }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; TouchTransform(); }
  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 lossyScale() const;
  const Mat4& localToWorld() const;
  /// Inverse of localToWorld. A flattened axis (scale 0, as z of UI scaled
  /// (s, s, 0)) counts as a unit axis, so placed points land in the plane.
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(Vec3 p) const { return localToWorld().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocal().MultiplyPoint(p); }
  void Translate(Vec3 d) { SetPosition(position() + d); }
  void Rotate(Vec3 eulerDegrees);  // in self space
  /// Turns the object about a world axis through `point` by `degrees` (position and rotation).
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  /// Turns the object so its forward points at `target`, its up as near `worldUp` as it can.
  void LookAt(Vec3 target, Vec3 worldUp = Vec3::Up());
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  /// Bumped on every transform change here or above; lets caches see movement.
  unsigned transformVersion() const;

  /// Bumped whenever any object is added, removed, reparented, reordered,
  /// activated or deactivated, or gains, loses, enables or disables a
  /// component; lets caches over the whole tree (UI layout) see change.
  static unsigned long long structureVersion() { return structureVersion_; }
  static void TouchStructure() { ++structureVersion_; }

  // --- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), nullptr, TypeKeyOf<T>());
    return raw;
  }
  /// Adds a component created by the registry (type known by name).
  Component* AddComponent(std::unique_ptr<Component> c, const TypeInfo* type);
  template <class T>
  T* GetComponent() const {
    if constexpr (detail::HasCachedSlot<T>) {
      constexpr unsigned bit = 1u << T::kCachedSlot;
      if (!(cachedValid_ & bit)) {
        cached_[T::kCachedSlot] = FindComponent<T>();
        cachedValid_ = static_cast<unsigned char>(cachedValid_ | bit);
      }
      return static_cast<T*>(cached_[T::kCachedSlot]);
    } else {
      return FindComponent<T>();
    }
  }
  template <class T>
  bool HasComponent() const { return GetComponent<T>() != nullptr; }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  /// The first enabled component that is a T (null when none).
  template <class T>
  T* GetEnabledComponent() const {
    T* first = GetComponent<T>();
    if (!first || IsEnabled(first)) return first;
    for (size_t i = 0; i < components_.size(); ++i)
      if (T* t = detail::ComponentAs<T>(components_[i].get(), componentKeys_[i]); t && IsEnabled(t)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// Depth-first over this object and all descendants, inactive ones included.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = true) const {
    if (T* t = GetComponent<T>(); t && (includeInactive || activeInHierarchy_)) return t;
    for (auto& ch : children_)
      if (includeInactive || ch->activeInHierarchy_)
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
    if (!includeInactive && !activeInHierarchy_) return;
    AppendComponents(out);
    for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = true) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* GetComponentByTypeName(std::string_view typeName) const;

  /// Runs the named method on every component of this object that has one.
  /// Returns the number of components that handled it.
  int SendMessage(std::string_view method);
  int SendMessage(std::string_view method, int arg);
  int SendMessage(std::string_view method, float arg);
  int SendMessage(std::string_view method, const std::string& arg);
  int SendMessage(std::string_view method, SceneObject* arg);

 private:
  friend class Engine;
  friend class Component;
  void AttachComponent(std::unique_ptr<Component> c, const TypeInfo* type, TypeKey key);
  /// Appends to the component list and its key list, which always stay in step.
  void PushComponent(std::unique_ptr<Component> c, TypeKey key);
  void EraseComponent(const Component* c);
  template <class T>
  T* FindComponent() const {
    for (size_t i = 0; i < components_.size(); ++i)
      if (T* t = detail::ComponentAs<T>(components_[i].get(), componentKeys_[i])) return t;
    return nullptr;
  }
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (size_t i = 0; i < components_.size(); ++i)
      if (T* t = detail::ComponentAs<T>(components_[i].get(), componentKeys_[i])) out.push_back(t);
  }
  static bool IsEnabled(const Component* c);
  void TouchTransform();
  void UpdateWorldMatrix() const;

  static inline unsigned long long structureVersion_ = 1;

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true only while in a scene and active up the chain
  bool destroyPending_ = false;
  bool inWorld_ = false;            // registered with the engine (part of a scene)
  bool isPersistentRoot_ = false;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;          // set on roots
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<TypeKey> componentKeys_;  // concrete type of each component, same order
  // Lookups of the types that declare a cached slot (RectTransform, Canvas);
  // valid until the component list changes.
  mutable void* cached_[detail::kCachedSlots] = {};
  mutable unsigned char cachedValid_ = 0;

  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  unsigned localVersion_ = 1;
  // World matrix cache: valid while neither this local transform nor the
  // parent's world version changed since it was computed.
  mutable unsigned seenLocalVersion_ = 0;
  mutable unsigned seenParentVersion_ = 0;
  mutable const SceneObject* seenParent_ = nullptr;
  mutable unsigned worldVersion_ = 0;
  mutable Mat4 worldMatrix_;
};

}  // namespace eng
