/*
 * Walks the demo player through the sign-in, prize wheel and nine-grid panels. The shell gets
 * three errands, each with a way to find its menu button and a step function that looks at the
 * panel on top. A step answers empty for a panel of another type, true without a target to wait,
 * or true with the button to tap. The done flag is set before the panel's one action is tried, so
 * a missing button leads on to closing rather than to a retry.
 */
#include "rewards/RewardsDemo.h"

#include "engine/ui/Button.h"
#include "rewards/GirdPanel.h"
#include "rewards/SignPanel.h"
#include "rewards/TurnPanel.h"
#include "shell/MainPanel.h"
#include "shell/RewardedVideo.h"
#include "shell/ShellDemo.h"

namespace hc {
namespace {

template <class B>
std::optional<ShellDemoTarget> TapButton(const eng::Ref<B>& b, const std::string& what) {
  return b ? ShellDemoTapOn(b->gameObject(), what) : std::nullopt;
}

// An entry's own name is tried before its children's, so the button may also sit inside an entry.
eng::SceneObject* EntryNamed(MainPanel& menu, const std::string& name) {
  for (auto& e : menu.sceneEntrance)
    if (eng::SceneObject* obj = e.get()) {
      if (obj->name() == name) return obj;
      if (eng::SceneObject* child = obj->FindChild(name)) return child;
    }
  return nullptr;
}

ShellDemoStep Sign(BasePanel& top, bool& done) {
  auto* p = dynamic_cast<SignPanel*>(&top);
  if (!p) return {};
  if (p->revealing() || p->videoPending()) return {true, std::nullopt};  // the notice comes on top
  if (!done) {
    done = true;
    // A day outside checkInButtons leaves nothing to tap, and a negative one is caught too, as it
    // wraps to a huge size_t. Day 0 is named "day1" in the tap's label.
    const size_t today = static_cast<size_t>(p->diffDay);
    eng::SceneObject* day = today < p->checkInButtons.size() ? p->checkInButtons[today].get() : nullptr;
    eng::SceneObject* look = day ? day->GetChild(SignPanel::kTodayLook) : nullptr;
    auto* button = look ? look->GetComponentInChildren<eng::Button>(false) : nullptr;
    if (auto tap = button ? ShellDemoTapOn(button->gameObject(), "SignPanel/day" + std::to_string(today + 1)) : std::nullopt)
      return {true, tap};
  }
  return {true, TapButton(p->closeBtn, "SignPanel/closeBtn")};
}

ShellDemoStep Turn(BasePanel& top, bool& done) {
  auto* p = dynamic_cast<TurnPanel*>(&top);
  if (!p) return {};
  if (p->busy() || p->videoPending()) return {true, std::nullopt};  // the spins run; notices come on top
  if (!done) {
    done = true;
    if (!ParentalGate::Required())
      if (auto tap = TapButton(p->adDrawBtn, "TurnPanel/adDrawBtn")) return {true, tap};
  }
  return {true, TapButton(p->closeBtn, "TurnPanel/closeBtn")};
}

ShellDemoStep Gird(BasePanel& top, bool& done) {
  auto* p = dynamic_cast<GirdPanel*>(&top);
  if (!p) return {};
  if (p->revealing() || p->videoPending()) return {true, std::nullopt};
  if (!done) {
    done = true;
    // The free box goes first; the video box is the fallback when freeBtn gives no target.
    if (auto tap = TapButton(p->freeBtn, "GirdPanel/freeBtn")) return {true, tap};
    if (!ParentalGate::Required())
      if (auto tap = TapButton(p->openBtn, "GirdPanel/openBtn")) return {true, tap};
  }
  return {true, TapButton(p->closeBtn, "GirdPanel/closeBtn")};
}

}  // namespace

void AddRewardsDemoErrands() {
  AddShellDemoErrand({"signBtn", [](MainPanel& m) { return m.signBtn ? m.signBtn->gameObject() : nullptr; }, Sign});
  AddShellDemoErrand({"turnBtn", [](MainPanel& m) { return m.turnBtn ? m.turnBtn->gameObject() : nullptr; }, Turn});
  AddShellDemoErrand({"girdBtn", [](MainPanel& m) { return EntryNamed(m, "GirdBtn"); }, Gird});
}

}  // namespace hc
