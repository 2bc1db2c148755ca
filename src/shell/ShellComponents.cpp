// Registers the shell's component types: the panel framework, every panel,
// the scenes' start-up components and the press animation; and gives the
// touch buttons the shell's canvas and event system.
#include "engine/core/Engine.h"
#include "engine/data/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "input/TouchButtonManager.h"
#include "shell/BrawnPanel.h"
#include "shell/ButtonAnime.h"
#include "shell/DynamicContentSize.h"
#include "shell/ExitPanel.h"
#include "shell/FDScene.h"
#include "shell/FDYScene.h"
#include "shell/GamePanel.h"
#include "shell/GameScene.h"
#include "shell/GetCoinsPanel.h"
#include "shell/HoldToConfirm.h"
#include "shell/LevelPanel.h"
#include "shell/LoadHomeScene.h"
#include "shell/LoadPanel.h"
#include "shell/LoadScene.h"
#include "shell/LogoutPanel.h"
#include "shell/LostPanel.h"
#include "shell/MainPanel.h"
#include "shell/MenuScene.h"
#include "shell/MsgPanel.h"
#include "shell/PackPanel.h"
#include "shell/ParentalGatePanel.h"
#include "shell/PausePanel.h"
#include "shell/ScrollRectSnapController.h"
#include "shell/SettingPanel.h"
#include "shell/SidebarPanel.h"
#include "shell/StartPanel.h"
#include "shell/StartScene.h"
#include "shell/TipsPanel.h"
#include "shell/UIManager.h"
#include "shell/UnlockPanel.h"
#include "shell/WinPanel.h"

namespace hc {
namespace {

template <class T>
void Panel() {
  eng::RegisterComponent<T>(T::kPanelName);
}

/// A touch-button manager's coverage test: the persistent canvas's raycaster
/// unless the scene data names one, and the event system of the scene's
/// GameScene (replacing the scene data's) when the scene has one.
void GiveTouchButtonsTheScreen(TouchButtonManager& manager) {
  if (!manager.graphicRaycaster) {
    if (eng::SceneObject* canvas = UIManager::instance().canvasTrans())
      manager.graphicRaycaster = canvas->GetComponent<eng::GraphicRaycaster>();
  }
  if (auto* scene = eng::Engine::Current()->FindObjectOfType<GameScene>()) manager.eventSystem = scene->gameEventSystem;
}

}  // namespace

void RegisterShellComponents() {
  Panel<BrawnPanel>();
  Panel<ExitPanel>();
  Panel<GamePanel>();
  Panel<GetCoinsPanel>();
  Panel<LevelPanel>();
  Panel<LoadPanel>();
  Panel<LogoutPanel>();
  Panel<LostPanel>();
  Panel<MainPanel>();
  Panel<MsgPanel>();
  Panel<PackPanel>();
  Panel<PausePanel>();
  Panel<SettingPanel>();
  Panel<SidebarPanel>();
  Panel<StartPanel>();
  Panel<TipsPanel>();
  Panel<UnlockPanel>();
  Panel<WinPanel>();
  Panel<ParentalGatePanel>();

  TouchButtonManagerStartSignal().Connect(&GiveTouchButtonsTheScreen);

  eng::RegisterComponent<ButtonAnime>("ButtonAnime");
  eng::RegisterComponent<HoldToConfirm>("HoldToConfirm");
  eng::RegisterComponent<ScrollRectSnapController>("ScrollRectSnapController");
  eng::RegisterComponent<DynamicContentSize>("DynamicContentSize");
  eng::RegisterComponent<StartScene>("StartScene");
  eng::RegisterComponent<MenuScene>("MenuScene");
  eng::RegisterComponent<LoadScene>("LoadScene");
  eng::RegisterComponent<LoadHomeScene>("LoadHomeScene");
  eng::RegisterComponent<GameScene>("GameScene");
  eng::RegisterComponent<FDScene>("FDScene");
  eng::RegisterComponent<FDYScene>("FDYScene");
}

}  // namespace hc
