#pragma once
// Shared by the treatment tests: an engine with scripted touches, the event
// system, trigger physics and animators on a 1280x720 screen; a data folder
// of its own (level table, small animator controllers); a play scene built
// from inline JSON around the level controller; and a finger that presses,
// drags, holds and releases through the real input path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/MotionModule.h"
#include "engine/assets/Resources.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "profile/BrawnManager.h"
#include "support/EngineFixture.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"

namespace hc::test {

inline std::string Num(float v) {
  std::string s = std::to_string(v);
  return s;
}

/// A rect at (x, y) from its parent's centre.
inline std::string Rect(float x, float y, float w = 100, float h = 100) {
  return R"({"anchoredPosition": [)" + Num(x) + ", " + Num(y) + R"(], "sizeDelta": [)" + Num(w) + ", " + Num(h) + "]}";
}

/// A target spot: trigger box, a fading picture "Pic", an indicator with a
/// "Fill" ring, an "AnimationHolder" and a "ParticleHolder".
inline std::string Spot(const std::string& name, float x, float y, float size = 80) {
  return R"({"name": ")" + name + R"(", "rect": )" + Rect(x, y, size, size) +
         R"(, "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [)" + Num(size) + ", " + Num(size) +
         R"(]}], "children": [
           {"name": "Pic", "rect": )" + Rect(0, 0, size, size) + R"(, "components": [{"type": "Image", "raycastTarget": false}]},
           {"name": "Indicator", "rect": {}, "children": [
             {"name": "Fill", "rect": {}, "components": [{"type": "Image", "raycastTarget": false, "fillAmount": 0}]}]},
           {"name": "AnimationHolder", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestSpot"}]},
           {"name": "ParticleHolder", "rect": {}, "components": [{"type": "ParticleSystem", "playOnAwake": false,
             "looping": false, "rateOverTime": 0, "bursts": [[0, 3]]}]}]})";
}

/// A held tool at (x, y) in the tool bar with its drag component; `hold` adds
/// fields to its HoldItemOverItem (JSON members without braces).
inline std::string Tool(const std::string& name, float x, float y, const std::string& hold,
                        const std::string& drag = R"("draggingSpeed": 30)") {
  return R"({"name": ")" + name + R"(", "rect": )" + Rect(x, y, 120, 120) + R"(, "components": [
           {"type": "Image", "color": [1, 1, 1, 0.05]},
           {"type": "CanvasGroup"},
           {"type": "ItemDragScript", )" + drag + R"(},
           {"type": "HoldItemOverItem", "anim": "GameCanvas/Bar/Inner/)" + name +
         R"(", "finishedUsingItemMarkHolder": "GameCanvas/Bar/Inner/)" + name + R"(/TickMark", "spotDoneSound": "",
            "toolDoneSound": "", )" + hold + R"(},
           {"type": "Animator", "controller": "Animations/TestTool"},
           {"type": "BoxCollider2D", "isTrigger": true, "size": [40, 40]}],
         "children": [{"name": "TickMark", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestTick"}]},
                      {"name": "ParticleHolder", "rect": {}, "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]})";
}

/// Counts fixed steps (physics steps follow each one).
class StepCounter : public eng::Component {
 public:
  static inline int steps = 0;
  void FixedUpdate() override { ++steps; }
  static void Reflect(eng::TypeBuilder<StepCounter>&) {}
};

class TreatmentFixture : public EngineFixture {
 public:
  eng::ScriptedInputSource* finger = nullptr;
  std::string dataDir;
  int fingerId = 3;
  eng::Vec2 fingerAt{};

  /// Screen point (bottom-left origin) of a canvas point given from the canvas centre.
  static eng::Vec2 At(float x, float y) { return {640 + x, 360 + y}; }

  void SetUp() override {
    EngineFixture::SetUp();
    eng::Screen::Set(1280, 720, 96);
    auto s = std::make_unique<eng::ScriptedInputSource>();
    finger = s.get();
    eng::AddInputSystems(*engine, std::move(s));
    eng::AddMotionSystems(*engine);
    eng::RegisterComponent<StepCounter>("StepCounter");
    char tmpl[] = "/tmp/hc-treatment-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dataDir = tmpl;
    previousDataDir = eng::Resources::DataDir();
    eng::Resources::SetDataDir(dataDir);
    eng::Resources::ClearCache();
    WriteControllers();
    BrawnManager::instance().tempLevelId = 1;
    LevelManager::levelManager = nullptr;
  }

  /// A fresh engine (and finger) on the same data folder, for table-driven cases.
  void ResetEngine() {
    engine.reset();
    LevelManager::levelManager = nullptr;
    engine = std::make_unique<eng::Engine>();
    auto s = std::make_unique<eng::ScriptedInputSource>();
    finger = s.get();
    eng::AddInputSystems(*engine, std::move(s));
    eng::AddMotionSystems(*engine);
  }

  void TearDown() override {
    engine.reset();
    eng::Resources::ClearCache();
    eng::Resources::SetDataDir(previousDataDir);
    std::filesystem::remove_all(dataDir);
    BrawnManager::instance().tempLevelId = 1;
    EngineFixture::TearDown();
  }

  void WriteFile(const std::string& rel, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(dataDir) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
    eng::Resources::ClearCache();
  }

  /// The level table: `records` are <level> elements.
  void WriteLevels(const std::string& records) { WriteFile("Levels.xml", "<xml>" + records + "</xml>"); }

  static std::string Record(int id, const std::string& counts, const std::string& items, const std::string& deps = "",
                            const std::string& needs = "") {
    int phases = 1;
    for (char c : counts) phases += c == ',';
    int n = 1;
    for (char c : items) n += c == ',';
    std::string minus;
    for (int i = 0; i < n; ++i) minus += i ? ",-1" : "-1";
    return "<level id=\"" + std::to_string(id) + "\"><numberOfPhases>" + std::to_string(phases) +
           "</numberOfPhases><itemsPerPhase>" + counts + "</itemsPerPhase><itemsList>" + items +
           "</itemsList><itemDependsOnThisItemList>" + (deps.empty() ? minus : deps) +
           "</itemDependsOnThisItemList><itemThatNeedsToBeDoneBeforeThisOne>" + (needs.empty() ? minus : needs) +
           "</itemThatNeedsToBeDoneBeforeThisOne></level>";
  }

  /// Builds objects (JSON nodes) into the running scene; load problems fail the test.
  void Load(const std::string& objectsJson) {
    eng::LoadContext ctx;
    ctx.file = "inline.scene.json";
    std::vector<std::unique_ptr<eng::SceneObject>> roots;
    bool built = eng::SceneLoader::BuildSceneText("{\"objects\": [" + objectsJson + "]}", ctx, roots);
    for (auto& e : ctx.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(built);
    engine->AddToScene(std::move(roots));
    Step();
  }

  /// A play scene: camera, event system, the level controller (its extra
  /// fields in `controllerFields`), a camera canvas with the top limit at
  /// canvas y 300, spots under "GameCanvas/Injuries", tools under
  /// "GameCanvas/Bar/Inner", the menu manager with `popups`, and one patient.
  void LoadPlayScene(const std::string& spots, const std::string& tools, const std::string& controllerFields,
                     const std::string& popups = "", const std::string& extraCanvas = "") {
    Load(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -100],
             "components": [{"type": "Camera", "orthographicSize": 3.6}]},
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            {"name": "Steps", "components": [{"type": "StepCounter"}]},
            {"name": "GameController", "components": [{"type": "LevelManager",
               "innerItemsHolder": "GameCanvas/Bar/Inner", "characterHolder": "GameCanvas/CharacterHolder",
               "characters": ["GameCanvas/Characters/Patient1"], "menuManager": "GameCanvas/Menus",
               "successParticleHolder": "GameCanvas/Success", "injuriesHolder": "GameCanvas/Injuries")" +
         (controllerFields.empty() ? "" : ", " + controllerFields) + R"(}]},
            {"name": "GameCanvas", "rect": {}, "components": [
               {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "Main Camera", "planeDistance": 100},
               {"type": "CanvasScaler", "referenceResolution": [1280, 720]}],
             "children": [
               {"name": "TopLimit", "rect": )" + Rect(0, 300, 10, 10) + R"(},
               {"name": "CharacterHolder", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestHolder"}]},
               {"name": "Injuries", "rect": {}, "children": [)" + spots + R"(]},
               {"name": "Bar", "rect": {}, "children": [{"name": "Inner", "rect": )" + Rect(0, 300, 10, 10) + R"(, "children": [)" + tools + R"(]}]},
               {"name": "Success", "rect": {}, "components": [{"type": "ParticleSystem", "playOnAwake": false,
                 "looping": false, "rateOverTime": 0, "bursts": [[0, 5]]}]},
               {"name": "Menus", "rect": {}, "components": [{"type": "MenuManager"}], "children": [
                 {"name": "PopUps", "rect": {}, "children": [)" + popups + R"(]}]})" +
         (extraCanvas.empty() ? "" : ", " + extraCanvas) + R"(,
               {"name": "Characters", "rect": {}, "active": false, "children": [
                 {"name": "Patient1", "rect": )" + Rect(0, 70, 520, 520) + R"(, "children": [
                   {"name": "Character", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestPatient"}]}]}]}]})");
  }

  eng::SceneObject* Obj(const std::string& path) {
    eng::SceneObject* o = engine->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  /// Like Obj, but inactive objects count too: "A/B" is B under some object named A.
  eng::SceneObject* Any(const std::string& path) {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    eng::SceneObject* found = nullptr;
    std::function<void(eng::SceneObject*)> visit = [&](eng::SceneObject* o) {
      if (found) return;
      if (o->name() == first) {
        found = slash == std::string::npos ? o : o->FindChild(path.substr(slash + 1));
        if (found) return;
      }
      for (auto& c : o->children()) visit(c.get());
    };
    engine->ForEachRoot(visit);
    EXPECT_NE(found, nullptr) << path;
    return found;
  }
  HoldItemOverItem* ToolAt(const std::string& name) {
    eng::SceneObject* o = Obj("Inner/" + name);
    return o ? o->GetComponent<HoldItemOverItem>() : nullptr;
  }
  LevelManager* Controller() { return LevelManager::levelManager.get(); }

  /// Screen point of an object's position.
  static eng::Vec2 ScreenOf(const eng::SceneObject* o) {
    return eng::RectTransformUtility::WorldToScreenPoint(eng::Camera::main(), o->position());
  }

  // --- the finger
  void Press(eng::Vec2 p) {
    fingerAt = p;
    finger->BeginTouch(fingerId, p);
    Step();
  }
  void MoveTo(eng::Vec2 p, int frames = 8) {
    eng::Vec2 from = fingerAt;
    for (int i = 1; i <= frames; ++i) {
      fingerAt = eng::Vec2::LerpUnclamped(from, p, static_cast<float>(i) / frames);
      finger->MoveTouch(fingerId, fingerAt);
      Step();
    }
  }
  /// Keeps the finger down (still) for `frames` frames.
  void Hold(int frames) {
    for (int i = 0; i < frames; ++i) {
      finger->MoveTouch(fingerId, fingerAt);
      Step();
    }
  }
  void Release() {
    finger->EndTouch(fingerId, fingerAt);
    Step();
    Step();
  }
  /// Presses the tool and brings it over `spot` (the tool's centre on it).
  void GrabOnto(const std::string& tool, const std::string& spot, int frames = 10) {
    Press(ScreenOf(Obj("Inner/" + tool)));
    MoveTo(ScreenOf(Obj(spot)), frames);
    Hold(6);
  }

 private:
  void WriteControllers() {
    WriteFile("Animations/TestTool.controller.json",
              R"({"defaultState": "Rest", "states": [{"name": "Rest"}, {"name": "ToolWork"}, {"name": "ItemBlinking"},
                 {"name": "JustDragIsTrueAnimation"}, {"name": "Grabbed"}, {"name": "FirstIdle"}, {"name": "SecondIdle"},
                 {"name": "ToolIdle"}]})");
    WriteFile("Animations/TestTick.controller.json",
              R"({"defaultState": "Hidden", "states": [{"name": "Hidden"}, {"name": "ItemDoneAnimation"}]})");
    WriteFile("Animations/TestSpot.controller.json",
              R"({"defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "SpotAActive"}, {"name": "SpotBActive"}]})");
    WriteFile("Animations/TestHolder.controller.json",
              R"({"defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "CharacterZoomAnimation"}]})");
    WriteFile("Animations/TestPatient.controller.json",
              R"({"defaultState": "CharacterIdle", "states": [{"name": "CharacterIdle"}, {"name": "CharacterSad"},
                 {"name": "CharacterDNormalIdle"}, {"name": "CharacterDNormalMouthOpen"}, {"name": "CharacterClothes"}]})");
    WriteFile("Animations/TestPopup.controller.json",
              R"({"defaultState": "Closed", "parameters": {"IsOpen": false},
                 "states": [{"name": "Closed"}, {"name": "Open"}],
                 "transitions": [{"from": "Closed", "to": "Open", "conditions": ["IsOpen"]},
                                 {"from": "Open", "to": "Closed", "conditions": ["!IsOpen"]}]})");
  }
  std::string previousDataDir;
};

}  // namespace hc::test
