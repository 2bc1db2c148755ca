#pragma once
// RunPlayerController: the third-person runner. Each fixed step it steers by
// the variable joystick on the object tagged "MoveBar", relative to the
// camera rig (the main camera's grandparent), turns toward where it goes,
// follows the ground (a ray down from half its height), falls by Gravity
// when the ray misses, and rises and falls along JumpCurve during a jump.
// Its models (_players) are the looks it can have: model 0 at start, another
// one through ChoosePlayerSkin (the hook for the vehicles a player owns).
// DontMove is shared: every runner pauses together (MoveTo uses it).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/physics3d/Collider.h"
#include "engine/routine/Routine.h"

namespace eng {
class Animator;
class CharacterController;
class VariableJoystick;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class RunPlayerController : public eng::Component {
 public:
  static inline eng::Ref<RunPlayerController> instance;  // the last runner that woke up
  eng::Ref<eng::CharacterController> _cha;
  eng::Ref<eng::Animator> anim;                          // gets the bool "Jump"
  std::vector<eng::Ref<eng::SceneObject>> _players;      // the selectable models
  int currentPlayerId = 0;
  eng::Vec3 MoveDirector{};
  eng::Vec3 MoveMent{};
  eng::Vec3 _moveMent{};
  float MoveSpeed = 5;
  float Gravity = 9.8f;
  bool PlayerOnTheGrounded = false;
  eng::Ref<eng::SceneObject> _cam;
  float CenterHeight = 0;
  eng::Ref<eng::VariableJoystick> moveJoystick;
  float FullSpeed = 0;
  static inline bool DontMove = false;
  eng::Ray _ray;
  eng::RaycastHit _hit;
  bool CharInJump = false;
  eng::AnimationCurve JumpCurve;  // vertical speed over the jump's normalised time 0..1
  float JumpHeigh = 5;
  float JumpTime = 5;
  float Timer = 0;

  void ButtonJump();
  /// Puts the runner at `target` with movement paused for 0.1 s either side.
  eng::Routine MoveTo(eng::Vec3 target);
  /// MoveTo for scene data: the object's position when called.
  eng::Routine MoveToObject(eng::SceneObject* target);
  void InitPlayerSkin();
  /// Shows model `id` alone and takes its animator; an id with no model keeps
  /// the one shown (with a log line). Returns whether `id` was shown.
  bool ChoosePlayerSkin(int id);
  void FullWork() {}

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  static void Reflect(eng::TypeBuilder<RunPlayerController>& t);

 private:
  void SlopeWork();
  float Jump();
};

}  // namespace hc
