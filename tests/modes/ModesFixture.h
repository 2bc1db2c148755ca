#pragma once
// The other play modes' test world: a floor, a camera rig (rig, pivot, main
// camera: the runner steers by the rig), a screen-overlay canvas for the
// sticks, and a way to hold a finger on a stick through the touch path.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/joystick/Joystick.h"
#include "engine/physics3d/CharacterController.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "input/StickArea.h"
#include "shell/ShellFixture.h"

namespace hc::test {

class ModesFixture : public ShellFixture {
 public:
  static constexpr float kRing = 100;  // ring radius in pixels

  void SetUp() override {
    ShellFixture::SetUp();
    canvas = Make("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    raycaster = canvas->AddComponent<eng::GraphicRaycaster>();
    rig = Make("Rig");
    pivot = Make("Pivot", rig);
    eng::SceneObject* cam = Make("Main Camera", pivot);
    cam->SetTag("MainCamera");
    cam->SetLocalPosition({0, 3, -6});
    cam->AddComponent<eng::Camera>()->orthographic = false;
  }

  eng::BoxCollider* Block(const std::string& name, eng::Vec3 centre, eng::Vec3 size, eng::Vec3 euler = {}) {
    eng::SceneObject* o = Make(name);
    o->SetPosition(centre);
    o->SetLocalEulerAngles(euler);
    auto* b = o->AddComponent<eng::BoxCollider>();
    b->size = size;
    return b;
  }
  void Floor() { Block("Floor", {0, -0.5f, 0}, {200, 1, 200}); }

  /// A fixed stick `fromMiddle` from the screen's middle (see MakeStickArea); `tag` names it
  /// for the controllers that look it up.
  template <class T>
  T* Stick(const std::string& name, eng::Vec2 fromMiddle, const std::string& tag) {
    T* s = MakeStickArea<T>(*engine, canvas, name, fromMiddle, kRing);
    s->gameObject()->SetTag(tag);
    return s;
  }
  static eng::Vec2 Screen(eng::Vec2 fromMiddle) { return FromScreenMiddle(fromMiddle); }
  /// A finger goes down on a stick's middle and moves to `deflection` ring radii from it.
  void Hold(int finger, eng::Vec2 stickFromMiddle, eng::Vec2 deflection) {
    const eng::Vec2 centre = Screen(stickFromMiddle);
    input->BeginTouch(finger, centre);
    Step(1);
    input->MoveTouch(finger, centre + deflection * kRing);
    Step(1);
  }
  void Lift(int finger) {
    input->EndTouch(finger);
    Step(2);
  }
  /// An animator with the bool "Jump", as the runner's models carry.
  static void AddJumpAnimator(eng::SceneObject* model) {
    std::vector<std::string> errors;
    auto c = eng::AnimatorController::Parse(R"({"defaultState": "Drive", "parameters": {"Jump": false},
      "states": [{"name": "Drive"}, {"name": "Hop"}]})", "runner.controller.json", errors);
    ASSERT_TRUE(c) << (errors.empty() ? "" : errors.front());
    model->AddComponent<eng::Animator>()->SetController(c);
  }

  eng::SceneObject* canvas = nullptr;
  eng::GraphicRaycaster* raycaster = nullptr;
  eng::SceneObject* rig = nullptr;
  eng::SceneObject* pivot = nullptr;
};

}  // namespace hc::test
