// A tool unlocked by video stays unlocked after the game restarts: the unlock
// is written to the settings file, and the next start of the play scene reads
// it back and frees the tool, while a tool never unlocked stays frozen.
#include <filesystem>

#include "engine/storage/Settings.h"
#include "treatment/TreatmentTestSupport.h"
#include "treatment/VideoItem.h"

namespace hc::test {
namespace {

class ToolLockRestartTest : public TreatmentFixture {
 public:
  void SetUp() override {
    TreatmentFixture::SetUp();
    file = std::filesystem::path(dataDir) / "prefs.db";
    Reopen();
  }
  void TearDown() override {
    engine.reset();
    eng::Prefs::SetCurrent(store.get());
    fileStore.reset();
    TreatmentFixture::TearDown();
  }
  /// Closes the settings file (as a quitting game does) and opens it again.
  void Reopen() {
    eng::Prefs::SetCurrent(nullptr);
    fileStore.reset();
    fileStore = std::make_unique<eng::SettingsStore>(file.string());
    eng::Prefs::SetCurrent(fileStore.get());
  }
  /// One five-slot phase whose first two tools are video-locked (tool numbers 3 and 4).
  void StartLevel() {
    WriteLevels(Record(1, "5", "1,2,3,4,5"));
    std::string spots, tools, items = R"("GameCanvas/Bar/Inner/Cam")";
    for (int i = 0; i < 5; ++i) {
      std::string l(1, "ABCDE"[i]);
      spots += (i ? "," : "") + Spot("Spot" + l, -300 + 120 * i, 100);
      std::string t = Tool("Hold" + l, 999, 999, R"("allTargetItems": ["GameCanvas/Injuries/Spot)" + l + R"("])");
      if (i < 2) {
        t.insert(t.find(R"({"type": "Animator")"), R"({"type": "VideoItem", "toolIndex": )" + std::to_string(3 + i) +
                                                       R"(, "videoItemLockedImage": "GameCanvas/Bar/Inner/Hold)" + l +
                                                       R"(/Lock"}, )");
        t.insert(t.rfind("]}"), R"(, {"name": "Lock", "rect": {}})");
      }
      tools += "," + t;
      items += R"(, "GameCanvas/Bar/Inner/Hold)" + l + "\"";
    }
    LoadPlayScene(spots, R"({"name": "Cam", "rect": {}})" + tools, R"("allItems": [)" + items + "]");
    Step();
  }
  bool Free(const std::string& tool) {
    eng::SceneObject* t = Obj("Inner/" + tool);
    return t && !t->GetComponent<VideoItem>() && t->GetComponent<ItemDragScript>()->enabled() &&
           t->GetComponent<HoldItemOverItem>()->enabled() && !t->FindChild("Lock")->activeSelf();
  }
  std::filesystem::path file;
  std::unique_ptr<eng::SettingsStore> fileStore;
};

TEST_F(ToolLockRestartTest, AToolUnlockedByVideoIsFreeAgainAfterARestartAndTheOtherStaysLocked) {
  StartLevel();
  ASSERT_FALSE(Free("HoldA"));
  ASSERT_FALSE(Free("HoldB"));
  // What the offer popup does when the video was watched.
  Obj("Inner/HoldA")->GetComponent<VideoItem>()->UnlockVideoItem();
  Step();
  EXPECT_TRUE(Free("HoldA"));

  ResetEngine();
  Reopen();
  StartLevel();
  EXPECT_EQ(eng::Prefs::GetString("Tool3"), "Raspakovka");
  EXPECT_TRUE(Free("HoldA"));
  EXPECT_FALSE(Free("HoldB"));
  Press(ScreenOf(Obj("Inner/HoldB")));
  EXPECT_FALSE(Obj("Inner/HoldB")->GetComponent<ItemDragScript>()->isHoldingItem) << "a locked tool cannot be picked up";
  Release();
}

}  // namespace
}  // namespace hc::test
