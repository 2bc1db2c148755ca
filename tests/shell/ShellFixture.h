#pragma once
// Shell test support: an engine with the systems the panels use (tweens,
// input through a scripted source, the UI event system, a scripted host with
// its receiver) on the real data folder, plus a finger to tap with and the
// host calls made so far.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "bridge/ClientIdeMessage.h"
#include "bridge/CurrentLanguage.h"
#include "bridge/ScriptedHost.h"
#include "engine/anim/MotionModule.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/Host.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "lang/LanguageManager.h"
#include "profile/BrawnManager.h"
#include "shell/RewardedVideo.h"

namespace hc::test {

/// The profile is process-wide; its caches must not carry one test's values into the next.
inline void ResetProfileCache() {
  BrawnManager& p = BrawnManager::instance();
  p.coins = 0;
  p.brawns = -1;
  p.getBrawnsTime.clear();
  p.musicValue = 1.0f;
  p.soundValue = 1.0f;
  p.tempLevelId = 1;
  p.levels = 1;
  p.packGetState = 0;
  p.sensitivity = 2.0f;
}

/// Finishes asynchronous loads at the start of each frame, as the game's
/// housekeeping does (waiting for the reads keeps runs repeatable).
class PumpLoads : public eng::EngineSystem {
 public:
  void OnHostMessages() override {
    eng::Resources::WaitAll();
    eng::Resources::Pump();
  }
};

class ShellFixture : public ::testing::Test {
 public:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    hc::RegisterAllComponents();
    store = std::make_unique<eng::SettingsStore>(":memory:");
    eng::Prefs::SetCurrent(store.get());
    ResetProfileCache();
    eng::Time::SetTimeScale(1);
    eng::Screen::Set(1280, 720, 96);
    ParentalGate::SetMode(ParentalGate::Mode::Never);
    SetCurrentLanguageSource(nullptr);  // other suites may leave a language source behind
    LanguageManager::isLoad = true;
    LanguageManager::mLanguage = Language::English;
    engine = std::make_unique<eng::Engine>();
    engine->AddSystem<PumpLoads>();
    engine->AddSystem<eng::AudioSystem>();
    eng::AddMotionSystems(*engine);
    input = static_cast<eng::ScriptedInputSource*>(nullptr);
    auto src = std::make_unique<eng::ScriptedInputSource>();
    input = src.get();
    eng::AddInputSystems(*engine, std::move(src));
    bridge = engine->AddSystem<eng::HostBridge>();
    host = new ScriptedHost(script);
    bridge->SetHost(std::unique_ptr<eng::NativeHost>(host));
    eng::SceneObject* events = Make("EventSystem");
    events->AddComponent<eng::EventSystem>();
    eng::SceneObject* receiver = Make("ClientIdeMessage");
    receiver->AddComponent<ClientIdeMessage>();
  }
  void TearDown() override {
    engine.reset();
    eng::Time::SetTimeScale(1);
    ParentalGate::SetMode(ParentalGate::Mode::Auto);
    eng::Prefs::SetCurrent(nullptr);
    store.reset();
    eng::Log::SetQuiet(false);
  }

  /// Scenes come from data/scenes as in the game.
  void UseGameScenes() {
    std::vector<std::string> build;
    std::string error;
    ASSERT_TRUE(eng::SceneLoader::ReadBuildList(build, error)) << error;
    engine->SetBuildList(build);
    engine->SetSceneBuilder(eng::SceneLoader::BuildScene);
  }
  std::string SceneName() const { return engine->activeScene() ? engine->activeScene()->name() : ""; }
  /// Steps until `pred` holds (at most `seconds`); false when it never did.
  template <class Pred>
  bool StepUntil(Pred pred, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (pred()) return true;
      Step(1);
    }
    return pred();
  }

  /// Replaces the host's script (before the calls it should answer).
  void SetScript(const ScriptedHost::Script& s) {
    script = s;
    host = new ScriptedHost(script);
    bridge->SetHost(std::unique_ptr<eng::NativeHost>(host));
  }
  /// Every video answered with `ok`, one frame later.
  void VideosAnswer(bool ok) {
    ScriptedHost::Script s = script;
    ScriptedHost::Rule rule;
    rule.answer = ok ? ScriptedHost::Answer::Succeed : ScriptedHost::Answer::Fail;
    s.operations.push_back({"TestADShowVideo", rule});
    s.operations.push_back({"ADShowVideo", rule});
    SetScript(s);
  }

  void Step(int frames = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine->Step(dt);
  }
  void Advance(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  eng::SceneObject* Make(const std::string& name, eng::SceneObject* parent = nullptr) {
    return engine->CreateObject(name, parent);
  }

  /// The screen point at the middle of an object's rect.
  static eng::Vec2 Centre(const eng::SceneObject* obj) {
    eng::Canvas::EnsureLayout();
    auto* rt = obj->GetComponent<eng::RectTransform>();
    eng::Vec3 c[4];
    rt->GetWorldCorners(c);
    eng::Vec3 mid = (c[0] + c[2]) * 0.5f;
    return {mid.x, mid.y};
  }
  /// A finger goes down at `at` and comes up `holdFrames` later, through the real input path.
  void Tap(eng::Vec2 at, int finger = 1, int holdFrames = 2) {
    input->BeginTouch(finger, at);
    Step(holdFrames);
    input->EndTouch(finger, at);
    Step(2);
  }
  void TapObject(const eng::SceneObject* obj, int finger = 1) {
    ASSERT_NE(obj, nullptr);
    Tap(Centre(obj), finger);
  }
  template <class B>
  void TapButton(const eng::Ref<B>& b) {
    ASSERT_TRUE(b) << "button missing";
    TapObject(b->gameObject());
  }

  /// Host operations called so far with their argument ("ADShowNative 103").
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (auto& c : bridge->calls()) out.push_back(c.argument.empty() ? c.operation : c.operation + " " + c.argument);
    return out;
  }
  int CountCalls(const std::string& op, const std::string& arg = {}) const {
    int n = 0;
    for (auto& c : bridge->calls())
      if (c.operation == op && (arg.empty() || c.argument == arg)) ++n;
    return n;
  }

  ScriptedHost::Script script;
  std::unique_ptr<eng::SettingsStore> store;
  std::unique_ptr<eng::Engine> engine;
  eng::ScriptedInputSource* input = nullptr;
  eng::HostBridge* bridge = nullptr;
  ScriptedHost* host = nullptr;
};

}  // namespace hc::test
