/*
 * Chooses the demo finger's next tap on the two lucky-bag screens. Each handler checks that the
 * top panel is its own, then picks a target from the panel's current state. Where the parental
 * gate is required, that check comes first, so the demo closes the event instead of playing
 * towards a video.
 */
#include "rewards/LuckyBagDemo.h"

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "rewards/FDPanel.h"
#include "rewards/FDYPanel.h"
#include "rewards/RainAnime.h"
#include "rewards/RainBag.h"
#include "shell/RewardedVideo.h"
#include "shell/ShellDemo.h"

namespace hc {
namespace {

std::optional<ShellDemoTarget> TapButton(const eng::Ref<eng::Button>& b, const std::string& what) {
  return b ? ShellDemoTapOn(b->gameObject(), what) : std::nullopt;
}

// In a window: the close button, once it has grown in.
std::optional<ShellDemoTarget> CloseWhenShown(const LuckyBagPanel& p, const std::string& what) {
  // StartCloseButton sets the button to scale 0 and grows it to 1 later, so a scale below 0.99
  // means it is still hidden or growing.
  eng::Button* close = p.closeBtn.get();
  if (!close || close->gameObject()->localScale().x < 0.99f) return std::nullopt;
  return TapButton(p.closeBtn, what);
}

// A bag well inside the screen, not yet caught.
std::optional<ShellDemoTarget> BagToCatch(RainAnime& rain) {
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  for (auto& b : rain.buttons) {
    eng::SceneObject* bag = b.get();
    auto* rb = bag ? bag->GetComponent<RainBag>() : nullptr;
    // A bag already tapped is passed over, so the finger does not spend a second tap on it.
    if (!rb || rb->tapped()) continue;
    auto tap = ShellDemoTapOn(bag, "FDYPanel/bag");
    // The margins keep the finger off bags at the screen's edges: on a 1000 by 500 screen, x must
    // lie between 100 and 900 and y between 75 and 400.
    if (tap && tap->screen.x > 0.1f * w && tap->screen.x < 0.9f * w && tap->screen.y > 0.15f * h &&
        tap->screen.y < 0.8f * h)
      return tap;
  }
  return std::nullopt;
}

ShellDemoStep LuckyBag(BasePanel& top) {
  auto* p = dynamic_cast<FDPanel*>(&top);
  if (!p) return {};
  if (ParentalGate::Required()) return {true, CloseWhenShown(*p, "FDPanel/closeBtn")};
  return {true, TapButton(p->openBtn, "FDPanel/openBtn")};
}

ShellDemoStep BagRain(BasePanel& top) {
  auto* p = dynamic_cast<FDYPanel*>(&top);
  if (!p) return {};
  if (ParentalGate::Required()) return {true, CloseWhenShown(*p, "FDYPanel/closeBtn")};
  // While the intro form is up the rain has not been opened yet, so the finger presses the open
  // button before looking for bags.
  if (eng::SceneObject* intro = p->OpenForm.get(); intro && intro->activeInHierarchy())
    return {true, TapButton(p->openBtn, "FDYPanel/openBtn")};
  RainAnime* rain = p->rainAnime.get();
  return {true, rain ? BagToCatch(*rain) : std::nullopt};
}

}  // namespace

void AddLuckyBagDemo() {
  AddShellDemoInterrupt({"FDPanel", LuckyBag});
  AddShellDemoInterrupt({"FDYPanel", BagRain});
}

}  // namespace hc
