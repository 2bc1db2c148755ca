#pragma once
// Shared by the pointer and widget tests: an engine with scripted input and
// the event system, an 800x600 screen, scenes from inline JSON, and
// components that record the pointer events and calls they get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "support/EngineFixture.h"

namespace hc::test {

inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

/// Records press, release, click, enter and exit as "label.Kind#pointer".
class Probe : public eng::Component,
              public eng::PointerDownHandler,
              public eng::PointerUpHandler,
              public eng::PointerClickHandler,
              public eng::PointerEnterHandler,
              public eng::PointerExitHandler {
 public:
  std::string label = "probe";
  void OnPointerDown(eng::PointerEventData& e) override { Log("Down", e); }
  void OnPointerUp(eng::PointerEventData& e) override { Log("Up", e); }
  void OnPointerClick(eng::PointerEventData& e) override { Log("Click", e); }
  void OnPointerEnter(eng::PointerEventData& e) override { Log("Enter", e); }
  void OnPointerExit(eng::PointerEventData& e) override { Log("Exit", e); }
  static void Reflect(eng::TypeBuilder<Probe>& t) { t.Field("label", &Probe::label); }

 private:
  void Log(const char* kind, const eng::PointerEventData& e) {
    Events().push_back(label + "." + kind + "#" + std::to_string(e.pointerId));
  }
};

/// Methods that scene-bound calls can reach.
class Target : public eng::Component {
 public:
  void Hit(int v) { Events().push_back("Hit " + std::to_string(v)); }
  void Say(const std::string& s) { Events().push_back("Say " + s); }
  void Flag(bool b) { Events().push_back(std::string("Flag ") + (b ? "true" : "false")); }
  void Amount(float f) { Events().push_back("Amount " + std::to_string(f)); }
  void Take(eng::SceneObject* o) { Events().push_back("Take " + (o ? o->name() : std::string("null"))); }
  void MouseDown() { Events().push_back("MouseDown"); }
  void MouseUp() { Events().push_back("MouseUp"); }
  static void Reflect(eng::TypeBuilder<Target>& t) {
    t.Method("Hit", &Target::Hit)
        .Method("Say", &Target::Say)
        .Method("Flag", &Target::Flag)
        .Method("Amount", &Target::Amount)
        .Method("Take", &Target::Take)
        .Method("MouseDown", &Target::MouseDown)
        .Method("MouseUp", &Target::MouseUp);
  }
};

class PointerFixture : public EngineFixture {
 public:
  eng::ScriptedInputSource* src = nullptr;

  /// Screen point of a canvas-centre offset (the 800x600 overlay canvas is unscaled).
  static eng::Vec2 At(float x, float y) { return {400 + x, 300 + y}; }

  void SetUp() override {
    EngineFixture::SetUp();
    eng::RegisterComponent<Probe>("Probe");
    eng::RegisterComponent<Target>("Target");
    eng::Screen::Set(800, 600, 96);
    auto s = std::make_unique<eng::ScriptedInputSource>();
    src = s.get();
    eng::AddInputSystems(*engine, std::move(s));
    Events().clear();
  }

  /// Builds a scene document's objects into the running scene; load problems fail the test.
  void Load(const std::string& objectsJson) {
    eng::LoadContext ctx;
    ctx.file = "inline.scene.json";
    std::vector<std::unique_ptr<eng::SceneObject>> roots;
    ASSERT_TRUE(eng::SceneLoader::BuildSceneText("{\"objects\": [" + objectsJson + "]}", ctx, roots));
    for (auto& e : ctx.errors) ADD_FAILURE() << e;
    engine->AddToScene(std::move(roots));
    Step();
  }

  /// An overlay canvas with an event system; `children` are nodes under the canvas.
  void LoadCanvas(const std::string& children) {
    Load(R"({"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            {"name": "Receiver", "components": [{"type": "Target"}]},
            {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [)" +
         children + "]}");
  }

  eng::SceneObject* Obj(const std::string& path) {
    eng::SceneObject* o = engine->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }

  void Tap(int finger, eng::Vec2 p) {
    src->BeginTouch(finger, p);
    Step();
    src->EndTouch(finger);
    Step();
  }
  void Drag(int finger, eng::Vec2 from, eng::Vec2 to, int frames) {
    src->BeginTouch(finger, from);
    Step();
    for (int i = 1; i <= frames; ++i) {
      src->MoveTouch(finger, eng::Vec2::LerpUnclamped(from, to, static_cast<float>(i) / frames));
      Step();
    }
  }
  std::vector<std::string> Take() {
    auto e = Events();
    Events().clear();
    return e;
  }
};

/// A UI element node: a rect centred on the canvas at (x, y) from the centre, with an Image and extra components.
inline std::string Element(const std::string& name, float x, float y, float w, float h,
                           const std::string& components = "", const std::string& children = "") {
  std::string comps = R"({"type": "Image"})";
  if (!components.empty()) comps += ", " + components;
  return R"({"name": ")" + name + R"(", "rect": {"anchoredPosition": [)" + std::to_string(x) + ", " +
         std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " + std::to_string(h) +
         R"(]}, "components": [)" + comps + R"(], "children": [)" + children + "]}";
}

}  // namespace hc::test
