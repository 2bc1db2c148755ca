/*
 * Checks 2D trigger events, and the point, area and ray queries over the same colliders, by
 * building small scenes and comparing what is reported. TriggerLog components append their
 * notifications to one list in the fixture, so the order across objects is tested along with the
 * events. The table tests keep each scene as a function and call Reset before it, which swaps in a
 * new engine and empties the list. Pointers to objects, components or the physics system must
 * therefore not be kept across a Reset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

namespace hc::test {
namespace {

using Lines = std::vector<std::string>;

// Writes "<label>.Enter:<other object>" etc. into one shared list.
struct TriggerLog : eng::Component, eng::ITriggerHandler {
  TriggerLog(Lines* out, std::string l) : lines(out), label(std::move(l)) {}
  // Points at the fixture's list and does not own it, so the list has to outlive the component.
  Lines* lines;
  std::string label;
  // Optional hooks with which a case changes the scene in the middle of delivery. Exits have none.
  std::function<void(eng::Collider2D&)> onEnter, onStay;
  void OnTriggerEnter2D(eng::Collider2D& o) override {
    // Logged before the hook runs, because the hook may disable a collider, destroy an object or
    // replace the scene.
    Add("Enter", o);
    if (onEnter) onEnter(o);
  }
  void OnTriggerStay2D(eng::Collider2D& o) override {
    Add("Stay", o);
    if (onStay) onStay(o);
  }
  void OnTriggerExit2D(eng::Collider2D& o) override { Add("Exit", o); }
  // Reads the other object's name during the call, so that object must still exist even when it is
  // the one causing an exit.
  void Add(const char* what, eng::Collider2D& o) { lines->push_back(label + "." + what + ":" + o.gameObject()->name()); }
};

class TriggerTest : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    physics = engine->AddSystem<eng::PhysicsSystem>();
  }
  void Reset() {
    // Destroys the old engine first; the assignment below alone would construct the new one while
    // the old one still exists.
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    // The previous pointer belonged to the engine just destroyed.
    physics = engine->AddSystem<eng::PhysicsSystem>();
    // Emptied last, so that events logged while the old scene was torn down do not leak into the
    // next case.
    lines.clear();
  }
  // 0.02 s frames run exactly one fixed step each.
  void PhysicsSteps(int n) { Step(n, 0.02); }

  eng::BoxCollider2D* Box(eng::SceneObject* o, eng::Vec2 size, bool trigger) {
    auto* b = o->AddComponent<eng::BoxCollider2D>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  TriggerLog* Log(eng::SceneObject* o, const std::string& label) { return o->AddComponent<TriggerLog>(&lines, label); }

  // A dragged tool (body + trigger box) at the origin and a target box at `at`.
  struct Pair {
    eng::SceneObject* tool;
    eng::SceneObject* spot;
    eng::BoxCollider2D* toolBox;
    eng::BoxCollider2D* spotBox;
    TriggerLog* toolLog;
    TriggerLog* spotLog;
  };
  // Both boxes are 1 x 1, so they overlap while their centres are less than 1 apart on x and on y.
  // With `at` = {0.5, 0} the tool covers x from -0.5 to 0.5 and the spot from 0 to 1. The tool is
  // made first, and the expected lists name it first in each pair of events.
  Pair MakePair(eng::Vec2 at) {
    Pair p{};
    p.tool = Make("tool");
    p.tool->AddComponent<eng::Rigidbody2D>();
    p.toolBox = Box(p.tool, {1, 1}, true);
    p.toolLog = Log(p.tool, "tool");
    p.spot = Make("spot");
    p.spot->SetPosition({at.x, at.y, 0});
    // A plain collider: the tool's trigger flag alone is enough for both sides to be notified.
    p.spotBox = Box(p.spot, {1, 1}, false);
    p.spotLog = Log(p.spot, "spot");
    return p;
  }

  eng::PhysicsSystem* physics = nullptr;
  Lines lines;
};

struct TriggerCase {
  const char* name;
  // Gets the fixture as an argument and runs on a fresh engine.
  std::function<void(TriggerTest&)> act;
  // The complete list in order, so a surplus event fails the case just as a missing one does.
  Lines expected;
};

TEST_F(TriggerTest, EnterStayExitAcrossMovesDisablesAndDestruction) {
  std::vector<TriggerCase> cases = {
      {"overlap begins, stays every step with no movement, ends when moved apart",
       [](TriggerTest& t) {
         auto p = t.MakePair({0.5f, 0});
         // The first step gives the enters and the next two the stays.
         t.PhysicsSteps(3);
         // Moves the tool well clear; the first of the next two steps gives the exits and the
         // second stays silent.
         p.tool->SetPosition({5, 0, 0});
         t.PhysicsSteps(2);
       },
       {"tool.Enter:spot", "spot.Enter:tool", "tool.Stay:spot", "spot.Stay:tool", "tool.Stay:spot", "spot.Stay:tool",
        "tool.Exit:spot", "spot.Exit:tool"}},
      {"touching edges do not overlap; moving in between steps gives an enter",
       [](TriggerTest& t) {
         // The tool's right edge and the spot's left edge both lie at x = 0.5, which is contact
         // without overlap.
         auto p = t.MakePair({1.0f, 0});
         t.PhysicsSteps(2);
         // The tool now reaches x = 0.6, which is 0.1 into the spot.
         p.tool->SetPosition({0.1f, 0, 0});
         t.PhysicsSteps(1);
       },
       {"tool.Enter:spot", "spot.Enter:tool"}},
      {"object deactivated mid-overlap: the other side gets the exit at once; reactivation enters again",
       [](TriggerTest& t) {
         auto p = t.MakePair({0.5f, 0});
         t.PhysicsSteps(1);
         p.spot->SetActive(false);
         // The marker separates what SetActive reports itself from what later steps report. The
         // tool's exit stands before it, and the deactivated spot gets no exit of its own.
         t.lines.push_back("--");
         t.PhysicsSteps(2);
         p.spot->SetActive(true);
         t.PhysicsSteps(1);
       },
       {"tool.Enter:spot", "spot.Enter:tool", "tool.Exit:spot", "--", "tool.Enter:spot", "spot.Enter:tool"}},
      {"collider disabled mid-overlap: both sides get the exit (its object is still active)",
       [](TriggerTest& t) {
         auto p = t.MakePair({0.5f, 0});
         t.PhysicsSteps(2);
         p.spotBox->SetEnabled(false);
         t.PhysicsSteps(2);
       },
       {"tool.Enter:spot", "spot.Enter:tool", "tool.Stay:spot", "spot.Stay:tool", "tool.Exit:spot", "spot.Exit:tool"}},
      {"collider enabled while already overlapping: enter on the next step",
       [](TriggerTest& t) {
         auto p = t.MakePair({0.5f, 0});
         p.spotBox->SetEnabled(false);
         t.PhysicsSteps(2);
         t.lines.push_back("--");
         p.spotBox->SetEnabled(true);
         // Enabling must not notify by itself; the enters belong to the next step.
         EXPECT_TRUE(t.lines.back() == "--");
         t.PhysicsSteps(1);
       },
       {"--", "tool.Enter:spot", "spot.Enter:tool"}},
      {"destroyed in its own enter notification: no crash, no stay, the other side exits at frame end",
       [](TriggerTest& t) {
         auto p = t.MakePair({0.5f, 0});
         // The spot is notified second, so both enters are already logged when it destroys itself.
         // Its own exit is missing from the expected list, as are any stays.
         p.spotLog->onEnter = [&t, spot = p.spot](eng::Collider2D&) { t.engine->Destroy(spot); };
         t.PhysicsSteps(3);
       },
       {"tool.Enter:spot", "spot.Enter:tool", "tool.Exit:spot"}},
      {"a handler that disables the other collider stops the rest of the pair's delivery",
       [](TriggerTest& t) {
         auto p = t.MakePair({0.5f, 0});
         // The tool hears the enter first and disables the spot's box before the spot's turn. The
         // spot therefore gets an exit without ever having had an enter.
         p.toolLog->onEnter = [box = p.spotBox](eng::Collider2D&) { box->SetEnabled(false); };
         t.PhysicsSteps(2);
       },
       {"tool.Enter:spot", "tool.Exit:spot", "spot.Exit:tool"}},
      {"a scene swapped at once inside a handler: the tool leaving gives the spot its exit, nothing else follows",
       [](TriggerTest& t) {
         t.MakePair({0.5f, 0});
         t.engine->SetBuildList({"Empty"});
         // Adds no objects and reports success, so the scene loaded is empty.
         t.engine->SetSceneBuilder([](const std::string&, std::vector<std::unique_ptr<eng::SceneObject>>&) { return true; });
         // The swap happens inside the tool's enter, before the spot has heard its own. The spot
         // still gets an exit, and the second step finds nothing to report.
         t.engine->Find("tool")->GetComponent<TriggerLog>()->onEnter = [&t](eng::Collider2D&) { t.engine->LoadSceneNow("Empty"); };
         t.PhysicsSteps(2);
         EXPECT_EQ(t.physics->colliderCount(), 0u);
       },
       {"tool.Enter:spot", "spot.Exit:tool"}},
      {"disabled handler components hear nothing; the collider still counts",
       [](TriggerTest& t) {
         auto p = t.MakePair({0.5f, 0});
         // Switches off the listener only. The spot's collider stays live, so the tool still gets
         // its enter.
         p.spotLog->SetEnabled(false);
         t.PhysicsSteps(1);
       },
       {"tool.Enter:spot"}},
      {"two plain colliders never pair; one trigger is enough, no body needed",
       [](TriggerTest& t) {
         auto* a = t.Make("a");
         t.Box(a, {1, 1}, false);
         t.Log(a, "a");
         auto* b = t.Make("b");
         auto* bb = t.Box(b, {1, 1}, false);
         t.Log(b, "b");
         t.PhysicsSteps(1);
         // The first step passes without events. Changing the flag on an existing collider is
         // picked up by the next step, with no need to add the collider again.
         bb->isTrigger = true;
         t.PhysicsSteps(1);
       },
       {"a.Enter:b", "b.Enter:a"}},
      {"a body on an ancestor hears its child collider's events; its own colliders never pair",
       [](TriggerTest& t) {
         auto* hand = t.Make("hand");
         hand->AddComponent<eng::Rigidbody2D>();
         t.Log(hand, "hand");
         t.Box(hand, {3, 3}, true);
         auto* finger = t.Make("finger", hand);
         // Lies wholly inside the hand's 3 x 3 box, yet the two give no event, because both belong
         // to the hand's body.
         t.Box(finger, {1, 1}, true);
         t.Log(finger, "finger");
         auto* spot = t.Make("spot");
         spot->SetPosition({0.5f, 0.5f, 0});
         // Covers 0.4 to 0.6 on both axes, so it reaches into the finger's corner at 0.5 as well
         // as the hand's box. It has no log, so only the hand's side appears in the list.
         t.Box(spot, {0.2f, 0.2f}, false);
         t.PhysicsSteps(1);
       },
       // pairs in creation order: hand-spot, then finger-spot (heard by finger and hand)
       {"hand.Enter:spot", "finger.Enter:spot", "hand.Enter:spot"}},
      {"no fixed step at time scale 0, so no trigger events",
       [](TriggerTest& t) {
         t.MakePair({0.5f, 0});
         eng::Time::SetTimeScale(0);
         t.PhysicsSteps(5);
         // The scale is set through eng::Time rather than through this engine, so it is put back
         // before another case runs.
         eng::Time::SetTimeScale(1);
       },
       {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset comes before the case, so the first one also starts from the same state as the others.
    Reset();
    c.act(*this);
    EXPECT_EQ(lines, c.expected);
  }
}

struct GeometryCase {
  const char* name;
  // Called before the spot exists; it has to give the tool its collider.
  std::function<void(TriggerTest&, eng::SceneObject* tool)> place;  // shape and transform of the tool
  eng::Vec2 spot;
  // Expected both of the contact count after a step and of a direct point query.
  bool overlaps;
};

TEST_F(TriggerTest, GeometryFollowsTheWorldTransform) {
  // Covers 2 to each side of its centre along x but only 0.1 along y, so a turn clearly changes
  // which points it reaches.
  auto bar = [](TriggerTest& t, eng::SceneObject* o) { t.Box(o, {4, 0.2f}, true); };
  std::vector<GeometryCase> cases = {
      {"horizontal bar misses a point above it", bar, {0, 1.5f}, false},
      {"bar turned 90 degrees by its parent reaches above",
       [&](TriggerTest& t, eng::SceneObject* o) {
         // Only the parent is turned; the collider on the child has to follow, which brings y =
         // 1.5 within its half length of 2.
         o->parent()->SetEulerAngles({0, 0, 90});
         bar(t, o);
       },
       {0, 1.5f}, true},
      {"bar turned 90 degrees no longer reaches sideways",
       [&](TriggerTest& t, eng::SceneObject* o) {
         // The bar is now only 0.1 wide to each side on x, far short of 1.5.
         o->SetLocalEulerAngles({0, 0, 90});
         bar(t, o);
       },
       {1.5f, 0}, false},
      {"bar turned 30 degrees reaches along its new direction",
       [&](TriggerTest& t, eng::SceneObject* o) {
         // The spot lies 1.5 along the direction (cos 30, sin 30) = (0.866, 0.5), inside the half
         // length of 2.
         o->SetLocalEulerAngles({0, 0, 30});
         bar(t, o);
       },
       {1.5f * 0.866f, 1.5f * 0.5f}, true},
      {"negative x scale mirrors the offset",
       [](TriggerTest& t, eng::SceneObject* o) {
         o->SetLocalScale({-1, 1, 1});
         // The offset of 2 becomes -2 in the world, so the box covers x from -2.5 to -1.5.
         t.Box(o, {1, 1}, true)->offset = {2, 0};
       },
       {-2, 0}, true},
      {"negative x scale leaves nothing on the original side",
       [](TriggerTest& t, eng::SceneObject* o) {
         o->SetLocalScale({-1, 1, 1});
         t.Box(o, {1, 1}, true)->offset = {2, 0};
       },
       {2, 0}, false},
      {"circle radius grows with the larger axis scale",
       [](TriggerTest& t, eng::SceneObject* o) {
         // The y scale of 3 widens the circle on x too, which is why the spot at x = 1.3 is
         // reached.
         o->SetLocalScale({1, 3, 1});
         o->AddComponent<eng::CircleCollider2D>()->isTrigger = true;  // radius 0.5 -> 1.5
         (void)t;
       },
       {1.3f, 0}, true},
      {"concave polygon: the notch of an L is empty",
       [](TriggerTest&, eng::SceneObject* o) {
         auto* p = o->AddComponent<eng::PolygonCollider2D>();
         p->isTrigger = true;
         p->points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
       },
       {2.2f, 2.2f}, false},
      {"concave polygon: the arm of an L is solid",
       [](TriggerTest&, eng::SceneObject* o) {
         auto* p = o->AddComponent<eng::PolygonCollider2D>();
         p->isTrigger = true;
         // The lower arm covers x from 0 to 3 and y from 0 to 1, so the spot at {2.5, 0.5} is well
         // inside it.
         p->points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
       },
       {2.5f, 0.5f}, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    auto* parent = Make("parent");
    auto* tool = Make("tool", parent);
    tool->AddComponent<eng::Rigidbody2D>();
    c.place(*this, tool);
    auto* spot = Make("spot");
    spot->SetPosition({c.spot.x, c.spot.y, 0});
    // Only 0.05 to each side of the tested point, so the contact and the point query should agree.
    Box(spot, {0.1f, 0.1f}, false);
    PhysicsSteps(1);
    EXPECT_EQ(physics->contactCount(), c.overlaps ? 1u : 0u);
    // Asks for the base type, which finds the box, circle or polygon the case has added.
    auto* col = tool->GetComponent<eng::Collider2D>();
    EXPECT_EQ(col->OverlapPoint(c.spot), c.overlaps);
  }
}

TEST_F(TriggerTest, QueriesUseCurrentTransformsAndSkipNonLiveColliders) {
  auto* a = Make("a");
  Box(a, {2, 2}, true);
  auto* b = Make("b");
  b->SetPosition({5, 0, 0});
  b->AddComponent<eng::CircleCollider2D>()->radius = 1;
  auto* hidden = Make("hidden");
  // Would cover every point queried below, so a query that counted inactive objects would show it
  // at once.
  Box(hidden, {100, 100}, true);
  hidden->SetActive(false);

  // No physics step runs in this test, so the queries cannot depend on one having happened.
  EXPECT_EQ(eng::Physics2D::OverlapPoint({0.5f, 0.5f})->gameObject(), a);
  // The box ends at x = 1 and the circle starts at x = 4, so this point is in the gap.
  EXPECT_EQ(eng::Physics2D::OverlapPoint({3, 0}), nullptr);
  // Reaches from x = 0.9 to 4.1, just into both.
  EXPECT_EQ(eng::Physics2D::OverlapCircleAll({2.5f, 0}, 1.6f).size(), 2u);
  // Turned by 45 degrees the box reaches about 0.71 from its centre, from 1.79 to 3.21, and stays
  // in the gap.
  EXPECT_EQ(eng::Physics2D::OverlapBox({2.5f, 0}, {1, 1}, 45), nullptr);
  // Spans 1.1 to 3.9 and misses both; the 3.2 wide box below spans 0.9 to 4.1 and meets both.
  EXPECT_EQ(eng::Physics2D::OverlapBox({2.5f, 0}, {2.8f, 0.1f}, 0), nullptr);
  EXPECT_EQ(eng::Physics2D::OverlapBoxAll({2.5f, 0}, {3.2f, 0.1f}, 0).size(), 2u);

  // Nearest first, with the entry point and surface normal.
  auto hits = eng::Physics2D::RaycastAll({-10, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject(), a);
  // From x = -10 to the box's left face at x = -1.
  EXPECT_NEAR(hits[0].distance, 9, 1e-4);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4);
  EXPECT_NEAR(hits[1].point.x, 4, 1e-4);
  // Stops at x = -1.5, half a unit before the box.
  EXPECT_FALSE(eng::Physics2D::Raycast({-10, 0}, {1, 0}, 8.5f));
  EXPECT_FALSE(eng::Physics2D::Raycast({-10, 3}, {1, 0}));
  // Starts at the circle's centre. A 2D ray that begins inside a collider hits it at distance 0,
  // whereas the 3D raycasts do not count such a collider.
  auto inside = eng::Physics2D::Raycast({5, 0}, {0, 1});
  EXPECT_EQ(inside.collider->gameObject(), b);
  EXPECT_EQ(inside.distance, 0);

  // Dragged since the last step: queries see it where it is now.
  a->SetPosition({0, 10, 0});
  EXPECT_EQ(eng::Physics2D::OverlapPoint({0.5f, 10.5f})->gameObject(), a);
  {
    eng::LogCapture log;
    EXPECT_FALSE(eng::Physics2D::Raycast({0, 0}, {0, 0}));
    EXPECT_TRUE(log.Contains("non-zero direction"));
  }
}

TEST_F(TriggerTest, BadPolygonOutlinesAreLoggedAndStillUsable) {
  eng::LogCapture log;
  auto* o = Make("bow");
  auto* p = o->AddComponent<eng::PolygonCollider2D>();
  p->isTrigger = true;
  p->points = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};  // crosses itself
  auto* q = Make("dot")->AddComponent<eng::PolygonCollider2D>();
  q->points = {{0, 0}, {1, 1}};
  PhysicsSteps(1);
  EXPECT_TRUE(log.Contains("convex hull"));
  EXPECT_TRUE(log.Contains("make no area"));
  // The outline's sides cross at {1, 1}, leaving two triangles to the left and right. This point
  // lies above the crossing and outside both, so only the hull, the square from 0 to 2, contains
  // it.
  EXPECT_TRUE(p->OverlapPoint({1, 1.5f}));  // inside the hull
  // The point is on the line between the two corners, but an outline without area contains
  // nothing.
  EXPECT_FALSE(q->OverlapPoint({0.5f, 0.5f}));
}

TEST_F(TriggerTest, UnsimulatedBodyTakesItsCollidersOut) {
  auto p = MakePair({0.5f, 0});
  PhysicsSteps(1);
  // Acts on the pair like disabling the collider: both sides get one exit, and the second step
  // adds nothing.
  p.tool->GetComponent<eng::Rigidbody2D>()->simulated = false;
  PhysicsSteps(2);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(lines, (Lines{"tool.Enter:spot", "spot.Enter:tool", "tool.Exit:spot", "spot.Exit:tool"}));
  // The point is the tool's centre and also lies on the spot's left edge. With the tool out, the
  // spot is found, so an edge counts for a point query although touching edges make no trigger
  // pair.
  EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 0}), p.spotBox);
}

}  // namespace
}  // namespace hc::test
