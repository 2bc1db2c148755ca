/*
 * Start sets up the run in one pass and opens the start panel last, once time scale and profile
 * are ready.
 */
#include "shell/StartScene.h"

#include "audio/BKMusic.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "profile/BrawnManager.h"
#include "shell/StartPanel.h"
#include "shell/UIManager.h"

namespace hc {

void StartScene::Start() {
  eng::Time::SetTimeScale(1);
  BrawnManager::instance().StartSceneFirstRun();
  // Without an audio manager the run goes on silently: the panel below still opens.
  if (auto* music = BKMusic::instance()) music->PlayMusic("Sounds/BGM");
  else eng::Log::Warning("StartScene: no audio manager in the start scene; no music");
  UIManager::instance().ShowPanel<StartPanel>();
}

void StartScene::Reflect(eng::TypeBuilder<StartScene>&) {}

}  // namespace hc
