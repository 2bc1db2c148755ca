#pragma once
// Test fixture: a fresh engine with every component type registered and an
// in-memory settings store; frames are stepped by hand at 1/60 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace hc::test {

class EngineFixture : public ::testing::Test {
 public:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    hc::RegisterAllComponents();
    store = std::make_unique<eng::SettingsStore>(":memory:");
    eng::Prefs::SetCurrent(store.get());
    engine = std::make_unique<eng::Engine>();
  }
  void TearDown() override {
    engine.reset();
    eng::Prefs::SetCurrent(nullptr);
    store.reset();
    eng::Log::SetQuiet(false);
  }
  /// Steps `frames` frames of `dt` real seconds each.
  void Step(int frames = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine->Step(dt);
  }
  /// Steps 1/60 s frames until `seconds` have passed.
  void Advance(double seconds) {
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    Step(frames);
  }
  eng::SceneObject* Make(const std::string& name, eng::SceneObject* parent = nullptr) {
    return engine->CreateObject(name, parent);
  }

  std::unique_ptr<eng::SettingsStore> store;
  std::unique_ptr<eng::Engine> engine;
};

}  // namespace hc::test
