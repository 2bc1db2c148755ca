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
// ⚠ Predicates given to WaitUntil inside a co_await must capture by reference
// ([&]) or be built as a named local first: GCC 12 miscompiles lambdas that
// capture class types by value inside a co_await operand (their captures are
// read from the wrong address).
//
// A routine stops when its owner's object is deactivated or destroyed and is
// not resumed on reactivation; disabling only the component does not stop it.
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

struct WaitUntil {
  std::function<bool()> pred;
  // GCC 12 destroys temporaries of a co_await expression twice, so the
  // predicate is moved out of its temporary at once: what is left behind is
  // empty and harmless to destroy again.
  template <class F>
  explicit WaitUntil(F p) : pred(std::move(p)) {}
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
