/*
 * Presents a lost level with its portrait and sound, and offers three ways on. Restart and GoHome
 * hand over to the shared result actions, whereas Next first requests a video and changes level
 * only in its answer. Showing and hiding the panel report AdLost and AdInGame after the base class
 * has acted.
 */
#include "shell/LostPanel.h"

#include "audio/BKMusic.h"
#include "bridge/AdShow.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "profile/BrawnManager.h"
#include "shell/ResultActions.h"
#include "shell/ShellArt.h"

namespace hc {

void LostPanel::Init() {
  BindAction(nextBtn, "nextBtn", [this] { Next(); });
  BindAction(restartBtn, "restartBtn", [this] { Restart(); });
  BindAction(homeBtn, "homeBtn", [this] { GoHome(); });
}

void LostPanel::ShowPanel() {
  BasePanel::ShowPanel();
  ShowPatient(patientFace.get(), BrawnManager::instance().tempLevelId, false);
  // The music object may be absent, and the panel then opens silently.
  if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/Lost");
  AdShow::AdLost();
}

void LostPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdInGame();
}

void LostPanel::Next() {
  eng::Time::SetTimeScale(1);
  const bool asked = RequestVideo("Next", [](bool ok) {
    if (!ok) {
      AdShow::AdAlert("进入下一关失败!", "Failed to next level!");
      return;
    }
    BrawnManager& profile = BrawnManager::instance();
    // The level moves on only after a successful video, so a failed one leaves tempLevelId
    // unchanged. It is set before LoadScene because the loading scene reads it.
    profile.tempLevelId = BrawnManager::NextLevelId(profile.tempLevelId);
    eng::Engine::Current()->LoadScene("LoadScene");
  });
  // Reported only when the request was accepted, without waiting for the video's answer.
  if (asked) AdShow::AdInGame();
}

void LostPanel::Restart() { PlayLevelForBrawn(false); }
void LostPanel::GoHome() { GoHomeFromLevel(); }

void LostPanel::Reflect(eng::TypeBuilder<LostPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("nextBtn", &LostPanel::nextBtn)
      .Field("restartBtn", &LostPanel::restartBtn)
      .Field("homeBtn", &LostPanel::homeBtn)
      .Field("patientFace", &LostPanel::patientFace)
      .Method("Next", &LostPanel::Next)
      .Method("Restart", &LostPanel::Restart)
      .Method("GoHome", &LostPanel::GoHome);
}

}  // namespace hc
