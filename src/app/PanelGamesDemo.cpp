/*
 * Plays mini-game panels by moving one simulated finger, player_, which the routines share, so
 * only one of them may drive it at a time. Play waits for the panel to open, picks the game by the
 * component it finds, runs that game's routine and then passes the close button and its "done"
 * marker to Close. HuntGerms relies on LightUp both for the germs and for the throat spots.
 * ScanWithFrame stands apart: it starts with a finger already holding the frame and leaves it
 * down. Loops that wait on game state have a deadline, and references are tested again after
 * waits, since objects may go while a routine is suspended.
 */
#include "app/PanelGamesDemo.h"

#include <algorithm>
#include <vector>

#include "app/Autoplay.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "minigames/Bacteria.h"
#include "minigames/BlacknesDragScript.h"
#include "minigames/BonePartScript.h"
#include "minigames/BonePuzzleManager.h"
#include "minigames/MouthBacteriaItemGameManager.h"
#include "minigames/Rendgen.h"
#include "minigames/ToothFillingGame.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"
#include "treatment/MenuManager.h"

namespace hc {
namespace {

eng::Vec2 ToScreen(eng::Vec3 world) {
  return eng::RectTransformUtility::WorldToScreenPoint(eng::Camera::main(), world);
}

bool Live(const eng::SceneObject* obj) { return obj && obj->activeInHierarchy(); }

// Deadlines in this file are counted on the engine's clock, the same one the games run on.
double Now() { return eng::Time::time(); }

// A germ still to catch, nearest the light first.
eng::SceneObject* NextGerm(const MouthBacteriaItemGameManager& game, const eng::SceneObject* light) {
  eng::SceneObject* best = nullptr;
  // Larger than any screen distance, so the first germ that passes the filter always replaces it.
  float bestDistance = 1e9f;
  if (!game.rootObjectsForBacterias) return nullptr;
  for (auto& child : game.rootObjectsForBacterias->children()) {
    auto* germ = child->CompareTag("Bacteria") ? child->GetComponent<Bacteria>() : nullptr;
    // A germ without children is passed over because HuntGerms takes its first child as the body
    // to tap.
    if (!germ || germ->alreadySquashed || !Live(child.get()) || child->childCount() == 0) continue;
    // With no light each distance is 0, and since only a strictly smaller one wins, the first
    // fitting germ is kept.
    const float d = light ? eng::Vec2::Distance(Autoplay::ScreenOf(child.get()), Autoplay::ScreenOf(light)) : 0;
    if (d < bestDistance) {
      bestDistance = d;
      best = child.get();
    }
  }
  return best;
}

}  // namespace

// The three components tested here are the ones Play branches on, so a new game needs a change in
// both places.
bool PanelGamesDemo::IsGamePanel(const eng::SceneObject* popup) {
  return popup && (popup->GetComponent<BonePuzzleManager>() || popup->GetComponent<MouthBacteriaItemGameManager>() ||
                   popup->GetComponentInChildren<ToothFillingGame>(true));
}

eng::Routine PanelGamesDemo::WaitOpen(eng::Ref<eng::SceneObject> popup) {
  eng::Ref<eng::Animator> anim(popup ? popup->GetComponent<eng::Animator>() : nullptr);
  const double until = Now() + 2.5;
  // Open means that the animator is in its "Open" state and has played it to the end
  // (normalizedTime 1). A popup without an animator skips the loop and gets only the short pause
  // below.
  while (popup && anim && Now() < until && (!anim->IsInState("Open") || anim->normalizedTime() < 1))
    co_await eng::NextFrame();
  co_await eng::WaitSeconds(0.3f);
}

eng::Routine PanelGamesDemo::Play(eng::Ref<eng::SceneObject> popup, eng::Ref<LevelManager> level) {
  if (!popup) co_return;
  co_await WaitOpen(popup);
  if (!popup) co_return;
  // Both are fetched before the game is played, because Close needs them after the game's routine
  // has returned.
  eng::Ref<eng::SceneObject> close, done;
  if (auto* bones = popup->GetComponent<BonePuzzleManager>()) {
    close = bones->closeButton ? bones->closeButton->gameObject() : nullptr;
    done = bones->closeButtonFinishedAnimationHolder;
    eng::Log::Info("demo player: sets the bones");
    co_await SetBones(eng::Ref<BonePuzzleManager>(bones));
  } else if (auto* germs = popup->GetComponent<MouthBacteriaItemGameManager>()) {
    close = popup->FindChild("AnimationHolder/Body/Button");
    done = germs->closeButtonFinishedAnimationHolder;
    eng::Log::Info("demo player: hunts the germs");
    co_await HuntGerms(eng::Ref<MouthBacteriaItemGameManager>(germs), popup);
  } else if (auto* tooth = popup->GetComponentInChildren<ToothFillingGame>(true)) {
    close = tooth->closeFillingWindowButton ? tooth->closeFillingWindowButton->gameObject() : nullptr;
    done = tooth->closeButtonFinishedAnimationHolder;
    eng::Log::Info("demo player: traces the stars");
    co_await TraceStars(eng::Ref<ToothFillingGame>(tooth));
  }
  // Runs however the game ended, also after its routine gave up. If no branch matched, the button
  // is null and Close returns without a tap.
  co_await Close(close, done, level);
}

eng::Routine PanelGamesDemo::Close(eng::Ref<eng::SceneObject> button, eng::Ref<eng::SceneObject> done,
                                   eng::Ref<LevelManager> level) {
  // A child waits for the "done" look on the close button (the button is locked until then).
  const double until = Now() + 8;
  // Without a `done` object a tappable button is enough. After eight seconds the button is tapped
  // whatever its state.
  while (button && Now() < until && (!Autoplay::Tappable(button.get()) || (done && !done->activeInHierarchy())))
    co_await eng::NextFrame();
  if (!button) co_return;
  co_await eng::WaitSeconds(0.4f);
  if (!button) co_return;
  co_await player_.Tap(Autoplay::ButtonPoint(button.get()));
  const double closing = Now() + 2;
  // Keeps the caller waiting until the menu has cleared both popup flags, for two seconds at most.
  while (level && Now() < closing && level->menuManager && (level->menuManager->popupOpened || level->menuManager->popupFullyOpened))
    co_await eng::NextFrame();
}

// --- the bone puzzle ---------------------------------------------------------------

eng::Routine PanelGamesDemo::SetBones(eng::Ref<BonePuzzleManager> game) {
  // Pieces are collected only once the game reports its start, or after two seconds without it.
  for (double until = Now() + 2; game && !game->gameStarted && Now() < until;) co_await eng::NextFrame();
  if (!game) co_return;
  std::vector<eng::Ref<BonePartScript>> pieces, slots;
  // Movable pieces and fixed slots are the same component; its `part` flag sorts each into one of
  // the two lists.
  for (BonePartScript* b : game->gameObject()->GetComponentsInChildren<BonePartScript>(false))
    (b->part ? pieces : slots).emplace_back(b);
  // Pieces are laid in the order of their numbers, whatever their order in the scene.
  std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a->boneIndex < b->boneIndex; });
  for (auto& piece : pieces) {
    eng::Ref<BonePartScript> slot;
    for (auto& s : slots)
      if (s && piece && s->boneIndex == piece->boneIndex) slot = s;
    // A drag that did not match is repeated, three tries in all; a piece without a slot of its
    // number is left alone.
    for (int attempt = 0; attempt < 3 && piece && slot && !piece->boneMatched; ++attempt) {
      player_.Press(Autoplay::ButtonPoint(piece->gameObject()));
      // Two frames pass between the press and the first move, so the game can take up the drag
      // before the finger travels.
      co_await eng::NextFrame();
      co_await eng::NextFrame();
      const eng::Vec2 to = Autoplay::ScreenOf(slot->gameObject());
      co_await player_.Glide(to, 0.5f);
      // The finger stays down and keeps sending moves over the slot until the match is noted, for
      // one second at most. Lifting right after the glide could end the drag before the game has
      // seen the piece arrive.
      for (double until = Now() + 1; piece && !piece->boneMatched && Now() < until;) {
        player_.MoveFinger(to);
        co_await eng::NextFrame();
      }
      player_.Lift();
      co_await eng::WaitSeconds(0.4f);
    }
  }
  // The score is a static counter of the manager. The wait lets it catch up with the last piece
  // before Play goes on to the close button.
  for (double until = Now() + 3; game && BonePuzzleManager::points < game->maxPoints && Now() < until;)
    co_await eng::NextFrame();
}

// --- the tooth filling -------------------------------------------------------------

eng::Routine PanelGamesDemo::TraceStars(eng::Ref<ToothFillingGame> game) {
  for (int attempt = 0; attempt < 3 && game && !game->gameWon; ++attempt) {
    std::vector<eng::Ref<eng::SceneObject>> stars;
    // Searching by name gives the order Star1 to Star6 however the game's own list is arranged.
    for (int n = 1; n <= 6; ++n)
      for (auto& s : game->stars)
        if (s && s->name() == "Star" + std::to_string(n)) stars.push_back(s);
    // A missing star or two with one name both change the count. The stroke is then not tried, and
    // Play goes on to Close.
    if (stars.size() != 6) {
      eng::Log::Warning("demo player: the tooth has ", stars.size(), " stars of its six");
      co_return;
    }
    // One stroke from the first star to the last, resting a moment on each.
    player_.Press(Autoplay::ScreenOf(stars[0].get()));
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    for (size_t k = 1; k < stars.size() && game && stars[k]; ++k) {
      co_await player_.Glide(Autoplay::ScreenOf(stars[k].get()), 0.3f);
      // Repeats the finger's present position for four frames, so the game sees it rest on the
      // star and not just pass by.
      for (int f = 0; f < 4; ++f) {
        player_.MoveFinger(player_.fingerAt());
        co_await eng::NextFrame();
      }
    }
    // Stands outside the loop, so the finger also comes up when a star or the game vanished during
    // the stroke.
    player_.Lift();
    co_await eng::WaitSeconds(0.5f);
  }
}

// --- the mouth bacteria ------------------------------------------------------------

eng::Routine PanelGamesDemo::LightUp(eng::Ref<eng::SceneObject> light, eng::Ref<eng::SceneObject> spot) {
  eng::SceneObject* grip = light ? light->FindChild("Grip") : nullptr;
  if (!grip || !spot) co_return;
  const eng::Vec2 at = Autoplay::ButtonPoint(grip);
  const eng::Vec2 window = Autoplay::ScreenOf(light.get()) - at;  // the lit window from the finger on the grip
  player_.Press(at);
  co_await eng::NextFrame();
  co_await eng::NextFrame();
  // The drag is checked before moving: without a hold the glide would leave the light where it is.
  // The finger is lifted before returning, so the next attempt starts with a fresh press.
  if (auto* drag = light ? light->GetComponent<BlacknesDragScript>() : nullptr; !drag || !drag->isHoldingItem) {
    player_.Lift();
    eng::Log::Warning("demo player: the press on the light's grip did not pick the light up");
    co_await eng::WaitSeconds(0.5f);
    co_return;
  }
  // Example: grip at (360, 340) and window at (300, 400) give an offset of (-60, 60). For a spot
  // at (500, 500) the finger goes to (560, 440), which brings the window onto the spot.
  const eng::Vec2 goal = Autoplay::ScreenOf(spot.get()) - window;
  co_await player_.Glide(goal, 0.45f);
  // The light may still be catching up with the finger, so the real distance is measured each
  // frame; under 30 pixels counts as there.
  for (double until = Now() + 1.2; light && spot && Now() < until;) {
    player_.MoveFinger(goal);
    co_await eng::NextFrame();
    if (eng::Vec2::Distance(Autoplay::ScreenOf(light.get()), Autoplay::ScreenOf(spot.get())) < 30) break;
  }
  player_.Lift();
  // Gives the game a few frames to react to the light before the caller looks at what it
  // uncovered.
  for (int f = 0; f < 4; ++f) co_await eng::NextFrame();
}

eng::Routine PanelGamesDemo::HuntGerms(eng::Ref<MouthBacteriaItemGameManager> game, eng::Ref<eng::SceneObject> popup) {
  eng::Ref<eng::SceneObject> light = game ? game->subitem : nullptr;
  // The 40 seconds cover the whole hunt, not one germ. A germ that was missed is simply chosen
  // again in a later round.
  for (double until = Now() + 40; game && light && MouthBacteriaItemGameManager::points < game->pointsForLevelComplete &&
                                  Now() < until;) {
    eng::Ref<eng::SceneObject> germ(NextGerm(*game, light.get()));
    if (!germ) {
      co_await eng::WaitSeconds(0.25f);  // the next one is on its way
      continue;
    }
    co_await LightUp(light, germ);
    // The germ is looked up again because it may have gone while the light was moving.
    auto* bug = germ ? germ->GetComponent<Bacteria>() : nullptr;
    // The child taps the germ's moving picture (its body's first child).
    eng::SceneObject* body = bug ? germ->GetChild(0) : nullptr;
    eng::SceneObject* picture = body && body->GetChild(0) ? body->GetChild(0) : body;
    // A germ that the light did not reveal is not tapped; the next round moves the light again.
    if (picture && bug->visible && !bug->alreadySquashed) co_await player_.Tap(Autoplay::ButtonPoint(picture));
    co_await eng::WaitSeconds(0.3f);
  }
  // The sore spots deep in the throat, each in the light, with the panel's swab.
  eng::Ref<HoldItemOverItem> swab;
  if (popup)
    for (HoldItemOverItem* h : popup->GetComponentsInChildren<HoldItemOverItem>(false))
      if (h->drag()) swab = h;
  for (size_t i = 0; swab && i < swab->targetItems.size(); ++i) {
    // itemsDone has the same indexes as targetItems, so entry i tells whether spot i is treated.
    for (int attempt = 0; attempt < 2 && swab && !swab->itemsDone[i]; ++attempt) {
      eng::Ref<eng::SceneObject> spot = swab->targetItems[i];
      // Leaves only the attempts for this spot; the outer loop goes on with the next one.
      if (!spot || !spot->parent()) break;
      co_await LightUp(light, eng::Ref<eng::SceneObject>(spot->parent()));
      auto* box = spot ? spot->GetComponent<eng::Collider2D>() : nullptr;
      // A spot whose collider is still off cannot be treated yet, so the light is placed once more
      // on the next attempt.
      if (!swab || !box || !box->enabled()) continue;
      ItemDragScript* d = swab->drag();
      // After an earlier spot the swab may still be travelling home with its drag switched off. A
      // press made then would not pick it up.
      for (double until = Now() + 3; swab && d && (d->returningToStartPosition || !d->enabled()) && Now() < until;)
        co_await eng::NextFrame();
      if (!swab) break;
      const eng::Vec2 at = ToScreen(swab->gameObject()->position());
      // The finger presses the swab's own position, while ScreenOf gives the point that must touch
      // the spot. The difference is taken off the goal, as with the light's window.
      const eng::Vec2 tip = Autoplay::ScreenOf(swab->gameObject()) - at;
      player_.Press(at);
      co_await eng::NextFrame();
      co_await eng::NextFrame();
      const eng::Vec2 goal = Autoplay::ScreenOf(spot.get()) - tip;
      co_await player_.Glide(goal, 0.45f);
      // Treating takes time under the swab, so the finger holds there until the spot is marked
      // done or five seconds have passed.
      for (double until = Now() + 5; swab && !swab->itemsDone[i] && Now() < until;) {
        player_.MoveFinger(goal);
        co_await eng::NextFrame();
      }
      player_.Lift();
      co_await eng::WaitSeconds(0.6f);
    }
  }
}

// --- the X-ray frame -----------------------------------------------------------------

eng::Routine PanelGamesDemo::ScanWithFrame(eng::Ref<eng::SceneObject> frame, eng::Vec2 tip) {
  auto* xray = frame ? frame->GetComponent<Rendgen>() : nullptr;
  eng::Ref<eng::SceneObject> bones = xray ? xray->bonesImage : nullptr;
  if (!bones) co_return;
  eng::Log::Info("demo player: looks at the bones with ", frame->name());
  // Over the palm, the little finger's side and the thumb, in the bones' own space (canvas units of the hand).
  static constexpr eng::Vec2 kPath[] = {{-70, 30}, {0, -50}, {160, 0}};
  for (eng::Vec2 p : kPath) {
    auto* d = frame ? frame->GetComponent<ItemDragScript>() : nullptr;
    // Ends the sweep as soon as the frame is no longer held, since further moves would carry
    // nothing.
    if (!bones || !d || !d->isHoldingItem) break;
    // Worked out anew for each point, so the sweep follows the hand if it has moved. Taking off
    // `tip` puts the frame's screen, not the finger, on the point.
    const eng::Vec2 goal = ToScreen(bones->TransformPoint({p.x, p.y, 0})) - tip;
    co_await player_.Glide(goal, 0.45f);
    for (int f = 0; f < 10; ++f) {
      player_.MoveFinger(goal);
      co_await eng::NextFrame();
    }
  }
}

}  // namespace hc
