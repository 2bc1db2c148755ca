#pragma once
// Shared by the special-tool tests: the treatment fixture (a play scene
// around the level controller, a finger through the real input path) with
// the animator controllers the special tools play, scene-data builders for a
// taping tool, a side tool and chooser popups, and a count of the
// "mini-game done" lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "treatment/TreatmentTestSupport.h"

namespace hc::test {

class MiniGameFixture : public TreatmentFixture {
 public:
  void SetUp() override {
    TreatmentFixture::SetUp();
    WriteFile("Animations/TestTaping.controller.json",
              R"({"defaultState": "Rest", "states": [{"name": "Rest"}, {"name": "PlasterTap"}, {"name": "TapeTapingFinal"},
                 {"name": "TapeIdle"}, {"name": "ItemBlinking"}]})");
    // The side tool's work opens popup 0 of the menu manager's table when `popup` is on.
    for (bool popup : {false, true})
      WriteFile(popup ? "Animations/TestSidePopup.controller.json" : "Animations/TestSide.controller.json",
                std::string(R"({"defaultState": "SideIdle", "states": [{"name": "SideIdle"}, {"name": "SideActive", "clip": "Work"}],
                   "clips": {"Work": {"length": 1.0, "tracks": [], "events": [)") +
                    (popup ? R"({"time": 0.1, "method": "OpenPopup", "int": 0})" : "") + "]}}}");
    WriteFile("Animations/TestSideSpot.controller.json",
              R"({"defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "TargetActive"}]})");
    WriteFile("Animations/TestCheck.controller.json",
              R"({"defaultState": "CheckIconInvis", "states": [{"name": "CheckIconInvis"}, {"name": "CheckIconVisible"},
                 {"name": "CheckIconFinished"}]})");
  }

  /// A taping tool named "Tape" on the given spots (under GameCanvas/Injuries).
  static std::string TapeTool(const std::vector<std::string>& spots, int taps = 3, const std::string& extra = "") {
    std::string targets, markers;
    for (auto& s : spots) {
      targets += std::string(targets.empty() ? "" : ", ") + "\"GameCanvas/Injuries/" + s + "\"";
      markers += std::string(markers.empty() ? "" : ", ") + "\"GameCanvas/Injuries/" + s + "/Indicator\"";
    }
    const std::string n = std::to_string(spots.size());
    return R"({"name": "Tape", "rect": )" + Rect(0, -240, 120, 120) + R"(, "components": [
             {"type": "Image", "color": [1, 1, 1, 0.05]}, {"type": "CanvasGroup"},
             {"type": "ItemDragScript", "draggingSpeed": 30},
             {"type": "TapingItem", "allTargetItems": [)" + targets + R"(], "targetItemsCountMin": )" + n +
           R"(, "targetItemsCountMax": )" + n + R"(, "allIndicatorImagesObjectHolders": [)" + markers +
           R"(], "tapsNeeded": )" + std::to_string(taps) + R"(, "anim": "GameCanvas/Bar/Inner/Tape", "animationName": "PlasterTap",
              "ObjectAnimateWhenTargetReached": true, "tappingAnimationHolder": "GameCanvas/Bar/Inner/Tape/TapHint",
              "tutorialObjectHolder": "GameCanvas/HintCard", "tutorialCheckImageObjectHolder": "GameCanvas/HintCard/Check",
              "spotDoneSound": "", "toolDoneSound": "", "itemSound": "")" + extra + R"(},
             {"type": "Animator", "controller": "Animations/TestTaping"},
             {"type": "BoxCollider2D", "isTrigger": true, "size": [40, 40]}],
           "children": [{"name": "Graphics", "rect": {}}, {"name": "TapHint", "rect": {}, "active": false}]})";
  }
  static std::string HintCard() {
    return R"({"name": "HintCard", "rect": {}, "active": false, "children": [{"name": "Check", "rect": {}, "children": [
               {"name": "Icon", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestCheck"}]}]}]})";
  }

  /// A side tool named "Side" at (x, y) of the side tools' holder "GameCanvas/SideTools".
  static std::string SideTool(const std::string& target, bool opensPopup, float x = 400, float y = -100,
                              const std::string& name = "Side") {
    return R"({"name": ")" + name + R"(", "rect": )" + Rect(x, y, 100, 100) + R"(, "components": [
             {"type": "Image", "color": [1, 1, 1, 0.05]}, {"type": "CanvasGroup"},
             {"type": "ItemDragScript", "draggingSpeed": 30},
             {"type": "SideTool", "anim": "GameCanvas/SideTools/)" + name + R"(", "activeAnimationLength": 1.0,
              "playTargetAnimation": true, "flySpeed": 1600)" + (target.empty() ? "" : R"(, "target": ")" + target + "\"") + R"(},
             {"type": "Animator", "controller": "Animations/)" + (opensPopup ? "TestSidePopup" : "TestSide") + R"("},
             {"type": "AnimEvents"},
             {"type": "BoxCollider2D", "isTrigger": true, "size": [40, 40]}]})";
  }
  /// A side tool's spot: a trigger box and a first child with an animator.
  static std::string SideSpot(const std::string& name, float x, float y) {
    return R"({"name": ")" + name + R"(", "rect": )" + Rect(x, y, 80, 80) +
           R"(, "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [80, 80]}], "children": [
             {"name": "Glow", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestSideSpot"}]}]})";
  }

  /// A popup (Menu + open animation) under GameCanvas/Menus/PopUps holding `buttons`.
  static std::string Popup(const std::string& name, const std::string& buttons) {
    return R"({"name": ")" + name + R"(", "rect": {}, "active": false, "components": [{"type": "Menu"},
             {"type": "Animator", "controller": "Animations/TestPopup"}], "children": [)" + buttons + "]}";
  }
  /// A chooser button at (x, y) whose own path is `path` (from the root): a
  /// picture that takes the tap; its click calls `method` of its `component`.
  static std::string ChoiceButton(const std::string& path, float x, float y, const std::string& component,
                                  const std::string& method, const std::string& fields, const std::string& sprite = "") {
    const std::string name = path.substr(path.rfind('/') + 1);
    return R"({"name": ")" + name + R"(", "rect": )" + Rect(x, y, 100, 100) + R"(, "components": [
             {"type": "Image")" + (sprite.empty() ? "" : R"(, "sprite": ")" + sprite + "\"") + R"(},
             {"type": "Button", "onClick": [{"target": ")" + path + R"(", "component": ")" + component + R"(", "method": ")" +
           method + R"("}]},
             {"type": ")" + component + "\"" + (fields.empty() ? "" : ", " + fields) + "}]}";
  }

  /// A mini-game panel's close button at (x, y) of the panel `panel` (a path):
  /// it closes the panel and unfreezes the tools of `tool` (a path); its child
  /// "Done" is the finished look.
  static std::string PanelClose(const std::string& panel, const std::string& tool, float x, float y,
                                const std::string& name = "Close") {
    return R"({"name": ")" + name + R"(", "rect": )" + Rect(x, y, 80, 80) + R"(, "components": [{"type": "Image"},
             {"type": "Button", "onClick": [
               {"target": "GameCanvas/Menus", "component": "MenuManager", "method": "ClosePopUpMenu", "object": ")" + panel + R"("},
               {"target": ")" + tool + R"(", "component": "HoldItemOverItem", "method": "EnableMovementForAllItems"}]}],
             "children": [{"name": "Done", "rect": {}, "active": false}]})";
  }
  /// A one-tool level: the spot(s) `spots`, the tool `tool` named `toolName`
  /// as item 1 of the table, one popup and more canvas objects (`extra`); the
  /// injuries shown.
  void LoadOneToolLevel(const std::string& spots, const std::string& tool, const std::string& toolName,
                        const std::string& popup, const std::string& extra) {
    WriteLevels(Record(1, "1", "1"));
    LoadPlayScene(spots, tool, R"("allItems": ["GameCanvas/Cam", "GameCanvas/Bar/Inner/)" + toolName + R"("])", popup,
                  R"({"name": "Cam", "rect": {}}, )" + extra);
    ASSERT_NE(Controller(), nullptr);
    Controller()->injuriesHolder->SetActive(true);
    Step();
  }
  /// A button "Opener" on the canvas that opens `panel` by itself (no tool on any spot).
  static std::string PanelOpener(const std::string& panel, float x, float y) {
    return R"({"name": "Opener", "rect": )" + Rect(x, y, 80, 80) + R"(, "components": [{"type": "Image"},
             {"type": "Button", "onClick": [{"target": "GameCanvas/Menus", "component": "MenuManager", "method": "ShowPopUpMenu",
               "object": ")" + panel + R"("}]}]})";
  }

  /// Copies a sprite of the game's data into the test's data folder.
  void CopySprite(const std::string& name) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(dataDir) / "sprites");
    fs::copy_file(fs::path(HC_DEFAULT_DATA_DIR) / "sprites" / (name + ".png"), fs::path(dataDir) / "sprites" / (name + ".png"),
                  fs::copy_options::overwrite_existing);
  }
  /// A spot whose picture a tool sets: its TargetItem image "Result" and the spot parts of Spot().
  static std::string PictureSpot(const std::string& name, float x, float y) {
    const std::string path = "GameCanvas/Injuries/" + name;
    return R"({"name": ")" + name + R"(", "rect": )" + Rect(x, y, 80, 80) + R"(, "components": [
             {"type": "BoxCollider2D", "isTrigger": true, "size": [80, 80]},
             {"type": "TargetItem", "imageHolderForAnimatedSprite": ")" + path + R"(/AnimationHolder/Result"}], "children": [
             {"name": "Indicator", "rect": {}, "active": false},
             {"name": "AnimationHolder", "rect": {}, "components": [{"type": "Animator", "controller": "Animations/TestSpot"}],
              "children": [{"name": "Result", "rect": {}, "components": [{"type": "Image", "color": [1, 1, 1, 0]}]}]},
             {"name": "ParticleHolder", "rect": {}}]})";
  }

  /// Presses and lifts the finger at `p` (a tap).
  void Tap(eng::Vec2 p) {
    Press(p);
    Step();
    Release();
  }
  /// The on-screen point of a scene object by path.
  eng::Vec2 PointOf(const std::string& path) { return ScreenOf(Any(path)); }
  /// Lines "mini-game done: NAME" logged since the capture began.
  int DoneLines(const std::string& name) const {
    int n = 0;
    const std::string needle = "mini-game done: " + name + "\n";
    for (size_t at = log.text().find(needle); at != std::string::npos; at = log.text().find(needle, at + 1)) ++n;
    return n;
  }
  eng::LogCapture log;
};

}  // namespace hc::test
