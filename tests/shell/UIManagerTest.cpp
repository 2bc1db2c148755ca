// The panel framework: registry, layering, the open and close animations on
// unscaled time, the pop-in, the safe-area inset and failure handling. Small
// panels from tests/shell/data stand in for the game's, so Init can be counted.
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"
#include "shell/ButtonAnime.h"
#include "shell/MsgPanel.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"

namespace hc::test {
namespace {

class TestPanel : public BasePanel {
 public:
  // The name ties the class to its resource: the manager looks for "UI/" plus this name, as the
  // log text for MissingPanel shows, and the same string is the registry key passed to Find.
  static constexpr const char* kPanelName = "TestPanel";
  // The count belongs to the class, so it outlives each panel object. That is how a test can tell
  // a reused panel (still 1) from a rebuilt one (2). SetUp puts it back to 0.
  static inline int inits = 0;
  void Init() override { ++inits; }
  static void Reflect(eng::TypeBuilder<TestPanel>& t) { t.Inherit<BasePanel>(); }
};

class PlainPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "PlainPanel";
  void Init() override {}
  static void Reflect(eng::TypeBuilder<PlainPanel>& t) { t.Inherit<BasePanel>(); }
};

// Names a resource that does not exist.
class MissingPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "MissingPanel";
  void Init() override {}
};

// Its resource does exist, but the root object lacks this component, so it takes a different
// failure path from MissingPanel.
class WrongRootPanel : public BasePanel {
 public:
  static constexpr const char* kPanelName = "WrongRootPanel";
  void Init() override {}
};

class UIManagerTest : public ShellFixture {
 public:
  // The data folder is switched and the cache emptied before the base SetUp, so anything loaded
  // from then on comes from the test's own panels and not from a copy cached under the previous
  // folder. The two component types are registered first because the panel resources refer to them
  // by name.
  void SetUp() override {
    eng::RegisterComponent<TestPanel>("TestPanel");
    eng::RegisterComponent<PlainPanel>("PlainPanel");
    previousData = eng::Resources::DataDir();
    eng::Resources::SetDataDir(std::string(HC_TEST_DATA_DIR) + "/../shell/data");
    eng::Resources::ClearCache();
    ShellFixture::SetUp();
    TestPanel::inits = 0;
  }
  // Undoes SetUp in reverse: the shell goes down while the test folder is still set, then the old
  // folder returns. The second ClearCache keeps these small panels from being served to later
  // tests in the same process.
  void TearDown() override {
    ShellFixture::TearDown();
    eng::Resources::SetDataDir(previousData);
    eng::Resources::ClearCache();
  }
  UIManager& ui() { return UIManager::instance(); }
  std::string previousData;
};

// Thirty frames are 0.5 s, enough for an opening to finish, so the alpha of 0 seen after the
// second show can only come from a restart. The top panel is the last child of the canvas.
TEST_F(UIManagerTest, ShowingARegisteredPanelAgainReusesItReplaysTheOpeningAndRunsInitOnce) {
  eng::LogCapture log;
  TestPanel* first = ui().ShowPanel<TestPanel>();
  ASSERT_NE(first, nullptr);
  Step(30);
  PlainPanel* other = ui().ShowPanel<PlainPanel>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(ui().canvasTrans()->GetChild(ui().canvasTrans()->childCount() - 1), other->gameObject());
  // The first show of a panel must not write this line; it marks the reuse of a registered one.
  EXPECT_FALSE(log.Contains("显示"));

  TestPanel* again = ui().ShowPanel<TestPanel>();
  EXPECT_EQ(again, first);
  EXPECT_TRUE(log.Contains("显示 TestPanel"));
  EXPECT_EQ(ui().canvasTrans()->GetChild(ui().canvasTrans()->childCount() - 1), first->gameObject()) << "moved to the top";
  EXPECT_FLOAT_EQ(first->panelCanvasGroup->alpha, 0.0f) << "the opening starts again from transparent";
  EXPECT_TRUE(first->opening());
  Step(30);
  EXPECT_FLOAT_EQ(first->panelCanvasGroup->alpha, 1.0f);
  EXPECT_EQ(TestPanel::inits, 1);
}

// The panel is held through a Ref because the manager destroys it at the end of the close; the Ref
// then reads as false where a raw pointer would dangle. Twenty frames are 0.33 s and forty are
// 0.67 s, one on each side of the 0.5 s close.
TEST_F(UIManagerTest, HideThenShowAfterTheCloseBuildsAFreshPanelWhoseInitRunsAgain) {
  eng::LogCapture log;
  eng::Ref<TestPanel> first = ui().ShowPanel<TestPanel>();
  // Init does not run inside ShowPanel but in a later frame, so the count is read only after
  // stepping.
  Step(2);
  ASSERT_EQ(TestPanel::inits, 1);
  ui().HidePanel<TestPanel>();
  Step(20);
  EXPECT_TRUE(first) << "still closing at 0.33 s";
  EXPECT_TRUE(ui().IsRegistered<TestPanel>());
  Step(20);
  EXPECT_FALSE(first) << "destroyed once the 0.5 s close ended";
  EXPECT_FALSE(ui().IsRegistered<TestPanel>());
  EXPECT_TRUE(log.Contains("删除面板 TestPanel"));

  TestPanel* fresh = ui().ShowPanel<TestPanel>();
  ASSERT_NE(fresh, nullptr);
  Step(2);
  EXPECT_EQ(TestPanel::inits, 2);
}

// Fifteen frames are 0.25 s, halfway through the close. The 60 frames after the second show run
// well past the moment the close would have ended, so a destroy left pending would show up here.
TEST_F(UIManagerTest, ShowingAPanelWhileItClosesKeepsItOnScreen) {
  eng::Ref<TestPanel> panel = ui().ShowPanel<TestPanel>();
  Step(30);
  ui().HidePanel<TestPanel>();
  Step(15);
  ASSERT_TRUE(panel->closing());
  EXPECT_EQ(ui().ShowPanel<TestPanel>(), panel.get());
  Step(60);
  ASSERT_TRUE(panel) << "the cancelled close must not destroy the panel";
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(panel->closing());
  EXPECT_TRUE(ui().IsRegistered<TestPanel>());
  EXPECT_FLOAT_EQ(panel->panelCanvasGroup->alpha, 1.0f);
  EXPECT_NEAR(panel->formTransForm->gameObject()->localScale().x, 1.0f, 1e-4f);
}

// With the time scale at 0, anything driven by game time stands still, so reaching the end values
// proves that both animations use real time. The opening must be complete within 25 frames, about
// 0.42 s.
TEST_F(UIManagerTest, AnimationsPlayWhileTheGameTimeScaleIsZero) {
  eng::Time::SetTimeScale(0);
  TestPanel* panel = ui().ShowPanel<TestPanel>();
  Step(25);
  EXPECT_FLOAT_EQ(panel->panelCanvasGroup->alpha, 1.0f);
  EXPECT_NEAR(panel->formTransForm->gameObject()->localScale().x, 1.0f, 1e-4f);
  eng::Ref<TestPanel> ref = panel;
  ui().HidePanel<TestPanel>();
  Step(40);
  EXPECT_FALSE(ref) << "the close finishes on unscaled time";
}

TEST_F(UIManagerTest, TheOpeningOvershootsThenSettlesAndTheCloseDropsAndShrinks) {
  TestPanel* panel = ui().ShowPanel<TestPanel>();
  eng::SceneObject* form = panel->formTransForm->gameObject();
  // The dip is sampled only after the peak has passed 1.4, because the form also goes through
  // small scales on its way up and those would be taken for the dip. It starts at 10 so that the
  // first sample replaces it.
  float peak = 0, dip = 10;
  for (int i = 0; i < 25; ++i) {
    Step(1);
    peak = std::max(peak, form->localScale().x);
    if (peak > 1.4f) dip = std::min(dip, form->localScale().x);
  }
  // The scale is read once a frame and can miss the exact turning points, hence the tolerance of
  // 0.05 around 1.5 and 0.8. The final value is checked much more tightly.
  EXPECT_NEAR(peak, 1.5f, 0.05f);
  EXPECT_NEAR(dip, 0.8f, 0.05f);
  EXPECT_NEAR(form->localScale().x, 1.0f, 1e-4f);

  ui().HidePanel<TestPanel>();
  Step(24);  // 0.4 s: shrunk to nothing, mostly dropped
  EXPECT_NEAR(form->localScale().x, 0.0f, 1e-4f);
  EXPECT_LT(form->localPosition().y, -1000.0f);
  EXPECT_LT(panel->panelCanvasGroup->alpha, 0.5f);
}

// The two panels differ in their settings: TestPanel's button starts from 0 and carries a
// ButtonAnime afterwards, while PlainPanel's must be left exactly as its resource has it, even
// after 1.2 s.
TEST_F(UIManagerTest, ButtonsPopInOnceAndThenPulseUnlessThePanelTurnsThatOff) {
  TestPanel* panel = ui().ShowPanel<TestPanel>();
  eng::SceneObject* btn = panel->formTransForm->gameObject()->FindChild("Btn");
  Step(2);
  EXPECT_LT(btn->localScale().x, 0.5f) << "popping in from 0";
  Advance(0.6);
  EXPECT_NE(btn->GetComponent<ButtonAnime>(), nullptr);

  PlainPanel* plain = ui().ShowPanel<PlainPanel>();
  eng::SceneObject* still = plain->formTransForm->gameObject()->FindChild("Btn");
  Advance(1.2);
  EXPECT_FLOAT_EQ(still->localScale().x, 0.5f) << "the resource's own scale";
  EXPECT_EQ(still->GetComponent<ButtonAnime>(), nullptr);
}

// The opposite of the panel animations: a full real second passes at time scale 0 and the button
// has not left 0. The final tolerance is wide because the button may already be pulsing by then.
TEST_F(UIManagerTest, ThePopInRunsOnGameTimeAndWaitsWhileTheGameIsPaused) {
  eng::Time::SetTimeScale(0);
  TestPanel* panel = ui().ShowPanel<TestPanel>();
  eng::SceneObject* btn = panel->formTransForm->gameObject()->FindChild("Btn");
  Advance(1.0);
  EXPECT_FLOAT_EQ(btn->localScale().x, 0.0f);
  eng::Time::SetTimeScale(1);
  Advance(0.7);
  EXPECT_NEAR(btn->localScale().x, 1.0f, 0.2f);
}

struct InsetCase {
  bool portrait;
  int safe;
  eng::Vec2 offsetMin, offsetMax;
  int used;  // the inset applied: the host's value within 0 .. a quarter of the short side (720 / 4)
};

// Inherits the panel setup from UIManagerTest and adds one InsetCase per run.
class SafeAreaTest : public UIManagerTest, public ::testing::WithParamInterface<InsetCase> {};

TEST_P(SafeAreaTest, TheHostsSafeSizeInsetsTheContentFrame) {
  const InsetCase& c = GetParam();
  ScriptedHost::Script s;
  // The scripted host answers with this JSON. The answer comes in a later frame, which leaves time
  // to set IsPortrait between ShowPanel and the first Step; set any later, the inset would go to
  // the wrong axis.
  s.channel = "{\"safeSize\": " + std::to_string(c.safe) + "}";
  SetScript(s);
  eng::LogCapture log;
  TestPanel* panel = ui().ShowPanel<TestPanel>();
  panel->IsPortrait = c.portrait;  // before the answer arrives next frame
  Step(3);
  eng::RectTransform* form = panel->formTransForm.get();
  EXPECT_EQ(form->offsetMin(), c.offsetMin);
  EXPECT_EQ(form->offsetMax(), c.offsetMax);
  // Portrait stores the inset in hight and landscape in width; the other field must stay 0.
  EXPECT_EQ(c.portrait ? panel->hight : panel->width, c.used);
  EXPECT_EQ(c.portrait ? panel->width : panel->hight, 0);
  // The warning is expected exactly when the value was clamped. For 5000 the used inset is 180, so
  // it must be logged; for 180, the limit itself, it must not.
  EXPECT_EQ(log.Contains("safeSize " + std::to_string(c.safe) + " is outside"), c.used != c.safe) << log.text();
}

// For a landscape answer of 5000 the inset is cut to 720 / 4 = 180, giving offsetMin (180, 0) and
// offsetMax (-180, 0). A negative answer becomes 0.
INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, SafeAreaTest,
                         ::testing::Values(InsetCase{true, 40, {0, 40}, {0, -40}, 40}, InsetCase{false, 40, {40, 0}, {-40, 0}, 40},
                                           InsetCase{true, 0, {0, 0}, {0, 0}, 0},
                                           InsetCase{false, 180, {180, 0}, {-180, 0}, 180},
                                           // Host answers that would push the content off screen.
                                           InsetCase{false, 5000, {180, 0}, {-180, 0}, 180},
                                           InsetCase{true, -5, {0, 0}, {0, 0}, 0},
                                           InsetCase{true, 99999999, {0, 180}, {0, -180}, 180}));

TEST_F(UIManagerTest, AChannelAnswerForAPanelThatIsGoneIsDropped) {
  ScriptedHost::Script s;
  s.channel = "{\"safeSize\": 40}";
  s.defaultRule.delayFrames = 5;
  SetScript(s);
  eng::Ref<TestPanel> panel = ui().ShowPanel<TestPanel>();
  // Destroyed directly, without HidePanel, while the answer is still five frames away. The ten
  // steps that follow let the answer arrive with no panel to take it.
  engine->Destroy(panel->gameObject());
  Step(10);
  EXPECT_FALSE(panel);
  TestPanel* next = ui().ShowPanel<TestPanel>();
  Step(10);
  EXPECT_EQ(next->width, 40) << "the next panel still gets its own answer";
}

// Both failures return null and leave no entry in the registry, which the last check confirms; a
// half-registered name would make the next show return a broken panel.
TEST_F(UIManagerTest, AMissingOrWrongResourceIsALoggedFailureNotACrash) {
  eng::LogCapture log;
  EXPECT_EQ(ui().ShowPanel<MissingPanel>(), nullptr);
  EXPECT_EQ(ui().GetPanel<MissingPanel>(), nullptr);
  EXPECT_TRUE(log.Contains("UI/MissingPanel is missing"));
  EXPECT_EQ(ui().ShowPanel<WrongRootPanel>(), nullptr);
  EXPECT_TRUE(log.Contains("carries no WrongRootPanel"));
  ui().HidePanel<MissingPanel>();  // not registered: nothing
  Step(5);
  EXPECT_TRUE(ui().RegisteredNames().empty());
}

// GetPanel creates and registers the panel but leaves it inactive, so stepping does not run Init.
// The later ShowPanel activates that same object, and Init runs one frame afterwards.
TEST_F(UIManagerTest, GetPanelMakesAHiddenPanelWhoseInitWaitsForItsShow) {
  TestPanel* hidden = ui().GetPanel<TestPanel>();
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  Step(5);
  EXPECT_EQ(TestPanel::inits, 0);
  EXPECT_EQ(ui().GetPanel<TestPanel>(), hidden);
  PlainPanel* plain = ui().GetPanel<PlainPanel>();
  EXPECT_EQ(ui().Find("PlainPanel"), plain);
  ui().ShowPanel<TestPanel>();
  Step(1);
  EXPECT_EQ(TestPanel::inits, 1);
}

TEST_F(UIManagerTest, ThePanelsAndTheCanvasSurviveASceneChange) {
  // The builder ignores the requested name and always produces one root called "Other", so nothing
  // of the UI can come from the new scene. Equal pointers afterwards mean the old objects were
  // kept, not rebuilt.
  engine->SetSceneBuilder([](const std::string&, std::vector<std::unique_ptr<eng::SceneObject>>& roots) {
    roots.push_back(std::make_unique<eng::SceneObject>("Other"));
    return true;
  });
  engine->SetBuildList({"Other"});
  TestPanel* panel = ui().ShowPanel<TestPanel>();
  eng::SceneObject* canvas = ui().canvasTrans();
  engine->LoadScene("Other");
  Step(2);
  EXPECT_EQ(ui().canvasTrans(), canvas);
  EXPECT_EQ(ui().Find("TestPanel"), panel);
}

TEST_F(UIManagerTest, HidingNeverReorders) {
  TestPanel* a = ui().ShowPanel<TestPanel>();
  PlainPanel* b = ui().ShowPanel<PlainPanel>();
  // The indices are taken before the hide and compared three frames into the close, while both
  // panels still exist.
  size_t ia = a->gameObject()->GetSiblingIndex(), ib = b->gameObject()->GetSiblingIndex();
  ui().HidePanel<TestPanel>();
  Step(3);
  EXPECT_EQ(a->gameObject()->GetSiblingIndex(), ia);
  EXPECT_EQ(b->gameObject()->GetSiblingIndex(), ib);
}

}  // namespace
}  // namespace hc::test
