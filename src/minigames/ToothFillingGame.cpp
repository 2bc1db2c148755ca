/*
 * Runs the star-tracing stroke. OnEnable starts a clean game, Update moves the filler to the
 * pointer or back to its place, and trigger contacts with stars advance the stroke or break it.
 * isHoldingFingerDown links the two: a press raises it, and a release, a break or the win lowers
 * it. lastColliderName holds the last star accepted and starsCollected the number so far, so they
 * are reset together. The win sets gameWon, which ends the stroke handling, and EndSequence does
 * the timed finish.
 */
#include "minigames/ToothFillingGame.h"

#include <algorithm>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "minigames/MiniGameReport.h"
#include "treatment/GameSound.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemGame.h"
#include "treatment/SceneUtil.h"

namespace hc {
namespace {

// The star's number: the digits after the letter "r" of its name ("Star4" -> 4; 0 when there are none).
int StarNumber(const std::string& name) {
  // "Star4" has its last "r" at index 3, so atoi reads "4" from index 4; plain "Star" has nothing
  // after the "r" and gives 0.
  const size_t r = name.rfind('r');
  if (r == std::string::npos || r + 1 >= name.size()) return 0;
  return std::atoi(name.c_str() + r + 1);
}

void SetInteractable(eng::Button* button, bool on) {
  if (button) button->interactable = on;
}

}  // namespace

void ToothFillingGame::Awake() {
  // The place is read before Update can move the filler; read later, it could be a point in
  // mid-stroke.
  home_ = gameObject()->localPosition();
  ResetGame();
}

void ToothFillingGame::OnEnable() {
  ResetGame();
  ResetStars();
  SetInteractable(closeFillingWindowButton.get(), true);  // a fresh game, even after one cut short
  opener_.Capture(itemForThisGame.get());
}

// counted_ is not cleared here, so a reopened panel can be won again without reporting its step
// twice.
void ToothFillingGame::ResetGame() {
  gameWon = false;
  starsCollected = 0;
  isHoldingFingerDown = false;
  lastColliderName.clear();
}

void ToothFillingGame::ResetStars() {
  for (auto& star : stars) {
    if (!star) continue;
    if (auto* group = star->GetComponent<eng::CanvasGroup>()) group->alpha = 1;
    PlayState(AnimatorOf(star.get()), "StarIdle");
  }
  // The hint comes after the loop, which would otherwise put "Star1" back to "StarIdle".
  HintStar(1);
}

void ToothFillingGame::HintStar(int n) {
  const std::string name = "Star" + std::to_string(n);
  for (auto& star : stars)
    if (star && star->name() == name) PlayState(AnimatorOf(star.get()), "StarNext");
}

void ToothFillingGame::Update() {
  eng::SceneObject* self = gameObject();
  if (eng::Input::GetMouseButtonDown(0)) isHoldingFingerDown = true;
  // The button alone is not enough: after a broken stroke the finger may still be down, and the
  // lowered flag keeps the filler from following it until a new press.
  if (eng::Input::GetMouseButton(0) && !gameWon && isHoldingFingerDown) {
    if (eng::Camera* cam = eng::Camera::main()) {
      // The filler jumps to the finger, on its own plane.
      const eng::Vec2 p = eng::Input::mousePosition();
      // ScreenToWorldPoint takes the distance from the camera as z: with the camera at z -10 and
      // the filler at 0, the depth is 10.
      const float depth = self->position().z - cam->gameObject()->position().z;
      self->SetPosition(cam->ScreenToWorldPoint({p.x, p.y, depth}));
    }
  }
  // A release before the win drops the whole stroke, without the break sound. After the win it is
  // ignored, so the stars keep their collected look.
  if (eng::Input::GetMouseButtonUp(0) && !gameWon) {
    isHoldingFingerDown = false;
    lastColliderName.clear();
    ResetStars();
    starsCollected = 0;
  }
  if (!isHoldingFingerDown && !gameWon) {
    // Between strokes the filler waits in its place.
    const float f = std::clamp(homeSpeed * eng::Time::deltaTime(), 0.0f, 1.0f);
    // With homeSpeed 14 and a frame of 1/60 s the filler covers about 0.23 of the remaining way;
    // the clamp to 1 stops a long frame from carrying it past its place.
    self->SetLocalPosition(eng::Vec3::Lerp(self->localPosition(), home_, f));
  }
}

void ToothFillingGame::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::SceneObject* star = other.gameObject();
  if (!star->CompareTag("Star")) return;
  // Only the filler in the finger traces (not the filler on its way back between strokes).
  if (!isHoldingFingerDown || gameWon) return;
  const std::string& name = star->name();
  static const char* const kOrder[] = {"", "Star1", "Star2", "Star3", "Star4", "Star5"};
  // Each step needs the right predecessor: the empty name allows "Star1", and "Star2" allows
  // "Star3". That last pair is k = 2, so HintStar(k + 2) pulses "Star4".
  for (int k = 0; k < 5; ++k) {
    if (lastColliderName == kOrder[k] && name == kOrder[k + 1]) {
      ++starsCollected;
      lastColliderName = name;
      if (auto* group = star->GetComponent<eng::CanvasGroup>()) group->alpha = 0.5f;
      PlayState(AnimatorOf(star), "StarCollected");
      PlayGameSound(starSound);
      HintStar(k + 2);
      return;
    }
  }
  if (lastColliderName == "Star5" && name == "Star6") {
    // With gameWon set, Update neither follows the finger nor glides home, so the filler stays
    // where the stroke ended. Further contacts return early, so EndSequence starts once per game.
    gameWon = true;
    PlayState(fillingAnimationHolder.get(), "Filling Animation");
    PlayState(AnimatorOf(star), "StarCollected");
    isHoldingFingerDown = false;
    StartRoutine(EndSequence());
    eng::Log::Info("完成小游戏");
    return;
  }
  // A star out of turn breaks the stroke; one collected already changes nothing.
  if (starsCollected < StarNumber(name)) BreakStroke();
}

// With two stars collected, touching "Star4" gives 2 < 4 and lands here, while touching "Star2"
// again gives 2 < 2 and leaves the stroke alone.
void ToothFillingGame::BreakStroke() {
  isHoldingFingerDown = false;
  starsCollected = 0;
  lastColliderName.clear();
  ResetStars();
  PlayGameSound(breakSound);
}

eng::Routine ToothFillingGame::EndSequence() {
  SetInteractable(closeFillingWindowButton.get(), false);
  co_await eng::WaitSeconds(1.0f);
  HoldItemOverItem* tool = itemForThisGame.get();
  eng::Log::Info("ITEM INDEX ", opener_.index());
  // The spot is marked before the tool is asked whether all its spots are finished, so the answer
  // can include this one.
  opener_.MarkDone(tool, "ToothFillingGame");
  if (tool && tool->CheckIfAllItemsAreFinished())
    PlayState(AnimatorOf(tool->finishedUsingItemMarkHolder.get()), "ItemDoneAnimation");
  if (holeInToothImageHolder) holeInToothImageHolder->SetEnabled(false);
  co_await eng::WaitSeconds(2.0f);
  SetInteractable(closeFillingWindowButton.get(), true);
  Show(closeButtonFinishedAnimationHolder, true);
  if (!counted_) {  // a tooth filled again in a reopened panel is not counted again
    counted_ = true;
    eng::SceneObject* board = gameObject()->parent();
    if (auto* game = board ? board->GetComponent<ItemGame>() : nullptr) game->GameFinished();
    else eng::Log::Warning("ToothFillingGame \"", name(), "\": no ItemGame on the filler's parent; the step is not counted");
    // The game's step is the filling tool's: the tool has reported (the phase guide reads it).
    if (tool) tool->completionReported = true;
    MiniGameReport::Done(*this);
  }
}

void ToothFillingGame::Reflect(eng::TypeBuilder<ToothFillingGame>& t) {
  using G = ToothFillingGame;
  t.Field("stars", &G::stars)
      .Field("fillingAnimationHolder", &G::fillingAnimationHolder)
      .Field("closeButtonFinishedAnimationHolder", &G::closeButtonFinishedAnimationHolder)
      .Field("holeInToothImageHolder", &G::holeInToothImageHolder)
      .Field("closeFillingWindowButton", &G::closeFillingWindowButton)
      .Field("itemForThisGame", &G::itemForThisGame)
      .Field("starSound", &G::starSound)
      .Field("breakSound", &G::breakSound)
      .Field("homeSpeed", &G::homeSpeed);
}

}  // namespace hc
