#include "minigames/ToothPopup.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "minigames/MiniGameReport.h"
#include "treatment/GameSound.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/LevelManager.h"
#include "treatment/MenuManager.h"
#include "treatment/SceneUtil.h"

namespace hc {
namespace {

void EnableBox(eng::SceneObject* obj) {
  if (auto* box = obj ? obj->GetComponent<eng::BoxCollider2D>() : nullptr) box->SetEnabled(true);
}

}  // namespace

void ToothPopup::OnEnable() {
  if (auto* button = GetComponent<eng::Button>()) button->SetEnabled(true);
}

eng::SceneObject* ToothPopup::ToothSpot(const std::string& rotten) const {
  const auto& spots = clampItem->targetItems;
  if (!spots.empty() && spots[0] && spots[0]->name() == rotten) return spots[0].get();
  return spots.size() > 1 ? spots[1].get() : nullptr;
}

void ToothPopup::ToothSelected() {
  // One tooth per opening: the other buttons wait for the next opening.
  if (eng::SceneObject* row = gameObject()->parent())
    for (auto& sibling : row->children())
      if (auto* button = sibling->GetComponent<eng::Button>()) button->SetEnabled(false);

  HoldItemOverItem* clamp = clampItem.get();
  LevelManager* lm = LevelManager::Current("ToothPopup");
  if (!clamp || !lm) return;
  const std::string which = popup ? popup->name() : std::string();
  const bool first = which == "Tooth1Select";
  if (first || which == "Tooth2Select") {
    eng::SceneObject* spot = ToothSpot(first ? "RottenTooth1" : "RottenTooth2");
    eng::SceneObject* socket = spot ? spot->GetChild(0) : nullptr;
    eng::SceneObject* tooth = socket ? socket->GetChild(1) : nullptr;
    if (!tooth) {
      eng::Log::Error("ToothPopup: \"", which, "\" finds no new-tooth place under its rotten tooth");
    } else {
      EnableBox(tooth);
      EnableBox(tooth->GetChild(0));
      if (auto* image = tooth->GetComponent<eng::Image>()) {
        if (auto* mine = GetComponent<eng::Image>()) image->sprite = mine->sprite;
        image->color = {1, 1, 1, 1};
      }
      socket->SetActive(true);
      if (!first) tooth->SetLocalScale({-1, 1, 1});  // the second tooth is the first one's mirror image
      // The rotten tooth makes way for the new one (once: a second choice only swaps the new tooth).
      if (eng::SceneObject* rotten = spot->FindChild("AnimationHolder")) {
        eng::Animator* a = AnimatorOf(rotten);
        if (!IsInState(a, spot->name() + "Active")) PlayState(a, spot->name() + "Active");
      }
      PlayParticleHolder(spot);
      PlayGameSound(toothSound);
      (first ? lm->toothOneSet : lm->toothTwoSet) = true;
    }
  }

  if (lm->toothOneSet && lm->toothTwoSet) {
    eng::Animator* mark = AnimatorOf(clamp->finishedUsingItemMarkHolder.get());
    if (!IsInState(mark, "ItemDoneAnimation")) PlayState(mark, "ItemDoneAnimation");
    // The clamp's once-only report: the step counts once, whichever way it
    // finishes first (this choice, or the clamp on both teeth at once).
    if (clamp->ReportCompletionOnce()) {
      lm->ReportCompletionPhaseCheck();
      PlayGameSound(clamp->toolDoneSound);
      MiniGameReport::Done(*this);
    }
  }
  clamp->itemsDone.assign(clamp->itemsDone.size(), false);  // the clamp can go to the other tooth
  clamp->EnableMovementForAllItems();                      // the drop locked the tools
  if (lm->menuManager && popup) lm->menuManager->ClosePopUpMenu(popup.get());
}

void ToothPopup::Reflect(eng::TypeBuilder<ToothPopup>& t) {
  t.Field("clampItem", &ToothPopup::clampItem)
      .Field("popup", &ToothPopup::popup)
      .Field("toothSound", &ToothPopup::toothSound)
      .Method("ToothSelected", &ToothPopup::ToothSelected);
}

}  // namespace hc
