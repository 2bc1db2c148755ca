#include "treatment/LevelOnly.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "treatment/LevelManager.h"

namespace hc {

void LevelOnly::Awake() {
  // Without a set-up level (a broken record) everything stays as the scene has it.
  LevelManager* lm = LevelManager::levelManager.get();
  if (!lm) return;
  if (std::find(levels.begin(), levels.end(), lm->levelNumber) == levels.end()) gameObject()->SetActive(false);
}

void LevelOnly::Reflect(eng::TypeBuilder<LevelOnly>& t) { t.Field("levels", &LevelOnly::levels); }

}  // namespace hc
