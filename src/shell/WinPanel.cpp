/*
 * Presents a won level and records the win. ShowPanel reads the profile's tempLevelId for both the
 * face and the unlock, so the id must still name the level just won when the panel opens. The
 * buttons then lead to the next level, a replay, home or sharing.
 */
#include "shell/WinPanel.h"

#include "audio/BKMusic.h"
#include "bridge/AdShow.h"
#include "engine/data/Reflect.h"
#include "minigames/Share.h"
#include "profile/BrawnManager.h"
#include "shell/ResultActions.h"
#include "shell/RewardedVideo.h"
#include "shell/ShellArt.h"

namespace hc {

void WinPanel::Init() {
  BindAction(nextBtn, "nextBtn", [this] { Next(); });
  BindAction(restartBtn, "restartBtn", [this] { Restart(); });
  BindAction(homeBtn, "homeBtn", [this] { GoHome(); });
  BindAction(shareBtn, "shareBtn", [this] { ShareScreenshot(); });
}

void WinPanel::ShowPanel() {
  BasePanel::ShowPanel();
  ShowPatient(patientFace.get(), BrawnManager::instance().tempLevelId, true);
  if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/Win");
  BrawnManager& profile = BrawnManager::instance();
  // Unlocking happens on show, not in Next, so a player who goes home or restarts keeps the opened
  // level.
  profile.UnlockAfterWin(profile.tempLevelId);
  AdShow::AdWin();
}

void WinPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdInGame();
}

// The flag is all that separates the two: true for Next, false for Restart.
void WinPanel::Next() { PlayLevelForBrawn(true); }
void WinPanel::Restart() { PlayLevelForBrawn(false); }
void WinPanel::GoHome() { GoHomeFromLevel(); }

void WinPanel::ShareScreenshot() {
  // The picture is taken now, before the grown-up check covers the screen.
  const std::string file = Share::CaptureScreenshot();
  // An empty name means the capture failed; the check is then never asked.
  if (file.empty()) {
    AdShow::AdAlert("没能拍下图片", "The picture could not be taken");
    return;
  }
  // The lambda holds its own copy of the name, which stays valid after this function returns.
  ParentalGate::Ask("分享截图", [file] { Share::ShareScreenshot(file); });
}

void WinPanel::Reflect(eng::TypeBuilder<WinPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("nextBtn", &WinPanel::nextBtn)
      .Field("restartBtn", &WinPanel::restartBtn)
      .Field("homeBtn", &WinPanel::homeBtn)
      .Field("shareBtn", &WinPanel::shareBtn)
      .Field("patientFace", &WinPanel::patientFace)
      .Method("Next", &WinPanel::Next)
      .Method("Restart", &WinPanel::Restart)
      .Method("GoHome", &WinPanel::GoHome)
      .Method("ShareScreenshot", &WinPanel::ShareScreenshot);
}

}  // namespace hc
