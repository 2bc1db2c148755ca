/*
 * Checks how the game picks Chinese or English and how that choice reaches texts and images on
 * screen. A manager component reads the device language when it is created, stores it in a static,
 * survives scene changes and refreshes the localized components after a scene load; texts also
 * fill themselves when they are enabled. Because the choice is static, the fixture resets it
 * before and after each test. Most tests drive a test engine inside this process, and the last one
 * starts the real game and reads its log.
 */
#include "lang/LanguageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Graphic.h"
#include "lang/LanguageImageComponent.h"
#include "lang/LanguageTextComponent.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

namespace hc::test {
namespace {

using eng::SceneObject;

// Provides two empty scenes, "First" and "Second", and lets a test fill them through onBuild. It
// also saves the device language, which is global to the process.
class LanguageTest : public EngineFixture {
 protected:
  eng::SystemLanguage savedLanguage{};

  void SetUp() override {
    EngineFixture::SetUp();
    savedLanguage = eng::Application::systemLanguage();
    LanguageManager::mLanguage = Language::English;
    engine->SetBuildList({"First", "Second"});
    // The builder looks at onBuild at each load, not now, so a test may assign it after SetUp.
    // With nothing assigned the scene loads empty, and returning true still reports it as built.
    engine->SetSceneBuilder([this](const std::string& name, std::vector<std::unique_ptr<SceneObject>>& roots) {
      if (onBuild) onBuild(name, roots);
      return true;
    });
  }
  void TearDown() override {
    EngineFixture::TearDown();
    eng::Application::SetSystemLanguage(savedLanguage);
    LanguageManager::mLanguage = Language::English;
  }
  // Goes through the locale parser, so tests name a device language the way a system does, such as
  // "zh_TW".
  static void Device(const std::string& locale) {
    eng::Application::SetSystemLanguage(eng::Application::LanguageFromLocale(locale));
  }
  /// A detached object with a Text and a localized text component.
  static std::unique_ptr<SceneObject> TextObject(const std::string& name, const std::string& zh, const std::string& en,
                                                 bool active = true) {
    auto o = std::make_unique<SceneObject>(name);
    // The active flag is set before any component is added, so on an inactive object the text
    // component never passes through an active state.
    o->SetActive(active);
    o->AddComponent<eng::Text>()->text = "scene text";
    auto* l = o->AddComponent<LanguageTextComponent>();
    l->ChineseText = zh;
    l->EnglishText = en;
    return o;
  }
  // Needs an object that has a Text; the pointer is not checked.
  static std::string Shown(SceneObject* o) { return o->GetComponent<eng::Text>()->text; }

  // Closures stored here may capture locals of the test by reference, so scenes must be loaded
  // only while the test body is still running.
  std::function<void(const std::string&, std::vector<std::unique_ptr<SceneObject>>&)> onBuild;
};

// Checks each locale twice: through the plain function and through a newly created manager. Before
// the manager is made, the static is set to the opposite language, so for "zh_CN" it starts as
// English and a manager that did nothing would fail.
TEST_F(LanguageTest, TheDeviceLanguageChoosesChineseForAnyChineseAndEnglishOtherwise) {
  struct Case {
    const char* locale;
    Language expected;
  };
  // Any region of Chinese counts, with or without an encoding suffix. Everything else gives
  // English, including the empty locale and "C".
  const Case cases[] = {
      {"zh_CN", Language::Chinese}, {"zh_TW", Language::Chinese}, {"zh_HK.UTF-8", Language::Chinese},
      {"zh", Language::Chinese},    {"en_US", Language::English}, {"fr_FR", Language::English},
      {"ja_JP", Language::English}, {"", Language::English},      {"C", Language::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(LanguageForLocale(c.locale), c.expected);
    // The manager itself reads the device language when it is created.
    LanguageManager::mLanguage = c.expected == Language::Chinese ? Language::English : Language::Chinese;
    Device(c.locale);
    SceneObject* o = Make("LanguageManager");
    o->AddComponent<LanguageManager>();
    EXPECT_EQ(LanguageManager::mLanguage, c.expected);
    EXPECT_EQ(CurrentGameLanguage(), c.expected);
    // The manager must be gone before the next round; otherwise the next one would be a duplicate,
    // which leaves without reading the device language.
    engine->Destroy(o);
    Step();
  }
}

// The scene holds a visible text, plus a text and an image under an inactive panel. The hidden
// ones never get an enable of their own, so only the manager's refresh after the load can change
// them.
TEST_F(LanguageTest, TheManagerHearsTheFirstSceneAndRefreshesEveryTextAndImageActiveOrNot) {
  Device("zh_TW");
  auto zhSprite = eng::Sprite::Solid(4, 4, {1, 0, 0, 1}, "zh");
  auto enSprite = eng::Sprite::Solid(4, 4, {0, 0, 1, 1}, "en");
  // Filled inside the builder and read after the load. They are taken with get() while the
  // unique_ptr still owns the object, before it is moved into its parent or the scene.
  eng::Ref<SceneObject> visible, hidden, picture;
  onBuild = [&](const std::string&, std::vector<std::unique_ptr<SceneObject>>& roots) {
    // Texts before the manager: they fill themselves with the old language first.
    roots.push_back(TextObject("Title", "诊所", "Clinic"));
    visible = roots.back().get();
    auto panel = std::make_unique<SceneObject>("Panel");
    panel->SetActive(false);
    panel->AppendChild(TextObject("Hint", "点这里*开始", "Tap here*to start"));
    hidden = panel->children().back().get();
    auto pic = std::make_unique<SceneObject>("Logo");
    pic->AddComponent<eng::Image>()->SetSprite(enSprite);
    auto* li = pic->AddComponent<LanguageImageComponent>();
    li->ChineseSprite = eng::AssetRef<eng::Sprite>(zhSprite);
    li->EnglishSprite = eng::AssetRef<eng::Sprite>(enSprite);
    picture = pic.get();
    panel->AppendChild(std::move(pic));
    roots.push_back(std::move(panel));
    roots.push_back(std::make_unique<SceneObject>("LanguageManager"));
    roots.back()->AddComponent<LanguageManager>();
  };
  eng::LogCapture log;
  engine->LoadSceneNow("First");
  EXPECT_TRUE(log.Contains("Chinese======================="));
  EXPECT_EQ(Shown(visible.get()), "诊所");
  // The star in the source text marks a line break and is shown as a newline.
  EXPECT_EQ(Shown(hidden.get()), "点这里\n开始");  // inactive, never enabled
  EXPECT_EQ(picture->GetComponent<eng::Image>()->GetSprite(), zhSprite.get());
  ASSERT_TRUE(LanguageManager::instance());
  // The manager was built as a root of "First" but must end up in the persistent scene, or the
  // next load would destroy it.
  EXPECT_EQ(LanguageManager::instance()->gameObject()->root()->scene(), engine->persistentScene());
}

// Replacement compares the whole label. "对" becomes "确定", but "对不起" stays although it begins with
// the same character, and "不*对" only has its star turned into a newline, with neither side
// replaced.
TEST_F(LanguageTest, LabelsAreReplacedExactlyAndOnlyOnceAndLineBreaksAreExpanded) {
  struct Case {
    const char* chinese;
    const char* shown;
  };
  const Case defaults[] = {
      {"对", "确定"},         {"不", "取消"}, {"加载", "加载中"}, {"戏", "开始"},       {"附件", "配件"},
      {"范围", "开始射击"},   {"对不起", "对不起"},               {"确定", "确定"},     {"不*对", "不\n对"},
  };
  LanguageManager::mLanguage = Language::Chinese;
  for (const Case& c : defaults) {
    SCOPED_TRACE(c.chinese);
    SceneObject* o = Make("Label");
    o->AddComponent<eng::Text>();
    auto* l = o->AddComponent<LanguageTextComponent>();
    l->ChineseText = c.chinese;
    l->EnglishText = "x";
    // The strings were set after the component was added to an active object. Switching it off and
    // on runs the enable step again, this time with the strings in place.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(Shown(o), c.shown);
  }

  // A table whose replacement contains its own label: a second enable must not grow it again.
  SceneObject* o = Make("Grow");
  // Switched off first, so the table and the strings are complete before the first enable.
  o->SetActive(false);
  o->AddComponent<eng::Text>();
  auto* l = o->AddComponent<LanguageTextComponent>();
  // Replaces this component's own table with a single pair: the entry in TextArr is the label and
  // the entry in TextArr2 is what it becomes.
  l->TextArr = {"好"};
  l->TextArr2 = {"好好"};
  l->ChineseText = "好";
  // The double backslash puts a backslash and the letter n into the string, not a newline. The
  // component must turn these two characters into a real line break.
  l->EnglishText = "Good\\nday";
  // The replacement is written back into ChineseText, so the second enable starts from "好好". That
  // does not equal the label "好", and the text stays at two characters instead of growing with
  // each enable.
  for (int i = 0; i < 3; ++i) {
    o->SetActive(true);
    EXPECT_EQ(Shown(o), "好好");
    EXPECT_EQ(l->ChineseText, "好好");
    o->SetActive(false);
  }
  LanguageManager::mLanguage = Language::English;
  o->SetActive(true);
  EXPECT_EQ(Shown(o), "Good\nday");

  // An empty variant leaves the text as the scene has it.
  l->EnglishText.clear();
  o->GetComponent<eng::Text>()->text = "kept";
  l->ChangLanguage(Language::English);
  EXPECT_EQ(Shown(o), "kept");
}

// The device is Chinese, but only a manager copies that into the static. With none created, the
// English set in SetUp still applies.
TEST_F(LanguageTest, ATextEnabledBeforeAnyManagerExistsShowsEnglish) {
  Device("zh_CN");
  SceneObject* o = Make("Early");
  o->SetActive(false);
  o->AddComponent<eng::Text>();
  auto* l = o->AddComponent<LanguageTextComponent>();
  l->ChineseText = "早";
  l->EnglishText = "Early";
  o->SetActive(true);
  EXPECT_EQ(Shown(o), "Early");
}

// Covers objects that belong to no loaded scene: a hidden panel under a persistent canvas, created
// after the manager has already done its refresh. They stay stale until the next load.
TEST_F(LanguageTest, TextsAndImagesInsideAPersistentPanelRefreshAfterASceneLoad) {
  Device("zh_CN");
  onBuild = [&](const std::string& name, std::vector<std::unique_ptr<SceneObject>>& roots) {
    if (name == "First") {
      roots.push_back(std::make_unique<SceneObject>("LanguageManager"));
      roots.back()->AddComponent<LanguageManager>();
    }
  };
  engine->LoadSceneNow("First");
  // A persistent canvas with a hidden panel, made after the load (as panels are).
  SceneObject* canvas = Make("Canvas");
  engine->DontDestroyOnLoad(canvas);
  SceneObject* panel = Make("SettingPanel", canvas);
  panel->SetActive(false);
  SceneObject* label = Make("Music", panel);
  label->AddComponent<eng::Text>()->text = "stale";
  auto* l = label->AddComponent<LanguageTextComponent>();
  l->ChineseText = "音乐";
  l->EnglishText = "Music";
  SceneObject* pic = Make("Title", panel);
  auto zhSprite = eng::Sprite::Solid(2, 2, {1, 0, 0, 1});
  auto enSprite = eng::Sprite::Solid(2, 2, {0, 1, 0, 1});
  pic->AddComponent<eng::Image>()->SetSprite(enSprite);
  auto* li = pic->AddComponent<LanguageImageComponent>();
  li->ChineseSprite = eng::AssetRef<eng::Sprite>(zhSprite);
  li->EnglishSprite = eng::AssetRef<eng::Sprite>(enSprite);
  Step();
  EXPECT_EQ(Shown(label), "stale");
  EXPECT_EQ(pic->GetComponent<eng::Image>()->GetSprite(), enSprite.get());  // images wait for a load

  // "Second" builds no manager, so this refresh must come from the one that survived from "First",
  // and it must reach into the inactive persistent panel.
  engine->LoadSceneNow("Second");
  EXPECT_EQ(Shown(label), "音乐");
  EXPECT_EQ(pic->GetComponent<eng::Image>()->GetSprite(), zhSprite.get());
  // Made stale again so that the next check proves a new refresh and not a leftover from the
  // previous load.
  label->GetComponent<eng::Text>()->text = "stale";
  engine->LoadSceneNow("First");  // brings a second manager, which leaves at once
  EXPECT_EQ(Shown(label), "音乐");
  Step();
  // Counted after a step, which lets the second manager's destruction finish; the count would be 2
  // if it had stayed.
  EXPECT_EQ(engine->FindObjectsOfType<LanguageManager>(true).size(), 1u);
}

TEST_F(LanguageTest, ALaterManagerDestroysItselfAndDoesNotChooseAgain) {
  Device("zh_CN");
  SceneObject* first = Make("LanguageManager");
  first->AddComponent<LanguageManager>();
  EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese);
  // The device language changes between the two managers, so if the later one chose again, the
  // static would turn to English.
  Device("en_US");
  eng::Ref<SceneObject> second(Make("LanguageManager"));
  second->AddComponent<LanguageManager>();
  EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese);
  EXPECT_TRUE(LanguageManager::isLoad);
  Step();
  // The Ref empties only when the whole object is destroyed, so this shows that the duplicate
  // removes its object and not just its component.
  EXPECT_FALSE(second);
  EXPECT_EQ(LanguageManager::instance(), first->GetComponent<LanguageManager>());
}

// The refresh is called directly, with no manager present. Each component has to notice by itself
// that the Text or Image it writes to is missing.
TEST_F(LanguageTest, ALocalizedComponentWithoutItsGraphicLogsAndChangesNothing) {
  SceneObject* o = Make("Bare");
  auto* t = o->AddComponent<LanguageTextComponent>();
  auto* i = o->AddComponent<LanguageImageComponent>();
  t->EnglishText = "x";
  eng::LogCapture log;
  LanguageManager::ChangLanguge();
  EXPECT_TRUE(log.Contains("no Text")) << log.text();
  EXPECT_TRUE(log.Contains("no Image")) << log.text();
  (void)i;
}

// Tests the rule first as a plain function over all four combinations, then the real key against a
// store with two values. The expected result depends on how the tests were built.
TEST_F(LanguageTest, KeyRClearsTheStoreOnlyInDebugBuilds) {
  struct Case {
    bool pressed, debug, wipes;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                        Case{true, true, true}})
    EXPECT_EQ(ShouldWipeStore(c.pressed, c.debug), c.wipes) << c.pressed << c.debug;
#ifdef HC_DEBUG_BUILD
  EXPECT_TRUE(kStoreWipeKeyEnabled);
#else
  EXPECT_FALSE(kStoreWipeKeyEnabled);
#endif

  // SetSource hands back a pointer to the scripted source it now owns, and the test uses that
  // pointer to press keys.
  auto* keys = engine->AddSystem<eng::InputSystem>()->SetSource(std::make_unique<eng::ScriptedInputSource>());
  Make("LanguageManager")->AddComponent<LanguageManager>();
  store->SetInt("TestCoins", 42);
  store->SetFloat("MusicValue", 0.5f);
  Step();
  // The key stays down for one full step, so a frame sees it pressed before it is released.
  keys->PressKey("r");
  Step();
  keys->ReleaseKey("r");
  Step();
  // In a debug build the key must be gone, in other builds it must still be there. Checking a
  // second, unrelated key shows that the whole store is cleared or the whole store is kept.
  EXPECT_EQ(store->HasKey("TestCoins"), !kStoreWipeKeyEnabled);
  EXPECT_EQ(store->HasKey("MusicValue"), !kStoreWipeKeyEnabled);
}

// Parsing has a side effect: a valid flag sets the device language itself. That is why the checks
// read systemLanguage right after parsing, without applying the options. Both spellings, "--lang
// zh" and "--lang=en", are accepted.
TEST_F(LanguageTest, TheLangFlagReplacesTheDeviceLanguage) {
  ParseResult bad = ParseCommandLine({"--lang", "fr"});
  EXPECT_NE(bad.error.find("--lang fr: expected en or zh"), std::string::npos) << bad.error;
  EXPECT_NE(ParseCommandLine({"--lang"}).error.find("needs a value"), std::string::npos);

  // Starts from English, so the Chinese result can only come from the flag.
  Device("en_US");
  ParseResult zh = ParseCommandLine({"--lang", "zh"});
  ASSERT_TRUE(zh.error.empty()) << zh.error;
  EXPECT_EQ(zh.options.lang, "zh");
  EXPECT_EQ(LanguageFor(eng::Application::systemLanguage()), Language::Chinese);
  ParseResult en = ParseCommandLine({"--lang=en"});
  ASSERT_TRUE(en.error.empty()) << en.error;
  EXPECT_EQ(LanguageFor(eng::Application::systemLanguage()), Language::English);
}

// Uses no fixture, because the game runs as a separate process and the statics of this one play no
// part.
TEST(LanguageProcess, TheGameStartsInTheLanguageTheFlagGives) {
  namespace fs = std::filesystem;
  const std::string data = std::string(HC_TEST_DATA_DIR) + "/lang";
  for (const char* lang : {"en", "zh"}) {
    // The process id and the language in the names keep parallel test runs and the two rounds
    // apart, and the separate store means neither round reads settings saved by the other.
    fs::path logFile = fs::temp_directory_path() / ("hc-lang-" + std::to_string(getpid()) + lang + ".log");
    fs::path prefs = fs::temp_directory_path() / ("hc-lang-" + std::to_string(getpid()) + lang + ".db");
    auto r = RunGame("--headless --frames 3 --data " + data + " --lang " + lang + " --prefs " + prefs.string() +
                     " --log " + logFile.string());
    // An EXPECT, so that a failing run still goes on to print its log below and remove both files.
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream in(logFile);
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const char* expected = std::string(lang) == "zh" ? "Chinese=======================" : "English=======================";
    EXPECT_NE(log.find(expected), std::string::npos) << log;
    fs::remove(logFile);
    fs::remove(prefs);
  }
}

}  // namespace
}  // namespace hc::test
