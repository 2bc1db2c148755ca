/*
 * Keeps coroutine frames in a list of entries and resumes each one when the wait stored in its
 * promise is over. Start takes over a frame and runs it at once to its first suspension; Step
 * later tests the waits and resumes those that are ready. Both go through Resume, which calls
 * Finish when the body has ended, thrown or been stopped. A finished entry stays as a null handle
 * until Compact runs at walking_ zero, so indices hold during nested calls.
 */
#include "engine/routine/Routine.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

long long CurrentFrameForRoutines() { return Time::frameCount(); }

bool Routine::await_suspend(Handle parent) {
  Component* owner = parent.promise().owner;
  Engine* engine = Engine::Current();
  if (!engine || !owner) return false;  // resume the parent at once
  RoutineHandle child = engine->routines().Start(owner, std::move(*this));
  if (!engine->routines().IsRunning(child)) return false;  // finished synchronously
  parent.promise().wait = {RoutineWait::Kind::Child, 0, CurrentFrameForRoutines(), {}, child.id};
  return true;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (auto& e : entries_) {
    if (e->handle) e->handle.destroy();
    e->handle = nullptr;
  }
  entries_.clear();
}

// An entry whose frame is destroyed counts as absent even before Compact removes it.
RoutineScheduler::Entry* RoutineScheduler::Find(unsigned long long id) const {
  for (auto& e : entries_)
    if (e->id == id && e->handle) return e.get();
  return nullptr;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine) return {};
  if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    Log::Warning("routine not started: object \"", owner && owner->gameObject() ? owner->gameObject()->name() : "?",
                 "\" is inactive");
    return {};  // the Routine destructor frees the frame
  }
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->handle = routine.Release();
  e->owner = owner;
  e->ownerToken = owner->token();
  e->handle.promise().owner = owner;
  owner->routineCount_++;
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  // The id is copied before Resume: a body that ends at once may have its entry compacted away,
  // leaving raw dangling.
  RoutineHandle h{raw->id};
  Resume(*raw);
  return h;
}

void RoutineScheduler::Resume(Entry& e) {
  e.running = true;
  ++walking_;
  e.handle.resume();
  --walking_;
  // Must be cleared before Finish, which only marks a running entry as stopped and would leave the
  // frame alive.
  e.running = false;
  auto& p = e.handle.promise();
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      Log::Error("routine on \"", e.ownerToken.expired() ? "?" : e.owner->gameObject()->name(), "\" failed: ", ex.what());
    } catch (...) {
      Log::Error("routine failed with an unknown error");
    }
    Finish(e);
    return;
  }
  if (e.stopped || e.handle.done()) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
  if (!e.handle) return;
  // A routine can stop itself or its owner from its own body; destroying a frame that is executing
  // is undefined, so Resume does it afterwards.
  if (e.running) {
    e.stopped = true;  // destroyed once it suspends
    return;
  }
  e.handle.destroy();
  e.handle = nullptr;
  if (!e.ownerToken.expired() && e.owner->routineCount_ > 0) e.owner->routineCount_--;
  if (walking_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->handle; }), entries_.end());
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (Entry* e = Find(h.id)) Finish(*e);
}

void RoutineScheduler::StopAll(Component* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  // Holds off the Compact inside Finish, which would shift entries under this index.
  ++walking_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.handle && e.owner == owner && !e.ownerToken.expired()) Finish(e);
  }
  --walking_;
  if (walking_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  Entry* e = Find(h.id);
  return e && !e->stopped;
}

size_t RoutineScheduler::count() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (e->handle && !e->stopped) ++n;
  return n;
}

void RoutineScheduler::Step(bool endOfFrame, float dt, float udt, long long frame) {
  ++walking_;
  // Routines started while walking are appended; they wait at least until the next frame.
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry* e = entries_[i].get();
    if (!e->handle || e->stopped || e->running) continue;
    if (e->ownerToken.expired()) {  // owner gone without a stop: free the frame
      e->handle.destroy();
      e->handle = nullptr;
      continue;
    }
    RoutineWait& w = e->handle.promise().wait;
    bool ready = false;
    using K = RoutineWait::Kind;
    if (endOfFrame) {
      ready = w.kind == K::EndOfFrame;
    } else {
      switch (w.kind) {
        case K::None: ready = true; break;
        case K::NextFrame: ready = frame > w.startFrame; break;
        // Half a second awaited on frame 10 with dt 0.25: frame 10 is skipped, frame 11 leaves
        // 0.25, frame 12 leaves 0 and resumes. The tolerance absorbs rounding.
        case K::Seconds:
          if (frame > w.startFrame) {
            w.remaining -= dt;
            ready = w.remaining <= 1e-9;
          }
          break;
        case K::RealSeconds:
          if (frame > w.startFrame) {
            w.remaining -= udt;
            ready = w.remaining <= 1e-9;
          }
          break;
        case K::Until: ready = frame > w.startFrame && (!w.until || w.until()); break;
        case K::EndOfFrame: break;
        // A child is appended after its parent, so one that ends during this walk is noticed by a
        // later Step.
        case K::Child: ready = Find(w.child) == nullptr; break;
      }
    }
    if (ready) {
      // Reset before resuming, because the body stores its next wait in this same slot.
      w.kind = K::None;
      w.until = nullptr;
      Resume(*e);
    }
  }
  --walking_;
  if (walking_ == 0) Compact();
}

}  // namespace eng
