#include "minigames/BonePuzzleManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "minigames/BonePartScript.h"
#include "minigames/MiniGameReport.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/ItemGame.h"
#include "treatment/SceneUtil.h"

namespace hc {
namespace {

void SetInteractable(eng::Button* button, bool on) {
  if (button) button->interactable = on;
}

}  // namespace

float BonePuzzleManager::ReturningStep(float speed) {
  float dpi = eng::Screen::dpi();
  if (!(dpi > 0)) dpi = 96;  // a screen that reports no dpi would never bring a piece back
  return speed * dpi / 96;
}

void BonePuzzleManager::OnEnable() {
  bonePuzzleManager = this;
  opener_.Capture(rendgenItem.get());
  if (completing_) {
    // Hidden in the middle of its completion: the close button must not stay locked.
    completing_ = false;
    SetInteractable(closeButton.get(), true);
  }
  if (!gameStarted) {
    StartRoutine(SetUp());
  } else if (points >= maxPoints && !counted_) {
    StartRoutine(Completion());  // every piece is in but the step was never counted
  }
}

void BonePuzzleManager::StartGame() { StartRoutine(SetUp()); }

eng::Routine BonePuzzleManager::SetUp() {
  co_await eng::WaitSeconds(0.02f);
  gameStarted = true;
  points = 0;
  for (auto& piece : boneParts)
    if (auto* bone = piece ? piece->GetComponent<BonePartScript>() : nullptr) bone->ResetPiece(bonePartsDraggingSpeed);
}

void BonePuzzleManager::UpdateProgressBar() {
  ++points;
  StartRoutine(EndCheck());
}

eng::Routine BonePuzzleManager::EndCheck() {
  co_await eng::WaitEndOfFrame();
  if (CheckForLevelFinished()) StartRoutine(Completion());
}

bool BonePuzzleManager::CheckForLevelFinished() {
  if (points != maxPoints) return false;
  eng::Log::Info("完成小游戏");
  return true;
}

void BonePuzzleManager::GameCompleted() { StartRoutine(Completion()); }

eng::Routine BonePuzzleManager::Completion() {
  if (completing_) co_return;
  completing_ = true;
  SetInteractable(closeButton.get(), false);
  co_await eng::WaitSeconds(0.2f);

  PlayState(brokenToothAnimator.get(), "ToothFixed");
  HoldItemOverItem* tool = rendgenItem.get();
  if (!counted_) {  // a puzzle played again (StartGame) is not counted again
    counted_ = true;
    if (auto* game = GetComponent<ItemGame>()) game->GameFinished();
    else eng::Log::Warning("BonePuzzleManager \"", name(), "\": no ItemGame on the panel; the step is not counted");
    // The game's step is the X-ray tool's: the tool has reported (the phase guide reads it).
    if (tool) tool->completionReported = true;
    MiniGameReport::Done(*this);
  }
  opener_.MarkDone(tool, "BonePuzzleManager");
  Show(closeButtonFinishedAnimationHolder, true);
  if (tool && tool->CheckIfAllItemsAreFinished())
    PlayState(AnimatorOf(tool->finishedUsingItemMarkHolder.get()), "ItemDoneAnimation");
  co_await eng::WaitSeconds(1.0f);

  // The X-ray tool flies back to the tool bar; the panel can be closed.
  if (ItemDragScript* d = rendgenItem ? rendgenItem->drag() : nullptr) {
    d->SetEnabled(true);
    d->isHoldingItem = false;
    d->returningToStartPosition = true;
  }
  SetInteractable(closeButton.get(), true);
  completing_ = false;
  eng::Log::Info("完成小游戏");
}

void BonePuzzleManager::Reflect(eng::TypeBuilder<BonePuzzleManager>& t) {
  using M = BonePuzzleManager;
  t.Field("boneParts", &M::boneParts)
      .Field("bonePartsReturningSpeed", &M::bonePartsReturningSpeed)
      .Field("bonePartsDraggingSpeed", &M::bonePartsDraggingSpeed)
      .Field("maxPoints", &M::maxPoints)
      .Field("rendgenItem", &M::rendgenItem)
      .Field("closeButtonFinishedAnimationHolder", &M::closeButtonFinishedAnimationHolder)
      .Field("closeButton", &M::closeButton)
      .Field("brokenToothAnimator", &M::brokenToothAnimator)
      .Method("StartGame", &M::StartGame)
      .Method("GameCompleted", &M::GameCompleted);
}

}  // namespace hc
