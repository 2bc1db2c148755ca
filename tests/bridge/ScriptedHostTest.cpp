/*
 * Checks the scripted host, which answers the game's platform requests from a JSON script: which
 * scripts it refuses, what it answers to the kinds of request, and how delays, failures, silence
 * and injected messages behave. A test on the bridge first installs its script, then asks through
 * ClientIdeSystem::Control and steps the engine, since answers come at the start of a later frame.
 * The callbacks write into local lists or into the counters of an Asker. Requests still waiting
 * can be seen in the receiver's Action, ActionBool and ActionCh.
 */
#include "bridge/ScriptedHost.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <random>

#include "bridge/BridgeFixture.h"
#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "engine/core/Log.h"

namespace hc::test {
namespace {

using Sys = ClientIdeSystem;

TEST(ScriptedHostScript, BadScriptsAreRefusedWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // The reason is matched as a part of the message, and for nested values it holds the path to the
  // bad key, such as operations.ADShowVideo.delayFrames or inject[0].frame. A delay has to be a
  // whole number from 0 up, so both -1 and 2.5 are refused. An array is valid JSON but is refused
  // just like broken text, because a script must be an object.
  const Case cases[] = {
      {"[1]", "not a JSON object"},
      {"{", "not a JSON object"},
      {R"({"defualt": "fail"})", "unknown key \"defualt\""},
      {R"({"default": "maybe"})", "default: \"maybe\" is none of succeed, fail, never, error"},
      {R"({"default": 3})", "default: expected"},
      {R"({"operations": {"ADShowVideo": {"delayFrames": -1}}})", "operations.ADShowVideo.delayFrames"},
      {R"({"operations": {"ADShowVideo": {"delayFrames": 2.5}}})", "operations.ADShowVideo.delayFrames"},
      {R"({"operations": {"ADShowVideo": {"answer": "later"}}})", "operations.ADShowVideo.answer"},
      {R"({"operations": {"ADShowVideo": {"delay": 3}}})", "operations.ADShowVideo: unknown key \"delay\""},
      {R"({"operations": []})", "operations: expected an object"},
      {R"({"channel": 5})", "channel: expected"},
      {R"({"inject": [{"frame": 3}]})", "inject[0].callback"},
      {R"({"inject": [{"callback": "callMsg"}]})", "inject[0].frame"},
      {R"({"inject": [{"frame": 1, "callback": "callMsg", "payload": 7}]})", "inject[0].payload"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh string for each case, so a reason left by an earlier script cannot satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(ScriptedHost::Parse(c.text, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  // Accepts the edge values: a delay of 0, an injection at frame 0, an empty picture, an operation
  // without an answer and an injection without a payload.
  EXPECT_TRUE(ScriptedHost::Parse(R"({"default": "succeed", "operations": {"ADShowVideo": {"delayFrames": 0,
      "answer": "fail"}, "getAdInfo": {"callback": "callRpkAdInfo", "payload": "{}"}}, "channel": {"safeSize": 3},
      "picture": "", "privacyText": "p", "inject": [{"frame": 0, "callback": "abMask"}]})", error))
      << error;
  EXPECT_EQ(ScriptedHost::CheckFile("/nonexistent/script.json"), "cannot read the file: No such file or directory");
}

class ScriptedHostTest : public BridgeFixture {};

TEST_F(ScriptedHostTest, EachKindOfRequestGetsItsOwnAnswer) {
  // An operation can be given as a bare answer, like "fail", or as an object that names the
  // callback and the payload to send. The payload here is JSON text inside a JSON string, hence
  // the escaped quotes.
  UseScript(R"({"default": "succeed", "channel": {"channelName": "douyin"}, "privacyText": "the policy",
      "operations": {"TestADShowVideo": "fail", "getAdInfo": {"callback": "callRpkAdInfo",
      "payload": "{\"NativeId\": \"n9\"}"}}})");
  std::vector<std::string> got;
  Sys::Control("ADShowVideo", "Coins", false, [&](bool ok) { got.push_back(ok ? "video ok" : "video failed"); });
  EXPECT_TRUE(got.empty()) << "answers come at the start of the next frame";
  Step();
  EXPECT_EQ(got, std::vector<std::string>{"video ok"});
  // The flag makes this a test video, which the script knows as TestADShowVideo. That is why it
  // fails while the same request without the flag succeeded.
  Sys::Control("ADShowVideo", "Coins", true, [&](bool ok) { got.push_back(ok ? "test video ok" : "test video failed"); });
  Sys::Control("onChannelInfo", [&](const ChannelObj& c) { got.push_back(std::string(ToString(c.initChannel()))); });
  Sys::Control("onHasShortcutInstalled", [&](bool b) { got.push_back(b ? "shortcut" : "no shortcut"); });
  Sys::Control(ClientIde::YsclVal, [&](const std::string& t) { got.push_back(t); });
  // The script names no picture, so the callback still runs but gets an empty one.
  Sys::Control(ClientIde::Img, 2, [&](Picture p) { got.push_back(p ? "picture" : "no picture"); });
  Sys::Control("getAdInfo", [&](const RpkADInfo& i) { got.push_back(i.NativeId); });
  // Has no callback, so it must leave no entry in the list.
  Sys::Control("ADShowNative", "101");
  // Nothing is answered inside the request itself: still one entry, while the requests made since
  // line up for the next frame. They are then answered in the order in which they were asked.
  EXPECT_EQ(got.size(), 1u);
  Step();
  EXPECT_EQ(got, (std::vector<std::string>{"video ok", "test video failed", "douyin", "shortcut", "the policy",
                                           "no picture", "n9"}));
}

TEST_F(ScriptedHostTest, FailNeverErrorAndDelays) {
  UseScript(R"({"default": "never", "operations": {
      "ADShowVideo": {"delayFrames": 10, "answer": "succeed"},
      "onInstallShortcut": "fail", "YinSiZhengCeVal": "fail", "onChannelInfo": "error"}})");
  std::vector<std::string> got;
  // A delay of 10 means the tenth frame after the request: one step, then eight bring nothing from
  // it, and the next one delivers the reward.
  Sys::Control("ADShowVideo", "sign", false, [&](bool ok) { got.push_back(ok ? "video ok" : "video failed"); });
  Sys::Control("onInstallShortcut", [&](bool b) { got.push_back(b ? "made" : "not made"); });
  Sys::Control(ClientIde::YsclVal, [&](const std::string& t) { got.push_back("text " + t); });
  Sys::Control("onChannelInfo", [&](const ChannelObj&) { got.push_back("channel"); });  // refused: taken back
  Sys::Control("isStartupByShortcut", [&](bool) { got.push_back("never"); });
  Step();
  // A failing bool request still runs its callback, with false, and a failing text request gets
  // the text "-1". Neither has a delay, so both come in the first frame.
  EXPECT_EQ(got, (std::vector<std::string>{"not made", "text -1"}));
  Step(8);
  EXPECT_EQ(got.size(), 2u);
  Step();
  EXPECT_EQ(got.back(), "video ok");
  EXPECT_EQ(receiver->ActionBool.size(), 1u) << "the never-answered request stays parked";
  // A request refused with an error leaves no callback behind, unlike one that is never answered.
  EXPECT_TRUE(receiver->ActionCh.empty());
  ASSERT_FALSE(bridge->calls().empty());
  // Calls are kept in the order they were made, so index 3 is the onChannelInfo request, the
  // fourth one above.
  EXPECT_FALSE(bridge->calls()[3].ok);
}

TEST_F(ScriptedHostTest, InjectedMessagesArriveAtTheirFrame) {
  // The two injections are listed out of order on purpose: the frame number decides when a message
  // comes, not its place in the list.
  UseScript(R"({"inject": [{"frame": 5, "callback": "callFail", "payload": "late"},
      {"frame": 3, "callback": "callChannel", "payload": "{\"channelName\": \"g233\"}"}]})");
  std::vector<bool> video;
  Sys::Control("ADShowVideo", "sign", true, [&](bool ok) { video.push_back(ok); });  // answered next frame
  Step(2);
  EXPECT_EQ(video, std::vector<bool>{true});
  // Frame 2 is over and the channel is still unset, so the message meant for frame 3 did not come
  // early.
  EXPECT_EQ(receiver->stored.initChannel, Channel::Null);
  Step();
  EXPECT_EQ(engine->frame(), 3);
  EXPECT_EQ(receiver->stored.initChannel, Channel::g233);
  // Asked at frame 3. A late callFail that still found this request would add a false to the list,
  // or replace the true.
  Sys::Control("ADShowVideo", "sign", true, [&](bool ok) { video.push_back(ok); });
  Step(2);
  EXPECT_EQ(video, (std::vector<bool>{true, true})) << "frame 4 answers it, the frame-5 failure finds it gone";
}

/// Asks for a video, the channel and the shortcut state every 20 frames, as screens would.
class Asker {
 public:
  // Also the index of the next request, so it equals the size of the three vectors below.
  int asked = 0;
  std::vector<int> videoAnswers, channelAnswers, boolAnswers;  // per request: times answered
  // The slots are added before the requests go out, so a callback finds its own counter whenever
  // it runs. The callbacks hold this object's address, so it has to stay in place while requests
  // are waiting.
  void Ask() {
    int i = asked++;
    videoAnswers.push_back(0);
    channelAnswers.push_back(0);
    boolAnswers.push_back(0);
    // Adds 1 for a reward and 100 for a failure, so one number tells the whole story: 0 is
    // unanswered, 1 rewarded, 100 failed once, 101 both and 200 failed twice.
    Sys::Control("ADShowVideo", "Levels", true, [this, i](bool ok) { videoAnswers[i] += ok ? 1 : 100; });
    Sys::Control("onChannelInfo", [this, i](const ChannelObj&) { ++channelAnswers[i]; });
    Sys::Control("onHasShortcutInstalled", [this, i](bool) { ++boolAnswers[i]; });
  }
};

TEST_F(ScriptedHostTest, EveryVideoFailsExactlyOnce) {
  UseScript(R"({"default": "succeed", "operations": {"TestADShowVideo": {"delayFrames": 5, "answer": "fail"}}})");
  Asker asker;
  eng::LogCapture log;
  // Asks at frames 0, 20 and so on up to 580, which makes 30 rounds. The delay of 5 frames is
  // shorter than the gap of 20, so no video is replaced by the next one, and the last is answered
  // before the loop ends.
  for (int f = 0; f < 600; ++f) {
    if (f % 20 == 0) asker.Ask();
    Step();
  }
  for (int i = 0; i < asker.asked; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(asker.videoAnswers[i], 100) << "failed once, never rewarded";
    EXPECT_EQ(asker.channelAnswers[i], 1);
    EXPECT_EQ(asker.boolAnswers[i], 1);
  }
  EXPECT_TRUE(log.Contains("err：the scripted video failed"));
}

TEST_F(ScriptedHostTest, AHostThatNeverAnswersLeavesRequestsParkedWithoutHarm) {
  UseScript(R"({"default": "never"})");
  Asker asker;
  eng::LogCapture log;
  for (int f = 0; f < 600; ++f) {
    if (f % 20 == 0) asker.Ask();
    Step();
  }
  // Each new video request fails the one before it; the last one still waits.
  for (int i = 0; i + 1 < asker.asked; ++i) EXPECT_EQ(asker.videoAnswers[i], 100) << i;
  // Nothing came after the last request to push it out, so it has neither a reward nor a failure.
  EXPECT_EQ(asker.videoAnswers.back(), 0);
  EXPECT_TRUE(receiver->Action.has_value());
  // Only the video has a single waiting place. Channel and bool requests queue up, so after 30
  // rounds 30 of each are parked.
  EXPECT_EQ(receiver->ActionCh.size(), static_cast<size_t>(asker.asked));
  EXPECT_EQ(receiver->ActionBool.size(), static_cast<size_t>(asker.asked));
  EXPECT_TRUE(log.Contains("a newer request replaces an unanswered one"));
}

TEST_F(ScriptedHostTest, MalformedPayloadsAtRandomFramesAreRefusedAndPlayGoesOn) {
  const char* callbacks[] = {"callChannel", "callImgArr", "callBool", "callRpkAdInfo", "callNaviteData",
                             "callIconNaviteData", "AdjustCanvasScalers", "SetAutoVideoAd", "callAcceptOperate",
                             "callMsg", "callFail", "callYSVal", "IconSetActive", "callSHowPP", "hideNavite",
                             "NoSuchMessage"};
  // Broken JSON, JSON of the wrong shape, bytes that are not UTF-8, separators without proper
  // fields, wrong value types and an empty text. Any of them may meet any of the callbacks above,
  // one of which has no receiver at all.
  const char* payloads[] = {"{", "[]", "null", "\xff\xfe", "1_ZkL_@@@@", "9_ZkL_", "x_y", "-1_-1",
                            R"({"channelName": 5, "safeSize": "big", "entrance": "maybe_true"})",
                            R"({"code": "200", "adList": {"adId": 1}})", "", "_ZkL__ZkL__ZkL_"};
  // The fixed seed gives the same 200 messages on each run, so a failure can be repeated. The
  // draws sit inside braces, which are evaluated from left to right, so their order is fixed too.
  std::mt19937 rng(20261223);
  nlohmann::json inject = nlohmann::json::array();
  for (int i = 0; i < 200; ++i) {
    inject.push_back({{"frame", static_cast<int>(rng() % 600)},
                      {"callback", callbacks[rng() % std::size(callbacks)]},
                      {"payload", payloads[rng() % std::size(payloads)]}});
  }
  nlohmann::json script = {{"default", "succeed"}, {"inject", inject}};
  // The replace handler is needed because one payload is not valid UTF-8: with the default strict
  // handling dump() would throw, while here the bad bytes become replacement characters.
  UseScript(script.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  Asker asker;
  eng::LogCapture log;
  // The injected frames lie between 0 and 599, so 620 steps cover them and leave a few frames of
  // ordinary play.
  for (int f = 0; f < 620; ++f) {
    if (f % 20 == 0) asker.Ask();
    Step();
  }
  // These lines prove that bad messages really reached the code that refuses them; without them
  // the test could pass with nothing delivered.
  EXPECT_TRUE(log.Contains("not a JSON object"));
  EXPECT_TRUE(log.Contains("callImgArr: "));
  EXPECT_TRUE(log.Contains("dropped: no component"));
  // Each request got at most one answer: stray answers never ran a callback twice.
  for (int i = 0; i < asker.asked; ++i) {
    EXPECT_LE(asker.channelAnswers[i], 1) << i;
    EXPECT_LE(asker.boolAnswers[i], 1) << i;
    // Rules out 101 and 200, a video both rewarded and failed or failed twice. Zero is allowed
    // here, since the last request may still be waiting.
    EXPECT_TRUE(asker.videoAnswers[i] == 0 || asker.videoAnswers[i] == 1 || asker.videoAnswers[i] == 100) << i;
  }
}

}  // namespace
}  // namespace hc::test
