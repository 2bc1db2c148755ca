/*
 * Finds overlapping collider pairs at each step, compares them with the previous step's and tells
 * trigger handlers what began, lasts or ended. Step refreshes the live colliders into proxies,
 * FindPairs fills found_ in key order, and a merge against contacts_ yields the events that
 * Deliver sends to both sides. Handlers may disable or destroy things while they run, so removal
 * counters, epochs and nulled pointers keep running deliveries valid. The Physics2D queries at the
 * end bypass the stored shapes and test current transforms.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/ITriggerHandler.h"

// Sections: registration | step (broadphase, narrowphase, diff) | delivery | queries

namespace eng {
namespace {

struct HandlerSlot {
  Component* comp;  // nulled by OnComponentDestroyed if freed meanwhile
  ITriggerHandler* handler;
};
// Shared scratch for handler snapshots; nested deliveries work on their own tail.
std::vector<HandlerSlot>& HandlerScratch() {
  static std::vector<HandlerSlot> v;
  return v;
}

}  // namespace

PhysicsSystem::PhysicsSystem() = default;

PhysicsSystem::~PhysicsSystem() {
  // Colliders can outlive the system; with the pointer cleared, their OnDisable does not call into
  // a destroyed object.
  for (Collider2D* c : live_) c->system_ = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<PhysicsSystem>() : nullptr;
}

// Puts the smaller id in the upper half, so both argument orders give one key: ids 7 and 3 become
// (3 << 32) | 7 either way.
uint64_t PhysicsSystem::Key(const Collider2D* a, const Collider2D* b) {
  uint64_t x = a->id_, y = b->id_;
  return x < y ? (x << 32) | y : (y << 32) | x;
}

// The binary search relies on contacts_ being sorted by key. Step stores it that way, and removals
// erase without reordering.
bool PhysicsSystem::HasContact(uint64_t key) const {
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                             [](const Contact& c, uint64_t k) { return c.key < k; });
  return it != contacts_.end() && it->key == key;
}

bool PhysicsSystem::IsTouching(const Collider2D* a, const Collider2D* b) const {
  return a && b && a != b && HasContact(Key(a, b));
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::Register(Collider2D* c) {
  if (c->system_ == this) return;
  c->system_ = this;
  c->liveIndex_ = live_.size();
  c->bodySeenEpoch_ = 0;  // the hierarchy may have changed while it was out
  c->shapeSeenVersion_ = 0;
  live_.push_back(c);
}

void PhysicsSystem::Unregister(Collider2D* c) {
  if (c->system_ != this) return;
  if (c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c) {
    // The last collider fills the gap, which makes removal constant time but changes the order of
    // live_. Its liveIndex_ must follow, or its own removal would miss.
    live_[c->liveIndex_] = live_.back();
    live_[c->liveIndex_]->liveIndex_ = c->liveIndex_;
    live_.pop_back();
  }
  c->system_ = nullptr;
  c->liveIndex_ = static_cast<size_t>(-1);
  if (c->contacts_ == 0) return;
  // Exits are gathered while the contacts are erased and sent only afterwards, so handlers already
  // see the pair as not touching and may change contacts_ themselves.
  std::vector<Event> exits;
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->a == c || it->b == c) {
      exits.push_back({EventKind::Exit, it->key, it->a, it->b});
      --it->a->contacts_;
      --it->b->contacts_;
      it = contacts_.erase(it);
    } else {
      ++it;
    }
  }
  // Deliveries already under way compare this counter with their starting value and then recheck
  // their remaining enter and stay events.
  ++removals_;
  Deliver(exits);
}

void PhysicsSystem::OnComponentDestroyed(Component* comp) {
  // A new epoch makes every collider rebuild its handler list before use, so no cached pointer to
  // the freed component is followed.
  ++componentEpoch_;
  if (delivering_ > 0) {
    // Freed in the middle of a delivery (a scene swapped at once): forget it.
    for (std::vector<Event>* batch : batches_)
      for (Event& e : *batch) {
        if (e.a == comp) e.a = nullptr;
        if (e.b == comp) e.b = nullptr;
      }
    for (HandlerSlot& h : HandlerScratch())
      if (h.comp == comp) h.comp = nullptr;
  }
  if (auto* c = ComponentCast<Collider2D>(comp)) {
    // Normally gone already through its OnDisable; never keep a pointer to freed memory.
    if (c->system_ == this) {
      live_[c->liveIndex_] = live_.back();
      live_[c->liveIndex_]->liveIndex_ = c->liveIndex_;
      live_.pop_back();
      c->system_ = nullptr;
    }
    // Unlike Unregister, this path drops the contacts without sending exits, since the collider is
    // being destroyed and cannot be handed to handlers.
    if (c->contacts_ > 0) {
      std::erase_if(contacts_, [&](const Contact& k) {
        if (k.a != c && k.b != c) return false;
        --k.a->contacts_;
        --k.b->contacts_;
        return true;
      });
      ++removals_;
    }
  } else if (ComponentCast<Rigidbody2D>(comp)) {
    BodiesChanged();
  }
}

// ---------------------------------------------------------------- step

Rigidbody2D* PhysicsSystem::BodyOf(Collider2D& c) {
  unsigned v = c.gameObject()->transformVersion();  // changes with reparenting too
  if (v != c.bodySeenVersion_ || c.bodySeenEpoch_ != bodyEpoch_) {
    c.body_ = c.attachedRigidbody();
    c.bodySeenVersion_ = v;
    c.bodySeenEpoch_ = bodyEpoch_;
  }
  return c.body_;
}

// Brings the cached body and world shape up to date. The body is looked up again when the
// transform version or body epoch moved; the shape is rebuilt when the transform version or one of
// its own fields changed. An unmoved, unedited collider costs only the comparisons.
void PhysicsSystem::Refresh(Collider2D* c) {
  unsigned v = c->gameObject()->transformVersion();
  if (v != c->bodySeenVersion_ || c->bodySeenEpoch_ != bodyEpoch_) {
    c->body_ = c->attachedRigidbody();
    c->bodySeenVersion_ = v;
    c->bodySeenEpoch_ = bodyEpoch_;
  }
  if (v == c->shapeSeenVersion_ && !c->ShapeInputsChanged()) return;
  c->ComputeWorldShape(c->shape_);
  c->RememberShapeInputs();
  c->shapeSeenVersion_ = v;
}

void PhysicsSystem::TryPair(const Proxy& p, const Proxy& q) {
  // Bounds that merely share an edge do not count: x ranges 0..1 and 1..2 are rejected before the
  // exact shape test.
  if (q.maxX <= p.minX || p.maxX <= q.minX || q.maxY <= p.minY || p.maxY <= q.minY) return;
  if (!p.trigger && !q.trigger) return;
  // Colliders of one body never pair, nor do bodiless colliders on the same object. Two static
  // bodies are skipped as well, but a collider without a body is not treated as static.
  if (p.group == q.group || (p.staticBody && q.staticBody)) return;
  if (!detail::Overlaps(p.c->shape_, q.c->shape_)) return;
  // Ordering by id matches the key and keeps a and b the same from step to step.
  Collider2D* lo = p.c->id_ < q.c->id_ ? p.c : q.c;
  Collider2D* hi = lo == p.c ? q.c : p.c;
  found_.push_back({Key(lo, hi), lo, hi});
}

void PhysicsSystem::FindPairs() {
  // Loose uniform grid: each shape sits in the cell of its centre; cells are at
  // least as wide as the shapes in them, so partners lie in the same or a
  // neighbouring cell. Shapes wider than a cell are tested against everything.
  found_.clear();
  cells_.clear();
  large_.clear();
  const size_t n = proxies_.size();
  if (n < 2) return;
  double extent = 0;
  for (const Proxy& p : proxies_) extent += std::max(p.maxX - p.minX, p.maxY - p.minY);
  // The cell is twice the average longer side. For sides 1, 1, 1 and 5 the sum is 8 and the cell
  // 4, so only the last shape counts as large. The minimum avoids dividing by zero when all shapes
  // are points.
  const float cell = static_cast<float>(std::max(2.0 * extent / static_cast<double>(n), 1e-3));
  // The clamp keeps far-off positions within int32_t, with room for the +1 and -1 used to name
  // neighbouring cells.
  auto coord = [cell](float v) { return static_cast<int32_t>(std::clamp(std::floor(v / cell), -1.0e9f, 1.0e9f)); };
  auto key = [](int32_t x, int32_t y) {
    // Flipping the sign bit makes unsigned order agree with signed order: -1 becomes 0x7FFFFFFF
    // and 0 becomes 0x80000000. Without it negative cells would sort after positive ones.
    return (static_cast<uint64_t>(static_cast<uint32_t>(x) ^ 0x80000000u) << 32) | (static_cast<uint32_t>(y) ^ 0x80000000u);
  };
  for (uint32_t i = 0; i < n; ++i) {
    const Proxy& p = proxies_[i];
    if (std::max(p.maxX - p.minX, p.maxY - p.minY) > cell) {
      large_.push_back(i);
      continue;
    }
    cells_.push_back({key(coord((p.minX + p.maxX) * 0.5f), coord((p.minY + p.maxY) * 0.5f)), i});
  }
  std::sort(cells_.begin(), cells_.end(), [](const CellEntry& a, const CellEntry& b) {
    return a.cell != b.cell ? a.cell < b.cell : a.proxy < b.proxy;
  });
  // Runs of one cell: runStart_[r] .. runStart_[r + 1].
  runKeys_.clear();
  runStart_.clear();
  for (uint32_t i = 0; i < cells_.size(); ++i)
    if (i == 0 || cells_[i].cell != cells_[i - 1].cell) {
      runKeys_.push_back(cells_[i].cell);
      runStart_.push_back(i);
    }
  // A closing entry gives the last run an end too. Sorted cells A, A, B produce the starts 0, 2,
  // 3.
  runStart_.push_back(static_cast<uint32_t>(cells_.size()));
  auto pairRuns = [&](size_t r, size_t o) {
    for (uint32_t i = runStart_[r]; i < runStart_[r + 1]; ++i)
      for (uint32_t j = runStart_[o]; j < runStart_[o + 1]; ++j)
        TryPair(proxies_[cells_[i].proxy], proxies_[cells_[j].proxy]);
  };
  // Half of the neighbourhood, so each pair of cells is visited once: (x, y+1)
  // and the three cells of column x+1. Keys sort by column, then row, so the
  // column x+1 window only moves forward.
  size_t cursor = 0;
  const size_t runs = runKeys_.size();
  for (size_t r = 0; r < runs; ++r) {
    // Pairs inside the cell itself; starting j after i skips self-pairs and mirrored ones.
    for (uint32_t i = runStart_[r]; i < runStart_[r + 1]; ++i)
      for (uint32_t j = i + 1; j < runStart_[r + 1]; ++j) TryPair(proxies_[cells_[i].proxy], proxies_[cells_[j].proxy]);
    int32_t cx = static_cast<int32_t>(static_cast<uint32_t>(runKeys_[r] >> 32) ^ 0x80000000u);
    int32_t cy = static_cast<int32_t>(static_cast<uint32_t>(runKeys_[r]) ^ 0x80000000u);
    // Nothing can sort between (x, y) and (x, y+1), so that neighbour is either the very next run
    // or empty.
    if (r + 1 < runs && runKeys_[r + 1] == key(cx, cy + 1)) pairRuns(r, r + 1);
    // For cell (2, 5) the window runs from (3, 4) to (3, 6). The scan uses its own index k because
    // the next run, (2, 6), may need some of the same cells again; cursor only passes cells below
    // the window.
    const uint64_t lo = key(cx + 1, cy - 1), hi = key(cx + 1, cy + 1);
    while (cursor < runs && runKeys_[cursor] < lo) ++cursor;
    for (size_t k = cursor; k < runs && runKeys_[k] <= hi; ++k) pairRuns(r, k);
  }
  for (size_t li = 0; li < large_.size(); ++li) {
    const Proxy& p = proxies_[large_[li]];
    for (uint32_t j = 0; j < n; ++j) {
      // large_ was filled in ascending index order, as the binary search requires. A large and a
      // small shape meet only here, and two large ones only in the pass of the lower index.
      bool jLarge = std::binary_search(large_.begin(), large_.end(), j);
      if (j == large_[li] || (jLarge && j < large_[li])) continue;  // large pairs once
      TryPair(p, proxies_[j]);
    }
  }
  // Step's merge and HasContact both depend on this order.
  std::sort(found_.begin(), found_.end(), [](const Contact& a, const Contact& b) { return a.key < b.key; });
}

void PhysicsSystem::Step() {
  // A nested step would replace the contacts and rerun the comparison while the outer step's
  // events are still being handed out.
  if (delivering_ > 0) {
    Log::Error("PhysicsSystem::Step called from a trigger handler; ignored");
    return;
  }
  // Broadphase input: every live collider with a shape, its bounds and its body.
  proxies_.clear();
  for (Collider2D* c : live_) {
    // The refresh comes first because the checks below read the cached body and shape. A collider
    // skipped here gives no proxy, so its existing contacts end as ordinary exits.
    Refresh(c);
    if (c->body_ && !c->body_->simulated) continue;
    if (c->shape_.kind == detail::Shape2D::Kind::None) continue;
    const Rect& r = c->shape_.aabb;
    const void* group = c->body_ ? static_cast<const void*>(c->body_) : static_cast<const void*>(c->gameObject());
    bool isStatic = c->body_ && c->body_->bodyType == Rigidbody2D::BodyType::Static;
    proxies_.push_back({r.x, r.xMax(), r.y, r.yMax(), c, group, c->isTrigger, isStatic});
  }
  FindPairs();

  // Compare with the last step: exits first (a tool moving from one spot to the
  // next leaves the old one before it reaches the new one), then enters, then stays.
  events_.clear();
  // Both lists are sorted by key, so one pass sorts out the pairs. Keys {2, 5} before and {5, 9}
  // now give an exit for 2, a stay for 5 and an enter for 9. The per-collider counts change only
  // on enter and exit.
  size_t i = 0, j = 0;
  while (i < contacts_.size() || j < found_.size()) {
    if (j == found_.size() || (i < contacts_.size() && contacts_[i].key < found_[j].key)) {
      const Contact& k = contacts_[i++];
      --k.a->contacts_;
      --k.b->contacts_;
      events_.push_back({EventKind::Exit, k.key, k.a, k.b});
    } else if (i == contacts_.size() || found_[j].key < contacts_[i].key) {
      const Contact& k = found_[j++];
      ++k.a->contacts_;
      ++k.b->contacts_;
      events_.push_back({EventKind::Enter, k.key, k.a, k.b});
    } else {
      const Contact& k = found_[j++];
      ++i;
      events_.push_back({EventKind::Stay, k.key, k.a, k.b});
    }
  }
  // The sort is stable, so events of one kind stay in ascending key order and delivery does not
  // depend on the order of live_.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) { return x.kind < y.kind; });
  // The new contacts are in place before any handler runs, so IsTouching answers for this step,
  // and pairs removed during delivery are erased from the list that Deliver rechecks.
  contacts_.swap(found_);

  std::vector<Event> batch;
  batch.swap(events_);
  // While this is set, CollectHandlers may use the body found by Refresh without looking it up
  // again.
  stepDelivery_ = true;
  Deliver(batch);
  stepDelivery_ = false;
  batch.clear();
  if (events_.capacity() < batch.capacity()) events_.swap(batch);  // keep the larger buffer
}

// ---------------------------------------------------------------- delivery

void PhysicsSystem::Deliver(std::vector<Event>& events) {
  // The depth count and the batch list let OnComponentDestroyed reach every event still waiting,
  // including those of outer deliveries. The caller's vector must stay alive and unmoved until
  // this returns.
  ++delivering_;
  batches_.push_back(&events);
  const unsigned long long removalsAtStart = removals_;
  for (Event& e : events) {
    for (int side = 0; side < 2; ++side) {
      // Tested again for the second side, because the first side's handlers may have destroyed
      // either collider.
      if (!e.a || !e.b) break;
      // An enter or stay whose pair ended meanwhile (a handler took a side out) is dropped.
      if (e.kind != EventKind::Exit && removals_ != removalsAtStart && !HasContact(e.key)) break;
      DeliverTo(e, side == 0);
    }
  }
  batches_.pop_back();
  --delivering_;
}

// Fills the collider's handler list from its own object and its body's object. The list is reused
// while the epoch, the body object and both component counts match: destroying a component moves
// the epoch, and adding one changes a count.
void PhysicsSystem::CollectHandlers(Collider2D& c) {
  SceneObject* own = c.gameObject();
  // Within a step the body looked up by Refresh holds (a body freed since would have bumped the epoch).
  Rigidbody2D* body = stepDelivery_ && c.bodySeenEpoch_ == bodyEpoch_ ? c.body_ : BodyOf(c);
  // A body on the collider's own object gives null here, so its handlers are not listed and called
  // twice.
  SceneObject* bodyObj = body && body->gameObject() != own ? body->gameObject() : nullptr;
  size_t ownCount = own->components().size();
  size_t bodyCount = bodyObj ? bodyObj->components().size() : 0;
  if (c.handlersEpoch_ == componentEpoch_ && c.handlersBodyObj_ == bodyObj && c.handlersOwnCount_ == ownCount &&
      c.handlersBodyCount_ == bodyCount)
    return;
  c.handlers_.clear();
  for (SceneObject* o : {own, bodyObj}) {
    if (!o) continue;
    for (auto& comp : o->components())
      if (auto* h = ComponentCast<ITriggerHandler>(comp.get())) c.handlers_.push_back({comp.get(), h});
  }
  c.handlersEpoch_ = componentEpoch_;
  c.handlersBodyObj_ = bodyObj;
  c.handlersOwnCount_ = ownCount;
  c.handlersBodyCount_ = bodyCount;
}

// Calls one side's handlers from a snapshot, because a handler can trigger another delivery that
// rebuilds handlers_, or destroy the collider outright. After the copy, self is not used again.
void PhysicsSystem::DeliverTo(Event& e, bool toA) {
  Collider2D& self = toA ? *e.a : *e.b;
  CollectHandlers(self);
  auto& scratch = HandlerScratch();
  const size_t base = scratch.size();
  for (const auto& h : self.handlers_) scratch.push_back({h.comp, h.handler});
  for (size_t k = base; k < scratch.size(); ++k) {
    // Entries are read by index each time, since a nested delivery may grow the shared vector and
    // move its storage. It cuts the vector back to its old length before returning, so this loop's
    // bound still holds.
    Component* c = scratch[k].comp;
    Collider2D* other = toA ? e.b : e.a;
    // Either collider may have been destroyed by the previous handler, which ends the round for
    // this side.
    if (!other || !(toA ? e.a : e.b)) break;
    // Checked just before the call, so a handler disabled by an earlier one in the same round is
    // skipped.
    if (!c || !c->isActiveAndEnabled()) continue;
    ITriggerHandler* h = scratch[k].handler;
    switch (e.kind) {
      case EventKind::Enter: h->OnTriggerEnter2D(*other); break;
      case EventKind::Stay: h->OnTriggerStay2D(*other); break;
      case EventKind::Exit: h->OnTriggerExit2D(*other); break;
    }
  }
  scratch.resize(base);
}

// ---------------------------------------------------------------- queries

namespace {

// Tests each live collider, trigger or not, against a freshly built shape, so objects moved since
// the last step are found where they are now. Results follow the order of live_, which removals
// shuffle; with firstOnly the hit is therefore neither the nearest nor the oldest.
template <class Test>
std::vector<Collider2D*> Collect(Test&& test, bool firstOnly) {
  std::vector<Collider2D*> out;
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!s) return out;
  detail::Shape2D shape;
  for (Collider2D* c : s->liveColliders()) {
    Rigidbody2D* body = c->attachedRigidbody();
    if (body && !body->simulated) continue;
    c->ComputeWorldShape(shape);
    if (!test(shape)) continue;
    out.push_back(c);
    if (firstOnly) break;
  }
  return out;
}

// Builds the query box as a polygon, turned by an angle in degrees about its centre. At 90 degrees
// a and d are 0, b is 1 and c is -1, up to rounding.
detail::Shape2D BoxShape(Vec2 center, Vec2 size, float angle) {
  detail::Affine2 w;
  float r = angle * kDeg2Rad;
  w.a = std::cos(r);
  w.b = std::sin(r);
  w.c = -w.b;
  w.d = w.a;
  w.tx = center.x;
  w.ty = center.y;
  Vec2 h = size * 0.5f;
  Vec2 pts[4] = {w.Apply({-h.x, -h.y}), w.Apply({h.x, -h.y}), w.Apply({h.x, h.y}), w.Apply({-h.x, h.y})};
  detail::Shape2D s;
  s.AddPiece(pts, 4);
  s.FinishPolygons();
  return s;
}

Collider2D* First(std::vector<Collider2D*> v) { return v.empty() ? nullptr : v.front(); }

}  // namespace

namespace Physics2D {

std::vector<Collider2D*> OverlapPointAll(Vec2 p) {
  return Collect([&](const detail::Shape2D& s) { return detail::Contains(s, p); }, false);
}
Collider2D* OverlapPoint(Vec2 p) {
  return First(Collect([&](const detail::Shape2D& s) { return detail::Contains(s, p); }, true));
}

std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius) {
  detail::Shape2D q;
  q.SetCircle(center, radius);
  return Collect([&](const detail::Shape2D& s) { return detail::Overlaps(s, q); }, false);
}
Collider2D* OverlapCircle(Vec2 center, float radius) {
  detail::Shape2D q;
  q.SetCircle(center, radius);
  return First(Collect([&](const detail::Shape2D& s) { return detail::Overlaps(s, q); }, true));
}

std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle) {
  detail::Shape2D q = BoxShape(center, size, angle);
  return Collect([&](const detail::Shape2D& s) { return detail::Overlaps(s, q); }, false);
}
Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle) {
  detail::Shape2D q = BoxShape(center, size, angle);
  return First(Collect([&](const detail::Shape2D& s) { return detail::Overlaps(s, q); }, true));
}

std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance) {
  std::vector<RaycastHit2D> hits;
  Vec2 dir = direction.Normalized();
  // Written as a negated comparison so that a NaN distance is refused too. A distance of 0 is
  // allowed.
  if (dir.SqrLength() == 0 || !(distance >= 0)) {
    Log::Warning("Physics2D::Raycast: needs a non-zero direction and a distance >= 0");
    return hits;
  }
  // The test records a hit exactly when it accepts a collider, and Collect then stores that
  // collider, so both lists line up by index. They must be joined before the sort breaks that
  // match.
  std::vector<Collider2D*> hitColliders = Collect(
      [&](const detail::Shape2D& s) {
        float t;
        Vec2 nrm;
        if (!detail::Raycast(s, origin, dir, distance, t, nrm)) return false;
        hits.push_back({nullptr, origin + dir * t, nrm, t});
        return true;
      },
      false);
  for (size_t i = 0; i < hits.size(); ++i) hits[i].collider = hitColliders[i];
  // Hits at equal distance keep the order in which they were collected.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance) {
  // The whole list is needed, because the collection order says nothing about which hit is
  // nearest. A miss returns a default RaycastHit2D.
  std::vector<RaycastHit2D> all = RaycastAll(origin, direction, distance);
  return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace Physics2D

}  // namespace eng
