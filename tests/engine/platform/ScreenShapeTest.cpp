// The game's screen inside the window: the part of a window of any shape the
// game is drawn in, a resized window followed before the frame runs, touches
// and clicks mapped onto that part, and the bands drawn in the clear colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"

namespace hc::test {
namespace {

using eng::ViewRect;

constexpr float kNarrow = 4.0f / 3.0f, kWide = 12.0f / 5.0f;

TEST(ScreenShapeTest, TheViewIsTheLargestCentredPartWithinTheShapeRange) {
  struct Case {
    const char* what;
    int w, h;
    ViewRect view;
  } cases[] = {
      {"16:9 fills the window", 1280, 720, {0, 0, 1280, 720}},
      {"4:3, the narrowest shape, fills it", 1024, 768, {0, 0, 1024, 768}},
      {"19.5:9 phone fills it", 2340, 1080, {0, 0, 2340, 1080}},
      {"2560x1080 (64:27) fills it", 2560, 1080, {0, 0, 2560, 1080}},
      {"portrait: a 4:3 band across the middle", 720, 1280, {0, 370, 720, 540}},
      {"5:4 monitor: thin bands above and below", 1280, 1024, {0, 32, 1280, 960}},
      {"32:9 monitor: bands left and right", 3840, 1080, {624, 0, 2592, 1080}},
      {"a window of no size is one pixel", 0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(eng::FitView(c.w, c.h, kNarrow, kWide), c.view);
  }
  EXPECT_EQ(eng::FitView(720, 1280, 0, 0), (ViewRect{0, 0, 720, 1280})) << "no limits: the whole window";
}

/// A window on SDL's dummy driver: it resizes (with the events a real one
/// sends) and draws in software into memory.
class ResizableWindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    eng::PlatformConfig pc;
    pc.headless = false;
    pc.width = 1280;
    pc.height = 720;
    pc.minAspect = kNarrow;
    pc.maxAspect = kWide;
    std::string error;
    ASSERT_TRUE(platform.Init(pc, error)) << error;
    ASSERT_NE(platform.window(), nullptr);
    resizedId = eng::Screen::resized().Connect([this] { ++resizes; });
  }
  void TearDown() override {
    eng::Screen::resized().Disconnect(resizedId);
    platform.Shutdown();
    eng::Screen::Set(1280, 720, 96);
  }
  /// Resizes the window as a player would and reads the frame's events.
  void Resize(int w, int h) {
    SDL_SetWindowSize(platform.window(), w, h);
    platform.PumpEvents();
  }
  std::vector<eng::InputEvent> Finger(eng::SdlInputSource& source, float x, float y) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = x;
    e.tfinger.y = y;
    std::vector<eng::InputEvent> out;
    source.Translate(e, out);
    e.type = SDL_FINGERUP;
    source.Translate(e, out);
    return out;
  }

  eng::SdlPlatform platform;
  int resizes = 0;
  int resizedId = 0;
};

TEST_F(ResizableWindowTest, AResizedWindowChangesTheScreenWhileTheFramesEventsAreRead) {
  EXPECT_EQ(eng::Screen::width(), 1280);
  EXPECT_EQ(eng::Screen::height(), 720);
  Resize(1024, 768);
  EXPECT_EQ(eng::Screen::width(), 1024);
  EXPECT_EQ(eng::Screen::height(), 768);
  EXPECT_EQ(resizes, 1);
  Resize(720, 1280);  // turned to portrait: the game keeps its landscape picture
  EXPECT_EQ(eng::Screen::width(), 720);
  EXPECT_EQ(eng::Screen::height(), 540);
  EXPECT_EQ(platform.view(), (ViewRect{0, 370, 720, 540}));
  EXPECT_EQ(platform.outputHeight(), 1280);
  EXPECT_EQ(resizes, 2);
  platform.PumpEvents();
  EXPECT_EQ(resizes, 2) << "no change, no notice";
}

TEST_F(ResizableWindowTest, TouchesAndClicksLandOnTheGamesScreenInsideTheBands) {
  Resize(720, 1280);
  eng::SdlInputSource source(&platform);
  // The middle of the window is the middle of the game's screen.
  auto mid = Finger(source, 0.5f, 0.5f);
  ASSERT_EQ(mid.size(), 2u);
  EXPECT_NEAR(mid[0].position.x, 360, 0.5f);
  EXPECT_NEAR(mid[0].position.y, 270, 0.5f);
  // The top edge of the picture is its top row; a touch on the band above is off the screen.
  auto top = Finger(source, 0.0f, 370.0f / 1280.0f);
  EXPECT_NEAR(top[0].position.y, 540, 0.5f);
  auto band = Finger(source, 0.5f, 0.1f);
  EXPECT_GT(band[0].position.y, 540);
  // A click in window points: the lower-left corner of the picture is (0, 0).
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 0;
  click.button.y = 370 + 540;
  std::vector<eng::InputEvent> out;
  source.Translate(click, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, eng::InputEvent::Type::MouseMove);
  EXPECT_NEAR(out[0].position.x, 0, 0.5f);
  EXPECT_NEAR(out[0].position.y, 0, 0.5f);
}

TEST(ScreenShapeDrawTest, TheBandsShowTheClearColourAndTheScreenshotHasThem) {
  eng::SdlPlatform platform;
  eng::PlatformConfig pc;
  pc.headless = true;
  pc.width = 720;
  pc.height = 1280;
  pc.minAspect = kNarrow;
  pc.maxAspect = kWide;
  std::string error;
  ASSERT_TRUE(platform.Init(pc, error)) << error;
  EXPECT_EQ(eng::Screen::width(), 720);
  EXPECT_EQ(eng::Screen::height(), 540);
  {
    eng::Renderer r(platform.renderer());
    const ViewRect& v = platform.view();
    r.SetViewport(v.x, v.y, v.w, v.h);
    r.BeginFrame();
    EXPECT_EQ(r.width(), 720);
    EXPECT_EQ(r.height(), 540);
    r.Clear({1, 0, 0, 1});
    // Bottom-left origin on the game's screen: the lower half of the picture.
    r.FillRect({0, 0, 720, 270}, {0, 0, 1, 1});
    r.Flush();
  }
  const std::string file =
      (std::filesystem::temp_directory_path() / ("hc_bands_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(platform.SaveScreenshot(file));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(shot->w, 720);
  EXPECT_EQ(shot->h, 1280);
  auto red = [&](int x, int y) { return static_cast<const Uint8*>(shot->pixels)[y * shot->pitch + x * 3]; };
  auto blue = [&](int x, int y) { return static_cast<const Uint8*>(shot->pixels)[y * shot->pitch + x * 3 + 2]; };
  EXPECT_EQ(red(360, 100), 255) << "the band above";
  EXPECT_EQ(red(360, 1200), 255) << "the band below";
  EXPECT_EQ(blue(360, 370 + 540 - 10), 255) << "the picture's lower half, drawn inside the viewport";
  EXPECT_EQ(red(360, 370 + 10), 255) << "the picture's upper half shows the clear colour";
  EXPECT_EQ(blue(360, 370 + 540 + 10), 0) << "nothing is drawn past the picture";
  SDL_FreeSurface(shot);
  std::filesystem::remove(file);
  platform.Shutdown();
  eng::Screen::Set(1280, 720, 96);
}

}  // namespace
}  // namespace hc::test
