#include "treatment/HandSide.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "treatment/LevelManager.h"

namespace hc {

void HandSide::Start() {
  // The turn animator starts in its front state; shown from its start that
  // state is a whole flip, which squeezes the patient (and the play disc a
  // child is about to tap) on the first screen. The hand starts at rest.
  if (auto* turn = GetComponent<eng::Animator>()) turn->Play(turn->currentStateName(), 0, 1.0f);
}

void HandSide::Show(bool back) {
  back_ = back;
  for (auto& g : frontGroups)
    if (g) g->SetActive(!back);
  for (auto& g : backGroups)
    if (g) g->SetActive(back);
  LevelManager* lm = LevelManager::levelManager.get();
  eng::SceneObject* patient = lm && lm->characterHolder && lm->characterHolder->childCount() > 0
                                  ? lm->characterHolder->GetChild(0)
                                  : nullptr;
  if (!patient) return;
  if (eng::SceneObject* front = patient->FindChild("Character/Hand/HandFront")) front->SetActive(!back);
  if (eng::SceneObject* rear = patient->FindChild("Character/Hand/HandBack")) rear->SetActive(back);
}

void HandSide::Reflect(eng::TypeBuilder<HandSide>& t) {
  t.Field("frontGroups", &HandSide::frontGroups)
      .Field("backGroups", &HandSide::backGroups)
      .Method("ShowHandFront", &HandSide::ShowHandFront)
      .Method("ShowHandBack", &HandSide::ShowHandBack);
}

}  // namespace hc
