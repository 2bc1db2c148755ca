// The level list: locks by the profile's level count, starting a level for a
// brawn, the unlock-all video and the carousel's arrows.
#include "shell/BrawnPanel.h"
#include "shell/LevelPanel.h"
#include "shell/ScrollRectSnapController.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"

namespace hc::test {
namespace {

// Runs the level list inside the game's MenuScene and checks it through taps, the stored profile
// and the calls the host received. SetUp loads the menu and lets it write its defaults, so a fresh
// case begins with ten brawns and one open level. A case that needs another profile changes it
// before Open, because the list comes up showing what the profile holds at that moment. Open steps
// 30 frames before handing the panel back. Locks then reduces the cards to a row of booleans that
// the lock and unlock cases compare as a whole.
class LevelPanelTest : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    UseGameScenes();
    ASSERT_TRUE(engine->LoadSceneNow("MenuScene"));
    Step(2);  // the main menu writes the first-run defaults
  }
  LevelPanel* Open() {
    LevelPanel* p = UIManager::instance().ShowPanel<LevelPanel>();
    Step(30);
    return p;
  }
  // Both signs have to agree: the button takes clicks and the lock child is hidden. A card that
  // shows only one of the two counts as locked.
  static bool Playable(eng::SceneObject* card) {
    return card->GetComponent<eng::Button>()->interactable && !card->GetChild(LevelPanel::kLockChild)->activeSelf();
  }
  std::vector<bool> Locks(LevelPanel* p) {
    std::vector<bool> open;
    for (auto& b : p->levelButtons) open.push_back(Playable(b.get()));
    return open;
  }
  BrawnManager& profile() { return BrawnManager::instance(); }
};

TEST_F(LevelPanelTest, ShowsSevenPatientCardsWithTheirPortraits) {
  LevelPanel* p = Open();
  ASSERT_EQ(p->levelButtons.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    // The portrait is found by position, so it has to stay the first child of the card. Sprite
    // names count from 1 while cards count from 0: card 0 shows patient1_face.
    auto* portrait = p->levelButtons[i]->GetChild(0)->GetComponent<eng::Image>();
    ASSERT_NE(portrait->GetSprite(), nullptr);
    EXPECT_EQ(portrait->GetSprite()->name, "patient" + std::to_string(i + 1) + "_face");
  }
}

struct LockCase {
  int levels;
  std::vector<bool> open;
};

class LevelLocksTest : public LevelPanelTest, public ::testing::WithParamInterface<LockCase> {};

// The count opens cards from the left: 3 gives cards 0 to 2 and leaves 3 to 6 locked. The stored 8
// shows that a count above the seven cards is limited and not used as an index.
TEST_P(LevelLocksTest, TheFirstLevelsCountOfCardsArePlayable) {
  store->SetInt("TestLevels", GetParam().levels);
  profile().levels = 1;  // read again from the store
  EXPECT_EQ(Locks(Open()), GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LevelLocksTest,
    ::testing::Values(LockCase{3, {true, true, true, false, false, false, false}},
                      LockCase{1, {true, false, false, false, false, false, false}},
                      LockCase{7, {true, true, true, true, true, true, true}},
                      LockCase{8, {true, true, true, true, true, true, true}}));  // stored beyond the last: read as 7

TEST_F(LevelPanelTest, ASideCardComesToTheMiddleAndTheMiddleCardStartsForABrawn) {
  profile().Levels(3);
  profile().Brawns(1);
  LevelPanel* p = Open();
  // Three open levels put the newest at index 3 - 1 = 2, which leaves card 1 at its left side for
  // the next tap.
  ASSERT_EQ(p->carousel->currentCharacter, 2) << "the list opens on the newest open patient";
  TapObject(p->levelButtons[1].get());  // the card at the left
  Step(40);
  EXPECT_EQ(p->carousel->currentCharacter, 1);
  EXPECT_EQ(SceneName(), "MenuScene") << "a side card is only brought to the middle";
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 1);
  // The same card is tapped again, now from the middle, and this time it starts: the single brawn
  // goes from 1 to 0, and index 1 becomes level id 2. The scene changes only with the next frame,
  // hence the step before the last check.
  TapObject(p->levelButtons[1].get());
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 0);
  EXPECT_EQ(profile().tempLevelId, 2);
  Step(1);
  EXPECT_EQ(SceneName(), "LoadScene");
}

TEST_F(LevelPanelTest, ArrowsStepOneCardGreyOutAtTheEndsAndReportAFlip) {
  profile().Levels(1);
  LevelPanel* p = Open();
  auto alpha = [](const eng::Ref<eng::Button>& b) { return b->GetComponent<eng::Image>()->color.a; };
  EXPECT_FLOAT_EQ(alpha(p->prevBtn), 0.3f);
  EXPECT_FALSE(p->prevBtn->interactable);
  EXPECT_FLOAT_EQ(alpha(p->nextBtn), 1.0f);
  // Counted after opening, so that only reports caused by the taps below enter the difference.
  int flips = CountCalls("ADShowNative", "101");
  TapButton(p->prevBtn);
  Step(30);
  EXPECT_EQ(p->pageIndex, 0) << "nothing before the first card";
  int last = p->carousel->itemCount() - 1;
  ASSERT_EQ(last, 7) << "seven patients and the unlock-all card";
  for (int i = 0; i < last; ++i) {
    TapButton(p->nextBtn);
    Step(30);  // past the arrows' lock and the glide
  }
  EXPECT_EQ(p->pageIndex, last);
  EXPECT_EQ(p->carousel->currentCharacter, last);
  EXPECT_FLOAT_EQ(alpha(p->nextBtn), 0.3f);
  EXPECT_FLOAT_EQ(alpha(p->prevBtn), 1.0f);
  // One tap too many at this end, like the one before the first card. Neither may report, so nine
  // taps in all give exactly seven flips.
  TapButton(p->nextBtn);
  Step(30);
  EXPECT_EQ(p->pageIndex, last) << "no wrap-around";
  EXPECT_EQ(CountCalls("ADShowNative", "101") - flips, last) << "AdCom for every step that moved";
  EXPECT_TRUE(Playable(p->levelButtons[0].get()));
}

TEST_F(LevelPanelTest, TappingALockedCardDoesNothing) {
  profile().Levels(1);
  LevelPanel* p = Open();
  TapObject(p->levelButtons[2].get());
  Step(2);
  EXPECT_EQ(SceneName(), "MenuScene");
  // Level id 1 and ten brawns are the values from before the tap, so nothing was chosen and
  // nothing was paid.
  EXPECT_EQ(profile().tempLevelId, 1);
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 10);
}

TEST_F(LevelPanelTest, WithNoStaminaACardOpensTheStaminaOffer) {
  profile().Brawns(0);
  LevelPanel* p = Open();
  // With one open level the list rests on card 0, so this tap hits the middle card and would start
  // the level if a brawn were left.
  TapObject(p->levelButtons[0].get());
  Step(2);
  EXPECT_NE(UIManager::instance().Find("BrawnPanel"), nullptr);
  EXPECT_EQ(SceneName(), "MenuScene");
  EXPECT_EQ(store->GetInt("TestBrawns", -1), 0);
}

struct UnlockCase {
  bool ok;
  Language lang;
  std::string alert;
};

class UnlockAllTest : public LevelPanelTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockAllTest, TheUnlockVideoOpensEveryLevelOnlyWhenWatched) {
  VideosAnswer(GetParam().ok);
  LanguageManager::mLanguage = GetParam().lang;
  LevelPanel* p = Open();
  // Jumps without a glide. The cards are 0 to 6 and the offer is number 7, so it now stands at the
  // right side.
  p->carousel->FocusOn(6, false);    // the last patient; the offer is the card beside it
  TapObject(p->unlockAllBtn.get());  // a side card: brought to the middle first
  Step(40);
  // Moving the offer to the middle must not ask for a video; only the second tap does.
  EXPECT_EQ(CountCalls("TestADShowVideo", "Levels"), 0);
  ASSERT_TRUE(p->unlockAllBtn->activeInHierarchy());
  TapObject(p->unlockAllBtn.get());
  Step(3);
  EXPECT_EQ(CountCalls("TestADShowVideo", "Levels"), 1);
  EXPECT_EQ(CountCalls("ADShowAlert", GetParam().alert), 1);
  std::vector<bool> all(7, true), first(7, false);
  first[0] = true;
  // The lock row, the stored count and the offer have to change together: 7 open and the offer
  // gone when watched, 1 open and the offer still there when not.
  EXPECT_EQ(Locks(p), GetParam().ok ? all : first);
  EXPECT_EQ(store->GetInt("TestLevels", -1), GetParam().ok ? 7 : 1);
  EXPECT_EQ(p->unlockAllBtn->activeSelf(), !GetParam().ok) << "nothing left to unlock";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UnlockAllTest,
    ::testing::Values(UnlockCase{true, Language::English, "Congratulations on successfully unlocking all levels!"},
                      UnlockCase{false, Language::English, "Unlock level failed!"},
                      UnlockCase{false, Language::Chinese, "解锁关卡失败!"},
                      UnlockCase{true, Language::Chinese, "恭喜成功解锁全部关卡!"}));

TEST_F(LevelPanelTest, TheCloseButtonClosesTheListThroughTheFramework) {
  LevelPanel* p = Open();
  TapButton(p->closeBtn);
  Step(40);
  EXPECT_EQ(UIManager::instance().Find("LevelPanel"), nullptr);
  EXPECT_EQ(CountCalls("ADShowNative", "106"), 2) << "AdHome of the menu, then of the closing list";
}

}  // namespace
}  // namespace hc::test
