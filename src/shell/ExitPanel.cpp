/*
 * Puts a host query in front of the quit confirmation. ShowPanel opens nothing itself: one
 * callback reports the ad moment and runs the base opening, the other starts the delayed quit. The
 * yes button and the delay both end in ExitGame, which hides the panel before it tells the host.
 */
#include "shell/ExitPanel.h"

#include "bridge/AdShow.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"
#include "shell/UIManager.h"

namespace hc {

void ExitPanel::Init() {
  Bind(noBtn, "noBtn", [] {
    UIManager::instance().HidePanel<ExitPanel>();
    ClickSound();
  });
  BindAction(yesBtn, "yesBtn", [this] { ExitGame(); });
}

void ExitPanel::ShowPanel() {
  AdShow::AdQuitFrom(
      [this] {
        AdShow::AdCom();
        // Named through the base, since a plain ShowPanel here would ask the host again.
        BasePanel::ShowPanel();
      },
      [this] {
        // A timer tween: it runs while this (still hidden) panel is inactive, and dies with it.
        eng::Tween::Sequence().AppendInterval(kQuitDelay).AppendCallback([this] { ExitGame(); }).SetTarget(this).SetUpdate(true);
      },
      this);
}

void ExitPanel::ExitGame() {
  UIManager::instance().HidePanel<ExitPanel>();
  AdShow::AdQuit();
}

void ExitPanel::Reflect(eng::TypeBuilder<ExitPanel>& t) {
  t.Inherit<BasePanel>().Field("noBtn", &ExitPanel::noBtn).Field("yesBtn", &ExitPanel::yesBtn).Method("ExitGame", &ExitPanel::ExitGame);
}

}  // namespace hc
