#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "bridge/ADCanvasIconInfo.h"
#include "bridge/ADCanvasInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "minigames/ClickItem.h"
#include "minigames/Rendgen.h"
#include "minigames/SideTool.h"
#include "minigames/StickerTool.h"
#include "minigames/TapingItem.h"
#include "modes/AmbulanceRide.h"
#include "modes/RideDemo.h"
#include "shell/ShellDemo.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"
#include "treatment/MenuManager.h"
#include "treatment/VideoItem.h"

namespace hc {
namespace {

// A native ad card on screen is closed with its x, as a child is shown to; the
// demo never taps the ad itself.
std::optional<ShellDemoTarget> AdCloseTap() {
  eng::Engine& engine = *eng::Engine::Current();
  if (auto* card = engine.FindObjectOfType<ADCanvasInfo>(); card && card->adShown())
    return ShellDemoTapOn(card->AdCloseIcon.get(), "ADCanvasInfo/AdCloseIcon");
  if (auto* icon = engine.FindObjectOfType<ADCanvasIconInfo>(); icon && icon->adShown()) {
    if (icon->Icon_miniAD && icon->Icon_miniAD->activeInHierarchy())
      return ShellDemoTapOn(icon->Icon_miniAdCloseIcon.get(), "ADCanvasIconInfo/Icon_miniAdCloseIcon");
    return ShellDemoTapOn(icon->Icon_AdCloseIcon.get(), "ADCanvasIconInfo/Icon_AdCloseIcon");
  }
  return std::nullopt;
}

/// What waits for a tap above the play: an ad card, then a shell screen.
std::optional<ShellDemoTarget> NextScreenTap() {
  if (auto close = AdCloseTap()) return close;
  return NextShellDemoTap();
}

eng::Vec2 ToScreen(eng::Vec3 world) {
  return eng::RectTransformUtility::WorldToScreenPoint(eng::Camera::main(), world);
}

bool ShownAndLive(const eng::Ref<eng::SceneObject>& obj) { return obj && obj->activeInHierarchy(); }

// A graphic a child can see: shown, and not see-through.
bool Visible(const eng::Graphic* g) {
  if (!g || !g->isActiveAndEnabled()) return false;
  const eng::SceneObject* o = g->gameObject();
  if (g->color.a * g->tintColor().a * eng::CanvasGroup::AlphaFor(o) < 0.05f) return false;
  if (auto* image = dynamic_cast<const eng::Image*>(g)) return image->GetSprite() || image->color.a > 0.05f;
  return true;
}

// The button's own picture, else the first visible picture under it.
const eng::Graphic* VisibleGraphic(const eng::SceneObject* obj) {
  if (auto* s = obj->GetComponent<eng::Selectable>(); s && Visible(s->targetGraphic.get())) return s->targetGraphic.get();
  if (auto* g = obj->GetComponent<eng::Graphic>(); Visible(g)) return g;
  for (auto* g : obj->GetComponentsInChildren<eng::Graphic>(false))
    if (Visible(g)) return g;
  return nullptr;
}

}  // namespace

void DemoInputSource::Poll(std::vector<eng::InputEvent>& out) {
  if (base_) base_->Poll(out);
  finger_.Poll(out);
}

eng::Vec2 Autoplay::ScreenOf(const eng::SceneObject* obj) {
  if (!obj) return {};
  if (auto* c = obj->GetComponent<eng::Collider2D>()) {
    eng::Rect b = c->bounds();
    return ToScreen({b.x + b.width / 2, b.y + b.height / 2, obj->position().z});
  }
  return ToScreen(obj->position());
}

eng::Vec2 Autoplay::ButtonPoint(const eng::SceneObject* obj) {
  // Where a child taps: the middle of the picture they see, never an
  // invisible hit area (a button that does not react there is a fault the
  // demo must run into).
  const eng::Graphic* g = obj ? VisibleGraphic(obj) : nullptr;
  eng::RectTransform* rt = g ? g->rectTransform() : nullptr;
  if (!rt) return obj ? ToScreen(obj->position()) : eng::Vec2{};
  eng::Canvas::EnsureLayout();
  eng::Vec3 c[4];
  rt->GetWorldCorners(c);
  eng::Canvas* canvas = g->canvas();
  const eng::Camera* cam = canvas ? canvas->rootCanvas()->eventCamera() : eng::Camera::main();
  return eng::RectTransformUtility::WorldToScreenPoint(cam, (c[0] + c[2]) * 0.5f);
}

bool Autoplay::Tappable(const eng::SceneObject* obj) {
  if (!obj || !obj->activeInHierarchy()) return false;
  if (!eng::CanvasGroup::InteractableFor(obj) || eng::CanvasGroup::AlphaFor(obj) < 0.9f) return false;
  if (auto* s = obj->GetComponent<eng::Selectable>(); s && !s->IsInteractable()) return false;
  return true;
}

void Autoplay::Start() {
  if (!input) {
    eng::Log::Warning("demo player: no input to play through; it stays idle");
    return;
  }
  StartRoutine(Run());
  StartRoutine(WatchInterrupts());
}

eng::Routine Autoplay::WatchInterrupts() {
  // Real time and a finger of its own: these screens pause the game, maybe
  // in the middle of a level whose finger still holds a tool.
  for (;;) {
    std::optional<ShellDemoTarget> tap = NextShellDemoInterruptTap();
    if (!tap) {
      co_await eng::WaitRealSeconds(0.1f);
      continue;
    }
    eng::Log::Info("demo player: taps ", tap->what);
    input->BeginTouch(interruptFingerId, tap->screen);
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    input->EndTouch(interruptFingerId, tap->screen);
    co_await eng::WaitRealSeconds(0.12f);
  }
}

eng::Routine Autoplay::Run() {
  for (;;) {
    // An ad card or a shell screen waiting for a tap is on top of everything.
    if (std::optional<ShellDemoTarget> tap = NextScreenTap()) {
      eng::Log::Info("demo player: taps ", tap->what);
      co_await Tap(tap->screen);
      co_await eng::WaitSeconds(0.6f);
      continue;
    }
    if (AmbulanceRide* ride = AmbulanceRide::current.get(); ride && !ride->finished()) {
      co_await PlayRide();
      continue;
    }
    // A handle, not a pointer: the controller goes with its scene, maybe while a level is played.
    eng::Ref<LevelManager> level = LevelManager::levelManager;
    LevelManager* lm = level.get();
    if (lm && lm == finished_.get()) {
      // Played through. Without a win screen from the shell, the next-patient button moves on.
      sinceFinished_ += 0.25f;
      if (sinceFinished_ > 3 && Tappable(lm->nextPatientButton.get())) {
        co_await Tap(ButtonPoint(lm->nextPatientButton.get()));
        sinceFinished_ = -1e9f;
      }
      co_await eng::WaitSeconds(0.25f);
      continue;
    }
    if (!lm || !lm->setUp) {
      co_await eng::WaitSeconds(0.25f);
      continue;
    }
    co_await PlayLevel(level);
    finished_ = level;  // gone already when the scene changed during the level
    sinceFinished_ = 0;
  }
}

void Autoplay::Press(eng::Vec2 at) {
  input->BeginTouch(fingerId, at);
  finger_ = at;
}

void Autoplay::MoveFinger(eng::Vec2 at) {
  finger_ = at;
  input->MoveTouch(fingerId, at);
}

void Autoplay::Lift() { input->EndTouch(fingerId, finger_); }

eng::Routine Autoplay::PlayRide() {
  co_await eng::WaitSeconds(0.8f);  // a look at the town first
  eng::SceneObject* ring = RideDemoStick();
  if (!ring) {
    eng::Log::Warning("demo player: the ride has no steering stick to hold");
    co_await eng::WaitSeconds(1.0f);
    co_return;
  }
  // Where a child puts a thumb: the middle of the ring it sees, then out toward its rim.
  const eng::Vec2 centre = ButtonPoint(ring);
  float reach = 100;
  if (auto* rt = ring->GetComponent<eng::RectTransform>()) {
    eng::Vec3 c[4];
    rt->GetWorldCorners(c);
    const eng::Camera* cam = nullptr;  // the ride's controls are on a screen-overlay canvas
    reach = (eng::RectTransformUtility::WorldToScreenPoint(cam, c[2]) - eng::RectTransformUtility::WorldToScreenPoint(cam, c[0])).x * 0.5f;
  }
  eng::Log::Info("demo player: drives the ambulance");
  const int jumpFinger = fingerId + 1;
  input->BeginTouch(fingerId, centre);
  finger_ = centre;
  int jumpHeld = -1;  // frames the jump finger has been down, -1 while it is up
  eng::Vec2 jumpAt{};
  while (std::optional<RideDemoStep> step = NextRideDemoStep()) {
    const eng::Vec2 goal = centre + step->stick * (reach * 1.05f);
    const eng::Vec2 d = goal - finger_;
    const float most = 45;  // pixels per frame: a thumb slides, it does not jump
    finger_ = d.Length() > most ? finger_ + d.Normalized() * most : goal;
    input->MoveTouch(fingerId, finger_);
    eng::SceneObject* jump = RideDemoJumpButton();
    if (jumpHeld >= 0 && ++jumpHeld >= 3) {
      input->EndTouch(jumpFinger, jumpAt);
      jumpHeld = -1;
    } else if (jumpHeld < 0 && step->jump && jump) {
      jumpAt = ButtonPoint(jump);
      input->BeginTouch(jumpFinger, jumpAt);
      jumpHeld = 0;
    }
    co_await eng::NextFrame();
  }
  if (jumpHeld >= 0) input->EndTouch(jumpFinger, jumpAt);
  input->EndTouch(fingerId, finger_);
  co_await eng::NextFrame();
}

eng::Routine Autoplay::Tap(eng::Vec2 at) {
  input->BeginTouch(fingerId, at);
  finger_ = at;
  co_await eng::NextFrame();
  co_await eng::NextFrame();
  input->EndTouch(fingerId, at);
  co_await eng::NextFrame();
  co_await eng::NextFrame();
}

eng::Routine Autoplay::Glide(eng::Vec2 to, float seconds) {
  const eng::Vec2 from = finger_;
  for (float t = 0; t < seconds;) {
    co_await eng::NextFrame();
    t += eng::Time::deltaTime();
    float u = std::min(t / seconds, 1.0f);
    u = u * u * (3 - 2 * u);
    finger_ = from + (to - from) * u;
    input->MoveTouch(fingerId, finger_);
  }
}

HoldItemOverItem* Autoplay::NextTool(LevelManager& lm, bool& hiddenSpots) const {
  hiddenSpots = false;
  const int phase = lm.currentPhase;
  if (phase < 0 || phase >= static_cast<int>(lm.phaseItems.size())) return nullptr;
  for (auto& item : lm.phaseItems[phase]) {
    if (!item || !item->activeInHierarchy()) continue;
    auto* tool = item->GetComponent<HoldItemOverItem>();
    ItemDragScript* drag = tool ? tool->drag() : nullptr;
    if (!tool || !drag || tool->completionReported || !tool->enabled() || item->GetComponent<VideoItem>()) continue;
    // A tool that waits for another one comes after it; so does a dressing.
    if (tool->itemNeedsToBeDoneBeforeThisOne && tool->itemThatNeedToBeDone &&
        !tool->itemThatNeedToBeDone->completionReported)
      continue;
    if (!MiniGameDemo::DressingReady(*item)) continue;
    bool open = false;
    for (size_t i = 0; i < tool->targetItems.size(); ++i) {
      if (i < tool->itemsDone.size() && tool->itemsDone[i]) continue;
      if (MiniGameDemo::AlreadyChosen(lm, tool->targetItems[i].get())) continue;
      if (ShownAndLive(tool->targetItems[i])) open = true;
      else if (tool->targetItems[i]) hiddenSpots = true;
    }
    if (open) return tool;
  }
  return nullptr;
}

eng::Routine Autoplay::PlayLevel(eng::Ref<LevelManager> level) {
  eng::Engine& engine = *eng::Engine::Current();
  co_await eng::WaitSeconds(0.8f);
  for (const char* start : {"StartButton", "OpenMouthButton"}) {
    if (eng::SceneObject* button = engine.Find(start)) {
      co_await Tap(ButtonPoint(button));
      co_await eng::WaitSeconds(2.2f);
      break;
    }
  }
  float idle = 0;
  bool warned = false;
  kinds_.NewLevel();
  while (level) {
    // The shell takes over as soon as one of its screens waits (the win panel after the tenth report).
    if (std::optional<ShellDemoTarget> tap = NextScreenTap()) {
      eng::Log::Info("demo player: taps ", tap->what);
      co_await Tap(tap->screen);
      co_await eng::WaitSeconds(0.6f);
      continue;
    }
    LevelManager& lm = *level;
    if (lm.cameraStepShown) co_return;
    if (MiniGameDemo::PopupOpen(lm)) {
      co_await kinds_.AnswerPopup(level);
      continue;
    }
    // Per kind: a side tool whose spot is there, a held tool, a taping tool,
    // then the decorations; only then the phase buttons.
    if (SideTool* side = kinds_.NextSideTool(lm)) {
      idle = 0;
      co_await kinds_.UseSideTool(eng::Ref<SideTool>(side), level);
      continue;
    }
    // A tool that is a mini-game first opens it with a touch.
    if (ClickItem* click = BrewStitchDemo::NextClickTool(lm)) {
      idle = 0;
      co_await Tap(ButtonPoint(click->gameObject()));
      co_await eng::WaitSeconds(0.5f);
      continue;
    }
    bool hidden = false;
    if (HoldItemOverItem* tool = NextTool(lm, hidden)) {
      idle = 0;
      co_await UseTool(eng::Ref<HoldItemOverItem>(tool));
      continue;
    }
    if (TapingItem* taping = kinds_.NextTapingTool(lm)) {
      idle = 0;
      co_await kinds_.UseTapingTool(eng::Ref<TapingItem>(taping), level);
      continue;
    }
    if (StickerTool* decoration = kinds_.NextDecoration(lm)) {
      idle = 0;
      co_await kinds_.Decorate(eng::Ref<StickerTool>(decoration), level);
      continue;
    }
    if (!level) co_return;
    if (hidden) {
      if (eng::SceneObject* turn = engine.Find("TurnHandButton"); turn && Tappable(turn)) {
        co_await Tap(ButtonPoint(turn));
        co_await eng::WaitSeconds(1.5f);
        continue;
      }
    }
    const bool lastPhase = lm.currentPhase >= lm.numberOfPhases - 1;
    if (lastPhase && Tappable(lm.cameraPhaseButton.get())) {
      co_await Tap(ButtonPoint(lm.cameraPhaseButton.get()));
      co_await eng::WaitSeconds(0.5f);
      continue;
    }
    if (!lastPhase && Tappable(lm.nextPhaseButton.get())) {
      co_await eng::WaitSeconds(0.6f);  // let the success sparkle show
      if (level && Tappable(level->nextPhaseButton.get())) co_await Tap(ButtonPoint(level->nextPhaseButton.get()));
      co_await eng::WaitSeconds(1.0f);
      continue;
    }
    idle += 0.25f;
    if (idle > 30 && !warned) {
      warned = true;
      eng::Log::Warning("demo player: nothing left to do in phase ", lm.currentPhase + 1, " of level ", lm.levelNumber);
    }
    co_await eng::WaitSeconds(0.25f);
  }
}

eng::Routine Autoplay::UseTool(eng::Ref<HoldItemOverItem> tool) {
  ItemDragScript* drag = tool->drag();
  eng::Ref<ItemDragScript> dragRef(drag);
  // Start from rest: a tool still gliding home would be caught mid-air.
  for (float t = 0; t < 3 && dragRef && (dragRef->returningToStartPosition || !dragRef->enabled()); t += eng::Time::deltaTime())
    co_await eng::NextFrame();
  if (!tool || !dragRef || !dragRef->enabled()) co_return;

  eng::SceneObject* self = tool->gameObject();
  const eng::Vec2 grip = ToScreen(self->position());
  // Where the tool's trigger sits relative to the finger once it follows.
  const eng::Vec2 tip = ScreenOf(self) - grip + eng::Vec2{dragRef->offsetVector.x, dragRef->offsetVector.y};

  input->BeginTouch(fingerId, grip);
  finger_ = grip;
  co_await eng::NextFrame();
  co_await eng::NextFrame();
  if (!tool || !dragRef || !dragRef->isHoldingItem) {
    input->EndTouch(fingerId, finger_);
    eng::Log::Warning("demo player: the press did not pick up \"", tool ? tool->name() : "?", "\"");
    co_await eng::WaitSeconds(0.5f);
    co_return;
  }

  // An X-ray frame first shows the child the bones of the hand.
  if (self->GetComponent<Rendgen>()) co_await kinds_.panels().ScanWithFrame(eng::Ref<eng::SceneObject>(self), tip);

  for (size_t i = 0; tool && i < tool->targetItems.size(); ++i) {
    if (i < tool->itemsDone.size() && tool->itemsDone[i]) continue;
    eng::Ref<eng::SceneObject> spot = tool->targetItems[i];
    if (!ShownAndLive(spot)) continue;
    if (LevelManager* lm = LevelManager::levelManager.get(); lm && MiniGameDemo::AlreadyChosen(*lm, spot.get())) continue;
    if (tool->itemNeedsToBeDoneBeforeThisOne && !tool->CheckIfNeededItemIsFinishedForCurrentObject(spot.get())) continue;
    const eng::Vec2 goal = ScreenOf(spot.get()) - tip;
    const float distance = (goal - finger_).Length();
    co_await Glide(goal, std::clamp(distance / 1400.0f, 0.15f, 0.6f));
    int frame = 0;
    for (float t = 0; tool && dragRef && dragRef->isHoldingItem && t < spotTimeout; t += eng::Time::deltaTime(), ++frame) {
      if (i < tool->itemsDone.size() && tool->itemsDone[i]) break;
      eng::Vec2 wiggle;
      if (tool->rub) {
        // Strokes to the upper right, then a quick move back: only the strokes rub.
        const int k = frame % 8;
        wiggle = k < 7 ? eng::Vec2{k * 5.0f, k * 3.0f} : eng::Vec2{0, 0};
      } else {
        wiggle = {5.0f * std::cos(frame * 0.35f), 5.0f * std::sin(frame * 0.35f)};
      }
      finger_ = goal + wiggle;
      input->MoveTouch(fingerId, finger_);
      co_await eng::NextFrame();
    }
    if (!tool || !dragRef || !dragRef->isHoldingItem) break;  // the game let go of the tool
  }
  input->EndTouch(fingerId, finger_);
  co_await eng::NextFrame();
  // Waits and movement locks end before the next tool is taken; a popup the
  // drop opened is answered by the level loop.
  for (float t = 0; t < 8 && tool && dragRef && (tool->alreadyWaiting || !dragRef->enabled() || dragRef->returningToStartPosition);
       t += eng::Time::deltaTime()) {
    if (LevelManager* lm = LevelManager::levelManager.get(); lm && MiniGameDemo::PopupOpen(*lm)) break;
    co_await eng::NextFrame();
  }
  co_await eng::WaitSeconds(0.2f);
}

eng::SceneObject* InstallAutoplay(eng::Engine& engine, eng::SdlPlatform* platform) {
  auto* system = engine.GetSystem<eng::InputSystem>();
  if (!system) {
    eng::Log::Error("--autoplay: the engine has no input system to play through");
    return nullptr;
  }
  std::unique_ptr<eng::InputSource> base;
  if (platform) base = std::make_unique<eng::SdlInputSource>(platform);
  auto* demo = system->SetSource(std::make_unique<DemoInputSource>(std::move(base)));
  eng::SceneObject* obj = engine.CreateObject("DemoPlayer");
  engine.DontDestroyOnLoad(obj);
  auto* player = obj->AddComponent<Autoplay>();
  player->input = &demo->finger();
  eng::Log::Info("demo player on");
  return obj;
}

}  // namespace hc
