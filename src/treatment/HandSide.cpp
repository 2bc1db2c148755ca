#include "treatment/HandSide.h"

#include "engine/data/Reflect.h"
#include "treatment/LevelManager.h"

namespace hc {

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
