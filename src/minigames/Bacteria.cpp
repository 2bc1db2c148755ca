#include "minigames/Bacteria.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "minigames/MouthBacteriaItemGameManager.h"
#include "treatment/GameSound.h"
#include "treatment/SceneUtil.h"

namespace hc {

void Bacteria::Awake() { alreadySquashed = false; }

void Bacteria::OnPointerDown(eng::PointerEventData&) {
  if (visible) BacteriaClicked();  // in the dark it cannot be seen, so it cannot be caught
}

void Bacteria::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject()->name() == "BlacknessHolder") visible = true;
}

void Bacteria::OnTriggerExit2D(eng::Collider2D& other) {
  if (other.gameObject()->name() == "BlacknessHolder") visible = false;
}

void Bacteria::BacteriaClicked() {
  MouthBacteriaItemGameManager* game = MouthBacteriaItemGameManager::gameManager.get();
  if (alreadySquashed || !game || MouthBacteriaItemGameManager::points >= game->pointsForLevelComplete) return;
  alreadySquashed = true;
  MouthBacteriaItemGameManager::points += 1;
  // Gone in its puff, it must not take the taps meant for a germ behind it.
  for (eng::Graphic* g : gameObject()->GetComponentsInChildren<eng::Graphic>(true)) g->raycastTarget = false;
  if (gameObject()->childCount() > 0) PlayState(AnimatorOf(gameObject()->GetChild(0)), "ExplosionAnimation");
  PlayGameSound(game->squashSound);
  if (game->bacteriasNumberHolder) game->bacteriasNumberHolder->text = game->LeftText();
  if (MouthBacteriaItemGameManager::points == game->pointsForLevelComplete) game->GameCompleted();
}

void Bacteria::Reflect(eng::TypeBuilder<Bacteria>& t) {
  t.Method("BacteriaClicked", &Bacteria::BacteriaClicked);
}

}  // namespace hc
