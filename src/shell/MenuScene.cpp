/*
 * Starts the menu scene by restoring normal game speed and then opening the main menu through
 * UIManager.
 */
#include "shell/MenuScene.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "shell/MainPanel.h"
#include "shell/UIManager.h"

namespace hc {

void MenuScene::Start() {
  eng::Time::SetTimeScale(1);
  UIManager::instance().ShowPanel<MainPanel>();
}

void MenuScene::Reflect(eng::TypeBuilder<MenuScene>& t) { t.Field("bikeItems", &MenuScene::bikeItems); }

}  // namespace hc
