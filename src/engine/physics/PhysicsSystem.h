#pragma once
// PhysicsSystem: the 2D trigger step. Each fixed step it reads the current
// transforms of every live collider, finds overlapping pairs (a loose uniform
// grid sized from the shapes, then exact shape tests), compares them with the last
// step and then delivers exits, enters and stays, in that order.
//
// Pair rule: two live colliders form a pair when at least one is a trigger,
// they do not belong to the same body (or, without bodies, the same object)
// and not both belong to Static bodies. No body is required.
//
// Delivery: to enabled ITriggerHandler components of each collider's object,
// and of its body's object when the body sits on an ancestor. Before each
// call the pair is checked again, so a handler that disables, deactivates or
// destroys things never causes a call on a pair that has already ended.
// A collider that stops taking part (disabled, deactivated, destroyed at the
// end of the frame) gets its exits at once, inside the call that took it out;
// both colliders are still valid then. Field changes (a body's `simulated`,
// `isTrigger`, shape sizes) are seen at the next step.
//
// Timing: steps of 0.02 s of scaled time run before Update, as many as the
// frame's time allows. At 1/60 s frames that is 5 steps in 6 frames (one
// frame in six has none), so an overlap made by a move in Update is reported
// on the next frame or, after a frame without a step, the one after: up to
// two frames late. At time scale 0 no step runs and no trigger call comes.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  void OnFixedStep() override { Step(); }
  void OnComponentDestroyed(Component* c) override;

  /// One physics step now (the fixed step calls it; tests and benchmarks may too).
  void Step();

  /// Live colliders and reported pairs (tests, benchmarks).
  size_t colliderCount() const { return live_.size(); }
  size_t contactCount() const { return contacts_.size(); }
  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  const std::vector<Collider2D*>& liveColliders() const { return live_; }

  /// The system of the current engine, or null.
  static PhysicsSystem* Current();

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  enum class EventKind : uint8_t { Exit, Enter, Stay };  // delivery order
  struct Contact {
    uint64_t key;
    Collider2D* a;  // lower id
    Collider2D* b;
  };
  // Raw pointers: OnComponentDestroyed nulls them if a collider is freed mid-delivery.
  struct Event {
    EventKind kind;
    uint64_t key;
    Collider2D* a;
    Collider2D* b;
  };
  struct Proxy {
    float minX, maxX, minY, maxY;
    Collider2D* c;
    const void* group;
    bool trigger;
    bool staticBody;
  };
  struct CellEntry {
    uint64_t cell;
    uint32_t proxy;
  };

  void Register(Collider2D* c);
  void Unregister(Collider2D* c);  // delivers the collider's exits
  void BodiesChanged() { ++bodyEpoch_; }
  void Refresh(Collider2D* c);
  Rigidbody2D* BodyOf(Collider2D& c);
  void FindPairs();
  void TryPair(const Proxy& p, const Proxy& q);
  void Deliver(std::vector<Event>& events);
  void DeliverTo(Event& e, bool toA);
  void CollectHandlers(Collider2D& c);
  bool HasContact(uint64_t key) const;
  static uint64_t Key(const Collider2D* a, const Collider2D* b);

  std::vector<Collider2D*> live_;
  std::vector<Contact> contacts_;  // sorted by key
  std::vector<Proxy> proxies_;
  std::vector<CellEntry> cells_;
  std::vector<uint64_t> runKeys_;
  std::vector<uint32_t> runStart_;
  std::vector<uint32_t> large_;    // proxies spanning too many cells, tested against all
  std::vector<Contact> found_;
  std::vector<Event> events_;
  std::vector<std::vector<Event>*> batches_;  // being delivered (nested when exits happen inside handlers)
  unsigned bodyEpoch_ = 1;
  unsigned componentEpoch_ = 1;  // bumped when any component is freed (handler caches)
  unsigned long long removals_ = 0;  // contacts removed outside a step
  int delivering_ = 0;
  bool stepDelivery_ = false;
};

/// Scene queries over the live colliders of the current engine, using the
/// current transforms (objects dragged since the last step are where they are now).
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{};
  Vec2 normal{};
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {
/// First collider containing the point (boundary included), or null.
Collider2D* OverlapPoint(Vec2 point);
std::vector<Collider2D*> OverlapPointAll(Vec2 point);
Collider2D* OverlapCircle(Vec2 center, float radius);
std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius);
/// A box of `size` centred at `center`, turned by `angleDegrees`.
Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees = 0);
std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees = 0);
/// Nearest hit along the ray within `distance`; a ray starting inside a shape hits it at distance 0.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e30f);
/// Every hit, nearest first.
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = 1e30f);
}  // namespace Physics2D

}  // namespace eng
