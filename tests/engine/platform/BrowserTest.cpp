// Page messages: queued as the page sends them, delivered by name at the
// start of the next frame; what cannot be delivered is logged and dropped.
#include "engine/platform/Browser.h"

#include <gtest/gtest.h>

#include "engine/data/Reflect.h"
#include "support/EngineFixture.h"

namespace hc::test {
namespace {

class PageProbe : public eng::Component {
 public:
  std::vector<std::string> got;
  // Stays at -1 until a message arrives; later messages overwrite it.
  long long frame = -1;
  void Hear(const std::string& text) {
    got.push_back(text);
    frame = eng::Time::frameCount();
  }
  // Messages name their handler by text, so the method has to be registered under "Hear"; an
  // unregistered name is dropped, as "Shout" is below.
  static void Reflect(eng::TypeBuilder<PageProbe>& t) { t.Method("Hear", &PageProbe::Hear); }
};

class PageBridgeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // SetUp runs for each test, but a static initialiser runs once, so the type is registered a
    // single time per process.
    static bool registered = [] {
      eng::RegisterComponent<PageProbe>("PageProbe");
      return true;
    }();
    (void)registered;
    page = engine->AddSystem<eng::PageBridge>();
  }
  eng::PageBridge* page = nullptr;
};

TEST_F(PageBridgeTest, MessagesReachEveryHandlerOfTheNamedObjectAtTheNextFrame) {
  eng::SceneObject* target = Make("Target");
  auto* a = target->AddComponent<PageProbe>();
  auto* b = target->AddComponent<PageProbe>();
  Step();
  EXPECT_EQ(eng::PageBridge::Current(), page);
  page->Post("Target", "Hear", "one");
  page->Post("Target", "Hear", "two");
  EXPECT_TRUE(a->got.empty()) << "nothing is delivered between frames";
  Step();
  // Each message goes to both components, in the order it was posted.
  EXPECT_EQ(a->got, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(b->got, a->got);
  // Delivery belongs to the frame that Step has just run, not to the one in which the messages
  // were posted.
  EXPECT_EQ(a->frame, engine->frame());
  EXPECT_EQ(page->queued(), 0u);
}

TEST_F(PageBridgeTest, UndeliverableMessagesAreLoggedAndAFloodKeepsTheNewest) {
  eng::LogCapture log;
  auto* probe = Make("Target")->AddComponent<PageProbe>();
  // The two posts fail for different reasons, a missing object and a missing handler, and each has
  // its own log line.
  page->Post("Nobody", "Hear", "x");
  page->Post("Target", "Shout", "x");
  Step();
  EXPECT_TRUE(log.Contains("page message Hear dropped: no active object \"Nobody\""));
  EXPECT_TRUE(log.Contains("page message \"Shout\" dropped: no component of \"Target\" handles it"));
  // Ten more than fit: messages 0 to 9 are pushed out, so the oldest one left is "10". With room
  // for 4096, the newest is "4105".
  for (size_t i = 0; i < eng::PageBridge::kMaxQueued + 10; ++i) page->Post("Target", "Hear", std::to_string(i));
  EXPECT_EQ(page->queued(), eng::PageBridge::kMaxQueued);
  Step();
  ASSERT_EQ(probe->got.size(), eng::PageBridge::kMaxQueued);
  EXPECT_EQ(probe->got.front(), "10");
  EXPECT_TRUE(log.Contains("page messages: more than 4096 waiting; the oldest are dropped"));
}

TEST(Browser, NativeStandInsRunLikeThePage) {
  EXPECT_FALSE(eng::Browser::IsBrowserBuild());
  EXPECT_EQ(eng::Browser::PersistentFolder(), "");
  int frames = 0;
  // The loop goes on while the function returns true. The fifth call returns false, and it is
  // counted too.
  eng::Browser::RunMainLoop([&] { return ++frames < 5; });
  EXPECT_EQ(frames, 5);
  std::string error;
  EXPECT_TRUE(eng::Browser::StartTouchForwarding(error));
  bool heard = false;
  eng::Browser::SetVisibilityHandler([&](bool hidden) { heard = hidden; });
  eng::Browser::NotifyVisibility(true);
  EXPECT_TRUE(heard);
  // The handler refers to a local variable, so it must be removed before the test returns.
  eng::Browser::SetVisibilityHandler(nullptr);
  eng::Browser::NotifyVisibility(false);  // nobody listens: nothing happens
}

}  // namespace
}  // namespace hc::test
