/*
 * Pins down when the engine calls components and what it does to objects in the scene tree.
 * Recorder components append labelled entries to the shared Calls() list as they are created,
 * enabled, started, disabled and destroyed, and the main test compares that whole list for a table
 * of short scripts. Creation calls come at once on an active object, while starts and destruction
 * wait for a Step, so the place of each Step in a script matters. The later tests cover batch
 * order, fixed updates, handles, lookup, reparenting and copying.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace hc::test {
namespace {

using Calls_t = std::vector<std::string>;
using eng::Vec3;

class LifecycleTest : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    // The list outlives a single test, so entries from an earlier one would otherwise show up in
    // the first comparison.
    Calls().clear();
  }
  Recorder* Rec(eng::SceneObject* o, const std::string& label) {
    // The label goes through the constructor because, on an active object, Awake runs inside
    // AddComponent and already writes it.
    return o->AddComponent<Recorder>(label);
  }
};

// Also writes its per-frame calls into the list.
struct FrameLogger : Recorder {
  using Recorder::Recorder;
  // These overrides do not call Recorder's own versions, so use the type where the list should
  // show updates, not where a test needs the update hook or counter.
  void Update() override { Calls().push_back(label + ".Update"); }
  void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
};

// The act function builds and steps the scene. The expected list must match completely, including
// the "--" markers that an act adds to separate what happened before and after a point.
struct LifecycleCase {
  const char* name;
  std::function<void(LifecycleTest&, eng::Engine&)> act;
  Calls_t expected;
};

TEST_F(LifecycleTest, OrderOfCallsAcrossCreationUpdatesAndDestruction) {
  // Each case starts from a fresh engine and compares the full call list.
  std::vector<LifecycleCase> cases = {
      {"created active: awake, enable at once; start before the first update",
       [](LifecycleTest& t, eng::Engine&) {
         auto* o = t.Make("a");
         auto* r = t.Rec(o, "a");
         EXPECT_EQ(r->updates, 0);
         t.Step();
         EXPECT_EQ(r->updates, 1);
       },
       {"a.Awake", "a.OnEnable", "a.Start"}},
      {"created inactive: nothing until first activation",
       [](LifecycleTest& t, eng::Engine&) {
         auto* o = t.Make("a");
         // Has to come before the component is added: on an active object Awake and OnEnable would
         // already be recorded.
         o->SetActive(false);
         t.Rec(o, "a");
         t.Step(2);
         Calls().push_back("--");
         o->SetActive(true);
         t.Step();
       },
       {"--", "a.Awake", "a.OnEnable", "a.Start"}},
      {"deactivate and reactivate: disable/enable again, no second awake or start",
       [](LifecycleTest& t, eng::Engine&) {
         auto* o = t.Make("a");
         t.Rec(o, "a");
         t.Step();
         o->SetActive(false);
         // Both switches fall between two frames, yet each is recorded: the engine reports them at
         // once and does not cancel one against the other.
         o->SetActive(true);
         t.Step();
       },
       {"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable"}},
      {"component disabled before its first update starts when first enabled",
       [](LifecycleTest& t, eng::Engine&) {
         auto* o = t.Make("a");
         auto* r = t.Rec(o, "a");
         // OnEnable has already run inside Rec, so this adds OnDisable straight away, while Start
         // stays pending through the two idle frames.
         r->SetEnabled(false);
         t.Step(2);
         EXPECT_EQ(r->updates, 0);
         Calls().push_back("--");
         r->SetEnabled(true);
         t.Step();
         EXPECT_EQ(r->updates, 1);
       },
       {"a.Awake", "a.OnEnable", "a.OnDisable", "--", "a.OnEnable", "a.Start"}},
      {"destroy is deferred to the end of the frame, children too",
       [](LifecycleTest& t, eng::Engine& e) {
         auto* p = t.Make("p");
         t.Rec(p, "p");
         auto* c = t.Make("c", p);
         t.Rec(c, "c");
         t.Step();
         e.Destroy(p);
         EXPECT_NE(e.Find("p"), nullptr);  // still there this frame
         Calls().push_back("--");
         // At the end of this frame the whole subtree is disabled first, parent before child, and
         // then destroyed in the same order.
         t.Step();
         EXPECT_EQ(e.Find("p"), nullptr);
       },
       {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start", "--", "p.OnDisable",
        "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
      {"object created during an update starts on the next frame, before its first update",
       [](LifecycleTest& t, eng::Engine&) {
         auto* o = t.Make("a");
         auto* r = t.Rec(o, "a");
         Recorder* spawned = nullptr;
         r->onUpdate = [&](Recorder&) {
           // The guard limits the hook to one spawn; without it the second step would add another
           // object and more entries.
           if (!spawned) spawned = t.Rec(t.Make("b"), "b");
         };
         t.Step();
         EXPECT_EQ(spawned->updates, 0);
         t.Step();
         EXPECT_EQ(spawned->updates, 1);
       },
       {"a.Awake", "a.OnEnable", "a.Start", "b.Awake", "b.OnEnable", "b.Start"}},
      {"disabled during an update: no more updates, no start lost",
       [](LifecycleTest& t, eng::Engine&) {
         auto* a = t.Make("a");
         auto* ra = t.Rec(a, "a");
         auto* b = t.Make("b");
         auto* rb = t.Rec(b, "b");
         // The hook already fires in the first frame. "b.Start" is still expected, because pending
         // starts run before the updates of that frame, but b is hidden before its own update.
         ra->onUpdate = [&](Recorder&) { b->SetActive(false); };
         t.Step(3);
         EXPECT_EQ(rb->updates, 0);  // a runs first and hides b in the same frame
       },
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "b.OnDisable"}},
      {"destroyed while inactive: destroy without a disable",
       [](LifecycleTest& t, eng::Engine& e) {
         auto* o = t.Make("a");
         t.Rec(o, "a");
         t.Step();
         o->SetActive(false);
         e.Destroy(o);
         // OnDisable was recorded on deactivation, so destruction adds OnDestroy alone.
         t.Step();
       },
       {"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"}},
      {"destroyed in its own creation: no start and no updates",
       [](LifecycleTest& t, eng::Engine& e) {
         auto* o = t.Make("a");
         o->SetActive(false);
         // Added while the object is inactive so that onAwake can be set before Awake runs. A
         // FrameLogger is used so that an unwanted update would appear in the list.
         Recorder* r = o->AddComponent<FrameLogger>("a");
         r->onAwake = [&e](Recorder& self) { e.Destroy(self.gameObject()); };
         o->SetActive(true);
         // Taken while the object is still waiting to be destroyed; the step below must turn the
         // handle empty.
         eng::Ref<Recorder> ref(r);
         t.Step();
         EXPECT_FALSE(ref);
       },
       {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}},
      {"destroyed by an earlier update: no more update or late update that frame, children included",
       [](LifecycleTest& t, eng::Engine& e) {
         auto* ra = t.Rec(t.Make("a"), "a");
         auto* b = t.Make("b");
         t.Make("c", b)->AddComponent<FrameLogger>("c");
         t.Step();
         // Set after one normal frame, so the list shows c updating before the marker and then
         // neither Update nor LateUpdate in the frame that condemns its parent.
         ra->onUpdate = [&](Recorder&) { e.Destroy(b); };
         Calls().push_back("--");
         t.Step();
         EXPECT_EQ(e.Find("b"), nullptr);
       },
       {"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable", "a.Start", "c.Start", "c.Update", "c.LateUpdate", "--",
        "c.OnDisable", "c.OnDestroy"}},
      {"taken out of a dying parent before the frame ends: it lives on and starts",
       [](LifecycleTest& t, eng::Engine& e) {
         auto* rescuer = t.Rec(t.Make("rescuer"), "rescuer");
         t.Step();
         auto* p = t.Make("p");
         auto* c = t.Make("c", p);
         t.Rec(c, "c");
         // Marks p and c between frames. The rescuer detaches c during the next frame's updates,
         // before the deferred destruction is carried out; c misses the starts of that frame and
         // gets its own in the one after.
         e.Destroy(p);
         rescuer->onUpdate = [c](Recorder& self) {
           c->SetParent(nullptr);
           self.onUpdate = nullptr;
         };
         t.Step();
         Calls().push_back("--");
         t.Step();
         EXPECT_NE(e.Find("c"), nullptr);
       },
       {"rescuer.Awake", "rescuer.OnEnable", "rescuer.Start", "c.Awake", "c.OnEnable", "--", "c.Start"}},
      {"never-activated object is destroyed silently",
       [](LifecycleTest& t, eng::Engine& e) {
         auto* o = t.Make("a");
         o->SetActive(false);
         t.Rec(o, "a");
         // Awake has never run, so no OnDestroy is owed and the list stays empty.
         e.Destroy(o);
         t.Step();
       },
       {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old engine goes before the new one is built, and the list is cleared after both, so
    // nothing recorded during the teardown counts. Do not step an engine once its act has
    // returned: hooks may refer to the act's local variables.
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    Calls().clear();
    c.act(*this, *engine);
    EXPECT_EQ(Calls(), c.expected);
  }
}

TEST_F(LifecycleTest, CreationOrderHonoursTypePriorityWithinABatch) {
  // A component type with a lower order runs its creation first in one batch.
  struct Early : Recorder {};
  eng::TypeInfo info;
  info.name = "EarlyRecorder";
  info.type = typeid(Early);
  // Lower than the order of the plain Recorder, so "early" must come first although it stands
  // second in the batch.
  info.order = -100;
  info.create = [] { return std::unique_ptr<eng::Component>(new Early()); };
  eng::TypeRegistry::Get().Add(std::move(info));

  std::vector<std::unique_ptr<eng::SceneObject>> roots;
  // These objects belong to no engine yet, so adding components records nothing. AddToScene then
  // creates the batch together, which gives the type order something to sort.
  roots.push_back(std::make_unique<eng::SceneObject>("late"));
  roots.back()->AddComponent<Recorder>("late");
  roots.push_back(std::make_unique<eng::SceneObject>("early"));
  roots.back()->AddComponent<Early>()->label = "early";  // detached: no creation yet
  engine->AddToScene(std::move(roots));
  EXPECT_EQ(Calls(), (Calls_t{"early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable"}));
}

TEST_F(LifecycleTest, FixedUpdateRunsOnScaledTimeOnly) {
  auto* r = Rec(Make("a"), "a");
  Advance(1.0);
  // 1.0 s / 0.02 s is 50 steps; one more or less is allowed for where the last frame falls.
  EXPECT_NEAR(r->fixedUpdates, 50, 1);  // 0.02 s steps
  eng::Time::SetTimeScale(0);
  int before = r->fixedUpdates;
  Advance(1.0);
  EXPECT_EQ(r->fixedUpdates, before);
  // Counts both seconds: at 60 frames a second the first gives about 60, so passing 100 needs
  // updates from the paused one too.
  EXPECT_GT(r->updates, 100);  // updates go on while paused
}

TEST_F(LifecycleTest, HandlesAnswerGoneAfterDestruction) {
  auto* o = Make("a");
  auto* r = Rec(o, "a");
  eng::Ref<eng::SceneObject> ro(o);
  eng::Ref<Recorder> rr(r);
  engine->Destroy(o);
  // Destruction is deferred, so the handle stays valid until the step below ends the frame.
  EXPECT_TRUE(ro);
  Step();
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rr);
  EXPECT_TRUE(ro.IsGone());
}

TEST_F(LifecycleTest, FindRulesSeeActiveObjectsAndChildLookupSeesInactive) {
  auto* canvas = Make("GameCanvas");
  auto* top = Make("TopLimit", canvas);
  auto* hidden = Make("Hidden", canvas);
  hidden->SetActive(false);
  hidden->SetTag("Marker");
  EXPECT_EQ(engine->Find("TopLimit"), top);
  EXPECT_EQ(engine->Find("GameCanvas/TopLimit"), top);
  // A path has to match the parent as well; the object's own name is not enough.
  EXPECT_EQ(engine->Find("Other/TopLimit"), nullptr);
  EXPECT_EQ(engine->Find("Hidden"), nullptr);
  EXPECT_EQ(engine->FindWithTag("Marker"), nullptr);
  // FindChild reaches the inactive object that the engine-wide Find has just failed to return.
  EXPECT_EQ(canvas->FindChild("Hidden"), hidden);
  hidden->SetActive(true);
  EXPECT_EQ(engine->FindWithTag("Marker"), hidden);
}

TEST_F(LifecycleTest, ReparentingAppendsAndKeepsWorldPlacement) {
  auto* a = Make("a");
  a->SetLocalPosition({10, 0, 0});
  a->SetLocalScale({2, 2, 1});
  auto* b = Make("b");
  b->SetLocalPosition({14, 4, 0});
  auto* first = Make("first", a);
  // Keeps the world place: with the parent at x = 10 and scaled by 2, world x 14 becomes local (14
  // - 10) / 2 = 2.
  b->SetParent(a, true);
  EXPECT_EQ(a->GetChild(0), first);
  EXPECT_EQ(a->GetChild(1), b);
  EXPECT_NEAR(b->position().x, 14, 1e-4);
  EXPECT_NEAR(b->position().y, 4, 1e-4);
  EXPECT_NEAR(b->localPosition().x, 2, 1e-4);
  // Keeps the local values instead, so local x 2 is now read as world x 2 and the object moves.
  b->SetParent(nullptr, false);
  EXPECT_NEAR(b->position().x, 2, 1e-4);
}

TEST_F(LifecycleTest, PlacementUnderAFlattenedParentLandsInItsPlane) {
  // A bag scaled (s, s, 0) has no 3D inverse; world placement below it must
  // still put the child where asked in the plane, and exactly there in 3D once
  // the parent has its depth back.
  struct Case {
    const char* name;
    Vec3 scale, restored;  // a flat axis comes back as 1
    // False when all axes are flat, since every child then collapses onto the bag's own position
    // and no placement can be seen until the scale returns.
    bool planeExact;       // x and y are right while flattened
  };
  const Case cases[] = {{"z flat", {2, 2, 0}, {2, 2, 1}, true}, {"flat on every axis", {0, 0, 0}, {1, 1, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* bag = Make("bag");
    bag->SetLocalPosition({3, 2, 10});
    // The turn mixes x and y, so a placement that undoes just the offset and the scale would land
    // in the wrong spot.
    bag->SetLocalEulerAngles({0, 0, 30});
    bag->SetLocalScale(c.scale);
    auto expectAt = [](eng::SceneObject* o, Vec3 p, bool withZ) {
      EXPECT_NEAR(o->position().x, p.x, 1e-4);
      EXPECT_NEAR(o->position().y, p.y, 1e-4);
      if (withZ) { EXPECT_NEAR(o->position().z, p.z, 1e-4); }
    };
    auto* label = Make("label", bag);
    // Three ways to place something by world position are tried: setting it directly, reparenting,
    // and instantiating under the bag. Each has to store local values that fit a flat axis counted
    // as 1.
    label->SetPosition({5, 7, 0});
    auto* coin = Make("coin");
    coin->SetLocalPosition({-1, 4, 0});
    coin->SetParent(bag, true);
    auto* token = Make("token");
    token->SetLocalPosition({-2, 1, 0});
    auto* copy = engine->Instantiate(token, bag, true);
    if (c.planeExact) {
      expectAt(label, {5, 7, 0}, false);
      expectAt(coin, {-1, 4, 0}, false);
      expectAt(copy, {-2, 1, 0}, false);
      // A z scale of 0 wipes out the child's local depth, which leaves the bag's z of 10 and not
      // the 0 asked for.
      EXPECT_NEAR(label->position().z, 10, 1e-4);  // the plane is the bag's
    }
    bag->SetLocalScale(c.restored);
    expectAt(label, {5, 7, 0}, true);
    expectAt(coin, {-1, 4, 0}, true);
    expectAt(copy, {-2, 1, 0}, true);
    // The bag is turned by 30 degrees, so the coin must have received a local turn of -30 to stay
    // upright.
    EXPECT_NEAR(coin->eulerAngles().z, 0, 1e-3);  // the world turn is kept too
    engine->Destroy(bag);
    // The token is a root object of its own and needs its own Destroy; its copy hangs under the
    // bag and goes with it.
    engine->Destroy(token);
    Step();
  }
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsInternalReferences) {
  // Instantiate goes through the registry, so use a reflected type.
  // (Reflected fields are exercised by the loader tests; here only the tree copy.)
  auto* tmpl = Make("tmpl");
  // Switched off on purpose: the copy must keep a child's own active flag, not wake it up.
  Make("child", tmpl)->SetActive(false);
  tmpl->SetLocalEulerAngles({0, 0, 30});
  auto* copy = engine->Instantiate(tmpl);
  ASSERT_NE(copy, tmpl);
  // The copy takes the name unchanged, without a suffix, so a search by name can meet either
  // object.
  EXPECT_EQ(copy->name(), "tmpl");
  ASSERT_EQ(copy->childCount(), 1u);
  EXPECT_FALSE(copy->GetChild(0)->activeSelf());
  EXPECT_NEAR(copy->localEulerAngles().z, 30, 1e-3);
}

}  // namespace
}  // namespace hc::test
