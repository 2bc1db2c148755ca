// The shell's screens as a player sees them, through the whole game set-up
// (GameRunner, real data, scripted host), in English and Chinese. Each case
// saves a screenshot (into $HC_SHOT_DIR when set, else a temporary folder)
// and checks that the screen shows what it should.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <functional>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "bridge/JPP.h"
#include "bridge/JPPDetails.h"
#include "engine/core/Engine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Application.h"
#include "engine/ui/Graphic.h"
#include "lang/LanguageManager.h"
#include "shell/GamePanel.h"
#include "shell/LevelPanel.h"
#include "shell/LoadPanel.h"
#include "shell/LostPanel.h"
#include "shell/MainPanel.h"
#include "shell/MsgPanel.h"
#include "shell/PausePanel.h"
#include "shell/SettingPanel.h"
#include "shell/StartPanel.h"
#include "shell/UIManager.h"
#include "shell/WinPanel.h"
#include "shell/ShellFixture.h"
#include "rewards/DoctorLook.h"
#include "rewards/ShopConfirmPanel.h"
#include "rewards/SkinItem.h"
#include "rewards/SkinShopPanel.h"
#include "rewards/ShopPanel.h"
#include "rewards/SignDate.h"
#include "engine/storage/Settings.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;

// The static is built on the first call and destroyed at process exit, so the variable is read
// once and later calls return the same folder.
std::string ShotDir() {
  // HC_SHOT_DIR keeps the pictures for a look; otherwise one folder per process,
  // removed at exit, so parallel suites (other checkouts) never read each other's files.
  struct Dir {
    fs::path path;
    bool keep = false;
    Dir() {
      const char* env = std::getenv("HC_SHOT_DIR");
      // A variable that is set but empty counts as unset.
      keep = env && *env;
      path = keep ? fs::path(env) : fs::temp_directory_path() / ("hc_shell_shots-" + std::to_string(getpid()));
      fs::create_directories(path);
    }
    ~Dir() {
      // The error_code overload keeps a failed removal from throwing out of a destructor during
      // exit.
      std::error_code ec;
      if (!keep) fs::remove_all(path, ec);
    }
  };
  static Dir dir;
  return dir.path.string();
}

struct Pixel {
  int r, g, b;
};

// Reads one pixel, with x and y counted from the top left as SDL stores rows; callers flip the
// engine's y first. Converting to RGB24 gives three bytes per pixel whatever format the PNG loaded
// as. There is no bounds check, so the point must lie on the surface. The caller still owns `s`.
Pixel PixelAt(SDL_Surface* s, int x, int y) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  // Rows are stepped by pitch because SDL may pad them. With a pitch of 3840, the pixel at x 10, y
  // 2 starts at byte 2 * 3840 + 10 * 3 = 7710.
  const Uint8* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
  Pixel px{p[0], p[1], p[2]};
  SDL_FreeSurface(rgb);
  return px;
}

/// One headless game on a fresh profile, started in `scene` with `lang`.
class Game {
 public:
  // Check `status` before going on: a failed boot leaves `finger` null, and Tap() needs it.
  // Passing a file as `prefs` lets a later Game start on what an earlier one stored.
  Game(const std::string& scene, const std::string& lang, int width = 1280, int height = 720,
       const std::string& prefs = ":memory:") {
    eng::Log::SetQuiet(true);
    ResetProfileCache();
    // Any `lang` other than "zh" sets the system language to English.
    eng::Application::SetSystemLanguage(lang == "zh" ? eng::SystemLanguage::ChineseSimplified : eng::SystemLanguage::English);
    Options o;
    o.headless = true;
    o.scene = scene;
    o.lang = lang;
    o.prefsFile = prefs;
    o.width = width;
    o.height = height;
    runner = std::make_unique<GameRunner>(o);
    status = runner->Boot();
    if (status == 0) {
      auto* input = runner->engine().GetSystem<eng::InputSystem>();
      finger = input->SetSource(std::make_unique<eng::ScriptedInputSource>());
    }
  }
  // The runner goes first, while the quiet log and the chosen language still hold. Both of those
  // are process-wide, so they are put back for the next test.
  ~Game() {
    runner.reset();
    eng::Application::SetSystemLanguage(eng::SystemLanguage::English);
    eng::Log::SetQuiet(false);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner->Frame();
  }
  // Press and release are two frames apart, so the game sees the finger down before it lifts, and
  // two more frames let it react. A tap therefore moves the game on by four frames.
  void Tap(const eng::SceneObject* obj) {
    eng::Vec2 at = ShellFixture::Centre(obj);
    finger->BeginTouch(1, at);
    Frames(2);
    finger->EndTouch(1, at);
    Frames(2);
  }
  /// Saves the screen; returns the file.
  std::string Shot(const std::string& name) {
    // The name alone decides the file, so two pictures with the same name land on the same path.
    std::string file = ShotDir() + "/" + name + ".png";
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the path
    // comes back even if saving failed.
    EXPECT_TRUE(runner->Screenshot(file)) << file;
    return file;
  }

  std::unique_ptr<GameRunner> runner;
  // Borrowed: ownership went to the input system in the constructor, so it must not be used once
  // `runner` is reset.
  eng::ScriptedInputSource* finger = nullptr;
  int status = -1;
};

// One row of the screen table. `name` becomes part of the screenshot's file name and of the gtest
// case name, so it must be unique and made of letters, digits and underscores.
struct Screen {
  std::string name;
  std::string scene;
  // Opens the screen; returns the object whose middle must show the panel.
  std::function<eng::SceneObject*(Game&)> open;
  // Frames to let the screen settle before the picture.
  int settle;
  // A window over the menu: its middle must differ from the menu's there.
  bool popup = false;
};

// Gives the first child under the panel's form transform, which CheckScreen() then measures and
// samples. A missing panel or transform gives null, which CheckScreen() reports as a screen that
// did not open.
eng::SceneObject* Window(BasePanel* p) {
  return p && p->formTransForm ? p->formTransForm->gameObject()->GetChild(0) : nullptr;
}

// Has the signature of Screen::open, so panels that need no preparation go into the table without
// a lambda.
template <class T>
eng::SceneObject* OpenPanel(Game&) {
  return Window(UIManager::instance().ShowPanel<T>());
}

// Test parameters are indices into this table. A new row joins the 1280x720 and 21:9 runs by
// itself, and the English 4:3 run through OtherScreens().
const Screen kScreens[] = {
    // A first start: the consent screen; accepting it shows the health advice.
    {"consent", "PrivacyGate", [](Game& g) {
       g.Frames(30);
       JPP* gate = eng::Engine::Current()->FindObjectOfType<JPP>();
       return gate && gate->waitingForConsent() ? gate->ppView.get() : nullptr;
     }, 0},
    {"advice", "PrivacyGate", [](Game& g) {
       g.Frames(30);
       JPP* gate = eng::Engine::Current()->FindObjectOfType<JPP>();
       // The cast gives both returns the same type; a bare nullptr would break the lambda's return
       // type deduction.
       if (!gate || !gate->enterBtn) return static_cast<eng::SceneObject*>(nullptr);
       g.Tap(gate->enterBtn->gameObject());
       return gate->hdView ? gate->hdView->FindChild("Card") : nullptr;
     }, 10},
    {"start", "StartScene", [](Game& g) {
       // The start scene goes on to the menu without a tap, so the picture is taken as soon as the
       // panel is found, with a settle of 0.
       g.Frames(100);
       auto* p = UIManager::instance().Find("StartPanel");
       return p ? p->gameObject() : nullptr;
     }, 0},
    {"loading", "LoadHomeScene", [](Game& g) {
       g.Frames(110);
       auto* p = UIManager::instance().Find("LoadPanel");
       return p ? p->gameObject() : nullptr;
     }, 0},
    {"menu", "MenuScene", [](Game& g) {
       g.Frames(90);
       auto* p = UIManager::instance().GetPanel<MainPanel>();
       // The focus is the play button rather than the whole panel, so the position and blackness
       // checks apply to the button.
       return p && p->playBtn ? p->playBtn->gameObject() : nullptr;
     }, 0},
    // The policy, opened from the settings as a grown-up would.
    {"policy", "MenuScene", [](Game& g) {
       auto* settings = UIManager::instance().ShowPanel<SettingPanel>();
       // The settings window gets 40 frames to settle before its button is located and tapped.
       g.Frames(40);
       if (!settings || !settings->privacyBtn) return static_cast<eng::SceneObject*>(nullptr);
       g.Tap(settings->privacyBtn->gameObject());
       JPPDetails* view = JPPDetails::Current();
       return view && view->shown() ? view->scrollView->gameObject() : nullptr;
     }, 20, true},
    {"settings", "MenuScene", [](Game&) {
       BrawnManager::instance().MusicValue(1);
       BrawnManager::instance().SoundValue(1);
       return Window(UIManager::instance().ShowPanel<SettingPanel>());
     }, 40, true},
    {"message", "MenuScene", [](Game&) {
       auto* p = UIManager::instance().ShowPanel<MsgPanel>();
       // The text is picked when the lambda runs, because both languages share this table row.
       if (p) p->SetMessage(LanguageManager::mLanguage == Language::Chinese ? "购买成功！" : "Bought it! Enjoy your new tool.");
       return Window(p);
     }, 40, true},
    {"level", "MenuScene", [](Game& g) {
       auto* main = UIManager::instance().GetPanel<MainPanel>();
       if (!main || !main->playBtn) return static_cast<eng::SceneObject*>(nullptr);
       g.Tap(main->playBtn->gameObject());
       return Window(UIManager::instance().Find("LevelPanel"));
     }, 40, true},
    {"win", "MenuScene", OpenPanel<WinPanel>, 60, true},
    {"lose", "MenuScene", OpenPanel<LostPanel>, 60, true},
    {"pause", "MenuScene", OpenPanel<PausePanel>, 40, true},
    // Day 1 signed, day 2 missed, day 3 made up, day 4 today, the rest later.
    {"sign", "MenuScene", [](Game&) {
       // Record keys count from 0, so CheckInRecord0 is day 1 and CheckInRecord2 is day 3; day 2
       // has no record, which makes it the missed one. The two records match the count of 2. A
       // last sign-in three days back makes today day 4, whatever the date of the run.
       eng::Prefs::SetInt("checkDayCount", 2);
       eng::Prefs::SetString("checkDay", SignDate::Format(SignDate::Today() - std::chrono::days{3}));
       eng::Prefs::SetInt("CheckInRecord0", 2);
       eng::Prefs::SetInt("CheckInRecord2", 2);
       return Window(UIManager::instance().Show("SignPanel"));
     }, 60, true},
    {"wheel", "MenuScene", [](Game&) { return Window(UIManager::instance().Show("TurnPanel")); }, 60, true},
    // Three boxes open: only the video draw is offered.
    {"boxes", "MenuScene", [](Game&) {
       // Stored before Show(), so the panel opens on them. Ids run from 0 to 8, so six boxes stay
       // closed.
       for (int id : {0, 4, 7}) eng::Prefs::SetInt("GirdBox" + std::to_string(id), 1);
       return Window(UIManager::instance().Show("GirdPanel"));
     }, 90, true},
    {"luckybag", "MenuScene", [](Game&) { return Window(UIManager::instance().Show("FDPanel")); }, 60, true},
    {"bagrain", "MenuScene", [](Game&) { return Window(UIManager::instance().Show("FDYPanel")); }, 60, true},
    // Two draws left.
    {"draw", "MenuScene", [](Game&) {
       eng::Prefs::SetInt("DrovaniaLotteryDrawCount", 2);
       return Window(UIManager::instance().Show("DrawPanel"));
     }, 60, true},
    // Sprayer 0 shown with its bars filled.
    {"toyshop", "MenuScene", [](Game&) { return Window(UIManager::instance().Show("GunShopPanel")); }, 120, true},
    // Coat 2 bought and in use: the portrait wears it.
    {"coats", "MenuScene", [](Game&) {
       // In these keys 1 means bought and 2 means bought and in use, so coat 0 is owned but not
       // worn. The current number has to name the same coat as the one holding 2.
       eng::Prefs::SetInt("TulmoItemSkin0", 1);
       eng::Prefs::SetInt("TulmoItemSkin2", 2);
       eng::Prefs::SetInt("CurrentTulmoSkinNum", 2);
       return Window(UIManager::instance().Show("SkinShopPanel"));
     }, 60, true},
    // The outfit page with the glasses worn.
    {"looks", "MenuScene", [](Game& g) {
       eng::Prefs::SetInt("RunItemWear2", 2);
       eng::Prefs::SetInt("CurrentWearNum", 2);
       auto* p = UIManager::instance().Show("ShopPanel");
       g.Frames(3);  // opened on the role page
       // Show() by name returns the base type, so the cast is needed to reach the button that
       // switches to the outfit page.
       if (auto* shop = dynamic_cast<ShopPanel*>(p)) g.Tap(shop->WearBtn->gameObject());
       return Window(p);
     }, 60, true},
    {"rooms", "MenuScene", [](Game&) { return Window(UIManager::instance().Show("UnlockSkinShopPanel")); }, 60, true},
    {"garage", "MenuScene", [](Game&) { return Window(UIManager::instance().Show("GaragePanel")); }, 60, true},
    {"confirm", "MenuScene", [](Game&) {
       // The window is only looked at here, so it gets an empty callback and no purchase follows.
       return Window(ShopConfirmPanel::Ask(nullptr, "青蛙喷壶", "Frog squirter", 300, [] {}));
     }, 60, true},
};

// The parameter is a row index into kScreens and a language code.
class ShellScreens : public ::testing::TestWithParam<std::tuple<int, const char*>> {};

// Boots a game, opens the screen, saves a picture and checks the file read back from disk. It
// returns void because the ASSERT macros leave by a plain return; they end this function, not its
// caller.
void CheckScreen(const Screen& s, const std::string& lang, int width, int height) {
  Game g(s.scene, lang, width, height);
  ASSERT_EQ(g.status, 0);
  // The usual size adds no suffix, so "menu" gives "menu_en" at 1280x720 and "menu_en_1024x768" on
  // the tablet shape. Only the width is tested, so another height at width 1280 would reuse the
  // plain name.
  const std::string shotName = s.name + "_" + lang + (width == 1280 ? "" : "_" + std::to_string(width) + "x" + std::to_string(height));
  std::string before;
  if (s.popup) {
    g.Frames(60);  // the menu has faded in
    // Must be taken before open() runs, since it is the bare menu the window is compared with.
    before = g.Shot(shotName + "_before");
  }
  eng::SceneObject* focus = s.open(g);
  ASSERT_NE(focus, nullptr) << s.name << ": the screen did not open";
  g.Frames(s.settle);
  std::string file = g.Shot(shotName);
  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr) << file;
  // The whole screen (its window for a panel over the menu) is on the screen, whatever its shape.
  {
    auto* frame = focus->GetComponent<eng::RectTransform>();
    ASSERT_NE(frame, nullptr);
    eng::Vec3 c[4];
    frame->GetWorldCorners(c);
    // c[0] is the bottom left corner and c[2] the top right, in screen pixels. Half a pixel of
    // slack absorbs rounding in the layout.
    EXPECT_TRUE(c[0].x >= -0.5f && c[0].y >= -0.5f && c[2].x <= width + 0.5f && c[2].y <= height + 0.5f)
        << s.name << " spans x " << c[0].x << ".." << c[2].x << ", y " << c[0].y << ".." << c[2].y << " of a " << width
        << " x " << height << " screen: " << file;
  }
  eng::Vec2 at = ShellFixture::Centre(focus);
  // The engine counts y from the bottom and the picture counts rows from the top. On a 720 high
  // screen, y 0 is row 719 and y 360 is row 359.
  int x = static_cast<int>(at.x), y = shot->h - 1 - static_cast<int>(at.y);
  Pixel mid = PixelAt(shot, x, y);
  (void)y;
  // Never the black of an unpainted screen.
  EXPECT_FALSE(mid.r < 10 && mid.g < 10 && mid.b < 10) << s.name << " looks black at its middle: " << file;
  if (s.popup) {
    SDL_Surface* menu = IMG_Load(before.c_str());
    ASSERT_NE(menu, nullptr);
    // Over a grid across the window: it covers the menu (its own art and the dimmed edge differ from it).
    auto* rt = focus->GetComponent<eng::RectTransform>();
    eng::Vec3 c[4];
    rt->GetWorldCorners(c);
    long total = 0;
    int n = 0;
    // The 25 points lie at sixths of the window and never on its border. A window from x 200 to
    // 1080 is sampled at 346, 493, 640, 786 and 933.
    for (int gx = 1; gx <= 5; ++gx)
      for (int gy = 1; gy <= 5; ++gy) {
        int px = static_cast<int>(c[0].x + (c[2].x - c[0].x) * gx / 6.0f);
        int py = shot->h - 1 - static_cast<int>(c[0].y + (c[2].y - c[0].y) * gy / 6.0f);
        Pixel a = PixelAt(shot, px, py), b = PixelAt(menu, px, py);
        // Adds up the differences of the three channels, so one point contributes from 0 to 765.
        total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        ++n;
      }
    // The division drops the remainder, so with 25 points the total must reach 1025 to pass: 1025
    // / 25 is 41, while 1024 / 25 is still 40.
    EXPECT_GT(total / n, 40) << s.name << " does not show over the menu: " << file;
    SDL_FreeSurface(menu);
    // The bare menu picture was needed only for this comparison, so it goes even when HC_SHOT_DIR
    // keeps the others.
    std::filesystem::remove(before);
  }
  SDL_FreeSurface(shot);
  std::printf("[screenshot] %s\n", file.c_str());
}

TEST_P(ShellScreens, ShowsThePanelOverTheScene) {
  CheckScreen(kScreens[std::get<0>(GetParam())], std::get<1>(GetParam()), 1280, 720);
}

// Every screen on a 4:3 tablet and on a 21:9 screen as well.
class ShellScreensFourByThree : public ShellScreens {};

TEST_P(ShellScreensFourByThree, ShowsThePanelOverTheScene) {
  CheckScreen(kScreens[std::get<0>(GetParam())], std::get<1>(GetParam()), 1024, 768);
}

// gtest ties parameters to the suite class, so each screen shape has its own class to get its own
// list of screens and languages.
class ShellScreensTwentyOneByNine : public ShellScreens {};

TEST_P(ShellScreensTwentyOneByNine, ShowsThePanelOverTheScene) {
  CheckScreen(kScreens[std::get<0>(GetParam())], std::get<1>(GetParam()), 2560, 1080);
}

// Range() leaves out its end, so the table's size as the end covers the last row too.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ShellScreens,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kScreens))),
                                            ::testing::Values("en", "zh")),
                         [](const auto& info) {
                           // Gives names such as "menu_en"; gtest rejects duplicates within one
                           // instantiation.
                           return kScreens[std::get<0>(info.param)].name + "_" + std::get<1>(info.param);
                         });

// Finds a row by name, or gives -1. Callers use the result as an index without checking it, so the
// names they pass must match the table.
int IndexOf(const std::string& name) {
  for (size_t i = 0; i < std::size(kScreens); ++i)
    if (kScreens[i].name == name) return static_cast<int>(i);
  return -1;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShellScreensFourByThree,
                         ::testing::Combine(::testing::Values(IndexOf("menu"), IndexOf("sign"), IndexOf("wheel"), IndexOf("boxes"),
                                                              IndexOf("toyshop"), IndexOf("draw")),
                                            ::testing::Values("en", "zh")),
                         [](const auto& info) {
                           return kScreens[std::get<0>(info.param)].name + "_" + std::get<1>(info.param);
                         });

// The shape, not the language, moves things: the other screens in English.
bool InBothLanguagesAtFourByThree(int i) {
  // Keep this list equal to the one in the instantiation above. A name missing here would run in
  // English twice, and an extra one would not run at 4:3 at all.
  for (const char* name : {"menu", "sign", "wheel", "boxes", "toyshop", "draw"})
    if (IndexOf(name) == i) return true;
  return false;
}

// The table rows not already run in both languages, so that the two 4:3 instantiations together
// cover the table without repeats.
std::vector<int> OtherScreens() {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(std::size(kScreens)); ++i)
    if (!InBothLanguagesAtFourByThree(i)) out.push_back(i);
  return out;
}

// A second instantiation of the same suite needs a different prefix, here English.
INSTANTIATE_TEST_SUITE_P(English, ShellScreensFourByThree,
                         ::testing::Combine(::testing::ValuesIn(OtherScreens()), ::testing::Values("en")),
                         [](const auto& info) {
                           return kScreens[std::get<0>(info.param)].name + "_" + std::get<1>(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(English, ShellScreensTwentyOneByNine,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kScreens))), ::testing::Values("en")),
                         [](const auto& info) {
                           return kScreens[std::get<0>(info.param)].name + "_" + std::get<1>(info.param);
                         });

// A coat bought and put on through the finger is still owned and worn after a
// restart: the menu's portrait wears its colour.
TEST(ShopScreens, ABoughtCoatIsOwnedAfterARestartAndTheMenuPortraitWearsIt) {
  // A real file, because two games in turn must share the profile; the process id keeps parallel
  // runs apart.
  const fs::path prefs = fs::path(ShotDir()) / ("shop-prefs-" + std::to_string(getpid()) + ".db");
  fs::remove(prefs);
  {
    // Lives in its own block so that it is destroyed, and its profile let go, before the second
    // game starts on the same file.
    Game g("MenuScene", "en", 1280, 720, prefs.string());
    ASSERT_EQ(g.status, 0);
    g.Frames(60);
    // Exactly the coat's price: the balance is checked to be 0 after the restart.
    BrawnManager::instance().Coins(500);
    auto* coats = dynamic_cast<SkinShopPanel*>(UIManager::instance().Show("SkinShopPanel"));
    ASSERT_NE(coats, nullptr);
    g.Frames(40);
    // Index 2 matches the key TulmoItemSkin2 read below. The panel owns the item, and this plain
    // pointer is used again after the purchase.
    SkinItem* candy = coats->skinItems[2].get();
    g.Tap(candy->buyBtn->gameObject());
    g.Frames(30);
    // The confirm window opens in answer to the buy button, so it can be looked up only after that
    // tap.
    auto* q = dynamic_cast<ShopConfirmPanel*>(UIManager::instance().Find("ShopConfirmPanel"));
    ASSERT_NE(q, nullptr);
    g.Tap(q->okBtn->gameObject());
    g.Frames(30);
    // Wearing the coat takes a tap of its own after buying; the check for 2 below depends on it.
    g.Tap(candy->UseBtn->gameObject());
    g.Frames(10);
  }
  Game g("MenuScene", "en", 1280, 720, prefs.string());
  ASSERT_EQ(g.status, 0);
  g.Frames(90);
  EXPECT_EQ(eng::Prefs::GetInt("TulmoItemSkin2", 0), 2);
  // The default of -1 tells a stored balance of 0 from one that was never saved.
  EXPECT_EQ(eng::Prefs::GetInt("TestCoins", -1), 0);
  auto* menu = UIManager::instance().GetPanel<MainPanel>();
  ASSERT_NE(menu, nullptr);
  auto* look = menu->gameObject()->GetComponentInChildren<DoctorLook>();
  ASSERT_NE(look, nullptr);
  const std::string file = g.Shot("menu_candy_coat_after_restart");
  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr);
  // A point on the coat's left front, well inside the art.
  eng::Vec3 c[4];
  look->coat->GetComponent<eng::RectTransform>()->GetWorldCorners(c);
  // A fifth of the way in from the left and 12% up from the bottom. A coat spanning x 100 to 300
  // and y 200 to 400 is sampled at x 140, y 224, which is row 495 of a 720 high picture.
  const int x = static_cast<int>(c[0].x + (c[2].x - c[0].x) * 0.2f);
  const int y = shot->h - 1 - static_cast<int>(c[0].y + (c[2].y - c[0].y) * 0.12f);
  Pixel px = PixelAt(shot, x, y);
  // High red rules out a dark or unpainted spot, and the limit on green rules out white, where all
  // three channels are high.
  EXPECT_GT(px.r, 220) << file;
  EXPECT_LT(px.g, 200) << "the coat is candy pink, not white: " << file;
  SDL_FreeSurface(shot);
  fs::remove(prefs);
  std::printf("[screenshot] %s\n", file.c_str());
}

}  // namespace
}  // namespace hc::test
