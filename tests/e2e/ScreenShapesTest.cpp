// The play scene on the screens children's devices have, through the whole
// game set-up (GameRunner, shipped data, scripted host): 4:3 and 16:10
// tablets, 16:9, wide phones with a notch, a 21:9 monitor and a portrait
// window. What a child needs lies inside the screen's safe area, the room
// covers the screen, and a finger picks what is drawn under it, also after
// the window was resized between two frames.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameRunner.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "input/TouchButton.h"
#include "shell/GamePanel.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/ItemDragScript.h"
#include "treatment/LevelManager.h"
#include "treatment/Menu.h"
#include "treatment/MenuManager.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;

struct Shape {
  int w, h;
  int safeSize;  // the host's safe-area inset (canvas units) on such a device
  const char* what;
};

// Tablets and monitors report no inset; phones with a notch do.
const Shape kShapes[] = {
    {1024, 768, 0, "4:3 tablet"},         {1280, 800, 0, "16:10 tablet"},   {1280, 720, 0, "16:9"},
    {2160, 1080, 80, "18:9 phone"},       {2340, 1080, 100, "19.5:9 phone"}, {2560, 1080, 100, "21:9"},
    {720, 1280, 0, "portrait window"},
};

std::string ShotDir() {
  static const std::string dir = [] {
    const char* env = std::getenv("HC_SHOT_DIR");
    fs::path p = env && *env ? fs::path(env) : fs::temp_directory_path() / ("hc_shapes-" + std::to_string(getpid()));
    fs::create_directories(p);
    return p.string();
  }();
  return dir;
}

/// Where an object's rect is on the game's screen (pixels, bottom-left origin).
eng::Rect ScreenRect(const eng::SceneObject* obj) {
  eng::Canvas::EnsureLayout();
  auto* rt = obj->GetComponent<eng::RectTransform>();
  if (!rt) return {};
  eng::Vec3 c[4];
  rt->GetWorldCorners(c);
  const eng::Canvas* canvas = obj->GetComponentInParent<eng::Canvas>();
  const eng::Camera* cam = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const eng::Vec3& corner : c) {
    eng::Vec2 p = eng::RectTransformUtility::WorldToScreenPoint(cam, corner);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

float CanvasScale(const eng::SceneObject* obj) {
  const eng::Canvas* canvas = obj->GetComponentInParent<eng::Canvas>();
  return canvas ? canvas->rootCanvas()->scaleFactor : 1.0f;
}

/// The screen less the host's inset at the left and right (landscape), in pixels.
eng::Rect SafeArea(int safeSize, const eng::SceneObject* on) {
  const float inset = static_cast<float>(safeSize) * CanvasScale(on);
  return {inset, 0, static_cast<float>(eng::Screen::width()) - 2 * inset, static_cast<float>(eng::Screen::height())};
}

::testing::AssertionResult Inside(const eng::SceneObject* obj, const eng::Rect& area) {
  if (!obj) return ::testing::AssertionFailure() << "missing";
  const eng::Rect r = ScreenRect(obj);
  constexpr float slack = 0.5f;  // rounding of the pixel grid
  if (r.x >= area.x - slack && r.y >= area.y - slack && r.xMax() <= area.xMax() + slack && r.yMax() <= area.yMax() + slack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << obj->name() << "\" spans x " << r.x << ".." << r.xMax() << ", y " << r.y
                                       << ".." << r.yMax() << "; the safe area is x " << area.x << ".." << area.xMax()
                                       << ", y " << area.y << ".." << area.yMax();
}

/// What takes the finger for a slot: its own picture, or (the camera button) the one under it.
const eng::SceneObject* Touched(const eng::SceneObject* obj) {
  if (auto* g = obj->GetComponent<eng::Graphic>(); g && g->raycastTarget) return obj;
  for (auto* g : obj->GetComponentsInChildren<eng::Graphic>(false))
    if (g->raycastTarget) return g->gameObject();
  return obj;
}

bool Within(const eng::SceneObject* obj, const eng::SceneObject* ancestor) {
  for (; obj; obj = obj->parent())
    if (obj == ancestor) return true;
  return false;
}

/// A finger on the middle of what `obj` is touched by reaches `obj` first
/// (what the camera and the canvas agree on).
::testing::AssertionResult PickedAtItsMiddle(const eng::SceneObject* obj) {
  const eng::Rect r = ScreenRect(Touched(obj));
  const eng::Vec2 mid{r.x + r.width / 2, r.y + r.height / 2};
  auto hits = eng::Canvas::RaycastAll(mid);
  if (!hits.empty() && Within(hits.front()->gameObject(), obj)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "a finger at (" << mid.x << ", " << mid.y << ") on \"" << obj->name()
                                       << "\" reaches \"" << (hits.empty() ? "nothing" : hits.front()->gameObject()->name())
                                       << "\"";
}

/// One game on the play scene, headless at a size, or in a window on SDL's
/// dummy driver that can be resized; a scripted finger; the host reports `safeSize`.
class PlayGame {
 public:
  PlayGame(int level, int w, int h, int safeSize, bool window = false) {
    eng::Log::SetQuiet(true);
    ResetProfileCache();
    std::ofstream(dir / "host.json") << R"({"channel": {"safeSize": )" << safeSize << "}}";
    Options o;
    o.headless = !window;
    o.host = "scripted";
    o.hostScript = dir / "host.json";
    o.level = level;
    o.prefsFile = ":memory:";
    o.width = w;
    o.height = h;
    runner = std::make_unique<GameRunner>(o);
    status = runner->Boot();
    if (status != 0) return;
    runner->engine().drawThisFrame = false;
    finger = runner->engine().GetSystem<eng::InputSystem>()->SetSource(std::make_unique<eng::ScriptedInputSource>());
  }
  ~PlayGame() {
    runner.reset();
    eng::Screen::Set(1280, 720, 96);
    eng::Log::SetQuiet(false);
  }
  // Fixed 1/60 s frames, windowed or not.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner->engine().Step(1.0 / 60.0);
  }
  LevelManager* Level() const { return LevelManager::levelManager.get(); }
  void Tap(eng::Vec2 at) {
    finger->BeginTouch(1, at);
    Frames(2);
    finger->EndTouch(1, at);
    Frames(2);
  }
  /// Starts the treatment with the play disc and waits until the tool bar is up.
  ::testing::AssertionResult OpenToolBar() {
    for (int i = 0; i < 120 && !(Level() && Level()->setUp); ++i) Frames(1);
    if (!Level() || !Level()->setUp) return ::testing::AssertionFailure() << "the level did not set up";
    Frames(30);
    eng::SceneObject* disc = runner->engine().Find("StartButton");
    if (!disc) disc = runner->engine().Find("OpenMouthButton");
    if (!disc) return ::testing::AssertionFailure() << "no play disc";
    Tap(Autoplay::ButtonPoint(disc));
    for (int i = 0; i < 300; ++i) {
      Frames(1);
      if (ToolBarUp()) {
        Frames(30);  // the bar's slide has settled
        return ::testing::AssertionSuccess();
      }
    }
    return ::testing::AssertionFailure() << "the tool bar did not come up";
  }
  bool ToolBarUp() const {
    LevelManager* lm = Level();
    if (!lm || !lm->itemsHolderAnimator) return false;
    eng::SceneObject* bar = lm->itemsHolderAnimator->gameObject();
    return bar->activeInHierarchy() && eng::CanvasGroup::AlphaFor(bar) > 0.99f;
  }
  /// The phase's tools a child can take (shown, not locked behind a video).
  std::vector<eng::SceneObject*> PhaseTools() const {
    std::vector<eng::SceneObject*> out;
    LevelManager* lm = Level();
    for (auto& item : lm->phaseItems[static_cast<size_t>(lm->currentPhase)])
      if (item && item->activeInHierarchy()) out.push_back(item.get());
    return out;
  }
  eng::SceneObject* PauseButton() const {
    auto* panel = dynamic_cast<GamePanel*>(UIManager::instance().Find("GamePanel"));
    return panel && panel->pauseBtn ? panel->pauseBtn->gameObject() : nullptr;
  }
  std::string Shot(const std::string& name) {
    std::string file = ShotDir() + "/" + name + ".png";
    EXPECT_TRUE(runner->Screenshot(file)) << file;
    return file;
  }

  TempDir dir{"hc-shapes"};
  std::unique_ptr<GameRunner> runner;
  eng::ScriptedInputSource* finger = nullptr;
  int status = -1;
};

class ScreenShapes : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(ScreenShapes, WhatAChildNeedsIsInsideTheSafeAreaAndTheRoomCoversTheScreen) {
  const Shape& s = kShapes[std::get<0>(GetParam())];
  const int level = std::get<1>(GetParam());
  SCOPED_TRACE(std::string(s.what) + ", patient " + std::to_string(level));
  PlayGame g(level, s.w, s.h, s.safeSize);
  ASSERT_EQ(g.status, 0);
  ASSERT_TRUE(g.OpenToolBar());
  LevelManager* lm = g.Level();
  eng::Engine& engine = g.runner->engine();

  // The room reaches every edge of the game's screen: no bands on any landscape shape.
  eng::SceneObject* room = engine.Find("GameCanvas/Background");
  ASSERT_NE(room, nullptr);
  const eng::Rect screen{0, 0, static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
  const eng::Rect bg = ScreenRect(room);
  EXPECT_TRUE(bg.x <= 0.5f && bg.y <= 0.5f && bg.xMax() >= screen.width - 0.5f && bg.yMax() >= screen.height - 0.5f)
      << "the room spans x " << bg.x << ".." << bg.xMax() << ", y " << bg.y << ".." << bg.yMax() << " of a " << screen.width
      << " x " << screen.height << " screen";

  const eng::Rect safe = SafeArea(s.safeSize, room);
  // The patient: the portrait of a hand patient, the whole face of the mouth patient.
  eng::SceneObject* patient = lm->characterHolder ? lm->characterHolder->GetChild(0) : nullptr;
  ASSERT_NE(patient, nullptr);
  eng::SceneObject* face = patient->FindChild(level == 7 ? "Character" : "Character/Portrait");
  EXPECT_TRUE(Inside(face, safe));
  if (level != 7) {
    EXPECT_TRUE(Inside(patient->FindChild("Character/Hand"), safe));
  }
  // The dog lover's hand turn is pressed during the treatment.
  if (eng::SceneObject* turn = patient->FindChild("TurnHandButton"); turn && turn->activeInHierarchy()) {
    EXPECT_TRUE(Inside(turn, safe));
    EXPECT_TRUE(PickedAtItsMiddle(turn));
  }

  const std::vector<eng::SceneObject*> tools = g.PhaseTools();
  EXPECT_GE(tools.size(), 4u);
  for (eng::SceneObject* tool : tools) {
    EXPECT_TRUE(Inside(Touched(tool), safe));
    // The finger on the tool's picture takes this tool, and its trigger (in
    // world units, through the camera) lies on what is drawn.
    EXPECT_TRUE(PickedAtItsMiddle(tool));
    if (auto* collider = tool->GetComponent<eng::Collider2D>()) {
      const eng::Rect b = collider->bounds();
      const eng::Vec2 at = eng::RectTransformUtility::WorldToScreenPoint(
          eng::Camera::main(), {b.x + b.width / 2, b.y + b.height / 2, tool->position().z});
      EXPECT_TRUE(ScreenRect(tool).Contains(at)) << tool->name() << "'s trigger is off its picture";
    }
  }
  // Side tools beside the bar (the snow-day kid's, the mouth's water remover).
  if (lm->sidetoolsHolder)
    for (auto& side : lm->sidetoolsHolder->children())
      if (side->activeInHierarchy()) {
        EXPECT_TRUE(Inside(side.get(), safe));
      }

  eng::SceneObject* pause = g.PauseButton();
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(Inside(pause, SafeArea(s.safeSize, pause)));

  const std::string name = "play" + std::to_string(level) + "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
  std::printf("[screenshot] %s\n", g.Shot(name).c_str());

  // Phase one done: the next-phase button comes up where it can be reached.
  lm->phaseQuestsCompleted[0] = lm->phaseQuests[0];
  for (int i = 0; i < 90 && !(lm->nextPhaseButton && lm->nextPhaseButton->activeInHierarchy()); ++i) g.Frames(1);
  g.Frames(30);
  ASSERT_TRUE(lm->nextPhaseButton && lm->nextPhaseButton->activeInHierarchy());
  EXPECT_TRUE(Inside(lm->nextPhaseButton.get(), safe));
  EXPECT_TRUE(PickedAtItsMiddle(lm->nextPhaseButton.get()));
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenShapes,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kShapes))),
                                            ::testing::Values(1, 3, 5, 7)),
                         [](const auto& info) {
                           const Shape& s = kShapes[std::get<0>(info.param)];
                           return "Patient" + std::to_string(std::get<1>(info.param)) + "_" + std::to_string(s.w) + "x" +
                                  std::to_string(s.h);
                         });

// Every popup and mini-game panel of the play scene, opened as a tool opens
// it: its body and every control in it lie inside the safe area, and a finger
// on a control takes that control. (A full-screen dim behind a body takes the
// touches around it on purpose and is not a control.)
class PopupShapes : public ::testing::TestWithParam<int> {};

TEST_P(PopupShapes, EveryPopupOfThePlaySceneFitsTheSafeArea) {
  const Shape& s = kShapes[GetParam()];
  SCOPED_TRACE(s.what);
  PlayGame g(5, s.w, s.h, s.safeSize);
  ASSERT_EQ(g.status, 0);
  ASSERT_TRUE(g.OpenToolBar());
  MenuManager* menus = g.Level()->menuManager.get();
  ASSERT_NE(menus, nullptr);
  eng::SceneObject* holder = g.runner->engine().Find("GameCanvas/Menus/PopUps");
  ASSERT_NE(holder, nullptr);
  std::vector<eng::Ref<eng::SceneObject>> popups;
  for (auto& child : holder->children())
    if (child->GetComponent<Menu>()) popups.emplace_back(child.get());
  EXPECT_GE(popups.size(), 4u);
  const float screenW = static_cast<float>(eng::Screen::width()), screenH = static_cast<float>(eng::Screen::height());
  for (auto& popup : popups) {
    SCOPED_TRACE(popup->name());
    menus->ShowPopUpMenu(popup.get());
    g.Frames(80);  // the opening animation has ended
    ASSERT_TRUE(popup->activeInHierarchy());
    const eng::Rect safe = SafeArea(s.safeSize, popup.get());
    if (eng::SceneObject* body = popup->FindChild("AnimationHolder/Body")) {
      EXPECT_TRUE(Inside(body, safe));
    }
    int controls = 0;
    for (auto* graphic : popup->GetComponentsInChildren<eng::Graphic>(false)) {
      if (!graphic->raycastTarget) continue;
      const eng::Rect r = ScreenRect(graphic->gameObject());
      if (r.width >= screenW - 0.5f && r.height >= screenH - 0.5f) continue;  // the dim
      ++controls;
      EXPECT_TRUE(Inside(graphic->gameObject(), safe));
      EXPECT_TRUE(PickedAtItsMiddle(graphic->gameObject()));
    }
    EXPECT_GT(controls, 0) << "a popup a child can close or answer";
    if (popup->name() == "ColorsPopup" || popup->name() == "BonePuzzlePanel")  // the widest chooser, the largest panel
      std::printf("[screenshot] %s\n", g.Shot(popup->name() + "_" + std::to_string(s.w) + "x" + std::to_string(s.h)).c_str());
    menus->ClosePopUpMenu(popup.get());
    g.Frames(60);
    ASSERT_FALSE(popup->activeInHierarchy());
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, PopupShapes, ::testing::Range(0, static_cast<int>(std::size(kShapes))),
                         [](const auto& info) {
                           const Shape& s = kShapes[info.param];
                           return std::to_string(s.w) + "x" + std::to_string(s.h);
                         });

// The window is resized between two frames (a tablet turned, a window
// dragged wider, maximised); the next press on a tool's new place takes it,
// it follows the finger and stops below the top limit of the new screen.
TEST(ScreenResize, AToolIsTakenWhereItIsDrawnAfterEachResize) {
  PlayGame g(1, 1280, 720, 0, true);
  ASSERT_EQ(g.status, 0);
  SDL_Window* window = g.runner->platform().window();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(g.OpenToolBar());
  eng::Ref<eng::SceneObject> tool = g.PhaseTools().front();
  ItemDragScript* drag = tool->GetComponent<ItemDragScript>();
  ASSERT_NE(drag, nullptr);
  eng::Vec2 before = Autoplay::ButtonPoint(tool.get());

  struct Size {
    int w, h;
    int screenW, screenH;  // the game's screen (a portrait window keeps a 4:3 picture)
    float cameraSize;      // the fit widens the view on shapes narrower than 16:9
  } sizes[] = {{1024, 768, 1024, 768, 4.8f}, {2340, 1080, 2340, 1080, 3.6f}, {720, 1280, 720, 540, 4.8f}, {1280, 720, 1280, 720, 3.6f}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    SDL_SetWindowSize(window, size.w, size.h);
    g.Frames(1);  // the frame reads the resize before anything of it runs
    ASSERT_EQ(eng::Screen::width(), size.screenW);
    ASSERT_EQ(eng::Screen::height(), size.screenH);
    EXPECT_NEAR(eng::Camera::main()->orthographicSize, size.cameraSize, 1e-3);
    const eng::Vec2 at = Autoplay::ButtonPoint(tool.get());
    EXPECT_GT((at - before).Length(), 1.0f) << "the tool is drawn somewhere else on the new screen";
    EXPECT_TRUE(ScreenRect(tool.get()).Contains(at));
    EXPECT_TRUE(PickedAtItsMiddle(tool.get()));

    g.finger->BeginTouch(1, at);
    g.Frames(2);
    ASSERT_TRUE(drag->isHoldingItem) << "the press at the tool's new place did not take it";
    // Up to the top edge: the tool follows, but stays below the play area's top limit.
    const eng::Vec2 top{at.x, static_cast<float>(size.screenH) - 2};
    for (int i = 1; i <= 40; ++i) {
      g.finger->MoveTouch(1, at + (top - at) * (i / 40.0f));
      g.Frames(1);
    }
    g.Frames(30);
    const eng::SceneObject* limit = g.runner->engine().Find("GameCanvas/TopLimit");
    ASSERT_NE(limit, nullptr);
    const float limitY = eng::RectTransformUtility::WorldToScreenPoint(eng::Camera::main(), limit->position()).y;
    const float toolY = eng::RectTransformUtility::WorldToScreenPoint(eng::Camera::main(), tool->position()).y;
    EXPECT_NEAR(toolY, limitY, 3.0f) << "held up against the top limit of this screen";
    EXPECT_LT(limitY, static_cast<float>(size.screenH));
    g.finger->EndTouch(1, top);
    g.Frames(120);
    EXPECT_FALSE(drag->returningToStartPosition) << "back home";
    EXPECT_NEAR((Autoplay::ButtonPoint(tool.get()) - at).Length(), 0, 1.0f) << "home is the same place on this screen";
    before = at;
  }
}

// The demo player wins the first patient on a tablet and on a wide phone: the
// win screen's next button is tapped and the second patient is unlocked.
class ShapeWinRun : public ::testing::TestWithParam<const char*> {};

TEST_P(ShapeWinRun, TheDemoPlayerWinsPatientOne) {
  TempDir dir("hc-shape-win");
  const std::string prefs = dir / "prefs.db";
  // Level 1 takes about 45 s of game time; the win screen follows 2 s later.
  ProcessResult r = RunGame(std::string("--headless --level 1 --autoplay --seconds 60 --size ") + GetParam() + " --prefs " + prefs);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("level 1 complete\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("demo player: taps WinPanel/nextBtn"), std::string::npos) << r.output;
  eng::SettingsStore store(prefs);
  EXPECT_EQ(store.GetInt("TestLevels", 0), 2) << "the win unlocked the next patient";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeWinRun, ::testing::Values("1024x768", "2340x1080"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace hc::test
