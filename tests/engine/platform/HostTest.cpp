/*
 * Exercises the bridge that carries calls from the engine to a native host and brings the host's
 * answers back to scene components. A call goes through the bridge into a fake host, whose reply
 * is whatever lambda the test installed. An answer travels the other way: it is posted to the
 * bridge, waits in a queue until a frame is stepped, and is then delivered by method name to the
 * components of the receiver object. Tests therefore post first, step second and look at the
 * recorded payloads last.
 */
#include "engine/platform/Host.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "support/EngineFixture.h"

namespace hc::test {
namespace {

/// A receiver component that records the answers it gets.
class HostProbe : public eng::Component {
 public:
  std::vector<std::string> got;
  std::function<void(const std::string&)> onAnswer;
  void Answer(const std::string& payload) {
    got.push_back(payload);
    if (onAnswer) onAnswer(payload);
  }
  static void Reflect(eng::TypeBuilder<HostProbe>& t) { t.Method("Answer", &HostProbe::Answer); }
};

/// A host whose behaviour each test writes.
class FakeHost : public eng::NativeHost {
 public:
  // Receives the host itself so that a lambda can answer through Bridge() during the call. When it
  // is unset, Call returns a default HostResult, which counts as success.
  std::function<eng::HostResult(FakeHost&, const std::string&, const std::string&)> onCall;
  int updates = 0;
  const char* name() const override { return "fake"; }
  eng::HostResult Call(const std::string& op, const std::string& arg) override {
    return onCall ? onCall(*this, op, arg) : eng::HostResult{};
  }
  void Update() override { ++updates; }
  eng::HostBridge* Bridge() const { return bridge(); }
};

class HostTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The component type is registered once per process, while SetUp runs again for each test; the
    // static initialiser keeps the registration from repeating.
    static bool registered = [] {
      eng::RegisterComponent<HostProbe>("HostProbe");
      return true;
    }();
    (void)registered;
    bridge = engine->AddSystem<eng::HostBridge>();
    auto h = std::make_unique<FakeHost>();
    // The raw pointer has to be taken before the move, because h is empty once the bridge has been
    // given the host.
    host = h.get();
    bridge->SetHost(std::move(h));
    receiver = Make("Receiver");
    bridge->SetReceiverName("Receiver");
  }
  eng::HostBridge* bridge = nullptr;
  FakeHost* host = nullptr;
  eng::SceneObject* receiver = nullptr;
};

TEST_F(HostTest, AnswersPostedFromAnyThreadArriveOnTheMainThreadAtTheNextFrameToEveryHandler) {
  auto* a = receiver->AddComponent<HostProbe>();
  auto* b = receiver->AddComponent<HostProbe>();
  std::thread::id deliveredOn;
  a->onAnswer = [&](const std::string&) { deliveredOn = std::this_thread::get_id(); };
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) bridge->Post("Answer", std::to_string(i));
  });
  // Joining first means all 100 posts are finished before the frame runs, so the exact count and
  // the first and last payloads do not depend on thread timing.
  worker.join();
  EXPECT_TRUE(a->got.empty()) << "nothing is delivered between frames";
  Step();
  ASSERT_EQ(a->got.size(), 100u);
  EXPECT_EQ(b->got.size(), 100u);
  EXPECT_EQ(a->got.front(), "0");
  EXPECT_EQ(a->got.back(), "99");
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_EQ(host->updates, 1);
}

TEST_F(HostTest, AnHostCanAnswerFromInsideTheCall) {
  auto* probe = receiver->AddComponent<HostProbe>();
  host->onCall = [](FakeHost& h, const std::string& op, const std::string& arg) {
    // DeliverNow skips the queue: the probe already holds the answer when Call returns, with no
    // Step in between.
    h.Bridge()->DeliverNow("Receiver", "Answer", op + ":" + arg);
    return eng::HostResult{};
  };
  EXPECT_TRUE(bridge->Call("ADShowVideo", "sign").ok);
  ASSERT_EQ(probe->got.size(), 1u);
  EXPECT_EQ(probe->got[0], "ADShowVideo:sign");
}

TEST_F(HostTest, AnswersPostedWhileAnswersRunWaitForTheNextFrame) {
  auto* probe = receiver->AddComponent<HostProbe>();
  probe->onAnswer = [&](const std::string& p) {
    // Only "first" triggers a new post; otherwise "second" would post again and the exchange would
    // never end.
    if (p == "first") bridge->Post("Answer", "second");
  };
  bridge->Post("Answer", "first");
  Step();
  EXPECT_EQ(probe->got, std::vector<std::string>{"first"});
  Step();
  EXPECT_EQ(probe->got, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HostTest, EveryCallIsRecordedWithItsFrameAndFailuresAreReportedNotThrown) {
  host->onCall = [](FakeHost&, const std::string& op, const std::string&) -> eng::HostResult {
    if (op == "refused") return eng::HostResult::Fail("not today");
    if (op == "throws") throw std::runtime_error("boom");
    return {};
  };
  eng::LogCapture log;
  // Three frames have run before the first call, so it is recorded with frame 3; one more Step
  // puts the next two calls on frame 4.
  Step(3);
  EXPECT_TRUE(bridge->Call("onReady", "").ok);
  Step();
  eng::HostResult refused = bridge->Call("refused", "x");
  eng::HostResult threw = bridge->Call("throws", "y");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "not today");
  EXPECT_FALSE(threw.ok);
  EXPECT_NE(threw.error.find("boom"), std::string::npos);
  ASSERT_EQ(bridge->calls().size(), 3u);
  EXPECT_EQ(bridge->calls()[0].operation, "onReady");
  EXPECT_EQ(bridge->calls()[0].frame, 3);
  EXPECT_EQ(bridge->calls()[1].argument, "x");
  EXPECT_EQ(bridge->calls()[1].frame, 4);
  EXPECT_FALSE(bridge->calls()[2].ok);
  EXPECT_TRUE(log.Contains("host call \"refused\" (\"x\") failed: not today"));
}

TEST_F(HostTest, WithoutAHostACallFailsWithAReason) {
  bridge->SetHost(nullptr);
  eng::HostResult r = bridge->Call("onReady", "");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "no host is installed");
}

TEST_F(HostTest, AnswersThatFindNoReceiverAreDroppedWithALogLine) {
  auto* probe = receiver->AddComponent<HostProbe>();
  eng::LogCapture log;
  bridge->Post("Nobody", "Answer", "lost");
  bridge->Post("Receiver", "NoSuchMethod", "ignored");
  Step();
  EXPECT_TRUE(log.Contains("host answer Answer dropped: no active object \"Nobody\""));
  EXPECT_TRUE(log.Contains("host answer NoSuchMethod dropped: no component of \"Receiver\" handles it"));

  // A switched-off receiver gets nothing; neither does one that is gone.
  receiver->SetActive(false);
  bridge->Post("Answer", "while off");
  Step();
  EXPECT_TRUE(probe->got.empty());
  engine->Destroy(receiver);
  Step();
  // Clearing the log makes the last check depend on the answer posted after the destruction, not
  // on a similar line left by the switched-off receiver.
  log.Clear();
  bridge->Post("Answer", "late");
  Step();
  EXPECT_TRUE(log.Contains("host answer Answer dropped: no active object \"Receiver\""));
}

}  // namespace
}  // namespace hc::test
