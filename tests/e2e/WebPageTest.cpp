// The game as the browser build runs it, natively: the platform answers
// "web", page touch messages go through the page bridge to the scene's
// "EventSystem" and press the menu's buttons; a hidden page saves the
// settings at once and pauses the game.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Browser.h"
#include "input/ZkWebGLTouchInputOverride.h"
#include "shell/LevelPanel.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"

namespace hc::test {
namespace {

class PauseProbe : public eng::Component {
 public:
  std::vector<bool> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

class WebPageTest : public ::testing::Test {
 public:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    ResetProfileCache();
    previous = eng::Application::platform();
    eng::Application::SetPlatform(eng::RuntimePlatform::WebGL);
    prefs = std::filesystem::temp_directory_path() / ("hc-webpage-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(prefs);
    Options o;
    o.headless = true;
    o.scene = "MenuScene";
    o.prefsFile = prefs.string();
    runner = std::make_unique<GameRunner>(o);
    ASSERT_EQ(runner->Boot(), 0);
  }
  void TearDown() override {
    runner.reset();
    for (const char* side : {"", "-wal", "-shm"}) std::filesystem::remove(prefs.string() + side);
    eng::Application::SetPlatform(previous);
    eng::Log::SetQuiet(false);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner->Frame();
  }
  void Page(const char* method, eng::Vec2 at, int ms) {
    runner->engine().GetSystem<eng::PageBridge>()->Post(
        "EventSystem", method, "0," + std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(ms));
  }

  eng::RuntimePlatform previous{};
  std::filesystem::path prefs;
  std::unique_ptr<GameRunner> runner;
};

TEST_F(WebPageTest, APageTapOnThePlayButtonOpensTheLevelList) {
  Frames(90);  // the menu opens
  ASSERT_TRUE(ZkWebGLTouchInputOverride::_instance.get());
  eng::SceneObject* play = runner->engine().Find("PlayBtn");
  ASSERT_NE(play, nullptr);
  const eng::Vec2 at = ShellFixture::Centre(play);
  Page("OnWebGLTouchStart", at, 1000);
  Page("OnWebGLTouchEnd", at, 1050);  // both between two frames, as a quick tap can come
  Frames(60);
  auto* list = UIManager::instance().GetPanel<LevelPanel>();
  ASSERT_NE(list, nullptr) << "the tap went through the page bridge and the web touch input";
  EXPECT_TRUE(list->gameObject()->activeInHierarchy());
}

TEST_F(WebPageTest, AHiddenPageSavesAtOnceAndPausesTheGame) {
  Frames(2);
  auto* probe = runner->engine().CreateObject("Probe")->AddComponent<PauseProbe>();
  eng::Prefs::SetInt("HcHiddenPageCheck", 7);
  eng::Browser::NotifyVisibility(true);  // before any end-of-frame commit
  {
    eng::SettingsStore other(prefs.string());
    EXPECT_EQ(other.GetInt("HcHiddenPageCheck", -1), 7);
  }
  eng::Browser::NotifyVisibility(false);
  EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace hc::test
