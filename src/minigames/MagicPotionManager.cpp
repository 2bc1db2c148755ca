/*
 * Runs a mixing game as coroutines that share a few flags. OnEnable fills the pool of potion
 * numbers and starts SetUp, which leads through RecipeRoutine to DrawRecipe.
 * CheckIfPotionIsMission judges a poured potion: a match ticks an entry and may lead to
 * Completion, a miss runs RecipeRoutine again for a new draw. Either outcome clears
 * pouringSequenceStarted, and makingPotionAutomatically bars a new automatic pour while one runs
 * or a brew is being reset. OnEnable has to come first, since it records the pool and the liquids'
 * starting colours.
 */
#include "minigames/MagicPotionManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "minigames/ClickItem.h"
#include "minigames/MiniGameReport.h"
#include "minigames/PotionScript.h"
#include "treatment/GameSound.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/ItemGame.h"
#include "treatment/LevelManager.h"
#include "treatment/SceneUtil.h"

namespace hc {
namespace {

// Size of the number pool when no bottles are listed in the scene data.
constexpr int kPotions = 8;

// Gives null both for an empty reference and for an object without the component, so callers need
// a single check.
PotionScript* PotionOf(const eng::Ref<eng::SceneObject>& obj) { return obj ? obj->GetComponent<PotionScript>() : nullptr; }

void SetStartColour(const eng::Ref<eng::SceneObject>& holder, eng::Color c) {
  if (!holder) return;
  for (auto* ps : holder->GetComponentsInChildren<eng::ParticleSystem>(true)) ps->startColor = c;
}

}  // namespace

// --- set-up ------------------------------------------------------------------------

void MagicPotionManager::OnEnable() {
  // Once SetUp has set gameStarted, enabling the panel again keeps the current recipe, ticks and
  // liquid colours.
  if (!gameStarted) {
    indices.clear();
    // A recipe asks only for potions the shelf holds.
    const int potions = potionObjects.empty() ? kPotions : static_cast<int>(potionObjects.size());
    if (potions < static_cast<int>(missionItems.size()))
      eng::Log::Warning("MagicPotionManager: ", potions, " potions for a recipe of ", missionItems.size());
    for (int i = 0; i < potions; ++i) indices.push_back(i);
    usedIndices.clear();
    magicPotionManager = this;
    // Recorded once, before a potion can tint the liquids. A missing image still adds a white
    // entry, so position i in liquidStart_ keeps matching liquid i in RecipeRoutine.
    if (liquidStart_.empty())
      for (auto* img : {liquidImage1.get(), liquidImage2.get(), liquidImage3.get()})
        liquidStart_.push_back(img ? img->color : eng::Color{1, 1, 1, 1});
    StartRoutine(SetUp());
  }
  // Runs on each enable, so a blocker left on by BlockClicks does not cover a reopened panel.
  Show(clickBlocker, false);
}

void MagicPotionManager::StartGame() { StartRoutine(SetUp()); }

eng::Routine MagicPotionManager::SetUp() {
  co_await eng::WaitSeconds(0.1f);
  magicPotionManager = this;
  gameStarted = true;
  makingPotionAutomatically = false;
  gameFinished = false;
  for (auto& bottle : potionObjects)
    if (auto* d = bottle ? bottle->GetComponent<ItemDragScript>() : nullptr) d->ItemDragAwake();
  StartRoutine(RecipeRoutine());
}

// --- the recipe --------------------------------------------------------------------------

void MagicPotionManager::DrawRecipe() {
  // The last draw goes back into the pool first, so each recipe is drawn from the full shelf and a
  // potion may return in the next one. With eight potions and three entries the pool goes from 8
  // to 5, then back to 8 here.
  for (int n : usedIndices) indices.push_back(n);
  usedIndices.clear();
  for (auto& entry : missionItems) {
    PotionScript* p = PotionOf(entry);
    if (!p || indices.empty()) continue;
    const int r = eng::Random::Range(0, static_cast<int>(indices.size()));
    // r is a position in the pool and n the potion number found there: with indices {0, 2, 5} and
    // r = 1, n is 2. Erasing position r afterwards keeps the recipe free of duplicates.
    const int n = indices[r];
    if (auto* image = entry->GetComponent<eng::Image>(); image && n < static_cast<int>(allPotions.size()))
      image->SetSprite(allPotions[n].shared());
    // The same number picks the sprite in allPotions and the bottle in potionObjects, so both
    // lists must be in the same order.
    p->potionIndex = n;
    p->potionUsed = false;
    PlayState(AnimatorOf(entry.get()), "MissionPotionIdle");
    usedIndices.push_back(n);
    indices.erase(indices.begin() + r);
  }
}

// The first call deals a recipe at once. Later calls, from a spoiled brew, RestartMissionPotions
// or a repeated StartGame, take the longer path with smoke and a card swap.
eng::Routine MagicPotionManager::RecipeRoutine() {
  if (!firstTimeStarted) {
    firstTimeStarted = true;
    DrawRecipe();
    pouringSequenceStarted = false;
    co_return;
  }
  // A spoiled brew: smoke, the card turns over, a fresh recipe and a fresh brew.
  makingPotionAutomatically = true;
  // The flag set above makes both automatic-potion entry points return early until this routine
  // ends.
  co_await eng::WaitSeconds(0.7f);
  PlayParticlesOn(puffParticleHolder.get());
  PlayGameSound(puffSound);
  co_await eng::WaitSeconds(1.2f);
  if (!missionItems.empty() && missionItems[0] && missionItems[0]->parent())
    PlayState(AnimatorOf(missionItems[0]->parent()), "SwapMissionPotions");
  co_await eng::WaitSeconds(0.34f);
  // The new entries are set 0.34 s into the card's swap, 2.24 s after the routine began (0.7 + 1.2
  // + 0.34).
  DrawRecipe();
  eng::Image* liquids[] = {liquidImage1.get(), liquidImage2.get(), liquidImage3.get()};
  for (size_t i = 0; i < 3 && i < liquidStart_.size(); ++i)
    if (liquids[i]) liquids[i]->color = liquidStart_[i];
  pouringSequenceStarted = false;
  SetCloseButtonInteractable(true);
  makingPotionAutomatically = false;
}

void MagicPotionManager::RestartMissionPotions() { StartRoutine(RecipeRoutine()); }

void MagicPotionManager::CheckIfPotionIsMission(int index) {
  bool ticked = false;
  for (auto& entry : missionItems) {
    PotionScript* p = PotionOf(entry);
    // Used entries are passed over. With a recipe of 2, 5 and 7, the first 5 ticks its entry; a
    // second 5 finds nothing waiting and falls through to the spoiled brew.
    if (!p || p->potionIndex != index || p->potionUsed) continue;
    p->potionUsed = true;
    PlayState(AnimatorOf(entry.get()), "MissionPotionUsed");
    ticked = true;
    CheckIfGameIsFinished();
  }
  if (ticked) {
    PlayGameSound(tickSound);
    pouringSequenceStarted = false;
    // During automatic pouring the button stays locked between ticks; Completion unlocks it.
    if (!makingPotionAutomatically) SetCloseButtonInteractable(true);
    return;
  }
  eng::Log::Info("MagicPotionManager: potion ", index, " is not in the recipe; the brew is spoiled");
  StartRoutine(RecipeRoutine());
}

void MagicPotionManager::CheckIfGameIsFinished() {
  if (gameFinished) return;  // won once
  // An empty entry, or one without a PotionScript, counts as not ticked and so prevents the win.
  gameFinished = std::all_of(missionItems.begin(), missionItems.end(), [](const eng::Ref<eng::SceneObject>& e) {
    PotionScript* p = PotionOf(e);
    return p && p->potionUsed;
  });
  if (gameFinished) StartRoutine(Completion());
}

// --- the brew's colour --------------------------------------------------------------------

void MagicPotionManager::ChangeLiquidColor(eng::Color c) { StartRoutine(LiquidColourRoutine(c)); }

eng::Routine MagicPotionManager::LiquidColourRoutine(eng::Color c) {
  co_await eng::WaitSeconds(0.2f);
  // The timer counts fixed steps, not real time: about 70 passes, each waiting at least 0.02 s.
  for (float timer = 0; timer < 1.4f; timer += 0.02f) {
    // Each pass closes a share of the remaining gap. At 60 frames per second f is about 0.033,
    // which leaves roughly 9% of the gap after 70 passes, so the liquid nears the colour without
    // quite reaching it. The clamp stops a frame longer than 0.5 s from overshooting.
    const float f = std::clamp(eng::Time::deltaTime() * 2, 0.0f, 1.0f);
    for (auto* img : {liquidImage1.get(), liquidImage2.get(), liquidImage3.get()})
      if (img) img->color = eng::Color::Lerp(img->color, c, f);
    // Particles take the full colour at once, so smoke from a spoiled brew matches the potion just
    // poured.
    SetStartColour(liquidParticle, c);
    SetStartColour(puffParticleHolder, c);
    co_await eng::WaitSeconds(0.02f);
  }
}

// --- the win ----------------------------------------------------------------------------------

eng::Routine MagicPotionManager::Completion() {
  if (LevelManager* lm = LevelManager::levelManager.get()) lm->PlaySuccessEffect();
  if (eng::SceneObject* b = makePotionAutomaticallyButton.get())
    if (eng::SceneObject* holder = b->parent() ? b->parent()->parent() : nullptr) holder->SetActive(false);
  if (auto* box = blender ? blender->GetComponent<eng::Collider2D>() : nullptr) box->SetEnabled(false);
  // The ClickItem sits on the treatment's tool, while the ItemGame below is looked up on this
  // panel's own object.
  if (HoldItemOverItem* tool = item.get())
    if (auto* click = tool->GetComponent<ClickItem>()) click->SwapGraphicsWhenMiniGameIsCompleted();
  if (auto* game = GetComponent<ItemGame>()) game->GameFinished();
  Show(closeButtonFinishedAnimationHolder, true);
  SetCloseButtonInteractable(true);
  PlayGameSound(doneSound);
  MiniGameReport::Done(*this);
  co_await eng::WaitSeconds(1.5f);
  eng::Log::Info("完成小游戏");
}

void MagicPotionManager::GameCompleted() { StartRoutine(Completion()); }

// --- buttons ----------------------------------------------------------------------------------

void MagicPotionManager::OnMiniGameClosed() {
  if (HoldItemOverItem* tool = item.get()) Show(tool->buttonsHolder, true);
}

void MagicPotionManager::BlockClicks() { Show(clickBlocker, true); }
void MagicPotionManager::UnblockClicks() { Show(clickBlocker, false); }

void MagicPotionManager::SetCloseButtonInteractable(bool on) {
  if (auto* b = closeButton ? closeButton->GetComponent<eng::Button>() : nullptr) b->interactable = on;
}

// A number outside the shelf gives null, which AutomaticPouring skips.
PotionScript* MagicPotionManager::BottleOf(int potion) const {
  return potion >= 0 && potion < static_cast<int>(potionObjects.size()) ? PotionOf(potionObjects[potion]) : nullptr;
}

bool MagicPotionManager::CheckIfAtLeastOnePotionIsPouring() const {
  // Bottles without a PotionScript count as not pouring, and an empty shelf gives true.
  return std::none_of(potionObjects.begin(), potionObjects.end(), [](const eng::Ref<eng::SceneObject>& b) {
    PotionScript* p = PotionOf(b);
    return p && p->pouring;
  });
}

void MagicPotionManager::WatchVideoForAutomaticalyCreatePotion() {
  if (gameFinished || makingPotionAutomatically || !CheckIfAtLeastOnePotionIsPouring()) return;
  const RewardedVideoRequest& request = RewardedVideoRequester();
  if (!request) {
    eng::Log::Warning("MagicPotionManager: no rewarded-video service in this build; no automatic potion");
    return;
  }
  // The answer may arrive after the panel is destroyed; a Ref can be tested for that, a raw `this`
  // could not.
  eng::Ref<MagicPotionManager> self(this);
  request("Potion", [self](bool earned) {
    if (!self) return;  // the panel went with its scene
    if (earned) self->VideoWatchedRewardPlayer();
    else eng::Log::Info("MagicPotionManager: no reward, no automatic potion");
  });
}

void MagicPotionManager::VideoWatchedRewardPlayer() { MakePotionAutomatically(); }

void MagicPotionManager::MakePotionAutomatically() {
  // Checked again although the video button checked it, because the game may have been won or a
  // bottle tipped while the video played. Scene data can also call this method directly.
  if (gameFinished || makingPotionAutomatically || !CheckIfAtLeastOnePotionIsPouring()) return;
  Show(makePotionAutomaticallyButton, false);
  SetCloseButtonInteractable(false);
  makingPotionAutomatically = true;
  StartRoutine(AutomaticPouring());
}

eng::Routine MagicPotionManager::AutomaticPouring() {
  for (size_t i = 0; i < missionItems.size(); ++i) {
    PotionScript* entry = PotionOf(missionItems[i]);
    // Pouring a ticked potion again would spoil the brew. Skipping it also skips the wait: with
    // entry 0 ticked, entry 1 pours at once, entry 2 follows 2 s later, and nothing is awaited
    // after the last.
    if (!entry || entry->potionUsed) continue;
    if (PotionScript* bottle = BottleOf(entry->potionIndex)) {
      bottle->TakeUp();
      bottle->GoToPouringPositionAndPour();
    }
    if (i + 1 < missionItems.size()) co_await eng::WaitSeconds(2.0f);
  }
}

void MagicPotionManager::Reflect(eng::TypeBuilder<MagicPotionManager>& t) {
  using T = MagicPotionManager;
  // Run-time state such as gameStarted and the index pools is left out, so it begins with the
  // header's defaults. The names are plain strings and do not follow a rename of the C++ member.
  t.Field("missionItems", &T::missionItems)
      .Field("allPotions", &T::allPotions)
      .Field("potionObjects", &T::potionObjects)
      .Field("potionsDraggingSpeed", &T::potionsDraggingSpeed)
      .Field("potionsReturningSpeed", &T::potionsReturningSpeed)
      .Field("liquidImage1", &T::liquidImage1)
      .Field("liquidImage2", &T::liquidImage2)
      .Field("liquidImage3", &T::liquidImage3)
      .Field("liquidParticle", &T::liquidParticle)
      .Field("puffParticleHolder", &T::puffParticleHolder)
      .Field("potionPouringPosition", &T::potionPouringPosition)
      .Field("closeButton", &T::closeButton)
      .Field("item", &T::item)
      .Field("clickBlocker", &T::clickBlocker)
      .Field("blender", &T::blender)
      .Field("closeButtonFinishedAnimationHolder", &T::closeButtonFinishedAnimationHolder)
      .Field("makePotionAutomaticallyButton", &T::makePotionAutomaticallyButton)
      .Field("potionLockImage", &T::potionLockImage)
      .Field("potionAutoUnlockedSprite", &T::potionAutoUnlockedSprite)
      .Field("pourSound", &T::pourSound)
      .Field("tickSound", &T::tickSound)
      .Field("puffSound", &T::puffSound)
      .Field("doneSound", &T::doneSound)
      .Method("StartGame", &T::StartGame)
      .Method("RestartMissionPotions", &T::RestartMissionPotions)
      .Method("GameCompleted", &T::GameCompleted)
      .Method("OnMiniGameClosed", &T::OnMiniGameClosed)
      .Method("BlockClicks", &T::BlockClicks)
      .Method("UnblockClicks", &T::UnblockClicks)
      .Method("WatchVideoForAutomaticalyCreatePotion", &T::WatchVideoForAutomaticalyCreatePotion)
      .Method("VideoWatchedRewardPlayer", &T::VideoWatchedRewardPlayer)
      .Method("MakePotionAutomatically", &T::MakePotionAutomatically);
}

}  // namespace hc
