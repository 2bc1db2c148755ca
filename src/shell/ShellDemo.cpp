#include "shell/ShellDemo.h"

#include <vector>

#include "bridge/JPP.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "profile/BrawnManager.h"
#include "shell/BrawnPanel.h"
#include "shell/GetCoinsPanel.h"
#include "shell/LevelPanel.h"
#include "shell/LostPanel.h"
#include "shell/MainPanel.h"
#include "shell/PausePanel.h"
#include "shell/RewardedVideo.h"
#include "shell/ScrollRectSnapController.h"
#include "shell/TipsPanel.h"
#include "shell/UIManager.h"
#include "shell/WinPanel.h"

namespace hc {
namespace {

std::optional<ShellDemoTarget> CentreOf(const eng::SceneObject* obj, std::string what) {
  if (!obj || !obj->activeInHierarchy()) return std::nullopt;
  auto* rt = obj->GetComponent<eng::RectTransform>();
  if (!rt) return std::nullopt;
  if (auto* b = obj->GetComponent<eng::Button>(); b && !b->IsInteractable()) return std::nullopt;
  eng::Canvas::EnsureLayout();
  eng::Vec3 c[4];
  rt->GetWorldCorners(c);
  eng::Vec3 mid = (c[0] + c[2]) * 0.5f;
  auto* canvas = obj->GetComponentInParent<eng::Canvas>();
  const eng::Camera* cam = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
  return ShellDemoTarget{eng::RectTransformUtility::WorldToScreenPoint(cam, mid), std::move(what)};
}

template <class B>
std::optional<ShellDemoTarget> ButtonOf(const eng::Ref<B>& b, const char* what) {
  return b ? CentreOf(b->gameObject(), what) : std::nullopt;
}

// An entry tapped this often without its panel coming up is given up.
constexpr int kEntryTries = 2;

struct ErrandProgress {
  bool done = false;
  bool over = false;  // done and closed, or skipped
  int entryTaps = 0;
};

struct Walk {
  ShellDemoSettings settings;
  bool videoAsked = false;  // the free-coins video has been asked for
  int wins = 0;             // win panels left through
  bool finished = false;    // the level limit reached: home, then nothing more
  bool shared = false;      // the first win's picture has been shared
  std::vector<ErrandProgress> errands;
};

Walk& State() {
  static Walk walk;
  return walk;
}

std::vector<ShellDemoErrand>& Errands() {
  static std::vector<ShellDemoErrand> list;
  return list;
}

ErrandProgress& Progress(Walk& walk, size_t i) {
  if (walk.errands.size() < Errands().size()) walk.errands.resize(Errands().size());
  return walk.errands[i];
}

// The menu's next tap among the errands, or none when every errand is over.
std::optional<ShellDemoTarget> NextErrandEntry(Walk& walk, MainPanel& menu) {
  for (size_t i = 0; i < Errands().size(); ++i) {
    ErrandProgress& p = Progress(walk, i);
    if (p.over) continue;
    // Back on the menu after its panel: a finished errand is over.
    if (p.done || p.entryTaps >= kEntryTries) {
      p.over = true;
      continue;
    }
    const ShellDemoErrand& e = Errands()[i];
    auto target = ShellDemoTapOn(e.entry ? e.entry(menu) : nullptr, "MainPanel/" + e.name);
    if (!target) {
      p.over = true;  // hidden on this channel (or absent): skipped
      continue;
    }
    ++p.entryTaps;
    return target;
  }
  return std::nullopt;
}

std::vector<ShellDemoInterrupt>& Interrupts() {
  static std::vector<ShellDemoInterrupt> list;
  return list;
}

// The step of the interrupt whose screen `top` is (none: no interrupt's).
std::optional<ShellDemoStep> InterruptStep(BasePanel& top) {
  for (const ShellDemoInterrupt& i : Interrupts())
    if (ShellDemoStep step = i.onPanel(top); step.mine) return step;
  return std::nullopt;
}

// The topmost open panel of the canvas (none when the canvas shows none).
BasePanel* TopPanel() {
  eng::SceneObject* canvas = UIManager::builtCanvas();
  if (!canvas) return nullptr;
  for (size_t i = canvas->childCount(); i-- > 0;) {
    eng::SceneObject* child = canvas->GetChild(i);
    if (!child->activeSelf()) continue;
    if (auto* panel = child->GetComponent<BasePanel>()) return panel;
  }
  return nullptr;
}

bool Moving(const BasePanel& panel) { return panel.closing() || !panel.initialised() || panel.opening(); }

// A host-started screen open under `top` (it pauses the game, so the main walk,
// which waits in game time, cannot collect a notice that came over it).
bool InterruptOpenUnder(const BasePanel& top) {
  eng::SceneObject* canvas = UIManager::builtCanvas();
  if (!canvas) return false;
  for (size_t i = 0; i < canvas->childCount(); ++i) {
    eng::SceneObject* child = canvas->GetChild(i);
    auto* panel = child->activeSelf() ? child->GetComponent<BasePanel>() : nullptr;
    if (panel && panel != &top && InterruptStep(*panel)) return true;
  }
  return false;
}

}  // namespace

void AddShellDemoInterrupt(ShellDemoInterrupt interrupt) { Interrupts().push_back(std::move(interrupt)); }

std::optional<ShellDemoTarget> NextShellDemoInterruptTap() {
  BasePanel* top = TopPanel();
  if (!top || Moving(*top)) return std::nullopt;
  std::optional<ShellDemoStep> step = InterruptStep(*top);
  if (step) return step->tap;
  // A reward notice that opened over it (a box of the nine-grid that was
  // still popping open): collected first, as a child would.
  if (auto* tips = dynamic_cast<TipsPanel*>(top); tips && InterruptOpenUnder(*top)) return ButtonOf(tips->getBtn, "TipsPanel/getBtn");
  return std::nullopt;
}

std::optional<ShellDemoTarget> ShellDemoTapOn(const eng::SceneObject* obj, std::string what) {
  return CentreOf(obj, std::move(what));
}

void AddShellDemoErrand(ShellDemoErrand errand) { Errands().push_back(std::move(errand)); }

void ResetShellDemo(const ShellDemoSettings& settings) {
  State() = Walk{};
  State().settings = settings;
}

int ShellDemoLevel() {
  BrawnManager& profile = BrawnManager::instance();
  int level = profile.tempLevelId;
  return level >= 1 && level <= profile.Levels() ? level : 1;
}

std::optional<ShellDemoTarget> NextShellDemoTap() {
  Walk& walk = State();
  // The privacy consent of a first start comes before every screen. In a
  // window it is a grown-up's to give: the demo waits there.
  if (auto* gate = eng::Engine::Current()->FindObjectOfType<JPP>(); gate && gate->waitingForConsent())
    return ParentalGate::Required() ? std::nullopt : ButtonOf(gate->enterBtn, "JPP/enterBtn");
  // The topmost open panel decides; one that is still moving is not ready for a tap.
  if (BasePanel* panel = TopPanel()) {
    // Still moving (a closing window keeps catching taps until it is gone): wait.
    if (Moving(*panel)) return std::nullopt;
    // A host-started screen is the interrupt finger's.
    if (InterruptStep(*panel)) return std::nullopt;
    // The grown-up check is not the demo's to pass: in a window it plays without the video.
    if (ParentalGate::Required()) walk.videoAsked = true;
    if (walk.finished) return std::nullopt;
    if (auto* p = dynamic_cast<MainPanel*>(panel)) {
      if (!walk.videoAsked) return ButtonOf(p->coinsBtn, "MainPanel/coinsBtn");
      if (auto entry = NextErrandEntry(walk, *p)) return entry;
      return ButtonOf(p->playBtn, "MainPanel/playBtn");
    }
    if (auto* p = dynamic_cast<TipsPanel*>(panel)) return ButtonOf(p->getBtn, "TipsPanel/getBtn");
    for (size_t i = 0; i < Errands().size(); ++i) {
      ErrandProgress& progress = Progress(walk, i);
      ShellDemoStep step = Errands()[i].onPanel(*panel, progress.done);
      if (step.mine) return step.tap;
    }
    if (auto* p = dynamic_cast<GetCoinsPanel*>(panel)) {
      // Asked once; an offer still open afterwards (the video was refused) is closed.
      if (walk.videoAsked) return ButtonOf(p->noBtn, "GetCoinsPanel/noBtn");
      auto target = ButtonOf(p->freeBtn, "GetCoinsPanel/freeBtn");
      if (target) walk.videoAsked = true;
      return target;
    }
    if (auto* p = dynamic_cast<WinPanel*>(panel)) {
      // The first win is shared once (where no grown-up check stands in the way).
      if (!walk.shared && !ParentalGate::Required()) {
        walk.shared = true;
        if (auto share = ButtonOf(p->shareBtn, "WinPanel/shareBtn")) return share;
      }
      int limit = walk.settings.levels;
      bool last = limit > 0 && walk.wins + 1 >= limit;
      auto target = last ? ButtonOf(p->homeBtn, "WinPanel/homeBtn") : ButtonOf(p->nextBtn, "WinPanel/nextBtn");
      if (target) {
        ++walk.wins;
        walk.finished = last;
      }
      return target;
    }
    if (auto* p = dynamic_cast<LostPanel*>(panel)) return ButtonOf(p->homeBtn, "LostPanel/homeBtn");
    if (auto* p = dynamic_cast<PausePanel*>(panel)) return ButtonOf(p->resumeBtn, "PausePanel/resumeBtn");
    if (auto* p = dynamic_cast<BrawnPanel*>(panel)) return ButtonOf(p->freeBtn, "BrawnPanel/freeBtn");
    if (auto* p = dynamic_cast<LevelPanel*>(panel)) {
      size_t index = static_cast<size_t>(ShellDemoLevel() - 1);
      if (index >= p->levelButtons.size()) return std::nullopt;
      eng::SceneObject* card = p->levelButtons[index].get();
      if (auto* c = p->carousel.get()) {
        // A child steps the carousel with the arrows until the patient is in the middle, then taps it.
        if (c->moving()) return std::nullopt;
        if (c->currentCharacter < static_cast<int>(index)) return ButtonOf(p->nextBtn, "LevelPanel/nextBtn");
        if (c->currentCharacter > static_cast<int>(index)) return ButtonOf(p->prevBtn, "LevelPanel/prevBtn");
      }
      return CentreOf(card, "LevelPanel/level" + std::to_string(index + 1));
    }
    return std::nullopt;  // any other screen on top (the in-game overlay, a loading bar): nothing to tap
  }
  return std::nullopt;
}

}  // namespace hc
