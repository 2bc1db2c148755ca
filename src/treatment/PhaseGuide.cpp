/*
 * Polls the level controller each frame and turns the state of the current phase into two buttons.
 * PhaseDone gives the verdict; Update then shows the next-phase button, or on the last phase
 * enables the camera button. All of it stops once the camera step is shown.
 */
#include "treatment/PhaseGuide.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"
#include "treatment/GameSound.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/LevelManager.h"
#include "treatment/SceneUtil.h"
#include "treatment/VideoItem.h"

namespace hc {

bool PhaseGuide::PhaseDone(const LevelManager& lm, int phase) {
  if (phase < 0 || phase >= static_cast<int>(lm.phaseQuests.size())) return false;
  // phaseQuestsCompleted must be at least as long as phaseQuests, as only the latter's size is
  // checked.
  if (lm.phaseQuestsCompleted[phase] >= lm.phaseQuests[phase]) return true;
  if (phase >= static_cast<int>(lm.phaseItems.size())) return false;
  int tools = 0;
  for (auto& item : lm.phaseItems[phase]) {
    if (!item) continue;
    auto* hold = item->GetComponent<HoldItemOverItem>();
    if (!hold) {
      if (item->name() == "CameraButton") continue;
      return false;  // another kind of tool: only the count can tell
    }
    if (item->GetComponent<VideoItem>()) continue;  // locked tools are extra
    ++tools;
    if (!hold->completionReported) return false;
  }
  // A phase with nothing but a camera button or locked tools has no tool to finish, so it is not
  // done by this route.
  return tools > 0;
}

void PhaseGuide::Update() {
  LevelManager* lm = LevelManager::levelManager.get();
  if (!lm || lm->cameraStepShown) return;
  const int phase = lm->currentPhase;
  const bool last = phase >= lm->numberOfPhases - 1;
  const bool done = PhaseDone(*lm, phase);
  // Remembering the phase shows the button once per phase, so it does not come back when something
  // else hides it.
  if (!last && done && shownForPhase_ != phase && lm->nextPhaseButton && !lm->nextPhaseButton->activeSelf()) {
    shownForPhase_ = phase;
    Show(lm->nextPhaseButton, true);
    PlayState(AnimatorOf(lm->nextPhaseButton.get()), "PhaseButtonPulse");
  }
  if (lm->cameraPhaseButton) {
    if (auto* group = lm->cameraPhaseButton->GetComponent<eng::CanvasGroup>()) {
      const bool ready = last && done;
      group->interactable = ready;
      group->alpha = ready ? 1.0f : waitingCameraAlpha;
    }
  }
}

void PhaseGuide::Reflect(eng::TypeBuilder<PhaseGuide>& t) {
  t.Field("waitingCameraAlpha", &PhaseGuide::waitingCameraAlpha);
}

}  // namespace hc
