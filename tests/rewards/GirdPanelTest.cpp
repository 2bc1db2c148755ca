// Nine-grid draw: free draws per opening, the video draw after them, opened
// boxes that stay open, the completion state without a video offer, and a
// grid closed during its video.
#include "rewards/GirdImg.h"
#include "rewards/GirdItem.h"
#include "rewards/GirdPanel.h"
#include "rewards/RewardsFixture.h"

namespace hc::test {
namespace {

// Lets the grid tests compare two views of the same nine boxes: the GirdBox keys in the store,
// where 1 means opened, and what the panel shows. Tests set the keys before opening the panel,
// since it builds its boxes from them.
class GirdTest : public RewardsFixture {
 public:
  GirdPanel* OpenGrid() { return Open<GirdPanel>(); }
  // Waits after hiding, because the panel needs a moment to go away. OpenGrid can then build a new
  // one from the store.
  void CloseGrid() {
    ui().HidePanel<GirdPanel>();
    Advance(0.7);
  }
  // Looks at the whole hierarchy, so a button under a hidden parent counts as hidden too.
  static bool Shown(const eng::Ref<eng::Button>& b) { return b->gameObject()->activeInHierarchy(); }
  // Counts from the store alone, so it also works while no grid is open.
  int OpenedCount() const {
    int n = 0;
    for (int id = 0; id < GirdPanel::kBoxes; ++id) n += store->GetInt("GirdBox" + std::to_string(id), 0);
    return n;
  }
  /// What the grid shows: o open (cover gone, prize grown), c closed.
  static std::string Boxes(GirdPanel* p) {
    std::string out;
    for (int id = 0; id < GirdPanel::kBoxes; ++id) {
      bool coverShown = p->Items[id]->box->activeSelf();
      bool prizeShown = p->imgs[id]->gameObject()->localScale().x > 0.99f;
      // A question mark stands for a box whose cover and prize disagree, for example halfway
      // through opening. Tests therefore let 1.2 s pass before they compare pictures.
      out += !coverShown && prizeShown ? 'o' : coverShown && !prizeShown ? 'c' : '?';
    }
    return out;
  }
  void OpenStored(std::initializer_list<int> ids) {
    for (int id : ids) store->SetInt("GirdBox" + std::to_string(id), 1);
  }
};

// Two free draws are used up, then the grid is reopened. With two boxes stored as open, the new
// panel must not offer free draws again.
TEST_F(GirdTest, TwoFreeDrawsAnOpeningThenTheVideoAndOpenedBoxesStayOpen) {
  GirdPanel* p = OpenGrid();
  EXPECT_EQ(Boxes(p), "ccccccccc");
  EXPECT_TRUE(Shown(p->freeBtn));
  EXPECT_FALSE(Shown(p->openBtn));
  TapButton(p->freeBtn);
  Advance(1.2);
  ASSERT_TRUE(Collect());
  EXPECT_TRUE(Shown(p->freeBtn));
  TapButton(p->freeBtn);
  Advance(1.2);
  ASSERT_TRUE(Collect());
  EXPECT_EQ(OpenedCount(), 2);
  EXPECT_FALSE(Shown(p->freeBtn));
  EXPECT_TRUE(Shown(p->openBtn));
  const std::string opened = Boxes(p);
  EXPECT_EQ(std::count(opened.begin(), opened.end(), 'o'), 2) << opened;

  // The grid is built again from the store: the same boxes open, only the video on offer.
  CloseGrid();
  p = OpenGrid();
  Advance(1.2);
  EXPECT_EQ(Boxes(p), opened);
  EXPECT_FALSE(Shown(p->freeBtn));
  EXPECT_TRUE(Shown(p->openBtn));
}

// One stored box is not enough to end the free offer: this opening grants two more draws, so 1 + 2
// = 3 boxes are open before the video takes over.
TEST_F(GirdTest, WithOneBoxOpenTheFreeDrawsAreBack) {
  OpenStored({4});
  GirdPanel* p = OpenGrid();
  EXPECT_TRUE(Shown(p->freeBtn));
  for (int i = 0; i < 2; ++i) {
    p->DrawBox();
    ASSERT_TRUE(Collect());
  }
  EXPECT_EQ(OpenedCount(), 3);
  EXPECT_TRUE(Shown(p->openBtn));
}

TEST_F(GirdTest, TheLastBoxPaysItsPrizeWithItsPicture) {
  // Only box 8 is left closed, which makes the random draw certain.
  OpenStored({0, 1, 2, 3, 4, 5, 6, 7});
  VideosAnswer(true);
  GirdPanel* p = OpenGrid();
  TapButton(p->openBtn);
  Advance(1.2);
  EXPECT_EQ(Coins(), 2000);
  EXPECT_EQ(store->GetInt("GirdBox8", 0), 1);
  EXPECT_EQ(p->imgs[8]->reward->sprite.shared(), p->sprites[0].shared()) << "box 8 shows the coin picture";
  EXPECT_EQ(p->imgs[7]->reward->sprite.shared(), p->sprites[1].shared()) << "box 7 shows the brawn picture";
  EXPECT_EQ(WaitForNotice()->countText->text, "2000");
  ASSERT_TRUE(Collect());
  EXPECT_EQ(Boxes(p), "ooooooooo");
  // Nothing is left: no draw is offered, and asking anyway shows the completion alert, no video.
  EXPECT_FALSE(Shown(p->openBtn));
  EXPECT_FALSE(Shown(p->freeBtn));
  EXPECT_TRUE(p->doneNote->activeSelf());
  p->AdDrawBox();
  p->DrawBox();
  Step(3);
  // Still the one video from the tap above, while each of the two calls just made adds one alert.
  EXPECT_EQ(CountCalls("TestADShowVideo", "GirdDraw"), 1);
  EXPECT_EQ(CountCalls("ADShowAlert", "Congratulations on receiving all the Nine Palaces rewards!"), 2);
}

TEST_F(GirdTest, EveryBoxPaysItsOwnPrize) {
  // Each box in turn is the only closed one, so the draw must take it.
  for (int id = 0; id < GirdPanel::kBoxes; ++id) {
    // The comparison is stored as 1 or 0, so the box under test is the only one marked closed.
    for (int other = 0; other < GirdPanel::kBoxes; ++other) store->SetInt("GirdBox" + std::to_string(other), other != id);
    // The profile is shared by all rounds, so both balances go back to 0 and the checks see this
    // box's prize alone.
    BrawnManager::instance().Coins(0);
    BrawnManager::instance().Brawns(0);
    GirdPanel* p = OpenGrid();
    p->DrawBox();
    const RewardPrize prize = GirdPanel::PrizeOf(id);
    EXPECT_EQ(Coins(), prize.kind == RewardPrize::kCoins ? prize.amount : 0) << "box " << id;
    EXPECT_EQ(Brawns(), prize.kind == RewardPrize::kBrawns ? prize.amount : 0) << "box " << id;
    EXPECT_EQ(prize.kind, id % 2 ? RewardPrize::kBrawns : RewardPrize::kCoins);
    ASSERT_TRUE(Collect());
    CloseGrid();
  }
}

TEST_F(GirdTest, AGridClosedDuringItsVideoStillOpensAndPaysOneBox) {
  OpenStored({0, 1, 2, 3, 4, 5, 6});
  VideosWait();
  GirdPanel* p = OpenGrid();
  TapButton(p->openBtn);
  TapButton(p->openBtn);  // ignored while the first is asked for
  CloseGrid();
  ASSERT_EQ(ui().Find("GirdPanel"), nullptr);
  HostSaysWatched();
  // The second answer must find nothing to pay: eight boxes are open afterwards, not nine.
  HostSaysWatched();
  Step(3);
  EXPECT_EQ(CountCalls("TestADShowVideo", "GirdDraw"), 1);
  EXPECT_EQ(OpenedCount(), 8);
  // Boxes 7 and 8 were both closed, so either may be drawn. The checks below follow the one that
  // was.
  const bool sevenOpened = store->GetInt("GirdBox7", 0) == 1;
  EXPECT_EQ(Brawns(), sevenOpened ? 4 : 0) << "box 7 pays 4 brawns";
  EXPECT_EQ(Coins(), sevenOpened ? 0 : 2000);
  // The prize was paid without a notice to collect, as the grid was already closed.
  EXPECT_FALSE(Collect());
  p = OpenGrid();
  Advance(1.2);
  EXPECT_EQ(Boxes(p), sevenOpened ? "ooooooooc" : "oooooooco");
}

TEST_F(GirdTest, AFailedVideoOpensNothing) {
  // With two boxes open the video is on offer at once, and a failed one must leave the count at 2.
  OpenStored({0, 1});
  VideosAnswer(false);
  GirdPanel* p = OpenGrid();
  TapButton(p->openBtn);
  Step(3);
  EXPECT_EQ(CountCalls("ADShowAlert", "Failed to draw lottery!"), 1);
  EXPECT_EQ(OpenedCount(), 2);
}

TEST_F(GirdTest, TheMenuEntryOpensTheGridUnlessTheHostSwitchesItOff) {
  ScriptedHost::Script s;
  SetScript(s);
  MainPanel* menu = ui().ShowPanel<MainPanel>();
  Step(5);
  eng::SceneObject* entry = menu->gameObject()->FindChild("Form/GirdBtn");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->activeInHierarchy()) << "shown when the host says nothing about it";
  TapObject(entry);
  Step(3);
  EXPECT_NE(dynamic_cast<GirdPanel*>(ui().Find("GirdPanel")), nullptr);
  ui().HidePanel<GirdPanel>();
  Advance(0.7);

  // Only the last of the five switches is false, and the grid's entry disappears with it.
  s.channel = R"({"entrance": "true_true_true_true_false"})";
  SetScript(s);
  menu->ChangeBrawn();  // asks for the entry switches again
  Step(3);
  EXPECT_FALSE(entry->activeInHierarchy());
}

}  // namespace
}  // namespace hc::test
