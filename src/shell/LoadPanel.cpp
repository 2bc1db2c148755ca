#include "shell/LoadPanel.h"

#include "bridge/AdShow.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "shell/UIManager.h"

namespace hc {

void LoadPanel::ShowPanel() {
  gameObject()->SetActive(true);
  ResetLook();
}

void LoadPanel::GoMain(std::function<void()> action) {
  AdShow::AdLoad();
  RequestPicture(kPictureIndex, nullptr, "未获得加载页面图片", true);
  // White at once; a host answer that comes later decides the final colour.
  if (auto* bg = bgImg.get()) bg->color = {1, 1, 1, 1};
  StartRoutine(ProgressRun([action] {
    if (action) action();
    UIManager::instance().HidePanel<LoadPanel>();
    AdShow::AdLoadEnd();
  }));
}

void LoadPanel::Reflect(eng::TypeBuilder<LoadPanel>& t) { t.Inherit<LoadingBarPanel>(); }

}  // namespace hc
