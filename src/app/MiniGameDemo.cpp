/*
 * Plays the special tools of a level with the demo finger, as coroutines that run over many
 * frames. The NextSideTool, NextTapingTool and NextDecoration searches return a usable tool or
 * null, and the matching routine then presses on it, glides its working point to a spot, lifts and
 * waits for the result. WaitWhileBusy also answers popups that the work opens, through
 * AnswerPopup, which hands mini-game panels to their own players. Side tools and decorations go
 * into used_ when their routine starts, so NewLevel has to clear that list between levels. Objects
 * can vanish while a routine is suspended, hence the Refs tested again after waits.
 */
#include "app/MiniGameDemo.h"

#include <algorithm>

#include "app/Autoplay.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "minigames/PopupItem.h"
#include "minigames/SideTool.h"
#include "minigames/StickerTool.h"
#include "minigames/TapingItem.h"
#include "minigames/ToothPopup.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"
#include "treatment/Menu.h"
#include "treatment/MenuManager.h"
#include "treatment/ToolHooks.h"
#include "treatment/VideoItem.h"

namespace hc {
namespace {

eng::Vec2 ToScreen(eng::Vec3 world) {
  return eng::RectTransformUtility::WorldToScreenPoint(eng::Camera::main(), world);
}

bool Live(const eng::SceneObject* obj) { return obj && obj->activeInHierarchy(); }

// A tool at rest in its place, free to be picked up.
bool AtRest(const ItemDragScript* d) { return d && d->enabled() && !d->returningToStartPosition && !d->isHoldingItem; }

// Prefers the menu manager's current popup, but only while it is active in the scene; otherwise
// the first active entry of disabledObjects counts as the open one. Null means nothing is on
// screen to answer.
eng::SceneObject* OpenPopup(const LevelManager& lm) {
  MenuManager* mm = lm.menuManager.get();
  if (!mm) return nullptr;
  if (Menu* m = mm->currentPopUpMenu.get(); m && Live(m->gameObject())) return m->gameObject();
  for (auto& p : mm->disabledObjects)
    if (Live(p.get())) return p.get();
  return nullptr;
}

// Where the finger takes hold of a tool, and where the tool's working point
// (its trigger) sits from there once it follows the finger.
struct Grip {
  // tip is an offset from at, not a screen position. With the tool at (100, 100) and its trigger
  // at (130, 180), tip is (30, 80); to bring the trigger to a spot at (500, 400) the finger must
  // go to (470, 320), which is the spot minus tip.
  eng::Vec2 at, tip;
};
Grip GripOf(const eng::SceneObject* tool) {
  const eng::Vec2 at = ToScreen(tool->position());
  return {at, Autoplay::ScreenOf(tool) - at};
}

// The button a child taps to open the chooser popup of `tool`, if one is on screen.
eng::SceneObject* ChooserButtonFor(const eng::SceneObject* tool) {
  eng::Engine& engine = *eng::Engine::Current();
  for (eng::Button* b : engine.FindObjectsOfType<eng::Button>()) {
    if (!Autoplay::Tappable(b->gameObject())) continue;
    // The link from button to tool is read from the button's click calls: a ShowPopUpMenu call
    // names a popup, and a PopupItem inside that popup names the tool it is for.
    for (const eng::SceneCall& call : b->onClickCalls) {
      eng::SceneObject* popup = call.method == "ShowPopUpMenu" ? call.objectArg.get() : nullptr;
      if (!popup) continue;
      for (PopupItem* item : popup->GetComponentsInChildren<PopupItem>(true))
        if (item->itemForThisPopup.get() == tool) return b->gameObject();
    }
  }
  return nullptr;
}

}  // namespace

// Entries are bare addresses, so they must not outlive the level: a new object placed at an old
// address would be taken for a used one and passed over.
void MiniGameDemo::NewLevel() { used_.clear(); }

bool MiniGameDemo::Used(const eng::Object* tool) const {
  return std::find(used_.begin(), used_.end(), tool) != used_.end();
}

// The manager's flags alone are not enough; an active popup object must be found too, so that
// AnswerPopup has something to work on.
bool MiniGameDemo::PopupOpen(const LevelManager& lm) {
  MenuManager* mm = lm.menuManager.get();
  return mm && (mm->popupOpened || mm->popupFullyOpened) && OpenPopup(lm);
}

// One unfinished DressingHooks component is enough to hold the tool back; a tool without such a
// component is ready.
bool MiniGameDemo::DressingReady(const eng::SceneObject& tool) {
  for (auto& c : tool.components())
    if (auto* dressing = dynamic_cast<DressingHooks*>(c.get()); dressing && !dressing->CheckIfLastTwoItemsAreFinished())
      return false;
  return true;
}

bool MiniGameDemo::AlreadyChosen(const LevelManager& lm, const eng::SceneObject* spot) {
  if (!spot) return false;
  return (spot->name() == "RottenTooth1" && lm.toothOneSet) || (spot->name() == "RottenTooth2" && lm.toothTwoSet);
}

// --- popups ---------------------------------------------------------------------------

eng::Routine MiniGameDemo::AnswerPopup(eng::Ref<LevelManager> level) {
  // A level that is gone and a level without a popup both end the routine at once, without waiting
  // a frame.
  eng::Ref<eng::SceneObject> popup = level ? OpenPopup(*level) : nullptr;
  if (!popup) co_return;
  if (PanelGamesDemo::IsGamePanel(popup.get())) {
    co_await panels_.Play(popup, level);
    co_return;
  }
  if (BrewStitchDemo::IsGamePanel(popup.get())) {
    co_await brewStitch_.Play(popup, level);
    co_return;
  }
  // A child waits for the popup to open (the thermometer's reading to rise).
  eng::Animator* anim = popup->GetComponent<eng::Animator>();
  eng::Ref<eng::Animator> animRef(anim);
  // Waits until the Open state has played through once (normalizedTime reaches 1), for 2.5 seconds
  // at most. A popup without an Animator meets no early exit and takes the full time.
  for (float t = 0; t < 2.5f && popup && (!animRef || !animRef->IsInState("Open") || animRef->normalizedTime() < 1);
       t += eng::Time::deltaTime())
    co_await eng::NextFrame();
  co_await eng::WaitSeconds(0.3f);
  // The popup may have closed or been destroyed during the waits, so it is checked again before
  // its buttons are read.
  if (!popup || !popup->activeInHierarchy()) co_return;
  std::vector<eng::SceneObject*> choices;
  for (eng::Button* b : popup->GetComponentsInChildren<eng::Button>(false)) {
    eng::SceneObject* o = b->gameObject();
    if (!b->enabled() || !Autoplay::Tappable(o)) continue;
    if (o->GetComponent<PopupItem>() || o->GetComponent<ToothPopup>()) choices.push_back(o);
  }
  eng::SceneObject* tap = nullptr;
  if (!choices.empty()) {
    // choice_ carries over from popup to popup, which is what varies the picks: with three
    // choices, the values 0, 1, 2, 3 select entries 0, 1, 2, 0. It does not advance when the close
    // button is used.
    tap = choices[static_cast<size_t>(choice_++) % choices.size()];
  } else if (eng::SceneObject* close = popup->FindChild("AnimationHolder/Body/CloseButton"); Autoplay::Tappable(close)) {
    tap = close;
  }
  if (!tap) {
    eng::Log::Warning("demo player: the popup \"", popup->name(), "\" shows nothing to tap");
    co_await eng::WaitSeconds(0.5f);
    co_return;
  }
  eng::Log::Info("demo player: picks ", tap->name(), " in ", popup->name());
  co_await player_.Tap(Autoplay::ButtonPoint(tap));
  // Gives the popup up to 2 seconds to go away, so that a caller looking again does not answer the
  // same popup while it is still closing.
  for (float t = 0; t < 2 && level && PopupOpen(*level); t += eng::Time::deltaTime()) co_await eng::NextFrame();
}

eng::Routine MiniGameDemo::PressOn(eng::Vec2 at) {
  player_.Press(at);
  co_await eng::NextFrame();
  co_await eng::NextFrame();
}

eng::Routine MiniGameDemo::WaitWhileBusy(eng::Ref<LevelManager> level, eng::SceneObject* tool, float seconds) {
  // Until the tool is home and free again, answering what its work opens.
  eng::Ref<eng::SceneObject> ref(tool);
  // The loop step adds a single frame's time after an answered popup too, so the seconds limit
  // measures waiting for the tool and hardly counts the time spent in popups.
  for (float t = 0; t < seconds && ref && level; t += eng::Time::deltaTime()) {
    if (PopupOpen(*level)) {
      co_await AnswerPopup(level);
      continue;
    }
    auto* d = ref->GetComponent<ItemDragScript>();
    if (AtRest(d) && !d->ToolKeepsItsPlace()) break;
    co_await eng::NextFrame();
  }
}

// --- side tools -------------------------------------------------------------------------

SideTool* MiniGameDemo::NextSideTool(LevelManager& lm) {
  if (!lm.sidetoolsHolder) return nullptr;
  for (auto& child : lm.sidetoolsHolder->children()) {
    auto* tool = child->GetComponent<SideTool>();
    if (!tool || !Live(child.get()) || Used(tool) || tool->doingWork || !AtRest(tool->drag())) continue;
    // The spot needs an enabled collider as well as being visible; a side tool whose spot has none
    // is passed over for now and may be returned by a later search.
    eng::SceneObject* spot = tool->target.get();
    auto* box = spot ? spot->GetComponent<eng::Collider2D>() : nullptr;
    if (Live(spot) && box && box->enabled()) return tool;
  }
  return nullptr;
}

eng::Routine MiniGameDemo::UseSideTool(eng::Ref<SideTool> tool, eng::Ref<LevelManager> level) {
  // Marked before the attempt, so a tool that could not be picked up is not tried again in this
  // level.
  used_.push_back(tool.get());
  eng::SceneObject* self = tool->gameObject();
  eng::Ref<ItemDragScript> drag(tool->drag());
  const Grip grip = GripOf(self);
  co_await PressOn(grip.at);
  if (!tool || !drag || !drag->isHoldingItem) {
    player_.Lift();
    co_return;
  }
  eng::Log::Info("demo player: lets ", self->name(), " fly");
  const eng::Vec2 goal = Autoplay::ScreenOf(tool->target.get()) - grip.tip;
  // Glides at about 1400 pixels a second within limits: 700 pixels take 0.5 seconds, 100 pixels
  // are slowed to 0.2 and 2000 pixels are cut to 0.6.
  co_await player_.Glide(goal, std::clamp((goal - player_.fingerAt()).Length() / 1400.0f, 0.2f, 0.6f));
  // The finger stays down on the goal, sending a move each frame, until the tool reports work or 2
  // seconds have passed; only then is it lifted.
  for (float t = 0; t < 2 && tool && !tool->doingWork; t += eng::Time::deltaTime()) {
    player_.MoveFinger(goal);
    co_await eng::NextFrame();
  }
  player_.Lift();
  co_await eng::NextFrame();
  if (tool) co_await WaitWhileBusy(level, tool->gameObject(), 15);
}

// --- taping ---------------------------------------------------------------------------------

TapingItem* MiniGameDemo::NextTapingTool(LevelManager& lm) const {
  const int phase = lm.currentPhase;
  // currentPhase is used as an index into phaseItems, so a value outside the list means there is
  // no tool to offer.
  if (phase < 0 || phase >= static_cast<int>(lm.phaseItems.size())) return nullptr;
  for (auto& item : lm.phaseItems[phase]) {
    auto* tool = item ? item->GetComponent<TapingItem>() : nullptr;
    if (!tool || !Live(item.get()) || tool->completionReported || !tool->enabled() || item->GetComponent<VideoItem>())
      continue;
    for (size_t i = 0; i < tool->targetItems.size(); ++i)
      if (!tool->itemsDone[i] && Live(tool->targetItems[i].get())) return tool;
  }
  return nullptr;
}

eng::Routine MiniGameDemo::UseTapingTool(eng::Ref<TapingItem> tool, eng::Ref<LevelManager> level) {
  // Each pass handles one spot with a fresh pick-up. An early return loses nothing: the tool is
  // not put in used_, so NextTapingTool can offer it again and the next run skips the spots
  // already done.
  for (size_t i = 0; tool && i < tool->targetItems.size(); ++i) {
    if (tool->itemsDone[i]) continue;
    eng::Ref<eng::SceneObject> spot = tool->targetItems[i];
    if (!Live(spot.get())) continue;
    // After the previous spot the tool may still be on its way home; pressing before it rests
    // would miss it.
    co_await WaitWhileBusy(level, tool->gameObject(), 4);
    if (!tool || !AtRest(tool->drag())) co_return;
    const Grip grip = GripOf(tool->gameObject());
    co_await PressOn(grip.at);
    if (!tool || !tool->drag() || !tool->drag()->isHoldingItem) {
      player_.Lift();
      co_return;
    }
    const eng::Vec2 goal = Autoplay::ScreenOf(spot.get()) - grip.tip;
    co_await player_.Glide(goal, std::clamp((goal - player_.fingerAt()).Length() / 1400.0f, 0.15f, 0.6f));
    // Holding ends as soon as the tool starts arriving or already takes taps. The wait after the
    // lift then covers the rest of its arrival.
    for (float t = 0; t < 2 && tool && !tool->arriving() && !tool->readyForTapping; t += eng::Time::deltaTime()) {
      player_.MoveFinger(goal);
      co_await eng::NextFrame();
    }
    player_.Lift();
    for (float t = 0; t < 4 && tool && !tool->readyForTapping; t += eng::Time::deltaTime()) co_await eng::NextFrame();
    // Tap, tap, tap: each tap after the last one's animation.
    for (float t = 0; t < 15 && tool && tool->readyForTapping;) {
      if (tool->canTap) {
        co_await player_.Tap(Autoplay::ButtonPoint(tool->gameObject()));
        // A tap spans several frames, so it is charged as four of them against the 15 second
        // limit; at 60 frames a second that is about 0.07 seconds.
        t += 4 * eng::Time::deltaTime();
      } else {
        co_await eng::NextFrame();
        t += eng::Time::deltaTime();
      }
    }
  }
  if (tool) co_await WaitWhileBusy(level, tool->gameObject(), 4);
}

// --- decorations ------------------------------------------------------------------------------

StickerTool* MiniGameDemo::NextDecoration(LevelManager& lm) {
  for (auto& item : lm.outerItems) {
    auto* tool = item ? item->GetComponent<StickerTool>() : nullptr;
    if (tool && Live(item.get()) && !Used(tool) && AtRest(item->GetComponent<ItemDragScript>())) return tool;
  }
  return nullptr;
}

eng::Routine MiniGameDemo::Decorate(eng::Ref<StickerTool> tool, eng::Ref<LevelManager> level) {
  // Marked first, so the tool is offered once per level even if no place for it is found below.
  used_.push_back(tool.get());
  // First the chooser: a sticker or a colour.
  if (eng::SceneObject* chooser = ChooserButtonFor(tool->gameObject())) {
    co_await player_.Tap(Autoplay::ButtonPoint(chooser));
    // Allows the popup a second to appear. If it does not, the routine goes on and uses the tool
    // without a choice.
    for (float t = 0; t < 1 && level && !PopupOpen(*level); t += eng::Time::deltaTime()) co_await eng::NextFrame();
    if (level && PopupOpen(*level)) co_await AnswerPopup(level);
    co_await eng::WaitSeconds(0.4f);
  }
  if (!tool) co_return;
  // Held as Refs because the list is walked over many frames, and a place may be destroyed before
  // the finger reaches it.
  std::vector<eng::Ref<eng::SceneObject>> places;
  for (eng::SceneObject* o : eng::Engine::Current()->FindAllWithTag(tool->isStickerTool ? "Sticker" : "Tooth"))
    if (Live(o) && o->GetComponent<eng::Collider2D>() && o->GetComponent<eng::Image>()) places.emplace_back(o);
  if (places.empty()) co_return;
  const Grip grip = GripOf(tool->gameObject());
  co_await PressOn(grip.at);
  eng::Log::Info("demo player: decorates with ", tool->name());
  // One press serves the whole list: the finger stays down from place to place and is lifted after
  // the last one, or when the tool or a place disappears.
  for (auto& place : places) {
    if (!tool || !place) break;
    const eng::Vec2 goal = Autoplay::ScreenOf(place.get()) - grip.tip;
    co_await player_.Glide(goal, 0.35f);
    // Rests twelve frames on each place with a move in every frame, about 0.2 seconds at 60 frames
    // a second, before going on to the next.
    for (int f = 0; f < 12; ++f) {
      player_.MoveFinger(goal);
      co_await eng::NextFrame();
    }
  }
  player_.Lift();
  co_await eng::WaitSeconds(0.6f);
}

}  // namespace hc
