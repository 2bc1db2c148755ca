/*
 * Init starts the bar's routine, and the end of that routine calls GoMain, which leaves for the
 * menu.
 */
#include "shell/StartPanel.h"

#include "bridge/AdShow.h"
#include "engine/core/Engine.h"
#include "engine/data/Reflect.h"
#include "shell/UIManager.h"

namespace hc {

void StartPanel::Init() {
  AdShow::AdLoad();
  ResetLook();
  RequestPicture(kPictureIndex, "已获得图片", "未获得开始页面图片", false);
  StartRoutine(ProgressRun([this] { GoMain(); }));
}

void StartPanel::ShowPanel() {
  gameObject()->SetActive(true);
  AdShow::AdHome();
}

// The panel hangs under the persistent canvas, so loading a scene does not remove it; it must be
// hidden here.
void StartPanel::GoMain() {
  eng::Engine::Current()->LoadScene("MenuScene");
  UIManager::instance().HidePanel<StartPanel>();
  AdShow::AdLoadEnd();
}

void StartPanel::Reflect(eng::TypeBuilder<StartPanel>& t) { t.Inherit<LoadingBarPanel>().Method("GoMain", &StartPanel::GoMain); }

}  // namespace hc
