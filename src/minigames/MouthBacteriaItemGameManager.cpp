/*
 * Runs a germ-squashing game as a timed spawner followed by a single completion pass. Awake zeroes
 * the static points and publishes the instance; each OnEnable refreshes the counter, restarts the
 * spawner while points are missing, and replays the ticks of tools already done. The spawner
 * weighs the germs on screen against the points still needed before it adds one. GameCompleted
 * freezes the germs, marks the light sub-tool done and passes the completion up to parentItem and
 * then to the LevelManager.
 */
#include "minigames/MouthBacteriaItemGameManager.h"

#include <algorithm>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "minigames/Bacteria.h"
#include "minigames/MiniGameReport.h"
#include "treatment/GameSound.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/LevelManager.h"
#include "treatment/SceneUtil.h"

namespace hc {
namespace {

// Gives the anchored position for a UI object and the local x and y for any other; a null object
// yields the zero vector.
eng::Vec2 Anchored(const eng::SceneObject* obj) {
  auto* rt = obj ? obj->GetComponent<eng::RectTransform>() : nullptr;
  if (rt) return rt->anchoredPosition();
  return obj ? eng::Vec2{obj->localPosition().x, obj->localPosition().y} : eng::Vec2{};
}

void PlayTick(const eng::SceneObject* mark) { PlayState(AnimatorOf(mark), "ItemDoneAnimation"); }

}  // namespace

void MouthBacteriaItemGameManager::Awake() {
  points = 0;
  gameManager = this;
}

void MouthBacteriaItemGameManager::OnEnable() {
  if (bacteriasNumberHolder) bacteriasNumberHolder->text = LeftText();
  if (points < pointsForLevelComplete) StartGame();
  else PlayTick(checkMark.get());
  // Reopened, the panel shows again which of its tools are done (its tick marks start hidden).
  for (auto* tool : {item1.get(), item2.get(), item3.get()})
    if (tool && tool->CheckIfAllItemsAreFinished()) PlayTick(tool->finishedUsingItemMarkHolder.get());
}

void MouthBacteriaItemGameManager::StartGame() {
  // The old routine is stopped first, because the panel can be reopened or StartGame called again
  // while it runs; two spawners would double the rate of new germs.
  StopRoutine(spawner_);
  if (points < pointsForLevelComplete) spawner_ = StartRoutine(Spawner());
}

std::string MouthBacteriaItemGameManager::LeftText() const {
  std::ostringstream out;
  // Both values are floats, but the stream's default format prints a whole difference without
  // decimals: 5 - 1 gives "4", where std::to_string would give "4.000000".
  out << pointsForLevelComplete - points;
  return out.str();
}

// Counts only germs that can still earn a point: squashed ones and those marked for destruction
// may still be children of the root, so both are left out. Without a root the result is 0.
int MouthBacteriaItemGameManager::GermsLeftOnScreen() const {
  int n = 0;
  if (rootObjectsForBacterias)
    for (auto& child : rootObjectsForBacterias->children())
      if (auto* germ = child->CompareTag("Bacteria") ? child->GetComponent<Bacteria>() : nullptr;
          germ && !germ->alreadySquashed && !child->MarkedForDestruction())
        ++n;
  return n;
}

eng::Routine MouthBacteriaItemGameManager::Spawner() {
  co_await eng::WaitSeconds(0.1f);
  while (points < pointsForLevelComplete) {
    co_await eng::WaitSeconds(eng::Random::Range(minBacteriaCreationTime, maxBacteriaCreationTime));
    // Points can rise during the wait, so the goal is checked again. With a goal of 5 and 3
    // points, 2 germs are still needed: one on screen allows another, two on screen do not.
    if (points < pointsForLevelComplete && GermsLeftOnScreen() < pointsForLevelComplete - points) CreateOneBacteria();
  }
}

void MouthBacteriaItemGameManager::CreateOneBacteria() {
  if (bacterias.empty() || !rootObjectsForBacterias) {
    eng::Log::Warning("MouthBacteriaItemGameManager \"", name(), "\": no germ templates or no place for germs");
    return;
  }
  const eng::Vec2 a = Anchored(topLeftBorderForBacteriaCreation.get());
  const eng::Vec2 b = Anchored(bottomRightBorderForBacteriaCreation.get());
  // Sorting each axis makes the order of the corners irrelevant. A top edge at y = 200 and a
  // bottom edge at y = -100 still give a range from -100 to 200.
  const eng::Vec2 at{eng::Random::Range(std::min(a.x, b.x), std::max(a.x, b.x)),
                     eng::Random::Range(std::min(a.y, b.y), std::max(a.y, b.y))};
  // The index relies on the integer Range leaving out its upper bound: three templates need 0 to
  // 2.
  const eng::SceneObject* templ = bacterias[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(bacterias.size())))].get();
  if (!templ) return;
  eng::SceneObject* germ = eng::Engine::Current()->Instantiate(templ, rootObjectsForBacterias.get());
  if (!germ) return;
  germ->SetLocalRotation(templ->localRotation());
  germ->SetLocalScale({1, 1, 1});
  // The corners were read by anchored position where there is one, so the germ is placed by the
  // same measure.
  if (auto* rt = germ->GetComponent<eng::RectTransform>()) rt->SetAnchoredPosition(at);
  else germ->SetLocalPosition({at.x, at.y, 0});
  // The animator sits on the germ's first child, so the jump plays there while the germ itself
  // stays at the chosen place. Varied speeds keep the germs from jumping in step.
  if (eng::Animator* anim = germ->childCount() > 0 ? AnimatorOf(germ->GetChild(0)) : nullptr) {
    anim->speed = eng::Random::Range(minBacteriaAnimationSpeed, maxBacteriaAnimationSpeed);
    anim->Play("MouthBacteriaJump", 0, 0.0f);
  }
}

void MouthBacteriaItemGameManager::GameCompleted() {
  // Nothing in this class clears completed_ again, so a repeated call neither logs nor counts a
  // second time.
  if (completed_) return;
  completed_ = true;
  // Every germ freezes where its jump has carried it, squashed.
  if (rootObjectsForBacterias)
    for (auto& child : rootObjectsForBacterias->children()) {
      if (!child->CompareTag("Bacteria") || child->childCount() == 0) continue;
      eng::SceneObject* body = child->GetChild(0);
      // Undoes the random speed given at creation, so the squashed state plays at normal pace.
      if (eng::Animator* anim = AnimatorOf(body)) anim->speed = 1;
      if (body->childCount() > 0) body->SetLocalPosition(body->GetChild(0)->localPosition());
      PlayState(AnimatorOf(body), "MouthBacteriaSquashed");
    }
  eng::Log::Info("完成小游戏");
  MiniGameReport::Done(*this);

  auto* light = subitem ? subitem->GetComponent<HoldItemOverItem>() : nullptr;
  if (!light) {
    eng::Log::Warning("MouthBacteriaItemGameManager \"", name(), "\": no sub-tool; nothing is marked");
    return;
  }
  std::fill(light->itemsDone.begin(), light->itemsDone.end(), true);
  PlayTick(checkMark.get());
  // The parent's step waits until every sub-tool of the panel is done.
  if (!light->CheckIfAllSubitemsAreDone() || !parentItem) return;
  std::fill(parentItem->itemsDone.begin(), parentItem->itemsDone.end(), true);
  // The order of the two tests matters: ReportCompletionOnce reports as it is asked, so it may run
  // only after all items of the parent are known to be finished. A later call stops here, before
  // the tick and the sound.
  if (!parentItem->CheckIfAllItemsAreFinished() || !parentItem->ReportCompletionOnce()) return;
  PlayTick(parentItem->finishedUsingItemMarkHolder.get());
  PlayGameSound(parentItem->toolDoneSound);
  Show(closeButtonFinishedAnimationHolder, true);
  // Asked after the parent's report, so the phase check includes that step; the effect and the
  // next step follow only if the phase is now finished.
  if (LevelManager* lm = LevelManager::levelManager.get(); lm && lm->CheckIfPhaseIsFinished()) {
    lm->PlaySuccessEffect();
    lm->ReportCompletionNextStep();
  }
}

void MouthBacteriaItemGameManager::Reflect(eng::TypeBuilder<MouthBacteriaItemGameManager>& t) {
  using M = MouthBacteriaItemGameManager;
  t.Field("bacterias", &M::bacterias)
      .Field("rootObjectsForBacterias", &M::rootObjectsForBacterias)
      .Field("maxBacteriaCreationTime", &M::maxBacteriaCreationTime)
      .Field("minBacteriaCreationTime", &M::minBacteriaCreationTime)
      .Field("maxBacteriaAnimationSpeed", &M::maxBacteriaAnimationSpeed)
      .Field("minBacteriaAnimationSpeed", &M::minBacteriaAnimationSpeed)
      .Field("topLeftBorderForBacteriaCreation", &M::topLeftBorderForBacteriaCreation)
      .Field("bottomRightBorderForBacteriaCreation", &M::bottomRightBorderForBacteriaCreation)
      .Field("pointsForLevelComplete", &M::pointsForLevelComplete)
      .Field("parentItem", &M::parentItem)
      .Field("subitem", &M::subitem)
      .Field("bacteriasNumberHolder", &M::bacteriasNumberHolder)
      .Field("checkMark", &M::checkMark)
      .Field("closeButtonFinishedAnimationHolder", &M::closeButtonFinishedAnimationHolder)
      .Field("item1", &M::item1)
      .Field("item2", &M::item2)
      .Field("item3", &M::item3)
      .Field("squashSound", &M::squashSound)
      .Method("StartGame", &M::StartGame)
      .Method("CreateOneBacteria", &M::CreateOneBacteria)
      .Method("GameCompleted", &M::GameCompleted);
}

}  // namespace hc
