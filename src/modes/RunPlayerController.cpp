/*
 * Moves a character by stick and camera direction in fixed steps, with jumps driven by a curve and
 * falls by gravity. FixedUpdate builds the horizontal step, SlopeWork tests the ground, bends that
 * step along it and sets FullSpeed, and FixedUpdate then adds the vertical part and moves once.
 * ButtonJump only arms the jump; the following fixed steps carry it out through Timer and
 * CharInJump. DontMove suspends all of this.
 */
#include "modes/RunPlayerController.h"

#include <algorithm>

#include "audio/BKMusic.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/joystick/Joystick.h"
#include "engine/physics3d/CharacterController.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"

namespace hc {

void RunPlayerController::Awake() { instance = this; }

void RunPlayerController::Start() {
  eng::Engine* engine = eng::Engine::Current();
  if (eng::SceneObject* bar = engine->FindWithTag("MoveBar")) moveJoystick = bar->GetComponent<eng::VariableJoystick>();
  if (!moveJoystick) eng::Log::Warning("RunPlayerController: no variable joystick on an object tagged \"MoveBar\"");
  _cha = GetComponent<eng::CharacterController>();
  if (!_cha) eng::Log::Error("RunPlayerController on \"", name(), "\": no character controller; it cannot move");
  eng::Camera* main = eng::Camera::main();
  eng::SceneObject* camObj = main ? main->gameObject() : nullptr;
  // Steering takes its axes from the grandparent, so pitch applied to the camera or its parent
  // does not tilt the directions.
  _cam = camObj && camObj->parent() ? camObj->parent()->parent() : nullptr;
  if (!_cam) eng::Log::Warning("RunPlayerController: the main camera has no grandparent rig; steering follows the world axes");
  CenterHeight = _cha ? _cha->height * 0.5f : 0;
  DontMove = false;
  // This shows model 0 and undoes a choice made before Start, so ChoosePlayerSkin has to come
  // later.
  InitPlayerSkin();
}

void RunPlayerController::InitPlayerSkin() {
  currentPlayerId = 0;
  eng::SceneObject* first = _players.empty() ? nullptr : _players.front().get();
  anim = first ? first->GetComponentInChildren<eng::Animator>() : nullptr;
  for (auto& p : _players)
    if (p) p->SetActive(false);
  if (first) first->SetActive(true);
}

// The id is checked before anything is hidden, so a bad one leaves the current model and animator
// in place.
bool RunPlayerController::ChoosePlayerSkin(int id) {
  if (id < 0 || id >= static_cast<int>(_players.size()) || !_players[static_cast<size_t>(id)]) {
    eng::Log::Warning("RunPlayerController: no model ", id, " among ", _players.size(), "; model ", currentPlayerId,
                      " stays");
    return false;
  }
  currentPlayerId = id;
  for (auto& p : _players)
    if (p) p->SetActive(false);
  eng::SceneObject* shown = _players[static_cast<size_t>(id)].get();
  shown->SetActive(true);
  anim = shown->GetComponentInChildren<eng::Animator>();
  return true;
}

void RunPlayerController::FixedUpdate() {
  if (DontMove || !_cha) return;
  const float dt = eng::Time::fixedDeltaTime();
  const eng::Vec3 forward = _cam ? _cam->forward() : eng::Vec3::Forward();
  const eng::Vec3 right = _cam ? _cam->right() : eng::Vec3::Right();
  const float v = moveJoystick ? moveJoystick->Vertical() : 0;
  const float h = moveJoystick ? moveJoystick->Horizontal() : 0;
  MoveDirector = forward * v + right * h;
  // Stick values 1 and 1 have length 1.41 and become about 0.71 each, so diagonals are no faster.
  // Shorter pushes keep their length and move slower.
  if (MoveDirector.Length() > 1) MoveDirector = MoveDirector.Normalized();
  MoveMent = eng::Vec3{MoveDirector.x * MoveSpeed, MoveMent.y, MoveDirector.z * MoveSpeed} * dt;
  SlopeWork();
  // Added after SlopeWork, which sets FullSpeed; projecting the vertical part onto a slope would
  // bend the jump along it.
  MoveMent.y += FullSpeed * dt;
  eng::SceneObject* self = transform();
  // A released stick gives no direction to look along, so the facing stays. With a step of 0.02 s,
  // each step covers 0.2 of the remaining turn.
  if (MoveDirector.SqrLength() > 0)
    self->SetRotation(eng::Quat::SlerpUnclamped(self->rotation(), eng::Quat::LookRotation(MoveDirector), dt * 10));
  _moveMent = MoveMent;
  _cha->Move(MoveMent);
  // MoveMent.y feeds the next step's sum, so clearing it keeps old height changes from carrying
  // over.
  MoveDirector = {};
  MoveMent = {};
}

void RunPlayerController::SlopeWork() {
  eng::SceneObject* self = transform();
  const eng::Vec3 up = self->up();
  const float dt = eng::Time::fixedDeltaTime();
  _ray = {self->position() + up * CenterHeight, -up};
  // The ray starts CenterHeight above the position and ends two skin widths below it: height 2 and
  // skin 0.08 give a length of 1.16.
  PlayerOnTheGrounded = eng::Physics::Raycast(_ray, _hit, CenterHeight + 2 * _cha->skinWidth);
  if (PlayerOnTheGrounded) {
    if (!CharInJump) FullSpeed = 0;
    // Slopes under about 0.8 degrees count as flat and skip the projection.
    if (eng::Vec3::Dot(_hit.normal, up) < 0.9999f) MoveMent = eng::Vec3::ProjectOnPlane(MoveMent, _hit.normal);
    if (CharInJump) FullSpeed = Jump();
    return;
  }
  if (auto* a = anim.get()) a->SetBool("Jump", true);
  if (CharInJump) FullSpeed = Jump();
  else FullSpeed -= Gravity * dt;
}

// Returns a vertical speed, not a height. With JumpTime 0.5 and steps of 0.02 s, Timer grows by
// 0.04 per call. With JumpTime 0 it goes straight to 2, and the second call ends the jump.
float RunPlayerController::Jump() {
  if (auto* a = anim.get()) a->SetBool("Jump", true);
  // Tested before the step: the step that ends a jump still rises or falls by the curve.
  if (Timer > 1) CharInJump = false;
  Timer += JumpTime > 0 ? eng::Time::fixedDeltaTime() / JumpTime : 2.0f;
  return JumpCurve.Evaluate(Timer) * JumpHeigh;
}

// Uses the ground test of the last fixed step. CharInJump is checked too, because the ray can
// still reach the ground just after takeoff.
void RunPlayerController::ButtonJump() {
  eng::Log::Info("跳跃");
  if (!PlayerOnTheGrounded) {
    eng::Log::Info("在空中，不能跳跃");
    return;
  }
  if (CharInJump) {
    eng::Log::Info("在跳跃中，不能多段跳");
    return;
  }
  Timer = 0;
  CharInJump = true;
  if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/jump");
}

// DontMove keeps FixedUpdate from moving the character for 0.1 s on either side of the jump to
// target. FullSpeed and Timer are kept, so a fall or jump under way resumes afterwards.
eng::Routine RunPlayerController::MoveTo(eng::Vec3 target) {
  DontMove = true;
  co_await eng::WaitSeconds(0.1f);
  transform()->SetPosition(target);
  co_await eng::WaitSeconds(0.1f);
  DontMove = false;
}

// The target's position is read at the call, so later movement of the target is not followed. Null
// means the character's own place.
eng::Routine RunPlayerController::MoveToObject(eng::SceneObject* target) {
  return MoveTo(target ? target->position() : transform()->position());
}

// The name "MoveTo" is bound to MoveToObject, so calls by name pass an object, not a point.
void RunPlayerController::Reflect(eng::TypeBuilder<RunPlayerController>& t) {
  t.Field("_players", &RunPlayerController::_players)
      .Field("MoveSpeed", &RunPlayerController::MoveSpeed)
      .Field("Gravity", &RunPlayerController::Gravity)
      .Field("JumpCurve", &RunPlayerController::JumpCurve)
      .Field("JumpHeigh", &RunPlayerController::JumpHeigh)
      .Field("JumpTime", &RunPlayerController::JumpTime)
      .Method("ButtonJump", &RunPlayerController::ButtonJump)
      .Method("MoveTo", &RunPlayerController::MoveToObject)
      .Method("InitPlayerSkin", &RunPlayerController::InitPlayerSkin)
      .Method("ChoosePlayerSkin", &RunPlayerController::ChoosePlayerSkin)
      .Method("FullWork", &RunPlayerController::FullWork);
}

}  // namespace hc
