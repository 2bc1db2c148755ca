// The privacy gate on the game's own scene data, through the finger: the
// consent screen of a first start, accepting and exiting, the health advice
// of every later start with the channel's badge and lines, the second gate,
// the policy view and the operate events.
#include "bridge/JOperateFunction.h"
#include "bridge/JPP.h"
#include "bridge/JPPDetails.h"
#include "bridge/JPrivacyPolicy.h"
#include "bridge/PrivacyText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "shell/SettingPanel.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"

namespace hc::test {
namespace {

// Sets only the answer; the rule's other members keep their defaults, so a test can push an
// operation and its rule in one expression.
ScriptedHost::Rule Answering(ScriptedHost::Answer answer) {
  ScriptedHost::Rule r;
  r.answer = answer;
  return r;
}

class PrivacyGateTest : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    UseGameScenes();
  }
  /// Loads the gate scene, as the first scene of a run, with the host answering channel requests with `channel`.
  JPP* OpenGate(const std::string& channel = "", bool channelAnswers = true) {
    // The script is in place before the scene loads, because the gate makes its channel request
    // while it starts and must already meet this answer. The two frames let the gate start and a
    // next-frame answer arrive. The search at the end may come back null, so callers assert the
    // pointer before they use it.
    ScriptedHost::Script s;
    s.channel = channel;
    if (!channelAnswers) s.operations.push_back({"onChannelInfo", Answering(ScriptedHost::Answer::Never)});
    SetScript(s);
    EXPECT_TRUE(engine->LoadSceneNow("PrivacyGate"));
    Step(2);
    return engine->FindObjectOfType<JPP>();
  }
  // A null object counts as not shown, and an active object under an inactive parent does too.
  // EXPECT_TRUE(Shown(x)) therefore also proves that the reference is bound, while EXPECT_FALSE
  // does not.
  static bool Shown(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }
  std::string Stored() const { return store->GetString(JPP::kAgreeKey, "<none>"); }
};

TEST_F(PrivacyGateTest, AFirstStartWaitsOnTheConsentScreenUntilAcceptedThenGoesOnThroughTheAdvice) {
  JPP* gate = OpenGate("", false);  // the channel never answers: the advice must end anyway
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(gate->waitingForConsent());
  EXPECT_TRUE(Shown(gate->ppView.get()));
  EXPECT_FALSE(Shown(gate->hdView.get()));
  // Five seconds is well beyond the 1.5 s the advice lasts, so a gate that started its timer
  // without consent would already have left the scene here.
  Advance(5);
  EXPECT_EQ(SceneName(), "PrivacyGate") << "nothing happens without the player";
  EXPECT_EQ(CountCalls("onEnterGame"), 0);

  // Reading the policy is no consent: the tap reaches the host, but the key must still be absent
  // afterwards.
  TapButton(gate->policyBtn);
  EXPECT_EQ(CountCalls("YinSiZhengCe"), 1) << "the link opens the host's policy page";
  EXPECT_EQ(Stored(), "<none>");

  // Acceptance has four effects that belong together: the key is stored, the host hears
  // onEnterGame once, the consent view goes and the advice view takes its place.
  TapButton(gate->enterBtn);
  EXPECT_EQ(Stored(), "Agreed");
  EXPECT_EQ(CountCalls("onEnterGame"), 1);
  EXPECT_FALSE(Shown(gate->ppView.get()));
  EXPECT_TRUE(Shown(gate->hdView.get()));
  EXPECT_FALSE(Shown(gate->AGE->gameObject())) << "no configuration, no badge";
  // Brackets the length of the advice from both sides: at 1.3 s the gate must still be there, and
  // within the next 0.5 s the start scene must have come. A shorter or a much longer advice fails
  // one of the two checks.
  Advance(1.3);
  EXPECT_EQ(SceneName(), "PrivacyGate");
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "StartScene"; }, 0.5)) << "1.5 s of advice";
}

TEST_F(PrivacyGateTest, ExitAsksTheHostToQuitAndStoresNothing) {
  JPP* gate = OpenGate();
  ASSERT_NE(gate, nullptr);
  TapButton(gate->exitBtn);
  EXPECT_EQ(CountCalls("ADShowQuit"), 1);
  // Three seconds is twice the length of the advice, so an exit wrongly handled like an acceptance
  // would show up as a scene change or an onEnterGame call.
  Advance(3);
  EXPECT_EQ(Stored(), "<none>");
  EXPECT_EQ(CountCalls("onEnterGame"), 0);
  EXPECT_EQ(SceneName(), "PrivacyGate");
  EXPECT_TRUE(gate->waitingForConsent());
}

// One later start: the host's channel configuration as JSON text and what the advice screen must
// make of it. For author and number, "" means that the line's object has to be hidden, not shown
// with empty text.
struct AdviceCase {
  const char* name;
  const char* channel;
  const char* badge;  // sprite of the badge shown, "" for none
  const char* author;
  const char* number;
};

// Takes WithParamInterface instead of TestWithParam, because the fixture already brings in
// ::testing::Test and a second copy of that base would clash.
class PrivacyAdvice : public PrivacyGateTest, public ::testing::WithParamInterface<AdviceCase> {};

TEST_P(PrivacyAdvice, ALaterStartShowsTheAdviceWithWhatTheChannelGivesAndGoesOnByItself) {
  const AdviceCase& c = GetParam();
  // Has to be stored before the gate loads; otherwise the gate would take this for a first start
  // and wait for the button.
  store->SetString(JPP::kAgreeKey, "Agreed");
  JPP* gate = OpenGate(c.channel);
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->waitingForConsent());
  EXPECT_FALSE(Shown(gate->ppView.get())) << "no consent screen";
  EXPECT_TRUE(Shown(gate->hdView.get()));
  // The host is told of the entry on a later start too, without a tap, and only once.
  EXPECT_EQ(CountCalls("onEnterGame"), 1);
  eng::Image* badge = gate->AGE.get();
  // Looks at the first character, so an empty expected name asks for a hidden badge. The sprite
  // itself is compared only when a badge is expected.
  EXPECT_EQ(Shown(badge->gameObject()), *c.badge != '\0');
  if (*c.badge) {
    EXPECT_EQ(badge->GetSprite(), eng::AssetRef<eng::Sprite>(c.badge).get());
  }
  EXPECT_EQ(Shown(gate->SCI_author->gameObject()), *c.author != '\0');
  if (*c.author) {
    EXPECT_EQ(gate->SCI_author->text, c.author);
  }
  EXPECT_EQ(Shown(gate->SCI_number->gameObject()), *c.number != '\0');
  if (*c.number) {
    EXPECT_EQ(gate->SCI_number->text, c.number);
  }
  // No tap is made here: the advice of 1.5 s has to run out by itself, and the limit leaves it
  // just a little room.
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "StartScene"; }, 1.6));
}

// Rating 1 gives age_3 and rating 3 gives age_12, while 5 gives no badge yet leaves the author
// line alone. An empty SCIauthor in the first case and an absent SCInumber in the third both hide
// their line. The lambda turns the case names into test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Channels, PrivacyAdvice,
    ::testing::Values(AdviceCase{"ThirdBadgeAndNumberOnly", R"({"AGE": 3, "SCIauthor": "", "SCInumber": "No. 42"})",
                                 "age_12", "", "No. 42"},
                      AdviceCase{"FirstBadgeAndBothLines", R"({"AGE": 1, "SCIauthor": "Studio", "SCInumber": "No. 7"})",
                                 "age_3", "Studio", "No. 7"},
                      AdviceCase{"RatingOutsideOneToFour", R"({"AGE": 5, "SCIauthor": "Studio"})", "", "Studio", ""},
                      AdviceCase{"DefaultConfiguration", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrivacyGateTest, OnlyTheExactAcceptanceCounts) {
  // Near misses: another case, a trailing blank, another value and an empty text. Accepted() reads
  // the store on each call, so no gate scene is needed here.
  for (const char* stored : {"agreed", "Agreed ", "1", ""}) {
    SCOPED_TRACE(stored);
    store->SetString(JPP::kAgreeKey, stored);
    EXPECT_FALSE(JPP::Accepted());
  }
  store->SetInt(JPP::kAgreeKey, 1);  // another type reads as absent
  EXPECT_FALSE(JPP::Accepted());
  // Writing the text replaces the integer under the same key, so an earlier value of another type
  // does not block a real acceptance.
  store->SetString(JPP::kAgreeKey, "Agreed");
  EXPECT_TRUE(JPP::Accepted());
}

TEST_F(PrivacyGateTest, TheSecondGateEntersTheGameAtOnceAndTheHostDrivesIt) {
  // Capturing starts before the first load, because the count below expects two loads of the gate
  // scene: this direct one and the one the posted message asks for.
  eng::LogCapture log;
  ASSERT_TRUE(engine->LoadSceneNow("JPrivacyPolicy"));
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "StartScene"; }, 0.2)) << "it leaves for the game as soon as it starts";
  bridge->Post("OpenPrivacyPolicy", "");
  auto loads = [&](const std::string& scene) {
    int n = 0;
    const std::string needle = "scene loaded: " + scene;
    // Counts the hits by searching again one character past the last one, until nothing is found.
    for (size_t at = log.text().find(needle); at != std::string::npos; at = log.text().find(needle, at + 1)) ++n;
    return n;
  };
  ASSERT_TRUE(StepUntil([&] { return loads("JPrivacyPolicy") == 2; }, 0.2));

  // While a second gate is there, callSHowPP enters the game ("jump") or loads the gate scene again.
  struct Case {
    const char* payload;
    const char* loads;
  };
  for (Case c : {Case{"jump", "StartScene"}, Case{"again", "JPrivacyPolicy"}}) {
    SCOPED_TRACE(c.payload);
    // Both rounds start from the start scene. If a round has loaded the gate scene, that gate
    // first has to leave for the game by itself.
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "StartScene"; }, 0.2));
    // Switched off before its first update, so it only listens (its start would enter the game by itself).
    Make("SecondGate")->AddComponent<JPrivacyPolicy>()->SetEnabled(false);
    // Forgets the loads made so far, so that the scene found below can only come from this
    // message.
    log.Clear();
    bridge->DeliverNow("ClientIdeMessage", "callSHowPP", c.payload);
    Step(1);
    EXPECT_TRUE(log.Contains(std::string("scene loaded: ") + c.loads)) << log.text();
  }
}

TEST_F(PrivacyGateTest, ThePolicyViewOpensFromTheSettingsWithTheGamesTextOrTheHostsFromTheTop) {
  JPPDetails* view = JPPDetails::Current();
  ASSERT_NE(view, nullptr) << "the receiver makes the view";
  EXPECT_FALSE(view->shown());
  ScriptedHost::Script s;
  // With this rule the host has no policy text to give, and the view must fall back on the game's
  // own instead of showing the "-1".
  s.operations.push_back({"YinSiZhengCeVal", Answering(ScriptedHost::Answer::Fail)});  // answers "-1"
  SetScript(s);
  auto* settings = UIManager::instance().ShowPanel<SettingPanel>();
  ASSERT_NE(settings, nullptr);
  Step(40);
  TapButton(settings->privacyBtn);
  Step(3);
  ASSERT_TRUE(view->shown()) << "a grown-up finds the policy again in the settings";
  EXPECT_EQ(view->contetText->text, GamePrivacyPolicy());
  EXPECT_NE(view->contetText->text.find("sends nothing about you anywhere"), std::string::npos);
  // A normalized position of 1 is the top of the text and 0 its end.
  EXPECT_NEAR(view->scrollView->verticalNormalizedPosition(), 1.0f, 1e-3);
  // The text is longer than the view: a finger scrolls it.
  eng::Vec2 mid = Centre(view->scrollView->gameObject());
  input->BeginTouch(1, mid);
  Step(2);
  // Ten moves of 20 carry the finger up by 200, one move a frame, as a real drag would; lifting it
  // at that same height adds no further movement. The position then has to fall from 1.0 to under
  // 0.9.
  for (int i = 1; i <= 10; ++i) {
    input->MoveTouch(1, {mid.x, mid.y + 20.0f * i});
    Step(1);
  }
  input->EndTouch(1, {mid.x, mid.y + 200});
  Step(5);
  EXPECT_LT(view->scrollView->verticalNormalizedPosition(), 0.9f)
      << "a drag scrolls the text";
  TapButton(view->closeBtn);
  EXPECT_FALSE(view->shown());

  // A long text of the host's own replaces the game's, and opens at its top again.
  s.privacyText.clear();
  for (int i = 0; i < 60; ++i) s.privacyText += "The host's own policy, line " + std::to_string(i) + ".\n";
  // Dropping the failing rule lets the host answer with privacyText. The view was last closed
  // while scrolled down, so the position check after show() proves that opening returns to the
  // top.
  s.operations.clear();
  SetScript(s);
  view->show();
  Step(3);
  EXPECT_TRUE(view->shown());
  EXPECT_EQ(view->contetText->text, s.privacyText);
  EXPECT_NEAR(view->scrollView->verticalNormalizedPosition(), 1.0f, 1e-3);
}

TEST_F(PrivacyGateTest, EachOperateMessageMakesItsOwnEventAndUnknownOnesOnlyLog) {
  // The acceptance is stored first so that the gate cannot be what holds an event back; the next
  // test covers that side.
  store->SetString(JPP::kAgreeKey, "Agreed");
  ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
  Step(3);
  eng::LogCapture log;
  bridge->Post("callAcceptOperate", "Random props");
  bridge->Post("callAcceptOperate", "Random props");
  bridge->Post("callAcceptOperate", "Something else");
  Step(1);
  // Two equal messages make two objects, so repeats are not merged, and the unknown type adds
  // none. The FDY check shows that no other kind of event came along.
  EXPECT_EQ(engine->FindAllWithTag("FD").size(), 2u);
  EXPECT_TRUE(log.Contains("随机道具事件处理"));
  EXPECT_TRUE(log.Contains("接收到类型Something else,请求显示"));
  EXPECT_EQ(engine->FindAllWithTag("FDY").size(), 0u);
}

TEST_F(PrivacyGateTest, NoBagEventComesBeforeThePolicyIsAccepted) {
  JPP* gate = OpenGate();
  ASSERT_NE(gate, nullptr);
  bridge->Post("callAcceptOperate", "Lucky bag rain");
  // One frame was enough for the events of the test above, so three frames leave no doubt that
  // this message made nothing.
  Step(3);
  EXPECT_TRUE(engine->FindAllWithTag("FDY").empty());
  EXPECT_TRUE(gate->waitingForConsent());
}

}  // namespace
}  // namespace hc::test
