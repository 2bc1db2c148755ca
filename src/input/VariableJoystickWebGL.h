#pragma once
// VariableJoystickWebGL: a touch stick whose base stays put (Fixed), appears
// under the finger that goes down on the stick's area (Floating), or also
// follows a finger that goes past moveThreshold ring radii (Dynamic). The
// area is the stick's own rect; the base ring must be its direct child.
#include "input/JoystickWebGL.h"

namespace hc {

class VariableJoystickWebGL : public JoystickWebGL {
 public:
  float moveThreshold = 1;
  eng::JoystickType joystickType = eng::JoystickType::Fixed;
  eng::Vec2 fixedPosition{};  // the base's place in Fixed mode (its anchored position at start)

  float MoveThreshold() const { return moveThreshold; }
  void SetMoveThreshold(float v);
  void SetMode(eng::JoystickType type);

  void Start() override;
  void TouchDown(eng::Vec2 position) override;
  void TouchUp() override;
  static void Reflect(eng::TypeBuilder<VariableJoystickWebGL>& t);

 protected:
  void HandleInput(float magnitude, eng::Vec2 normalised, eng::Vec2 radius, const eng::Camera* cam) override;
};

/// The same stick with a firing flag: isShoot holds while a finger is on it.
class VariableJoystickShootWebGL : public VariableJoystickWebGL {
 public:
  bool isShoot = false;

  void TouchDown(eng::Vec2 position) override;
  void TouchUp() override;
  static void Reflect(eng::TypeBuilder<VariableJoystickShootWebGL>& t);
};

}  // namespace hc
