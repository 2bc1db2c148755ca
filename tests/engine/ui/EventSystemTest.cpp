/*
 * Feeds scripted touches and mouse moves to the event system and checks which objects receive
 * enter, down, up, click and exit events, and in what order. Input queued on `src` has no effect
 * until `Step` runs a frame. `Probe` components then log entries such as "a.Down#0", made of
 * label, event and pointer id, and `Take` returns and empties that log. Because many checks
 * compare the whole log, an extra, missing or reordered event fails them, and a leftover entry
 * would spoil the next comparison. Button clicks are counted separately through `onClick`.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "PointerTestSupport.h"

namespace hc::test {
namespace {

using eng::Vec2;
using Strings = std::vector<std::string>;

class EventSystemTest : public PointerFixture {};

// The touch lands on Picture, which has no probe, so handlers are found by walking up its parents.
// Tool is the nearest object with one, so its two enabled probes get the press and Grand gets only
// enter and exit. The disabled "off" probe never appears in the log.
TEST_F(EventSystemTest, EventsGoToTheNearestHandlerObjectAndEveryEnabledHandlerOnIt) {
  LoadCanvas(Element("Grand", 0, 0, 400, 400, R"({"type": "Probe", "label": "grand"})",
                     Element("Tool", 0, 0, 200, 200,
                             R"({"type": "Probe", "label": "t1"}, {"type": "Probe", "label": "t2"},
                                {"type": "Probe", "label": "off", "enabled": false})",
                             Element("Picture", 0, 0, 50, 50))));
  src->BeginTouch(0, At(0, 0));
  Step();
  // Enter reaches every object on the path; the press only the nearest handler object.
  EXPECT_EQ(Take(), (Strings{"t1.Enter#0", "t2.Enter#0", "grand.Enter#0", "t1.Down#0", "t2.Down#0"}));
  src->EndTouch(0);
  Step();
  // Lifting a finger also ends its hover, so the exits follow the click in the same frame, running
  // from Tool outwards to Grand.
  EXPECT_EQ(Take(), (Strings{"t1.Up#0", "t2.Up#0", "t1.Click#0", "t2.Click#0", "t1.Exit#0", "t2.Exit#0", "grand.Exit#0"}));
}

TEST_F(EventSystemTest, PointerLeavingMidPressGetsItsUpButNoClick) {
  struct Row {
    const char* name;
    // Each step pairs an input action with the exact log expected after one frame. The final empty
    // step checks that nothing arrives late.
    std::vector<std::pair<std::function<void(eng::ScriptedInputSource&)>, Strings>> steps;
  };
  const Row rows[] = {
      {"touch",
       {{[](auto& s) { s.BeginTouch(0, At(-200, 0)); }, {"a.Enter#0", "a.Down#0"}},
        {[](auto& s) { s.MoveTouch(0, At(0, 0)); }, {"a.Exit#0"}},
        {[](auto& s) { s.MoveTouch(0, At(200, 0)); }, {"b.Enter#0"}},
        {[](auto& s) { s.EndTouch(0); }, {"a.Up#0", "b.Exit#0"}},
        {[](auto&) {}, {}}}},
      {"mouse",
       {{[](auto& s) { s.MoveMouse(At(-200, 0)); }, {"a.Enter#-1"}},
        {[](auto& s) { s.PressMouse(0); }, {"a.Down#-1"}},
        {[](auto& s) { s.MoveMouse(At(0, 0)); }, {"a.Exit#-1"}},
        {[](auto& s) { s.MoveMouse(At(200, 0)); }, {"b.Enter#-1"}},
        {[](auto& s) { s.ReleaseMouse(0); }, {"a.Up#-1"}},  // the mouse still hovers b
        {[](auto&) {}, {}}}},
  };
  // A covers x -250 to -150 and B covers 150 to 250, so the stop at x 0 in the rows above is over
  // neither. The up still goes to A, where the press began, even though the pointer is over B by
  // then.
  LoadCanvas(Element("A", -200, 0, 100, 100, R"({"type": "Probe", "label": "a"})") + "," +
             Element("B", 200, 0, 100, 100, R"({"type": "Probe", "label": "b"})"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int i = 0;
    for (auto& [inject, expected] : row.steps) {
      SCOPED_TRACE(i++);
      inject(*src);
      Step();
      EXPECT_EQ(Take(), expected);
    }
    src->MoveMouse({1, 1});  // park the mouse away from both between rows
    Step();
    // Drops the exit from B that parking causes after the mouse row; both rows share this canvas
    // and log.
    Take();
  }
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsAtOnceAndTheSimulatedMouseStaysOut) {
  LoadCanvas(Element("A", -200, 0, 100, 100, R"({"type": "Button"}, {"type": "Probe", "label": "a"})") + "," +
             Element("B", 200, 0, 100, 100, R"({"type": "Button"}, {"type": "Probe", "label": "b"})"));
  int clicksA = 0, clicksB = 0;
  Obj("Canvas/A")->GetComponent<eng::Button>()->onClick.Connect([&] { ++clicksA; });
  Obj("Canvas/B")->GetComponent<eng::Button>()->onClick.Connect([&] { ++clicksB; });

  src->BeginTouch(0, At(-200, 0));
  src->BeginTouch(1, At(200, 0));
  Step();
  EXPECT_TRUE(eng::EventSystem::current()->IsPointerOverGameObject(0));
  EXPECT_TRUE(eng::EventSystem::current()->IsPointerOverGameObject(1));
  // The fingers drift by a few pixels but stay on their own buttons, so each press must still
  // count as a click.
  src->MoveTouch(0, At(-195, 2));
  src->MoveTouch(1, At(205, -3));
  Step();
  src->EndTouch(0);
  src->EndTouch(1);
  Step(5);
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 1);
  Strings events = Take();
  // Only presence is checked here, because the order between two independent fingers is not part
  // of the expectation.
  for (const char* e : {"a.Down#0", "b.Down#1", "a.Up#0", "b.Up#1", "a.Click#0", "b.Click#1"})
    EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
  // Pointer id -1 is the mouse, as the last check of this test shows.
  for (auto& e : events) EXPECT_EQ(e.find("#-1"), std::string::npos) << "mouse event while touching: " << e;

  // Once a real mouse moves, the mouse pointer works again.
  src->MoveMouse(At(200, 0));
  Step();
  EXPECT_EQ(Take(), (Strings{"b.Enter#-1"}));
}

/// Calls the event system's processing again from Update, as an input override does.
class Reprocess : public eng::Component {
 public:
  void Update() override { eng::EventSystem::current()->Process(); }
};

// Here processing runs from `Update`, as part of the frame itself, and once more by hand after
// each `Step`. The same touch state is therefore seen repeatedly, yet every event must be logged
// once.
TEST_F(EventSystemTest, ProcessingTwiceInAFrameChangesNothing) {
  LoadCanvas(Element("A", 0, 0, 100, 100, R"({"type": "Button"}, {"type": "Probe", "label": "a"})"));
  Obj("Receiver")->AddComponent<Reprocess>();
  int clicks = 0;
  Obj("Canvas/A")->GetComponent<eng::Button>()->onClick.Connect([&] { ++clicks; });
  src->BeginTouch(0, At(0, 0));
  Step();
  eng::EventSystem::current()->Process();
  src->EndTouch(0);
  Step();
  eng::EventSystem::current()->Process();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Take(), (Strings{"a.Enter#0", "a.Down#0", "a.Up#0", "a.Click#0", "a.Exit#0"}));
}

// Cover is a later sibling of Back, so it lies in front, and it is larger (300 against 200). A hit
// on Cover cannot reach the button by walking up, since Back is not its parent. Back is clicked
// only when Cover is skipped as a target.
TEST_F(EventSystemTest, CanvasGroupGatesHitsOnlyThroughBlocksRaycasts) {
  struct Row {
    const char* group;
    int clicks;
  };
  const Row rows[] = {
      {R"({"type": "CanvasGroup"})", 0},                            // the cover takes the hit
      {R"({"type": "CanvasGroup", "blocksRaycasts": false})", 1},   // lets it through
      {R"({"type": "CanvasGroup", "alpha": 0})", 0},                // invisible still hits
      {R"({"type": "CanvasGroup", "interactable": false})", 0},     // interactable is not about hits
      {R"({"type": "CanvasGroup", "blocksRaycasts": false, "enabled": false})", 0},  // a disabled group does nothing
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.group);
    LoadCanvas(Element("Back", 0, 0, 200, 200, R"({"type": "Button"})") + "," +
               R"({"name": "Group", "rect": {}, "components": [)" + row.group + R"(], "children": [)" +
               Element("Cover", 0, 0, 300, 300) + "]}");
    int clicks = 0;
    Obj("Canvas/Back")->GetComponent<eng::Button>()->onClick.Connect([&] { ++clicks; });
    Tap(0, At(0, 0));
    EXPECT_EQ(clicks, row.clicks);
    // Every row loads objects with these same names, so the old ones must go first or the lookups
    // by name could find them. The button also holds a lambda that refers to this pass's `clicks`,
    // which ends with the loop body.
    engine->Destroy(Obj("Canvas"));
    engine->Destroy(Obj("EventSystem"));
    engine->Destroy(Obj("Receiver"));
    Step();
  }
}

TEST_F(EventSystemTest, NonInteractableGroupStopsTheButtonButNotOtherHandlers) {
  // A `fadeDuration` of 0 lets the disabled tint be compared exactly right after the tap, with no
  // frames spent fading.
  LoadCanvas(R"({"name": "Panel", "rect": {}, "components": [{"type": "CanvasGroup", "interactable": false}], "children": [)" +
             Element("Btn", 0, 0, 100, 100,
                     R"({"type": "Button", "colors": {"disabledColor": [0.5, 0.5, 0.5, 0.5], "fadeDuration": 0}},
                        {"type": "Probe", "label": "p"})") +
             "]}");
  auto* button = Obj("Canvas/Panel/Btn")->GetComponent<eng::Button>();
  int clicks = 0;
  button->onClick.Connect([&] { ++clicks; });
  Tap(0, At(0, 0));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Take(), (Strings{"p.Enter#0", "p.Down#0", "p.Up#0", "p.Click#0", "p.Exit#0"}));
  EXPECT_EQ(button->currentState(), eng::Selectable::SelectionState::Disabled);
  EXPECT_EQ(Obj("Canvas/Panel/Btn")->GetComponent<eng::Image>()->tintColor(), eng::Color(0.5f, 0.5f, 0.5f, 0.5f));

  // The first tap added nothing, so a total of 1 means that the button reacts again as soon as the
  // group allows it.
  Obj("Canvas/Panel")->GetComponent<eng::CanvasGroup>()->interactable = true;
  Tap(0, At(0, 0));
  EXPECT_EQ(clicks, 1);
}

// Reports one hit on a chosen object wherever the pointer is. It leaves `module` unset, so the
// check on `hits[3].module` shows that the event system fills that in.
class FixedRaycaster : public eng::PointerRaycaster {
 public:
  eng::SceneObject* hit = nullptr;
  void Raycast(const eng::PointerEventData&, std::vector<eng::RaycastResult>& out) override {
    eng::RaycastResult r;
    r.gameObject = hit;
    out.push_back(r);
  }
};

// At x 20 the point is inside Low (-100 to 100), High (-50 to 50) and Top (0 to 100), so the
// result order depends on sorting alone.
TEST_F(EventSystemTest, GameCodeCanRaycastThroughAllRaycastersOrOneCanvas) {
  LoadCanvas(Element("Low", 0, 0, 200, 200) + "," + Element("High", 0, 0, 100, 100));
  Load(R"({"name": "Other", "rect": {}, "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "GraphicRaycaster"}],
           "children": [)" + Element("Top", 50, 0, 100, 100) + "]}");
  eng::EventSystem* es = eng::EventSystem::current();
  ASSERT_NE(es, nullptr);
  eng::PointerEventData data(es);
  data.position = At(20, 0);
  FixedRaycaster extra;
  extra.hit = Obj("Receiver");
  eng::EventSystem::AddRaycaster(&extra);
  auto hits = es->RaycastAll(data);
  // `extra` lives on the stack and is registered by address, so it has to be removed before the
  // test returns. The later query at x -90 also relies on this, as it expects a single hit.
  eng::EventSystem::RemoveRaycaster(&extra);
  Strings names;
  for (auto& h : hits) names.push_back(h.gameObject->name());
  EXPECT_EQ(names, (Strings{"Top", "High", "Low", "Receiver"}));  // sorted canvas first, colliders last
  EXPECT_EQ(hits[3].module, &extra);
  // `index` counts through the combined list: Low is second within its own canvas but third
  // overall.
  EXPECT_EQ(hits[2].index, 2);

  std::vector<eng::RaycastResult> one;
  // Asking one canvas's raycaster directly leaves out High and Low, although they lie under the
  // same point.
  Obj("Other")->GetComponent<eng::GraphicRaycaster>()->Raycast(data, one);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].gameObject->name(), "Top");

  data.position = At(-90, 0);
  hits = es->RaycastAll(data);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject->name(), "Low");
}

TEST_F(EventSystemTest, DeactivatingTheModuleReleasesPressesWithoutClicks) {
  LoadCanvas(Element("A", 0, 0, 100, 100, R"({"type": "Probe", "label": "a"})"));
  src->BeginTouch(0, At(0, 0));
  Step();
  Take();
  auto* module = eng::EventSystem::current()->currentInputModule();
  ASSERT_NE(module, nullptr);
  // The up and exit are delivered inside this call, with no frame in between. The finger is still
  // down at that point, and lifting it later must log nothing.
  module->DeactivateModule();
  EXPECT_EQ(Take(), (Strings{"a.Up#0", "a.Exit#0"}));
  src->EndTouch(0);
  Step(2);
  EXPECT_TRUE(Take().empty());
  module->ActivateModule();
  Tap(1, At(0, 0));
  EXPECT_EQ(Take(), (Strings{"a.Enter#1", "a.Down#1", "a.Up#1", "a.Click#1", "a.Exit#1"}));
}

// No frame is stepped here, so both the automatic module and the switch to the added one must take
// effect inside `AddComponent`.
TEST_F(EventSystemTest, TheInputModuleExistsFromCreationAndAnAddedOneTakesOver) {
  eng::SceneObject* o = Make("EventSystem");
  auto* es = o->AddComponent<eng::EventSystem>();
  eng::PointerInputModule* automatic = o->GetComponent<eng::PointerInputModule>();
  ASSERT_NE(automatic, nullptr);  // an override component created next can find it in its Awake
  EXPECT_EQ(es->currentInputModule(), automatic);
  auto* mine = o->AddComponent<eng::PointerInputModule>();
  EXPECT_EQ(es->currentInputModule(), mine);
  EXPECT_EQ(eng::EventSystem::current(), es);
}

/// Answers as a web page's touch list would: no mouse, touches set by the test.
class ListInput : public eng::PointerInput {
 public:
  // Nothing advances the phases of these touches, so the test must change the list itself between
  // frames.
  std::vector<eng::Touch> list;
  bool mousePresent() override { return false; }
  int touchCount() override { return static_cast<int>(list.size()); }
  eng::Touch GetTouch(int i) override { return list.at(static_cast<size_t>(i)); }
};

// Both touches lie on A, so reading the engine's own one would show up as "#0" entries beside the
// "#7" ones. When finger 7 drops off the list without an ended phase, its press is released with
// up and exit but no click.
TEST_F(EventSystemTest, AnInputOverrideDrivesThePointersAndVanishedFingersAreReleased) {
  LoadCanvas(Element("A", 0, 0, 100, 100, R"({"type": "Probe", "label": "a"})"));
  ListInput web;
  auto* module = eng::EventSystem::current()->currentInputModule();
  module->SetInputOverride(&web);
  src->BeginTouch(0, At(0, 0));  // the engine's own touch is not seen any more
  eng::Touch t;
  t.fingerId = 7;
  t.position = At(10, 0);
  t.phase = eng::TouchPhase::Began;
  web.list = {t};
  Step();
  EXPECT_EQ(Take(), (Strings{"a.Enter#7", "a.Down#7"}));
  web.list.clear();  // gone without an end message
  Step();
  EXPECT_EQ(Take(), (Strings{"a.Up#7", "a.Exit#7"}));
  // `web` is a local object that the module refers to by pointer, so the override is cleared
  // before it goes out of scope.
  module->SetInputOverride(nullptr);
}

}  // namespace
}  // namespace hc::test
