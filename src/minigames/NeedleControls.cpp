/*
 * Runs a sewing game from a set-up routine, through needle movement and stitches, to a completion
 * routine. OnEnable captures the tool's spot and starts SetUp, which opens play as its last act.
 * Update pulls the needle after the finger and switches its collider, while NeedleScript reports
 * sewn lines to Stitched, which counts them and starts the completion after the last. The flags
 * playing_ and completing_ decide when stitches count and hold the ending to one run per set-up.
 */
#include "minigames/NeedleControls.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "minigames/MiniGameReport.h"
#include "minigames/NeedleScript.h"
#include "treatment/GameSound.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemGame.h"
#include "treatment/LevelManager.h"
#include "treatment/SceneUtil.h"

namespace hc {
namespace {

const char* const kWoundStates[] = {"FirstStich", "SecondStich", "ThirdStich"};

}  // namespace

void NeedleControls::Awake() {
  // Drawn once in Awake and not in SetUp, so a wound keeps its angle when the panel is opened
  // again.
  woundAngle1 = eng::Random::Range(-30, 30);
  woundAngle2 = eng::Random::Range(-30, 30);
  // Saved before Update can move the needle; SetUp puts it back here for each new game.
  if (needle) needleStart_ = needle->localPosition();
}

void NeedleControls::OnEnable() {
  needleControls = this;
  holdingMouseDown = false;
  // Taken as the panel opens: the tool goes home while the wound is sewn.
  opener_.Capture(needleItem.get());
  // Must be set before SetUp starts, since the routine picks the angle from it ahead of its first
  // wait.
  woundIndex = opener_.index();
  StartRoutine(SetUp());
}

void NeedleControls::StartGame() { StartRoutine(SetUp()); }

eng::Routine NeedleControls::SetUp() {
  playing_ = false;
  completing_ = false;
  sewnLines_.clear();
  if (eng::SceneObject* n = needle.get()) {
    n->SetLocalPosition(needleStart_);
    // The collider stays off until Update finds the needle near the finger, so moving it back to
    // its start cannot touch a stitch point.
    if (auto* box = n->GetComponent<eng::Collider2D>()) box->SetEnabled(false);
    // A start point left from an earlier game must not pair with an end point in this one.
    if (auto* script = n->GetComponent<NeedleScript>()) script->lastColliderName.clear();
  }
  // With woundIndex 0 and woundAngle1 = 20 the wound is turned to 20 degrees and the needle to
  // 200. For an index other than 0 or 1, -1 included, both keep the turn they have.
  const int angle = woundIndex == 0 ? woundAngle1 : woundIndex == 1 ? woundAngle2 : 0;
  if (woundIndex == 0 || woundIndex == 1) {
    if (eng::SceneObject* holder = woundAnimationHolder ? woundAnimationHolder->parent() : nullptr)
      holder->SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
    if (eng::SceneObject* n = needle.get()) n->SetLocalEulerAngles({0, 0, static_cast<float>(angle + 180)});
  }
  Show(closeButtonFinishedAnimationHolder, false);
  co_await eng::WaitSeconds(0.2f);
  gameStarted = true;
  threadsPatched = 0;
  for (auto& t : threads) PlayState(AnimatorOf(t.get()), "Empty");
  PlayState(AnimatorOf(woundAnimationHolder.get()), "Empty");
  // Set last, after the wait and the reset of threadsPatched: a stitch accepted earlier would have
  // its count wiped and its line state replaced by "Empty".
  playing_ = true;
}

void NeedleControls::MouseDown() { holdingMouseDown = true; }
void NeedleControls::MouseUp() { holdingMouseDown = false; }

void NeedleControls::Update() {
  eng::SceneObject* n = needle.get();
  eng::Camera* cam = eng::Camera::main();
  if (!holdingMouseDown || !n || !cam) return;
  const eng::Vec2 p = eng::Input::mousePosition();
  const eng::Vec3 target = cam->ScreenToWorldPoint({p.x, p.y, 100});
  // At speed 10 a frame of 0.02 s covers 0.2 of the way to the finger. A slow frame of 0.2 s would
  // give 2, which the clamp cuts to 1, so the needle lands on the finger and does not shoot past
  // it.
  const float f = std::clamp(needleMovementSpeed * eng::Time::deltaTime(), 0.0f, 1.0f);
  const eng::Vec3 at = eng::Vec3::Lerp(n->position(), target, f);
  n->SetPosition(at);
  if (auto* box = n->GetComponent<eng::Collider2D>()) {
    // Only x and y count, so a difference in depth between needle and finger does not stop the
    // sewing.
    const eng::Vec2 gap{target.x - at.x, target.y - at.y};
    box->SetEnabled(gap.Length() <= sewingDistance);
  }
}

void NeedleControls::AddPoint() { ++threadsPatched; }

// Reaches equality because Stitched counts each line at most once, which makes the number of
// threads the number of points needed.
bool NeedleControls::CheckForLevelFinished() const { return threadsPatched == static_cast<int>(threads.size()); }

void NeedleControls::Stitched(eng::SceneObject* line) {
  if (!playing_ || completing_ || !line) return;
  if (std::find(sewnLines_.begin(), sewnLines_.end(), line) != sewnLines_.end()) return;  // each line once
  sewnLines_.push_back(line);
  // Uses the count before AddPoint raises it: the first line finds 0 and plays "FirstStich", the
  // third finds 2 and plays "ThirdStich". The bounds keep a fourth line from reading past the
  // three names.
  if (threadsPatched >= 0 && threadsPatched < 3) PlayState(AnimatorOf(woundAnimationHolder.get()), kWoundStates[threadsPatched]);
  PlayState(AnimatorOf(line), "Stiched");
  PlayGameSound(stitchSound);
  AddPoint();
  if (CheckForLevelFinished()) GameCompleted();
}

void NeedleControls::GameCompleted() {
  if (completing_) return;  // the completion runs once per game
  completing_ = true;
  playing_ = false;
  // Lets go of the needle, so Update stops moving it during the completion.
  holdingMouseDown = false;
  StartRoutine(Completion());
}

eng::Routine NeedleControls::Completion() {
  LevelManager* lm = LevelManager::levelManager.get();
  if (lm) lm->PlaySuccessEffect();
  auto* game = GetComponent<ItemGame>();
  if (game) game->GameFinished();
  // Counted by the game's report when it is part of the phase; the tool's own then stays silent.
  const bool countedByGame = game && game->partOfPhase;
  if (HoldItemOverItem* tool = needleItem.get()) Show(tool->buttonsHolder, false);
  MiniGameReport::Done(*this);
  PlayGameSound(doneSound);
  co_await eng::WaitSeconds(0.2f);

  // Looked up again after the wait instead of carried across it, because the tool may have gone in
  // the meantime.
  HoldItemOverItem* tool = needleItem.get();
  const bool marked = opener_.MarkDone(tool, "NeedleControls");
  // A true result from MarkDone means that the tool exists and the index fits itemsDone.
  // targetItems is a separate list, so its size is tested here as well.
  eng::SceneObject* wound = marked && woundIndex < static_cast<int>(tool->targetItems.size())
                                ? tool->targetItems[woundIndex].get()
                                : nullptr;
  Show(closeButtonFinishedAnimationHolder, true);
  const bool allDone = tool && marked && tool->CheckIfAllItemsAreFinished();
  if (allDone) {
    if (countedByGame) {
      // Sets the flag without reporting, so a later once-only report by the tool does not count
      // the step again.
      tool->completionReported = true;
    } else if (tool->ReportCompletionOnce()) {
      if (LevelManager* now = LevelManager::levelManager.get(); now && now->CheckIfPhaseIsFinished()) {
        now->PlaySuccessEffect();
        now->ReportCompletionNextStep();
      }
    }
    if (tool->finishedUsingItemMarkHolder)
      PlayState(AnimatorOf(tool->finishedUsingItemMarkHolder.get()), "ItemDoneAnimation");
  }
  if (wound) {
    ShowSewnLook(wound);
    if (tool->playFinishedItemUsingParticle) PlayParticleHolder(wound);
    if (tool->hideTargetGraphics)
      if (eng::SceneObject* holder = wound->FindChild("AnimationHolder")) holder->SetActive(false);
  }
  // Only the completion that finishes the tool waits here, which gives its tick animation 0.7 s
  // before the tool bar returns.
  if (allDone) co_await eng::WaitSeconds(0.7f);
  if (HoldItemOverItem* t = needleItem.get()) {
    Show(t->buttonsHolder, true);
    t->EnableMovementForAllItems();
  }
  co_await eng::WaitSeconds(1.5f);
  eng::Log::Info("完成小游戏");
}

void NeedleControls::ShowSewnLook(eng::SceneObject* wound) const {
  // The wound's first child holds the two looks: its child 0 is the open one and its child 1 the
  // sewn one. The sewn look needs both its object active and its image enabled to be seen.
  eng::SceneObject* look = wound && wound->childCount() > 0 ? wound->GetChild(0) : nullptr;
  if (!look || look->childCount() < 2) {
    eng::Log::Warning("NeedleControls: the wound \"", wound ? wound->name() : "?", "\" has no open and sewn look");
    return;
  }
  if (auto* open = look->GetChild(0)->GetComponent<eng::Image>()) open->SetEnabled(false);
  eng::SceneObject* sewn = look->GetChild(1);
  sewn->SetActive(true);
  if (auto* image = sewn->GetComponent<eng::Image>()) image->SetEnabled(true);
}

// Gives back the tool bar and movement just as the end of Completion does, so leaving in mid-game
// does not keep the tools locked. Doing both is harmless, as each sets the same state.
void NeedleControls::OnMiniGameClosed() {
  holdingMouseDown = false;
  if (HoldItemOverItem* tool = needleItem.get()) {
    Show(tool->buttonsHolder, true);
    tool->EnableMovementForAllItems();
  }
}

void NeedleControls::Reflect(eng::TypeBuilder<NeedleControls>& t) {
  using T = NeedleControls;
  t.Field("needleMovementSpeed", &T::needleMovementSpeed)
      .Field("threads", &T::threads)
      .Field("needle", &T::needle)
      .Field("woundAnimationHolder", &T::woundAnimationHolder)
      .Field("closeButtonFinishedAnimationHolder", &T::closeButtonFinishedAnimationHolder)
      .Field("needleItem", &T::needleItem)
      .Field("sewingDistance", &T::sewingDistance)
      .Field("stitchSound", &T::stitchSound)
      .Field("doneSound", &T::doneSound)
      .Method("StartGame", &T::StartGame)
      .Method("MouseDown", &T::MouseDown)
      .Method("MouseUp", &T::MouseUp)
      .Method("AddPoint", &T::AddPoint)
      .Method("GameCompleted", &T::GameCompleted)
      .Method("OnMiniGameClosed", &T::OnMiniGameClosed);
}

}  // namespace hc
