#pragma once
// Object: base of scene objects and components. Ref<T>: a handle that answers
// "gone" (nullptr) once its object has been destroyed, so late callbacks are
// skipped instead of touching freed memory.
#include <memory>
#include <string>

namespace eng {

class Object {
 public:
  Object() : token_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Shared liveness token; expires when the object is deleted.
  std::weak_ptr<char> token() const { return token_; }
  /// True between a Destroy that takes this object (directly or through an
  /// owner up the chain) and the end of the frame, when it is freed.
  virtual bool MarkedForDestruction() const { return false; }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = static_cast<const Object*>(p)->token();
  }
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  /// True when the handle was set once and its object is gone.
  bool IsGone() const { return ptr_ && token_.expired(); }
  /// The raw pointer even when gone; only for identity comparisons.
  T* raw() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace eng
