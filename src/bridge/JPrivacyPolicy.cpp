/*
 * Offers the policy actions as methods and moves between the policy scene and the start scene. The
 * receiver's show-privacy signal picks the target: with `jump` set it loads the start scene,
 * otherwise the policy scene.
 */
#include "bridge/JPrivacyPolicy.h"

#include "bridge/ClientIde.h"
#include "bridge/ClientIdeMessage.h"
#include "bridge/ClientIdeSystem.h"
#include "bridge/JPP.h"
#include "engine/core/Engine.h"
#include "engine/data/Reflect.h"

namespace hc {

void JPrivacyPolicy::Awake() {
  ClientIdeMessage::onShowPrivacy.Connect(this, [this](bool jump, bool& handled) {
    // A signal that another listener has claimed is left alone, so only one scene load follows.
    if (handled) return;
    handled = true;
    if (jump) openGame();
    else showPPScene();
  });
}

void JPrivacyPolicy::Start() { openGame(); }

void JPrivacyPolicy::showPP() { ClientIdeSystem::Control(ClientIde::Yscl); }

void JPrivacyPolicy::onExit() { ClientIdeSystem::Control(ClientIde::Quit); }

void JPrivacyPolicy::onEnter() {
  // Stored through JPP before the scene changes, so JPP::Accepted finds it at the next gate.
  JPP::StoreAcceptance();
  openGame();
}

void JPrivacyPolicy::openGame() { eng::Engine::Current()->LoadScene(JPP::kFirstGameScene); }

void JPrivacyPolicy::showPPScene() { eng::Engine::Current()->LoadScene(kSceneName); }

void JPrivacyPolicy::Reflect(eng::TypeBuilder<JPrivacyPolicy>& t) {
  t.Method("showPP", &JPrivacyPolicy::showPP)
      .Method("onExit", &JPrivacyPolicy::onExit)
      .Method("onEnter", &JPrivacyPolicy::onEnter)
      .Method("openGame", &JPrivacyPolicy::openGame)
      .Method("showPPScene", &JPrivacyPolicy::showPPScene);
}

}  // namespace hc
