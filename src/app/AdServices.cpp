// Connects the native ad views to the game they are shown over (the bridge
// includes neither the shell nor the treatment): every way out of the game
// passes the shell's grown-up check, and a card waits while the child is
// busy in play. Runs with the component registration.
#include "bridge/LeaveGameGate.h"
#include "bridge/NativeAdTiming.h"
#include "engine/core/Engine.h"
#include "shell/RewardedVideo.h"
#include "treatment/ItemDragScript.h"
#include "treatment/MenuManager.h"

namespace hc {
namespace {

std::string PlayBusy() {
  eng::Engine* engine = eng::Engine::Current();
  if (!engine) return {};
  for (const ItemDragScript* tool : engine->FindObjectsOfType<ItemDragScript>())
    if (tool->heldByFinger()) return "a tool is held";
  // Mini-game panels open as the play scene's popups.
  for (const MenuManager* menus : engine->FindObjectsOfType<MenuManager>())
    if (menus->popupOpened || menus->popupFullyOpened) return "a mini-game or popup is open";
  return {};
}

}  // namespace

void ConnectAdServices() {
  LeaveGameGate::Install([](const std::string& what, std::function<void()> pass) {
    ParentalGate::Ask(what, std::move(pass));
  });
  NativeAdTiming::Install(PlayBusy);
}

}  // namespace hc
