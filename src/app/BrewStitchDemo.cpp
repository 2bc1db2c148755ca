/*
 * Plays the stitching and potion mini-games with the demo player's finger, as touches and drags
 * rather than calls that finish the game. NextClickTool finds the tool whose tap opens such a
 * game; once a panel is up, Play waits for it to open, runs Stitch or Brew, then Close. These
 * steps are coroutines, and scene objects can vanish while they wait, so they hold eng::Ref
 * handles and test them again afterwards. The waits on game state have time limits, so a stuck
 * game cannot hold up the demo for good.
 */
#include "app/BrewStitchDemo.h"

#include <algorithm>

#include "app/Autoplay.h"
#include "app/MiniGameDemo.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "minigames/ClickItem.h"
#include "minigames/MagicPotionManager.h"
#include "minigames/NeedleControls.h"
#include "minigames/PotionScript.h"
#include "treatment/LevelManager.h"
#include "treatment/ToolHooks.h"

namespace hc {
namespace {

// A stitch line is sewn once its second child's thread shows.
bool Sewn(const eng::SceneObject* line) {
  // GetChild(1) needs two children, hence the count test; a missing line, thread or image counts
  // as not sewn.
  const eng::SceneObject* thread = line && line->childCount() > 1 ? line->GetChild(1) : nullptr;
  const auto* image = thread ? thread->GetComponent<eng::Image>() : nullptr;
  return image && image->enabled();
}

eng::SceneObject* Child(const eng::SceneObject* line, const std::string& name) {
  return line ? line->FindChild(name) : nullptr;
}

PotionScript* PotionOf(const eng::Ref<eng::SceneObject>& obj) { return obj ? obj->GetComponent<PotionScript>() : nullptr; }

}  // namespace

// Play checks only for NeedleControls and takes any other panel as a brewing one, so a panel
// should pass this test first.
bool BrewStitchDemo::IsGamePanel(const eng::SceneObject* popup) {
  return popup && (popup->GetComponent<NeedleControls>() || popup->GetComponent<MagicPotionManager>());
}

ClickItem* BrewStitchDemo::NextClickTool(LevelManager& lm) {
  const int phase = lm.currentPhase;
  if (phase < 0 || phase >= static_cast<int>(lm.phaseItems.size())) return nullptr;
  for (auto& item : lm.phaseItems[phase]) {
    auto* click = item ? item->GetComponent<ClickItem>() : nullptr;
    // The first match in list order wins; Tappable also turns down tools that are hidden, faded or
    // not interactable.
    if (click && click->enabled() && !click->miniGameCompleted && Autoplay::Tappable(item.get())) return click;
  }
  return nullptr;
}

eng::Routine BrewStitchDemo::Play(eng::Ref<eng::SceneObject> panel, eng::Ref<LevelManager> level) {
  // A child waits for the panel to open.
  eng::Ref<eng::Animator> anim(panel ? panel->GetComponent<eng::Animator>() : nullptr);
  // Ends when the "Open" state has played through; a panel without an animator waits the full 2.5
  // seconds.
  for (float t = 0; t < 2.5f && panel && (!anim || !anim->IsInState("Open") || anim->normalizedTime() < 1);
       t += eng::Time::deltaTime())
    co_await eng::NextFrame();
  co_await eng::WaitSeconds(0.4f);
  if (!panel || !panel->activeInHierarchy()) co_return;
  if (panel->GetComponent<NeedleControls>()) co_await Stitch(panel);
  else co_await Brew(panel);
  co_await Close(panel, level);
}

eng::Routine BrewStitchDemo::Stitch(eng::Ref<eng::SceneObject> panel) {
  eng::Ref<NeedleControls> game(panel->GetComponent<NeedleControls>());
  for (float t = 0; t < 2 && game && !game->playing(); t += eng::Time::deltaTime()) co_await eng::NextFrame();
  for (size_t i = 0; game && game->playing() && i < game->threads.size(); ++i) {
    eng::Ref<eng::SceneObject> line = game->threads[i];
    // Collider names count lines from one: i = 0 looks for "Collider11" and "Collider12", i = 1
    // for "Collider21" and "Collider22".
    const std::string k = std::to_string(i + 1);
    eng::SceneObject* start = Child(line.get(), "Collider" + k + "1");
    eng::SceneObject* end = Child(line.get(), "Collider" + k + "2");
    if (!start || !end || Sewn(line.get())) continue;
    // Both points are worked out before the first wait, so the plain pointers start and end are
    // not used after it.
    const eng::Vec2 from = Autoplay::ScreenOf(start), to = Autoplay::ScreenOf(end);
    // Down on the green dot; the needle comes to the finger.
    player_.Press(from);
    co_await eng::WaitSeconds(0.6f);
    // Along the line to its ring, slowly enough for the needle to keep up.
    co_await player_.Glide(to, 0.8f);
    // The finger stays down on the ring until the thread shows, at most 0.8 seconds; a line still
    // unsewn is logged and not retried.
    for (float t = 0; t < 0.8f && line && !Sewn(line.get()); t += eng::Time::deltaTime()) co_await eng::NextFrame();
    player_.Lift();
    co_await eng::WaitSeconds(0.3f);
    if (line && !Sewn(line.get())) eng::Log::Warning("demo player: stitch line ", k, " was not sewn");
  }
}

eng::Routine BrewStitchDemo::Brew(eng::Ref<eng::SceneObject> panel) {
  eng::Ref<MagicPotionManager> game(panel->GetComponent<MagicPotionManager>());
  for (float t = 0; t < 2 && game && !game->gameStarted; t += eng::Time::deltaTime()) co_await eng::NextFrame();
  eng::SceneObject* blender = game ? game->blender.get() : nullptr;
  if (!blender) co_return;
  const eng::Vec2 into = Autoplay::ScreenOf(blender);
  bool triedWrong = false;
  for (int pours = 0; game && !game->gameFinished && pours < 12; ++pours) {
    // Free to pour: no flask on its way, no recipe being swapped.
    for (float t = 0; t < 6 && game && (game->pouringSequenceStarted || game->makingPotionAutomatically); t += eng::Time::deltaTime())
      co_await eng::NextFrame();
    if (!game || game->gameFinished) break;
    // Once a flask the card does not ask for (the brew spoils), then what it asks for.
    int want = -1;
    // Rebuilt for each pour, because used flasks drop out and the recipe can be swapped in
    // between.
    std::vector<int> asked;
    for (auto& e : game->missionItems)
      if (PotionScript* p = PotionOf(e); p && !p->potionUsed) asked.push_back(p->potionIndex);
    if (!triedWrong) {
      // Takes the lowest index not asked for: with four flasks and asked holding 0 and 2, want
      // becomes 1.
      for (int n = 0; n < static_cast<int>(game->potionObjects.size()) && want < 0; ++n)
        if (std::find(asked.begin(), asked.end(), n) == asked.end()) want = n;
      triedWrong = true;
    } else if (!asked.empty()) {
      want = asked.front();
    }
    PotionScript* bottle = game->BottleOf(want);
    if (!bottle) break;
    eng::Ref<PotionScript> flask(bottle);
    eng::SceneObject* picture = bottle->gameObject()->FindChild("Picture");
    player_.Press(Autoplay::ButtonPoint(picture ? picture : bottle->gameObject()));
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    co_await player_.Glide(into, 0.5f);
    // Holds the flask over the blender until it starts to pour, and only then lets go.
    for (float t = 0; t < 1.5f && flask && !flask->pouring; t += eng::Time::deltaTime()) co_await eng::NextFrame();
    player_.Lift();
    // The pour plays out: the flask tips, the brew takes its colour, the card answers.
    for (float t = 0; t < 4 && flask && flask->pouring; t += eng::Time::deltaTime()) co_await eng::NextFrame();
    co_await eng::WaitSeconds(0.4f);
  }
}

eng::Routine BrewStitchDemo::Close(eng::Ref<eng::SceneObject> panel, eng::Ref<LevelManager> level) {
  // The close button shows its tick when the game is won.
  eng::SceneObject* close = panel ? panel->FindChild("AnimationHolder/Body/CloseButton") : nullptr;
  eng::Ref<eng::SceneObject> done(close ? close->FindChild("Done") : nullptr);
  // An unfinished game never shows the tick, so this runs out after 3 seconds and the panel is
  // closed anyway.
  for (float t = 0; t < 3 && done && !done->activeSelf(); t += eng::Time::deltaTime()) co_await eng::NextFrame();
  co_await eng::WaitSeconds(0.6f);
  if (!panel || !close || !Autoplay::Tappable(close)) co_return;
  eng::Log::Info("demo player: closes ", panel->name());
  co_await player_.Tap(Autoplay::ButtonPoint(close));
  // Returning while the popup still counts as open would make the level loop try to answer it
  // again.
  for (float t = 0; t < 2 && level && MiniGameDemo::PopupOpen(*level); t += eng::Time::deltaTime()) co_await eng::NextFrame();
}

}  // namespace hc
