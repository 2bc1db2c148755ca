#pragma once
// Routines: frame-stepped C++20 coroutines owned by a component.
//
//   eng::Routine Blink() {
//     co_await eng::WaitSeconds(0.5f);      // game time: stalls at timeScale 0
//     co_await eng::WaitRealSeconds(1.0f);  // real time
//     co_await eng::NextFrame();
//     co_await eng::WaitUntil([&] { return done; });
//     co_await eng::WaitEndOfFrame();       // after late update and tweens
//     co_await OtherRoutine();              // runs it as a child and waits for it
//   }
//   StartRoutine(Blink());
//
// ⚠ A predicate written inside the co_await must be trivially copyable and
// destructible: capture by reference ([&], [&x], [this]) or plain values and
// pointers. GCC 12 miscompiles lambda temporaries that capture class types
// (shared_ptr, string, function) by value inside a co_await operand: their
// captures are read from the wrong address and destroyed twice. WaitUntil
// refuses such a temporary at compile time; a named predicate
// (auto ready = [f] { ... }; co_await WaitUntil(ready);) may capture anything.
//
// A routine stops when its owner's object is deactivated or destroyed and is
// not resumed on reactivation; disabling only the component does not stop it.
//
// Timing: a routine resumes in the routine phase, after Update. A parent that
// awaits a child routine resumes on the frame after the child ends (the
// parent's wait is checked once per frame), not in the child's last frame.
#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, Child };
  Kind kind = Kind::None;
  double remaining = 0;
  long long startFrame = 0;
  std::function<bool()> until;
  unsigned long long child = 0;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Component* owner = nullptr;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // Awaiting a routine starts it as a child of the awaiting routine's owner.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

long long CurrentFrameForRoutines();



struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Seconds, seconds, CurrentFrameForRoutines(), {}, 0};
  }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::RealSeconds, seconds, CurrentFrameForRoutines(), {}, 0};
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::NextFrame, 0, CurrentFrameForRoutines(), {}, 0};
  }
  void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::EndOfFrame, 0, CurrentFrameForRoutines(), {}, 0};
  }
  void await_resume() const noexcept {}
};

/// Resumes on the first later frame on which the predicate holds.
struct WaitUntil {
  std::function<bool()> pred;
  template <class F>
  explicit WaitUntil(F&& p) : pred(std::forward<F>(p)) {
    using Fn = std::remove_cvref_t<F>;
    static_assert(std::is_lvalue_reference_v<F> ||
                      (std::is_trivially_copyable_v<Fn> && std::is_trivially_destructible_v<Fn>),
                  "WaitUntil: this predicate captures a class type by value, which GCC 12 miscompiles inside "
                  "co_await. Capture by reference: co_await WaitUntil([&] { return *f; }); or name it first: "
                  "auto ready = [f] { return *f; }; co_await WaitUntil(ready);");
  }
  // GCC 12 destroys the awaiter temporary of a co_await expression twice, so
  // the predicate leaves it at once: what is left is empty and harmless.
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = {RoutineWait::Kind::Until, 0, CurrentFrameForRoutines(), std::move(pred), 0};
  }
  void await_resume() const noexcept {}
};

/// Runs every routine of the engine. One per engine.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle h);
  void StopAll(Component* owner);
  bool IsRunning(RoutineHandle h) const;
  /// Resumes routines whose wait is over. endOfFrame selects WaitEndOfFrame waiters.
  void Step(bool endOfFrame, float deltaTime, float unscaledDeltaTime, long long frame);
  size_t count() const;
  void Clear();

 private:
  struct Entry {
    unsigned long long id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    std::weak_ptr<char> ownerToken;
    bool running = false;
    bool stopped = false;
  };
  void Resume(Entry& e);
  void Finish(Entry& e);
  Entry* Find(unsigned long long id) const;
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  unsigned long long nextId_ = 1;
  int walking_ = 0;
  friend class Routine;
};

}  // namespace eng
