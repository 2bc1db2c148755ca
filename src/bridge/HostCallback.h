#pragma once
// HostCallback: a callback parked until the host answers. It may name the
// object that asked; when that object is gone by the time the answer comes,
// the answer is dropped instead of reaching freed memory.
//
//   ClientIdeSystem::Control("onChannelInfo", {this, [this](const ChannelObj& c) { ... }});
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace hc {

template <class... Args>
class HostCallback {
 public:
  HostCallback() = default;
  HostCallback(std::nullptr_t) {}
  template <class F>
    requires(!std::same_as<std::decay_t<F>, HostCallback> && !std::same_as<std::decay_t<F>, std::nullptr_t> &&
             std::is_invocable_v<F&, Args...>)
  HostCallback(F f) : fn_(std::move(f)) {}
  /// A callback that belongs to `owner` (usually the requesting component).
  template <class F>
    requires std::is_invocable_v<F&, Args...>
  HostCallback(const eng::Object* owner, F f) : fn_(std::move(f)) {
    if (owner) {
      owner_ = owner->token();
      owned_ = true;
    }
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  /// True when the callback was given an owner that has been destroyed since.
  bool ownerGone() const { return owned_ && owner_.expired(); }
  void operator()(Args... args) const { fn_(std::forward<Args>(args)...); }

 private:
  std::function<void(Args...)> fn_;
  std::weak_ptr<char> owner_;
  bool owned_ = false;
};

}  // namespace hc
