/*
 * Drives an animator through a small controller written as JSON and checks state changes, poses,
 * events, time handling and the messages for bad data. The fixture parses the text, puts the
 * animator on a box with a child lid, and the tests then alternate between calling the animator
 * and running frames. Clip events land by method name on a sink component beside the animator,
 * which writes them to one static list that the tests compare. That list and the time scale
 * outlive a single test, so the fixture resets them around it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/MotionModule.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace hc::test {
namespace {

// The list lives in a function-local static because the event methods have no link to the running
// test. It keeps its contents from one test to the next until SetUp clears it.
std::vector<std::string>& Marks() {
  static std::vector<std::string> m;
  return m;
}

// Receives animation events by name.
struct EventSink : eng::Component {
  void Mark(const std::string& s) { Marks().push_back(s); }
  void Count(int n) { Marks().push_back("count " + std::to_string(n)); }
  void HideSelf() { gameObject()->SetActive(false); }
  static void Reflect(eng::TypeBuilder<EventSink>& t) {
    // These strings are what the "method" entries of the clip events refer to, so renaming one
    // here means changing the JSON as well.
    t.Method("Mark", &EventSink::Mark).Method("Count", &EventSink::Count).Method("HideSelf", &EventSink::HideSelf);
  }
};

// A lid that idles (looping, events mid-way and at the end), opens while
// IsOpen holds, closes once it is cleared and the opening finished, then idles.
constexpr const char* kLid = R"({
  "defaultState": "Idle",
  "parameters": {"IsOpen": false},
  "states": [
    {"name": "Idle", "clip": "Idle", "loop": true},
    {"name": "Open", "clip": "Open"},
    {"name": "Close", "clip": "Close"},
    {"name": "Vanish", "clip": {"length": 0.2, "events": [
      {"time": 0.1, "method": "HideSelf"}, {"time": 0.1, "method": "Mark", "string": "after hide"}]}}
  ],
  "transitions": [
    {"from": "Idle", "to": "Open", "conditions": ["IsOpen"]},
    {"from": "Open", "to": "Close", "conditions": [{"param": "IsOpen", "value": false}], "hasExitTime": true, "exitTime": 1},
    {"from": "Close", "to": "Idle", "hasExitTime": true, "exitTime": 1}
  ],
  "clips": {
    "Idle": {"length": 0.5,
             "tracks": [{"path": "Lid", "property": "rotationZ", "keys": [[0, 0], [0.5, 10]]}],
             "events": [{"time": 0.25, "method": "Mark", "string": "idle mid"},
                        {"time": 0.5, "method": "Mark", "string": "idle end"}]},
    "Open": {"tracks": [{"path": "Lid", "property": "position.y", "keys": [[0, 0], [0.4, 4]]}],
             "events": [{"time": 0.4, "method": "Count", "int": 4}]},
    "Close": {"tracks": [{"path": "Lid", "property": "position.y", "keys": [[0, 4], [0.2, 0]]}]}
  }
})";

class AnimatorTest : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    // SetUp runs again for every test, while the type stays registered, so the lookup keeps it
    // from being registered twice.
    if (!eng::TypeRegistry::Get().Find("TestEventSink")) eng::RegisterComponent<EventSink>("TestEventSink");
    eng::AddMotionSystems(*engine);
    Marks().clear();
  }
  void TearDown() override {
    // SpeedAndUpdateMode stops game time. Without this reset a later test in the same process
    // would start with time standing still.
    eng::Time::SetTimeScale(1);
    EngineFixture::TearDown();
  }
  std::shared_ptr<eng::AnimatorController> Controller(const char* text) {
    std::vector<std::string> errors;
    auto c = eng::AnimatorController::Parse(text, "test.controller.json", errors);
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return c;
  }
  // The box with an animator and a child "Lid".
  eng::Animator* MakeBox(const char* text = kLid) {
    box = Make("Box");
    // The name matters: the tracks find the object they move by the path "Lid" relative to the
    // box.
    lid = Make("Lid", box);
    box->AddComponent<EventSink>();
    auto* a = box->AddComponent<eng::Animator>();
    a->SetController(Controller(text));
    return a;
  }
  float LidY() const { return lid->localPosition().y; }
  // Plain pointers to objects of the current engine. They dangle once that engine is reset, until
  // they are assigned again.
  eng::SceneObject* box = nullptr;
  eng::SceneObject* lid = nullptr;
};

TEST_F(AnimatorTest, EventsFireOncePerPassIncludingTheOneAtTheEnd) {
  auto* a = MakeBox();
  // The idle clip is 0.5 s long with events at 0.25 and 0.5, so 1.05 s crosses them at 0.25, 0.5,
  // 0.75 and 1.0. An end event lost or doubled at the loop seam would show in the list.
  Advance(1.05);  // two passes of the looping idle clip
  EXPECT_EQ(Marks(), (std::vector<std::string>{"idle mid", "idle end", "idle mid", "idle end"}));
  EXPECT_NEAR(lid->localEulerAngles().z, 1, 0.25);  // 0.05 s into the third pass
  // The value counts whole passes instead of wrapping at 1: 1.05 s / 0.5 s = 2.1.
  EXPECT_NEAR(a->normalizedTime(), 2.1f, 0.05f);

  // A non-looping clip fires its end event once and holds its last pose.
  Marks().clear();
  // Open leaves for Close at its end as soon as IsOpen is false, so the flag has to be set for the
  // last pose to hold.
  a->SetBool("IsOpen", true);
  a->Play("Open");
  // Open states no length; its last key and its event both sit at 0.4 s. The 2 s run far past
  // that, so a repeated end event would be caught.
  Advance(2);
  EXPECT_EQ(Marks(), (std::vector<std::string>{"count 4"}));
  EXPECT_FLOAT_EQ(LidY(), 4);
  EXPECT_TRUE(a->IsInState("Open"));
}

TEST_F(AnimatorTest, BoolParametersDriveTransitions) {
  auto* a = MakeBox();
  Step();
  EXPECT_TRUE(a->IsInState("Idle"));
  a->SetBool("IsOpen", true);
  Step();
  EXPECT_TRUE(a->IsInState("Open"));
  EXPECT_TRUE(a->GetBool("IsOpen"));
  // One second is well past the 0.4 s clip, so the exit time is already met and only the condition
  // keeps the state.
  Advance(1);
  EXPECT_TRUE(a->IsInState("Open"));  // held: the way out needs IsOpen false
  EXPECT_FLOAT_EQ(LidY(), 4);
  // With the exit time long passed, clearing the flag is enough for the very next frame to leave
  // Open.
  a->SetBool("IsOpen", false);
  Step();
  EXPECT_TRUE(a->IsInState("Close"));
  // Close lasts 0.2 s and its way out has no condition, so 0.25 s is enough to be back in Idle.
  // Idle turns the lid but has no position track, and the height stays at Close's last key, 0.
  Advance(0.25);
  EXPECT_TRUE(a->IsInState("Idle"));  // Close left on its exit time
  EXPECT_FLOAT_EQ(LidY(), 0);
}

TEST_F(AnimatorTest, PlayRestartsAtOnceAndIsIgnoredWhileInactive) {
  auto* a = MakeBox();
  a->Play("Open");
  // Half of the 0.4 s clip, so the lid is halfway to 4.
  Advance(0.2);
  EXPECT_NEAR(LidY(), 2, 0.05);
  a->Play("Open");  // already playing: starts over, pose shown at once
  EXPECT_FLOAT_EQ(LidY(), 0);
  EXPECT_TRUE(a->IsInState("Open"));
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
  // The third argument is the normalized start time, 1 being the end. Close begins at height 4 and
  // ends at 0, so reading 0 tells the end pose from the start pose. No frame runs between these
  // calls and checks, so the pose has to be written by Play itself.
  a->Play("Close", 0, 1);  // end pose at once
  EXPECT_TRUE(a->IsInState("Close"));
  EXPECT_FLOAT_EQ(LidY(), 0);
  a->Play("Open", 0, 1);
  EXPECT_FLOAT_EQ(LidY(), 4);

  box->SetActive(false);
  a->Play("Close");
  EXPECT_FALSE(a->IsInState("Close"));
  {
    eng::LogCapture log;
    box->SetActive(true);
    a->Play("NoSuchState");
    EXPECT_TRUE(log.Contains("no state \"NoSuchState\""));
  }
  // The activation put the animator back in its default state, and the unknown name left it there.
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, ReactivationResetsStateAndParameters) {
  auto* a = MakeBox();
  a->SetBool("IsOpen", true);
  Advance(0.3);
  ASSERT_TRUE(a->IsInState("Open"));
  box->SetActive(false);
  box->SetActive(true);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_FALSE(a->GetBool("IsOpen"));
  // Had IsOpen survived the deactivation, this frame would take the transition from Idle to Open
  // again.
  Step();
  EXPECT_TRUE(a->IsInState("Idle"));
}

// On enable, re-poses the box's animator the way a panel re-poses its tick marks.
struct Poser : eng::Component {
  // Must be set before the component is enabled, since OnEnable uses it unchecked.
  eng::Animator* target = nullptr;
  void OnEnable() override {
    target->Play("Open", 0, 1);
    // Open is posed at its end, where its exit time is already met. Without the flag the next
    // frame would move on to Close.
    target->SetBool("IsOpen", true);
  }
};

TEST_F(AnimatorTest, APlayOrSetBoolDuringActivationStandsWhicheverComponentIsEnabledFirst) {
  struct Case {
    const char* name;
    bool poserOnParent;  // the parent's components are enabled before the box's animator
  };
  for (const Case& c : {Case{"poser enabled before the animator", true}, Case{"poser enabled after it", false}}) {
    SCOPED_TRACE(c.name);
    // The objects are built outside the scene so that nothing is enabled before the target is set
    // and the order of components is settled. The raw pointers stay valid while ownership moves
    // from box to panel to engine.
    auto panel = std::make_unique<eng::SceneObject>("Panel");
    auto boxOwned = std::make_unique<eng::SceneObject>("Box");
    auto lidOwned = std::make_unique<eng::SceneObject>("Lid");
    eng::SceneObject* boxRaw = boxOwned.get();
    eng::SceneObject* lidRaw = lidOwned.get();
    auto* poser = c.poserOnParent ? panel->AddComponent<Poser>() : nullptr;
    auto* a = boxRaw->AddComponent<eng::Animator>();
    a->SetController(Controller(kLid));
    // Added after the animator on the same object, which gives the second order of enabling.
    if (!poser) poser = boxRaw->AddComponent<Poser>();
    poser->target = a;
    boxRaw->AppendChild(std::move(lidOwned));
    panel->AppendChild(std::move(boxOwned));
    eng::SceneObject* panelRaw = panel.get();
    std::vector<std::unique_ptr<eng::SceneObject>> roots;
    roots.push_back(std::move(panel));
    engine->AddToScene(std::move(roots));  // the first activation

    for (int opening = 0; opening < 2; ++opening) {
      SCOPED_TRACE(opening == 0 ? "first activation" : "reactivation");
      EXPECT_TRUE(a->IsInState("Open"));
      EXPECT_TRUE(a->GetBool("IsOpen"));
      // Half a second at 60 frames a second, time enough for a wrongly reset animator or a lost
      // flag to show as another state.
      Step(30);
      EXPECT_TRUE(a->IsInState("Open"));  // not reset to Idle
      EXPECT_FLOAT_EQ(lidRaw->localPosition().y, 4);
      panelRaw->SetActive(false);
      EXPECT_FALSE(a->GetBool("IsOpen"));  // the reset comes with the deactivation
      // Starts the second round: the poser is enabled again and must win over the reset once more.
      panelRaw->SetActive(true);
    }
    engine->Destroy(panelRaw);
    Step();
  }
}

TEST_F(AnimatorTest, AnEventThatHidesItsObjectStopsTheAnimator) {
  auto* a = MakeBox();
  // Vanish has two events at 0.1 s, HideSelf listed before Mark. The list stays empty only if the
  // rest of the events due in that frame are dropped once the object is inactive.
  a->Play("Vanish");
  Advance(0.5);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_TRUE(Marks().empty());  // the event after the hiding one did not run
  box->SetActive(true);
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, SpeedAndUpdateMode) {
  auto* a = MakeBox();
  a->speed = 2;
  a->Play("Open");
  // 0.1 s at speed 2 is 0.2 s of clip time, which puts the lid at height 2.
  Advance(0.1);
  EXPECT_NEAR(LidY(), 2, 0.05);
  a->speed = 1;
  eng::Time::SetTimeScale(0);
  Advance(0.1);
  EXPECT_NEAR(LidY(), 2, 0.05);  // game time stands still
  a->updateMode = eng::Animator::UpdateMode::UnscaledTime;
  // Unscaled time adds 0.1 s to the 0.2 s already played, so the lid goes from 2 to 3. The stopped
  // stretch before it must not be made up.
  Advance(0.1);
  EXPECT_NEAR(LidY(), 3, 0.05);
}

struct TrackCase {
  const char* name;
  const char* track;  // one track on "Lid"
  float at;           // seconds into the clip
  // Gets the fixture passed in, since box and lid are made anew for every case.
  std::function<void(AnimatorTest&)> check;
};

TEST_F(AnimatorTest, TracksWriteEveryKindOfProperty) {
  std::vector<TrackCase> cases = {
      {"uniform scale, linear", R"({"path": "Lid", "property": "scale", "keys": [[0, 1], [1, 2]]})", 0.5f,
       [](AnimatorTest& t) { EXPECT_NEAR(t.lid->localScale().y, 1.5f, 0.02); }},
      {"constant interpolation steps", R"({"path": "Lid", "property": "position.x", "interpolation": "constant", "keys": [[0, 1], [0.9, 5]]})",
       0.5f, [](AnimatorTest& t) { EXPECT_FLOAT_EQ(t.lid->localPosition().x, 1); }},
      {"active flag", R"({"path": "Lid", "property": "active", "keys": [[0, true], [0.3, false]]})", 0.5f,
       [](AnimatorTest& t) { EXPECT_FALSE(t.lid->activeSelf()); }},
      {"image colour and alpha", R"({"path": "Lid", "property": "color", "keys": [[0, "#FF000000"], [1, "#FF0000FF"]]})", 0.5f,
       [](AnimatorTest& t) {
         auto c = t.lid->GetComponent<eng::Image>()->color;
         EXPECT_FLOAT_EQ(c.r, 1);
         EXPECT_NEAR(c.a, 0.5f, 0.02);
       }},
      {"image enabled", R"({"path": "Lid", "property": "image.enabled", "keys": [[0, false]]})", 0.5f,
       [](AnimatorTest& t) { EXPECT_FALSE(t.lid->GetComponent<eng::Image>()->enabled()); }},
      {"canvas group alpha", R"({"path": "Lid", "property": "canvasGroup.alpha", "keys": [[0, 1], [1, 0]]})", 0.5f,
       [](AnimatorTest& t) { EXPECT_NEAR(t.lid->GetComponent<eng::CanvasGroup>()->alpha, 0.5f, 0.02); }},
      {"canvas group interactable", R"({"path": "Lid", "property": "canvasGroup.interactable", "keys": [[0, false]]})", 0.5f,
       [](AnimatorTest& t) { EXPECT_FALSE(t.lid->GetComponent<eng::CanvasGroup>()->interactable); }},
      {"anchored position", R"({"path": "Lid", "property": "anchoredPosition", "keys": [[0, [0, 0]], [1, [100, -50]]]})", 0.5f,
       [](AnimatorTest& t) { EXPECT_NEAR(t.lid->GetComponent<eng::RectTransform>()->anchoredPosition().x, 50, 1); }},
      {"euler on the animator's own object", R"({"path": "", "property": "euler", "keys": [[0, [0, 0, 0]], [1, [0, 0, 90]]]})", 0.5f,
       [](AnimatorTest& t) { EXPECT_NEAR(t.box->localEulerAngles().z, 45, 1); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old engine is destroyed before the new one is built; assignment alone would have both
    // alive for a moment. The systems added in SetUp go with it and have to be added again.
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    eng::AddMotionSystems(*engine);
    // The explicit length of 1 makes seconds equal normalized time and gives single-key tracks a
    // duration. At 0.5 a scale from 1 to 2 therefore reads 1.5.
    std::string doc = std::string(R"({"states": [{"name": "Pose", "clip": {"length": 1, "tracks": [)") + c.track + "]}}]}";
    box = Make("Box");
    lid = Make("Lid", box);
    // The colour, canvas group and anchored position tracks write to these components, so the lid
    // carries them in all cases.
    lid->AddComponent<eng::Image>();
    lid->AddComponent<eng::CanvasGroup>();
    lid->AddComponent<eng::RectTransform>();
    auto* a = box->AddComponent<eng::Animator>();
    a->SetController(Controller(doc.c_str()));
    Advance(c.at);
    c.check(*this);
  }
}

struct BadDoc {
  const char* doc;
  const char* error;
  // Whether Parse still returns a controller. Only a document that is no JSON object or has no
  // states is refused; other faults are reported and the rest is kept.
  bool usable;
};

TEST_F(AnimatorTest, BadControllerDataIsReportedAndLeftOut) {
  std::vector<BadDoc> docs = {
      {"not json", "not a JSON object", false},
      {R"({"states": []})", "non-empty \"states\"", false},
      {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}}]})", "unknown property \"wobble\"", true},
      {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "scale", "keys": [[0, "big"]]}]}}]})", "key 0", true},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "conditions": ["X"]}]})", "names no state \"B\"", true},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": ["Missing"]}]})", "no parameter \"Missing\"", true},
      {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})", "fire every frame", true},
      {R"({"states": [{"name": "A", "clip": "Animations/Nowhere"}]})", "neither inline nor a clip resource", true},
      {R"({"states": [{"name": "A"}], "parameters": {"Speed": 2}})", "only bool parameters", true},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "hasExitTime": "yes"}]})", "must be true or false", true},
  };
  for (auto& d : docs) {
    SCOPED_TRACE(d.doc);
    eng::LogCapture quiet;
    std::vector<std::string> errors;
    auto c = eng::AnimatorController::Parse(d.doc, "bad.controller.json", errors);
    EXPECT_EQ(c != nullptr, d.usable);
    std::string all;
    // Joined so that the check does not depend on how many errors there are or on their order.
    for (auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find(d.error), std::string::npos) << all;
    EXPECT_NE(all.find("bad.controller.json"), std::string::npos);
  }
}

}  // namespace
}  // namespace hc::test
