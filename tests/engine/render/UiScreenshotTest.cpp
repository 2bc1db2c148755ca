// A headless frame of the sample canvas (tests/data/ui_sample: every visual
// widget kind, English and Chinese text, a faded group, masked content,
// layout groups, world sprites) against a stored picture.
//
// Regenerate the reference after an intended change, then look at it:
//   HC_UPDATE_REFERENCE=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
//     build/<dir>/tests/hc_tests --gtest_filter='UiScreenshotTest.*'
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameRunner.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"

namespace hc::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;
// A difference of 24 still passes; 25 marks the pixel as bad.
constexpr int kChannelTolerance = 24;   // per channel, for anti-aliasing differences
// At 640 by 360 there are 230400 pixels, so the limit works out at 460.8.
constexpr double kMaxBadShare = 0.002;  // of all pixels

// Converts whatever format the file had to four bytes per pixel, so that two pictures can be
// compared byte by byte. Returns null when the file can't be loaded; otherwise the caller frees
// the surface.
SDL_Surface* LoadArgb(const std::string& file) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) return nullptr;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

TEST(UiScreenshotTest, SampleCanvasMatchesTheReferencePicture) {
  const std::string dataDir = std::string(HC_TEST_DATA_DIR) + "/ui_sample";
  const std::string reference = dataDir + "/reference.png";
  const std::string shot =
      (std::filesystem::temp_directory_path() / ("hc_ui_sample_" + std::to_string(::getpid()) + ".png")).string();
  std::string previousDir = eng::Resources::DataDir();
  RegisterAllComponents();
  eng::Resources::SetDataDir(dataDir);
  {
    // Declared before the engine and therefore destroyed after it, since the render system
    // installed in the engine is given this platform.
    eng::SdlPlatform platform;
    eng::PlatformConfig pc;
    pc.headless = true;
    pc.width = kWidth;
    pc.height = kHeight;
    std::string error;
    ASSERT_TRUE(platform.Init(pc, error)) << error;
    eng::LogCapture log;
    eng::Engine engine;
    engine.SetBuildList({"Sample"});
    engine.SetSceneBuilder(eng::SceneLoader::BuildScene);
    eng::InstallRenderSystem(engine, platform);
    // Lets the two steps below run the scene without drawing, which the quad count of zero
    // confirms.
    engine.drawThisFrame = false;
    ASSERT_TRUE(engine.LoadSceneNow("Sample"));
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    ASSERT_NE(eng::Renderer::Current(), nullptr);
    EXPECT_EQ(eng::Renderer::Current()->quads(), 0);  // headless frames draw nothing
    engine.drawThisFrame = true;  // as the game's --screenshot does
    engine.DrawNow();
    EXPECT_GT(eng::Renderer::Current()->quads(), 30);
    ASSERT_TRUE(platform.SaveScreenshot(shot));
    EXPECT_FALSE(log.Contains("error")) << log.text();
  }
  // Runs after the block has destroyed the engine and its scene, and before the old folder
  // returns, so that no sample asset is served from the cache to a later test.
  eng::Resources::ClearCache();
  eng::Resources::SetDataDir(previousDir);
  eng::Screen::Set(1280, 720, 96);

  // Skips before the comparison, because a picture compared with its own copy would prove nothing.
  if (std::getenv("HC_UPDATE_REFERENCE")) {
    std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference rewritten: " << reference;
  }
  SDL_Surface* want = LoadArgb(reference);
  SDL_Surface* got = LoadArgb(shot);
  ASSERT_NE(want, nullptr) << "no reference picture " << reference;
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(got->w, want->w);
  ASSERT_EQ(got->h, want->h);
  int bad = 0;
  for (int y = 0; y < got->h; ++y) {
    // Rows are found by pitch, not by width times four, as a surface may pad its rows.
    auto* a = reinterpret_cast<const Uint8*>(got->pixels) + y * got->pitch;
    auto* b = reinterpret_cast<const Uint8*>(want->pixels) + y * want->pitch;
    // x counts bytes, four to a pixel.
    for (int x = 0; x < got->w * 4; x += 4) {
      int d = 0;
      // Keeps the largest difference among the four channels, so a pixel counts once however many
      // channels are off: 3, 30, 0 and 28 give 30 and one bad pixel.
      for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(a[x + k]) - int(b[x + k])));
      if (d > kChannelTolerance) ++bad;
    }
  }
  // The cast drops the fraction, so 460 bad pixels pass and 461 fail.
  EXPECT_LE(bad, static_cast<int>(kMaxBadShare * got->w * got->h))
      << bad << " pixels differ from " << reference << "; this run drew " << shot;
  SDL_FreeSurface(want);
  SDL_FreeSurface(got);
}

}  // namespace
}  // namespace hc::test
