/*
 * Reports a won mini-game to the level manager, advances the treatment if that completes the
 * phase, and returns the character to idle.
 */
#include "treatment/ItemGame.h"

#include "engine/data/Reflect.h"
#include "treatment/LevelManager.h"
#include "treatment/SceneUtil.h"

namespace hc {

void ItemGame::GameFinished() {
  LevelManager* lm = LevelManager::Current("ItemGame.GameFinished");
  if (!lm) return;
  if (partOfPhase) {
    // Counts are reported before the phase check, which decides whether the next step follows.
    lm->ReportCompletionCounts();
    if (lm->CheckIfPhaseIsFinished()) {
      lm->PlaySuccessEffect();
      lm->ReportCompletionNextStep();
    }
  }
  PlayState(lm->characterAnimator.get(), "CharacterIdle");
  lm->PlaySuccessEffect();
}

void ItemGame::Reflect(eng::TypeBuilder<ItemGame>& t) {
  t.Field("partOfPhase", &ItemGame::partOfPhase).Method("GameFinished", &ItemGame::GameFinished);
}

}  // namespace hc
