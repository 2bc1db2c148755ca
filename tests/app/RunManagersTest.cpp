// A run that starts in a scene other than the start scene (--scene, --level)
// has the same persistent managers as a player's run: one language for the
// labels and the alerts, and the sound switch obeyed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/Autoplay.h"
#include "app/GameRunner.h"
#include "audio/BKMusic.h"
#include "bridge/AdShow.h"
#include "bridge/ClientIdeMessage.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Application.h"
#include "lang/LanguageManager.h"
#include "lang/LanguageTextComponent.h"
#include "shell/PausePanel.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"
#include "treatment/LevelManager.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;

/// One headless game as the command line starts it, on a profile of its own.
class GameRun {
 public:
  explicit GameRun(Options o, const std::function<void(eng::SettingsStore&)>& profile = {}) {
    eng::Log::SetQuiet(true);
    ResetProfileCache();
    LanguageManager::mLanguage = Language::English;  // what an earlier run in this process may have left
    prefs = fs::temp_directory_path() / ("hc-runmanagers-" + std::to_string(getpid()) + ".db");
    fs::remove(prefs);
    if (profile) {
      eng::SettingsStore store(prefs.string());
      profile(store);
      store.Save();
    }
    eng::Application::SetSystemLanguage(o.lang == "zh" ? eng::SystemLanguage::ChineseSimplified : eng::SystemLanguage::English);
    o.headless = true;
    o.prefsFile = prefs.string();
    runner = std::make_unique<GameRunner>(o);
    status = runner->Boot();
    if (status == 0) finger = runner->engine().GetSystem<eng::InputSystem>()->SetSource(std::make_unique<eng::ScriptedInputSource>());
  }
  ~GameRun() {
    runner.reset();
    fs::remove(prefs);
    fs::remove(prefs.string() + "-wal");
    fs::remove(prefs.string() + "-shm");
    eng::Application::SetSystemLanguage(eng::SystemLanguage::English);
    eng::Log::SetQuiet(false);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner->Frame();
  }
  void Tap(eng::Vec2 at) {
    finger->BeginTouch(1, at);
    Frames(2);
    finger->EndTouch(1, at);
    Frames(2);
  }
  /// Every localized label that exists now shows its text in `lang`.
  void ExpectLabelsIn(Language lang) {
    int labels = 0;
    for (auto* t : runner->engine().FindObjectsOfType<LanguageTextComponent>(true)) {
      if (t->ChineseText.empty() || t->EnglishText.empty() || !t->mText) continue;
      ++labels;
      EXPECT_EQ(t->mText->text, lang == Language::Chinese ? t->ChineseText : t->EnglishText) << t->gameObject()->name();
    }
    EXPECT_GT(labels, 0);
  }

  fs::path prefs;
  std::unique_ptr<GameRunner> runner;
  eng::ScriptedInputSource* finger = nullptr;
  int status = -1;
};

struct FirstScene {
  const char* name;
  std::string scene;
  int level;  // --level (0: none)
  std::string lang;
};

class FirstSceneTest : public ::testing::TestWithParam<FirstScene> {};

TEST_P(FirstSceneTest, AnyFirstSceneGetsTheRunsManagersAndOneLanguage) {
  const FirstScene& c = GetParam();
  Options o;
  o.scene = c.scene;
  if (c.level) o.level = c.level;
  o.lang = c.lang;
  GameRun run(o);
  ASSERT_EQ(run.status, 0);
  run.Frames(30);
  EXPECT_NE(LanguageManager::instance(), nullptr);
  EXPECT_NE(BKMusic::instance(), nullptr);
  EXPECT_NE(run.runner->engine().FindObjectOfType<ClientIdeMessage>(true), nullptr);
  const Language lang = c.lang == "zh" ? Language::Chinese : Language::English;
  EXPECT_EQ(LanguageManager::mLanguage, lang);
  // A panel opened now, and the alerts, speak the same language.
  UIManager::instance().ShowPanel<PausePanel>();
  run.Frames(30);
  run.ExpectLabelsIn(lang);
  EXPECT_EQ(AdShow::AdFanYi("中文", "English"), lang == Language::Chinese ? "中文" : "English");
}

INSTANTIATE_TEST_SUITE_P(Runs, FirstSceneTest,
                         ::testing::Values(FirstScene{"PlaySceneZh", "GameScene", 0, "zh"},
                                           FirstScene{"LevelZh", "", 3, "zh"},
                                           FirstScene{"MenuZh", "MenuScene", 0, "zh"},
                                           FirstScene{"LevelEn", "", 1, "en"},
                                           FirstScene{"StartSceneZh", "StartScene", 0, "zh"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstSceneSound, ALevelStartedDirectlyIsSilentWhileTheSoundSwitchIsOff) {
  Options o;
  o.level = 1;
  GameRun run(o, [](eng::SettingsStore& s) {
    s.SetInt("FirstTestValue", 1);
    s.SetFloat("GameSoundValue", 0);
    s.SetFloat("GameMusicValue", 0);
  });
  ASSERT_EQ(run.status, 0);
  run.Frames(10);
  eng::SceneObject* start = run.runner->engine().Find("StartButton");
  ASSERT_NE(start, nullptr);
  run.Tap(Autoplay::ButtonPoint(start));  // the patient's voice and the tool bar's sounds would play now
  int playing = 0;
  for (int i = 0; i < 120; ++i) {
    run.Frames(1);
    for (auto* s : run.runner->engine().FindObjectsOfType<eng::AudioSource>(true)) playing += s->isPlaying() ? 1 : 0;
  }
  EXPECT_EQ(run.runner->engine().Find("StartButton"), nullptr) << "the treatment started";
  EXPECT_EQ(playing, 0) << "sound is switched off";
}

TEST(FirstSceneSound, AFirstRunStartedInThePlaySceneHasTheStartScenesSwitchesOn) {
  Options o;
  o.level = 1;
  GameRun run(o);  // a fresh profile
  ASSERT_EQ(run.status, 0);
  run.Frames(5);
  EXPECT_TRUE(BrawnManager::instance().SoundOn());
  EXPECT_TRUE(BrawnManager::instance().MusicOn());
}

}  // namespace
}  // namespace hc::test
