/*
 * Writes finish lines to the log and takes the current LevelManager through counting, the phase
 * check, the success effect and, on request, the next step.
 */
#include "minigames/MiniGameReport.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "treatment/LevelManager.h"

namespace hc {

void MiniGameReport::Done(const eng::Component& finished) {
  std::string_view name = finished.typeName();
  Done(name.empty() ? std::string_view("unregistered component") : name);
}

void MiniGameReport::Done(std::string_view className) { eng::Log::Info("mini-game done: ", className); }

bool MiniGameReport::Complete(bool nextStep) {
  LevelManager* lm = LevelManager::Current("mini-game completion");
  if (!lm) return false;
  // The counts go in first, so that the phase check below already sees the step just finished.
  lm->ReportCompletionCounts();
  if (lm->CheckIfPhaseIsFinished()) {
    lm->PlaySuccessEffect();
    if (nextStep) lm->ReportCompletionNextStep();
  }
  return true;
}

void MiniGameReport::NextStepIfPhaseFinished() {
  if (LevelManager* lm = LevelManager::levelManager.get()) lm->ReportCompletionNextStep();
}

}  // namespace hc
