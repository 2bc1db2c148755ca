/*
 * Drives the engine through scene changes and checks what survives, what is destroyed and in which
 * order. A builder callback fills the root list according to the scene's name, and the components
 * it adds report through a shared call log and static counters. Those statics outlive a single
 * test, so they are reset before use. LoadSceneNow swaps before it returns, while LoadScene leaves
 * the swap to the end of the next Step, so tests step before they look at the result.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "engine/data/Reflect.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace hc::test {
namespace {

using Calls_t = std::vector<std::string>;

// A process-wide manager that survives scene changes; a later copy destroys itself.
class Keeper : public eng::Component {
 public:
  static inline eng::Ref<Keeper> instance;
  static inline int duplicatesRemoved = 0;
  int loadsSeen = 0;
  void Awake() override {
    // The first copy to awake claims the static reference. A later one must return before the
    // lines below, or it would replace the instance, persist and count loads as well.
    if (instance && instance.get() != this) {
      ++duplicatesRemoved;
      eng::Engine::Current()->Destroy(gameObject());
      return;
    }
    instance = this;
    eng::Engine::Current()->DontDestroyOnLoad(gameObject());
    eng::Engine::Current()->sceneLoaded.Connect(this, [this](eng::Scene*, eng::LoadSceneMode) { ++loadsSeen; });
  }
};

class SceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Calls().clear();
    Keeper::instance = nullptr;
    Keeper::duplicatesRemoved = 0;
    engine->SetBuildList({"One", "Two"});
    // Both scenes contain a Manager, so loading the second one creates the duplicate Keeper that
    // the tests need. The other root carries the scene's name, which tells the two scenes' objects
    // apart.
    engine->SetSceneBuilder([](const std::string& name, std::vector<std::unique_ptr<eng::SceneObject>>& roots) {
      auto manager = std::make_unique<eng::SceneObject>("Manager");
      manager->AddComponent<Keeper>();
      roots.push_back(std::move(manager));
      auto thing = std::make_unique<eng::SceneObject>(name + "Thing");
      thing->AddComponent<Recorder>(name);
      roots.push_back(std::move(thing));
      return true;
    });
  }
};

TEST_F(SceneTest, PersistentObjectSurvivesAndItsLaterDuplicateGoes) {
  ASSERT_TRUE(engine->LoadSceneNow("One"));
  Step();
  Keeper* first = Keeper::instance.get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(engine->LoadScene("Two"));
  EXPECT_NE(engine->Find("OneThing"), nullptr);  // loading is deferred to the end of the frame
  Step();
  EXPECT_EQ(engine->activeScene()->name(), "Two");
  EXPECT_EQ(Keeper::instance.get(), first);
  EXPECT_EQ(Keeper::duplicatesRemoved, 1);
  // The duplicate asked for its destruction during the swap at the end of the previous frame, so
  // one more frame has to pass before the roots are counted.
  Step();
  int managers = 0;
  engine->ForEachRoot([&](eng::SceneObject* r) { managers += r->name() == "Manager"; });
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(engine->Find("OneThing"), nullptr);
  EXPECT_NE(engine->Find("TwoThing"), nullptr);
  EXPECT_EQ(first->loadsSeen, 2);  // subscribed during scene One's creation: sees One, then Two
}

TEST_F(SceneTest, ALaterSingletonCopyDestroysItselfInItsCreationAndDoesNothingElse) {
  Recorder* copy = nullptr;
  // Replaces the fixture's builder and captures by reference, so that the test gets hold of the
  // Recorder that sits beside the doomed Keeper.
  engine->SetSceneBuilder([&](const std::string& name, std::vector<std::unique_ptr<eng::SceneObject>>& roots) {
    auto manager = std::make_unique<eng::SceneObject>("Manager");
    manager->AddComponent<Keeper>();
    auto* rec = manager->AddComponent<Recorder>(name + "Manager");  // creation after the Keeper's
    if (name == "Two") copy = rec;
    roots.push_back(std::move(manager));
    return true;
  });
  engine->LoadSceneNow("One");
  Step();
  Recorder* first = Keeper::instance->GetComponent<Recorder>();
  int firstUpdates = first->updates;
  Calls().clear();
  engine->LoadScene("Two");
  Step();
  eng::Ref<Recorder> copyRef(copy);
  ASSERT_TRUE(copyRef);  // the swap ran at the end of that frame; the copy is freed at the end of the next
  copy->onUpdate = [](Recorder& r) { Calls().push_back(r.label + ".Update"); };
  Step(3);
  EXPECT_FALSE(copyRef);
  // The copy still finishes Awake and OnEnable because the destruction is deferred, but it goes
  // before it gets a Start or an Update.
  EXPECT_EQ(Calls(), (Calls_t{"TwoManager.Awake", "TwoManager.OnEnable", "TwoManager.OnDisable", "TwoManager.OnDestroy"}));
  // Four frames have run since the count was taken: the Step that swapped the scenes and the
  // Step(3) after it.
  EXPECT_EQ(first->updates, firstUpdates + 4);
  EXPECT_EQ(Keeper::instance->GetComponent<Recorder>(), first);
}

TEST_F(SceneTest, SwapOrderOldSceneGoesBeforeNewCreationThenLoadedSignalThenStarts) {
  engine->LoadSceneNow("One");
  Step();
  Calls().clear();
  engine->sceneLoaded.Connect([](eng::Scene* s, eng::LoadSceneMode) { Calls().push_back("loaded " + s->name()); });
  // Index 1 is "Two" in the fixture's build list.
  engine->LoadScene(1);
  Step();
  // The first Step ends with the swap; the second gives the new scene the frame in which its Start
  // runs.
  Step();
  std::vector<std::string> expected = {"One.OnDisable", "One.OnDestroy", "Two.Awake", "Two.OnEnable", "loaded Two", "Two.Start"};
  EXPECT_EQ(Calls(), expected);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
  engine->LoadSceneNow("One");
  eng::LogCapture log;
  EXPECT_FALSE(engine->LoadScene("Nope"));
  // The build list has two entries, so index 7 is out of range. Neither refused call may leave a
  // load pending for the Step below.
  EXPECT_FALSE(engine->LoadScene(7));
  Step();
  EXPECT_EQ(engine->activeScene()->name(), "One");
  EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(SceneTest, TimeScaleSurvivesSceneLoads) {
  engine->LoadSceneNow("One");
  eng::Time::SetTimeScale(0);
  engine->LoadScene("Two");
  // The swap happens in this Step. Without it the time scale would be read before a load had taken
  // place.
  Step();
  EXPECT_EQ(eng::Time::timeScale(), 0);
}

// Counts destructions; the one numbered `stopAt` asks the process to end.
class StopsTheRun : public eng::Component {
 public:
  static inline int destroyed = 0;
  // The count is raised before it is compared and starts at 0, so -1 is not reached and switches
  // the request off.
  static inline int stopAt = -1;
  void OnDestroy() override {
    if (++destroyed == stopAt) eng::Engine::RequestStop(SIGTERM);
  }
};

class SceneUnloadTest : public EngineFixture {};

TEST_F(SceneUnloadTest, AStopRequestEndsItBetweenTwoRoots) {
  constexpr int kRoots = 1000;
  StopsTheRun::destroyed = 0;
  StopsTheRun::stopAt = 10;
  engine->SetBuildList({"Big", "Next"});
  engine->SetSceneBuilder([](const std::string& name, std::vector<std::unique_ptr<eng::SceneObject>>& roots) {
    for (int i = 0; i < (name == "Big" ? kRoots : 1); ++i) {
      roots.push_back(std::make_unique<eng::SceneObject>(name + std::to_string(i)));
      roots.back()->AddComponent<StopsTheRun>();
    }
    return true;
  });
  ASSERT_TRUE(engine->LoadSceneNow("Big"));
  Step();
  eng::LogCapture log;
  // The tenth OnDestroy raises the stop request in the middle of this unload. Big0 to Big9 are
  // gone, 990 roots stay, and Big remains the active scene.
  engine->LoadSceneNow("Next");
  EXPECT_EQ(eng::Engine::StopSignal(), SIGTERM);
  EXPECT_EQ(StopsTheRun::destroyed, 10) << "no root after the request is unloaded";
  EXPECT_EQ(engine->activeScene()->name(), "Big");
  EXPECT_EQ(engine->activeScene()->rootCount(), static_cast<size_t>(kRoots - 10));
  EXPECT_EQ(engine->Find("Big9"), nullptr);
  EXPECT_NE(engine->Find("Big10"), nullptr);
  EXPECT_TRUE(log.Contains("unload stopped")) << log.text();
  // What is left is a sound scene: frames run and a later unload finishes it.
  eng::Engine::ClearStop();
  Step(2);
  engine->LoadSceneNow("Next");
  // The second unload adds the remaining 990 to the 10 from before. The counter has already passed
  // stopAt, so no new request interrupts it.
  EXPECT_EQ(StopsTheRun::destroyed, kRoots);
  EXPECT_EQ(engine->activeScene()->name(), "Next");
  StopsTheRun::stopAt = -1;
}

}  // namespace
}  // namespace hc::test
