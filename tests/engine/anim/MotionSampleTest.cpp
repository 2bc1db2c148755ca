// The motion sample (tests/data/motion_sample) played headless through the
// game's own set-up: a water spray drops into its slot with a bouncing tween
// and then rocks, a star pulses in size, tilt and colour through an animator
// loop, and a potion fizzes sparkles and hearts from two emitters. Four
// screenshots at different moments must differ where things move and match
// where nothing does.
//
// The pictures go to $HC_SHOT_DIR when set, else a temporary folder; look at
// them after changing the scene or the drawing code. The scene names the
// game's generated sprites, which are copied into a scratch data folder
// beside the scene files.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;

/// Drops its object in from above with a bounce, then rocks it side to side.
class MotionSampleBounce : public eng::Component {
 public:
  float dropHeight = 6;
  float duration = 0.8f;
  float wiggle = 10;  // degrees either way once landed

  void Start() override {
    eng::SceneObject* obj = gameObject();
    eng::Vec3 landing = obj->localPosition();
    obj->SetLocalPosition(landing + eng::Vec3{0, dropHeight, 0});
    eng::Tween::Sequence()
        .Append(eng::Tween::LocalMove(obj, landing, duration).SetEase(eng::Ease::OutBounce))
        .Append(eng::Tween::LocalRotate(obj, {0, 0, -wiggle}, 0.2f).SetEase(eng::Ease::OutSine))
        .Append(eng::Tween::LocalRotate(obj, {0, 0, wiggle}, 0.5f)
                    .SetEase(eng::Ease::InOutSine)
                    .SetLoops(-1, eng::LoopType::Yoyo));
  }

  static void Reflect(eng::TypeBuilder<MotionSampleBounce>& t) {
    t.Field("dropHeight", &MotionSampleBounce::dropHeight)
        .Field("duration", &MotionSampleBounce::duration)
        .Field("wiggle", &MotionSampleBounce::wiggle);
  }
};

constexpr int kWidth = 960, kHeight = 540;
constexpr std::array<int, 4> kShotFrames = {1, 20, 40, 60};
const char* const kSprites[] = {"tool_slot", "water_spray", "sticker_star", "potion_blue", "sparkle", "heart_fx"};

/// A rectangle of the picture in pixels (origin top-left, as stored).
struct Box {
  int x0, y0, x1, y1;
};

/// The picture box covering the world rectangle [min, max] as the main camera shows it.
Box WorldBox(eng::Vec2 min, eng::Vec2 max) {
  eng::Camera* cam = eng::Camera::main();
  eng::Vec3 a = cam->WorldToScreenPoint({min.x, min.y, 0});
  eng::Vec3 b = cam->WorldToScreenPoint({max.x, max.y, 0});
  // Screen points count from the bottom; stored rows from the top.
  Box box{static_cast<int>(a.x), kHeight - static_cast<int>(b.y), static_cast<int>(b.x), kHeight - static_cast<int>(a.y)};
  box.x0 = std::clamp(box.x0, 0, kWidth);
  box.x1 = std::clamp(box.x1, 0, kWidth);
  box.y0 = std::clamp(box.y0, 0, kHeight);
  box.y1 = std::clamp(box.y1, 0, kHeight);
  return box;
}

class Picture {
 public:
  explicit Picture(const std::string& file) {
    if (SDL_Surface* raw = IMG_Load(file.c_str())) {
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Picture() { SDL_FreeSurface(s_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return s_ && s_->w == kWidth && s_->h == kHeight; }
  const Uint8* At(int x, int y) const { return static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + x * 3; }

  /// Share of the box's pixels where the two pictures differ by more than `tolerance` in some channel.
  double ChangedShare(const Picture& o, Box b, int tolerance = 12) const {
    long changed = 0, all = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x, ++all)
        if (Distance(At(x, y), o.At(x, y)) > tolerance) ++changed;
    return all ? static_cast<double>(changed) / all : 0;
  }
  /// Pixels of the box that are not (near) the background colour `bg`.
  long Covered(Box b, const Uint8* bg) const {
    long n = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x)
        if (Distance(At(x, y), bg) > 12) ++n;
    return n;
  }

 private:
  static int Distance(const Uint8* a, const Uint8* b) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a[k]) - int(b[k])));
    return d;
  }
  SDL_Surface* s_ = nullptr;
};

std::string ShotDir() {
  const char* env = std::getenv("HC_SHOT_DIR");
  fs::path dir = env && *env ? fs::path(env) : fs::temp_directory_path() / "hc_motion_shots";
  fs::create_directories(dir);
  return dir.string();
}

/// The sample's scene and controller files plus the game's sprites they name.
fs::path AssembleDataDir(std::string& missing) {
  fs::path dir = fs::temp_directory_path() / ("hc_motion_sample_data_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(HC_TEST_DATA_DIR) / "motion_sample", dir, fs::copy_options::recursive);
  fs::create_directories(dir / "sprites");
  for (const char* name : kSprites) {
    fs::path from = fs::path(HC_DEFAULT_DATA_DIR) / "sprites" / (std::string(name) + ".png");
    std::error_code ec;
    fs::copy_file(from, dir / "sprites" / from.filename(), ec);
    if (ec) missing += " " + from.string();
  }
  return dir;
}

TEST(MotionSampleTest, ScreenshotsShowTweenAnimatorAndParticlesMoving) {
  std::string missing;
  fs::path dataDir = AssembleDataDir(missing);
  ASSERT_TRUE(missing.empty()) << "generated sprites missing (build hc_assets):" << missing;
  eng::RegisterComponent<MotionSampleBounce>("MotionSampleBounce");
  std::string previousDir = eng::Resources::DataDir();

  std::vector<std::string> shots;
  Box tool{}, star{}, fizz{}, still{}, corner{};
  {
    eng::LogCapture log;
    Options o;
    o.headless = true;
    o.dataDir = dataDir.string();
    o.scene = "MotionSample";
    o.prefsFile = ":memory:";
    o.width = kWidth;
    o.height = kHeight;
    GameRunner runner(o);
    ASSERT_EQ(runner.Boot(), 0) << log.text();

    int frame = 0;
    for (int at : kShotFrames) {
      while (frame < at) {
        runner.Frame();
        ++frame;
      }
      // Named for this process while checked: other checkouts on the machine write the same pictures.
      shots.push_back(ShotDir() + "/motion_" + std::to_string(shots.size() + 1) + "_frame" + std::to_string(at) + "." +
                      std::to_string(::getpid()) + ".png");
      ASSERT_TRUE(runner.Screenshot(shots.back()));
    }

    // The moving parts really ran (a picture check alone cannot say which one moved).
    eng::SceneObject* toolObj = runner.engine().Find("ToolCorner/Tool");
    ASSERT_NE(toolObj, nullptr);
    EXPECT_NEAR(toolObj->localPosition().y, 0, 1e-3) << "the drop has landed";
    eng::SceneObject* sparklesObj = runner.engine().Find("PotionCorner/Sparkles");
    ASSERT_NE(sparklesObj, nullptr);
    auto* sparkles = sparklesObj->GetComponent<eng::ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    EXPECT_GT(sparkles->particleCount(), 10);
    // The sample's own data loads cleanly (the game's host set-up may log about its own prefabs).
    for (const char* problem : {"MotionSample.scene.json", "StarPulse", "Animator on", "sprite resource"})
      EXPECT_FALSE(log.Contains(problem)) << problem << " in:\n" << log.text();

    tool = WorldBox({-6.8f, -2.8f}, {-3.6f, 1.2f});
    star = WorldBox({-1.6f, -2.0f}, {1.6f, 1.2f});
    fizz = WorldBox({3.2f, -1.2f}, {7.2f, 3.0f});
    still = WorldBox({-1.5f, -4.8f}, {1.5f, -3.4f});
    corner = WorldBox({-8.8f, 2.8f}, {-7.0f, 4.2f});
  }
  eng::Resources::ClearCache();
  eng::Resources::SetDataDir(previousDir);
  eng::Screen::Set(1280, 720, 96);
  fs::remove_all(dataDir);

  std::vector<std::unique_ptr<Picture>> pics;
  for (auto& file : shots) {
    pics.push_back(std::make_unique<Picture>(file));
    ASSERT_TRUE(pics.back()->ok()) << file;
  }
  const Uint8* bg = pics[0]->At(still.x0, still.y0);

  for (size_t i = 1; i < pics.size(); ++i) {
    SCOPED_TRACE(shots[i]);
    // Nothing moves below the star or in the top corner: the same pixels every time.
    EXPECT_EQ(pics[i]->ChangedShare(*pics[0], still, 0), 0);
    EXPECT_EQ(pics[i]->ChangedShare(*pics[0], corner, 0), 0);
    // The star never holds a pose, so every pair of moments differs around it.
    EXPECT_GT(pics[i]->ChangedShare(*pics[i - 1], star, 12), 0.1);
    // The tool is still above the screen in the first picture, in its slot later, rocking after.
    EXPECT_GT(pics[i]->ChangedShare(*pics[0], tool, 12), 0.06);
    EXPECT_GT(pics[i]->ChangedShare(*pics[i - 1], tool, 12), 0.03);
    // Sparkles rise and fall: the fizz looks different at every moment.
    EXPECT_GT(pics[i]->ChangedShare(*pics[i - 1], fizz, 12), 0.01);
  }
  // The fountain fills up from the first few sparkles at the nozzle.
  long first = pics[0]->Covered(fizz, bg), later = pics[2]->Covered(fizz, bg);
  EXPECT_GT(later, 4 * first + 2000) << "covered pixels over the potion: " << first << " then " << later;
  const std::string pid = "." + std::to_string(::getpid());
  for (const std::string& file : shots) {
    std::string shared = file;
    shared.erase(shared.rfind(pid), pid.size());
    fs::rename(file, shared);
  }
}

}  // namespace
}  // namespace hc::test
