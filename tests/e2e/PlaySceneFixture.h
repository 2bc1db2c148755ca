#pragma once
// The play scene on the shipped data: a fresh engine with scripted touches,
// physics and animators, the game's scene list, and a level started in
// "GameScene" (optionally with the demo player on an object kept across scenes).
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "engine/anim/MotionModule.h"
#include "engine/assets/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "profile/BrawnManager.h"
#include "support/EngineFixture.h"
#include "treatment/LevelManager.h"

namespace hc::test {

class PlaySceneFixture : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Screen::Set(1280, 720, 96);
    eng::Resources::SetDataDir(HC_DEFAULT_DATA_DIR);
    eng::Resources::ClearCache();
    ResetForLevel();
  }
  /// A fresh engine with scripted touches, physics and animators, and the shipped scenes.
  void ResetForLevel() {
    LevelManager::levelManager = nullptr;
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    auto s = std::make_unique<eng::ScriptedInputSource>();
    finger = s.get();
    eng::AddInputSystems(*engine, std::move(s));
    eng::AddMotionSystems(*engine);
    std::vector<std::string> build;
    std::string error;
    ASSERT_TRUE(eng::SceneLoader::ReadBuildList(build, error)) << error;
    engine->SetBuildList(build);
    engine->SetSceneBuilder(eng::SceneLoader::BuildScene);
  }
  void TearDown() override {
    engine.reset();
    eng::Resources::ClearCache();
    BrawnManager::instance().tempLevelId = 1;
    EngineFixture::TearDown();
  }
  LevelManager* Start(int level, bool demo) {
    BrawnManager::instance().tempLevelId = level;
    EXPECT_TRUE(engine->LoadSceneNow("GameScene"));
    if (demo) {
      eng::SceneObject* obj = engine->CreateObject("DemoPlayer");
      engine->DontDestroyOnLoad(obj);
      obj->AddComponent<Autoplay>()->input = finger;
    }
    return LevelManager::levelManager.get();
  }
  eng::ScriptedInputSource* finger = nullptr;
};

}  // namespace hc::test
