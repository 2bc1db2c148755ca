// In-scene menus and the message box, the video-dialog exception of a scene
// named "Level", a mini-game's completion reporter, the phase guide and the
// sound hook.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "treatment/AnimEvents.h"
#include "treatment/GameSound.h"
#include "treatment/ItemGame.h"
#include "treatment/Menu.h"
#include "treatment/MenuManager.h"
#include "treatment/PhaseGuide.h"
#include "treatment/VideoItem.h"
#include "treatment/VideoOfferPopup.h"
#include "engine/storage/Settings.h"
#include "treatment/TreatmentTestSupport.h"

namespace hc::test {
namespace {

// Builds a popup that starts inactive, so a test that finds it active knows that a menu call
// opened it. With menu set to false the component list is empty but still valid JSON.
std::string Panel(const std::string& name, bool menu = true) {
  return R"({"name": ")" + name + R"(", "rect": {}, "active": false, "components": [)" +
         (menu ? R"({"type": "Menu"}, {"type": "Animator", "controller": "Animations/TestPopup"})" : "") + "]}";
}

// The names and the nesting matter: the tests reach the two texts through
// Body/HeaderHolder/TextHeader and TextBG/TextMessage, so a renamed level breaks those lookups.
std::string MessageBox() {
  return R"({"name": "PopUpMessage", "rect": {}, "active": false, "components": [{"type": "Menu"},
             {"type": "Animator", "controller": "Animations/TestPopup"}], "children": [
             {"name": "AnimationHolder", "rect": {}, "children": [{"name": "Body", "rect": {}, "children": [
               {"name": "HeaderHolder", "rect": {}, "children": [{"name": "TextHeader", "rect": {}, "components": [{"type": "Text"}]}]},
               {"name": "ContentHolder", "rect": {}, "children": [{"name": "TextBG", "rect": {}, "children": [
                 {"name": "TextMessage", "rect": {}, "components": [{"type": "Text"}]}]}]}]}]}]})";
}

class MenusTest : public TreatmentFixture {
 public:
  // Only whether managerFields is empty matters. Any other text makes the Thermometers panel the
  // manager's thermometersPopup; the text itself never reaches the scene data.
  void LoadMenus(const std::string& managerFields = "") {
    WriteLevels(Record(1, "1", "1,0"));
    LoadPlayScene(Spot("SpotA", 0, 100),
                  Tool("Swab", 0, 0, R"("allTargetItems": ["GameCanvas/Injuries/SpotA"])") + R"(, {"name": "Cam", "rect": {}})",
                  R"("allItems": ["GameCanvas/Bar/Inner/Cam", "GameCanvas/Bar/Inner/Swab"])",
                  MessageBox() + "," + Panel("Thermometers") + "," + Panel("WatchVideoDialog") + "," + Panel("Other") + "," +
                      Panel("MenuA") + "," + Panel("MenuB"));
    // Not owned: the pointer is good only as long as the scene loaded above exists.
    menus = Controller()->menuManager.get();
    if (!managerFields.empty()) menus->thermometersPopup = Any("PopUps/Thermometers");
  }
  eng::Text* TextAt(const std::string& path) { return Any(path)->GetComponent<eng::Text>(); }
  MenuManager* menus = nullptr;
};

TEST_F(MenusTest, TheMessageBoxShowsOnlyWhenAMessageIsGiven) {
  LoadMenus();
  // Setting the title alone writes the header and leaves the box closed; ShowPopUpDialog writes
  // both texts and opens it.
  menus->ShowPopUpMessageTitleText("Well done");
  EXPECT_EQ(TextAt("Body/HeaderHolder/TextHeader")->text, "Well done");
  EXPECT_FALSE(Any("PopUps/PopUpMessage")->activeSelf());
  menus->ShowPopUpDialog("Title", "Body text");
  EXPECT_EQ(TextAt("Body/HeaderHolder/TextHeader")->text, "Title");
  EXPECT_EQ(TextAt("TextBG/TextMessage")->text, "Body text");
  EXPECT_TRUE(Any("PopUps/PopUpMessage")->activeSelf());
  EXPECT_TRUE(Any("PopUps/PopUpMessage")->GetComponent<Menu>()->IsOpen());
}

TEST_F(MenusTest, ShowingAMenuHidesThePreviousOne) {
  LoadMenus();
  menus->ShowMenu(Any("PopUps/MenuA"));
  menus->ShowMenu(Any("PopUps/MenuB"));
  EXPECT_FALSE(Any("PopUps/MenuA")->activeSelf());
  EXPECT_TRUE(Any("PopUps/MenuB")->activeSelf());
  menus->CloseMenu(Any("PopUps/MenuB"));
  EXPECT_FALSE(Any("PopUps/MenuB")->activeSelf());
}

TEST_F(MenusTest, OutsideALevelSceneTheVideoDialogFollowsTheOnePopupRule) {
  LoadMenus("thermometers");
  menus->ShowPopUpMenu(Any("PopUps/Thermometers"));
  // The chooser already holds the one popup slot, so the dialog is refused. In a scene named
  // "Level" the same two calls open it, as LevelSceneMenusTest shows.
  menus->ShowPopUpMenu(Any("PopUps/WatchVideoDialog"));
  EXPECT_FALSE(Any("PopUps/WatchVideoDialog")->activeSelf());
}

TEST_F(MenusTest, AnimationEventsOpenPopupsByTableIndexAndStepTheThermometer) {
  LoadMenus();
  // Table index 0 is MenuA and 1 is Other, so OpenPopup(1) must open Other, and 7 is beyond the
  // end.
  menus->disabledObjects = {Any("PopUps/MenuA"), Any("PopUps/Other")};
  Load(R"({"name": "Events", "components": [{"type": "AnimEvents"}], "children": [
           {"name": "Reading", "rect": {}, "components": [{"type": "Text"}]}]})");
  auto* events = Obj("Events")->GetComponent<AnimEvents>();
  events->thermometerText = Obj("Events/Reading")->GetComponent<eng::Text>();
  events->OpenPopup(1);
  EXPECT_TRUE(Any("PopUps/Other")->activeSelf());
  events->OpenPopup(7);  // no such entry: a log line, nothing opens
  EXPECT_FALSE(Any("PopUps/MenuA")->activeSelf());
  events->AddValueToThemometer();
  // The text runs one step of 0.2 ahead of the value: after the first call the value is 35.7 and
  // the text 35.9. Four more calls add 0.8, which brings the text to 36.7.
  EXPECT_DOUBLE_EQ(events->thermometerValue, 35.7);
  EXPECT_EQ(events->thermometerText->text, "35.9");
  for (int i = 0; i < 4; ++i) events->AddValueToThemometer();
  EXPECT_EQ(events->thermometerText->text, "36.7");
}

// Makes "Level" the current scene before any menu is loaded, which is the condition for the video
// dialog's exception.
class LevelSceneMenusTest : public MenusTest {
 public:
  void SetUp() override {
    MenusTest::SetUp();
    engine->SetBuildList({"Level"});
    // The builder reports success without adding objects, so the scene is empty and its content
    // comes from LoadMenus. It has to be set before LoadSceneNow runs.
    engine->SetSceneBuilder([](const std::string&, std::vector<std::unique_ptr<eng::SceneObject>>&) { return true; });
    ASSERT_TRUE(engine->LoadSceneNow("Level"));
  }
};

TEST_F(LevelSceneMenusTest, AVideoDialogOpensOverAChooserAndHandsItBackWhenClosed) {
  LoadMenus("thermometers");
  menus->ShowPopUpMenu(Any("PopUps/Thermometers"));
  menus->ShowPopUpMenu(Any("PopUps/WatchVideoDialog"));
  EXPECT_TRUE(Any("PopUps/WatchVideoDialog")->activeSelf());
  menus->ClosePopUpMenu(Any("PopUps/WatchVideoDialog"));
  // Closing takes time, so the state is checked 0.4 s later. By then the slot has gone back to the
  // chooser instead of being freed, and that is why Other is refused below until the chooser is
  // closed too.
  Advance(0.4);
  EXPECT_FALSE(Any("PopUps/WatchVideoDialog")->activeSelf());
  EXPECT_EQ(menus->currentPopUpMenu->gameObject(), Any("PopUps/Thermometers"));
  EXPECT_TRUE(menus->popupOpened);
  menus->ShowPopUpMenu(Any("PopUps/Other"));  // the chooser still holds the popup slot
  EXPECT_FALSE(Any("PopUps/Other")->activeSelf());
  menus->ClosePopUpMenu(Any("PopUps/Thermometers"));
  Advance(0.4);
  menus->ShowPopUpMenu(Any("PopUps/Other"));
  EXPECT_TRUE(Any("PopUps/Other")->activeSelf());
}

// --- mini-game reports ------------------------------------------------------------------

class ReportsTest : public TreatmentFixture {
 public:
  /// Two phases of one completion each; a mini-game panel with an ItemGame.
  void LoadTwoPhases(bool partOfPhase) {
    // Each phase has one tool and the camera: index 1 is ToolA, 2 is ToolB and 0 the camera
    // button, in the order of allItems below.
    WriteLevels(Record(1, "1,1", "1,0,2,0"));
    std::string tools = Tool("ToolA", 0, 0, R"("allTargetItems": ["GameCanvas/Injuries/SpotA"], "progressTime": 0.2)") + "," +
                        Tool("ToolB", 0, 0, R"("allTargetItems": ["GameCanvas/Injuries/SpotB"], "progressTime": 0.2)") +
                        R"(, {"name": "CameraButton", "rect": {}, "components": [{"type": "CanvasGroup"}]})";
    std::string extra = R"({"name": "Next", "rect": {}, "active": false, "components": [{"type": "CanvasGroup"}]},
                           {"name": "Prev", "rect": {}, "active": false, "components": [{"type": "CanvasGroup"}]},
                           {"name": "NextPatient", "rect": {}, "active": false},
                           {"name": "Game", "rect": {}, "components": [{"type": "ItemGame", "partOfPhase": )" +
                        std::string(partOfPhase ? "true" : "false") + "}]}";
    LoadPlayScene(Spot("SpotA", -100, 100) + "," + Spot("SpotB", 100, 100), tools,
                  R"("allItems": ["GameCanvas/Bar/Inner/CameraButton", "GameCanvas/Bar/Inner/ToolA", "GameCanvas/Bar/Inner/ToolB"],
                     "nextPhaseButton": "GameCanvas/Next", "previousPhaseButton": "GameCanvas/Prev",
                     "cameraPhaseButton": "GameCanvas/Bar/Inner/CameraButton", "nextPatientButton": "GameCanvas/NextPatient")",
                  "", extra);
    // If this fails, the helper returns early and game stays null while the calling test goes on.
    ASSERT_NE(Controller(), nullptr);
    Controller()->injuriesHolder->SetActive(true);  // the start tap shows them in the game
    game = Obj("GameCanvas/Game")->GetComponent<ItemGame>();
  }
  ItemGame* game = nullptr;
};

TEST_F(ReportsTest, AWonMiniGameCountsAndMovesToTheNextPhaseThenToTheCamera) {
  LoadTwoPhases(true);
  LevelManager* lm = Controller();
  // Starts the patient in another state, so that the later idle state must come from GameFinished.
  lm->characterAnimator->Play("CharacterSad");
  game->GameFinished();
  EXPECT_EQ(lm->phaseQuestsCompleted, (std::vector<int>{1, 0}));
  EXPECT_EQ(lm->reportedMissions, 1);
  EXPECT_TRUE(Any("GameCanvas/Next")->activeSelf());
  EXPECT_TRUE(lm->characterAnimator->IsInState("CharacterIdle"));
  EXPECT_TRUE(Obj("GameCanvas/Success")->GetComponent<eng::ParticleSystem>()->IsPlaying());
  lm->currentPhase = 1;  // the phase animation's job
  game->GameFinished();
  EXPECT_TRUE(lm->cameraStepShown);  // the last phase: camera step, no next button
  EXPECT_TRUE(Any("GameCanvas/NextPatient")->activeSelf());
}

TEST_F(ReportsTest, AMiniGameOutsideThePhaseCountsNothingButStillCheersThePatient) {
  LoadTwoPhases(false);
  LevelManager* lm = Controller();
  lm->characterAnimator->Play("CharacterSad");
  // With partOfPhase false the same call leaves the counters and the Next button alone; the idle
  // state and the success particles still follow.
  game->GameFinished();
  EXPECT_EQ(lm->phaseQuestsCompleted, (std::vector<int>{0, 0}));
  EXPECT_EQ(lm->reportedMissions, 0);
  EXPECT_TRUE(lm->characterAnimator->IsInState("CharacterIdle"));
  EXPECT_TRUE(Obj("GameCanvas/Success")->GetComponent<eng::ParticleSystem>()->IsPlaying());
  EXPECT_FALSE(Any("GameCanvas/Next")->activeSelf());
}

TEST_F(ReportsTest, ThePhaseGuideShowsNextWhenThePhaseIsTreatedAndWakesTheCameraAtTheEnd) {
  LoadTwoPhases(true);
  Load(R"({"name": "Guide", "components": [{"type": "PhaseGuide"}]})");
  LevelManager* lm = Controller();
  auto* camera = Obj("Inner/CameraButton")->GetComponent<eng::CanvasGroup>();
  Step();
  EXPECT_FALSE(Any("GameCanvas/Next")->activeSelf());
  EXPECT_FALSE(camera->interactable);
  EXPECT_LT(camera->alpha, 1);
  // The short progressTime of 0.2 set in LoadTwoPhases lets this hold finish the treatment, which
  // completes the phase's count of one.
  GrabOnto("ToolA", "Injuries/SpotA");
  Hold(20);
  Release();
  EXPECT_TRUE(Any("GameCanvas/Next")->activeSelf());
  EXPECT_FALSE(camera->interactable);  // the last phase is still to come
  lm->NextPhaseClicked();
  // ToolB was placed one phase to the right. The slide makes its phase current and brings it into
  // reach, and the 0.8 s let the bar come to rest before the grab.
  lm->SlideToNextPhase();
  Advance(0.8);
  GrabOnto("ToolB", "Injuries/SpotB");
  Hold(20);
  Release();
  EXPECT_TRUE(camera->interactable);
  EXPECT_EQ(camera->alpha, 1);
}

// --- video locks ---------------------------------------------------------------------------

TEST_F(TreatmentFixture, APressOnALockedToolOffersTheVideoAndAnEarnedRewardUnlocksIt) {
  // Keeps the callbacks instead of answering at once, so the test decides when a video ends and
  // whether it earned the reward.
  std::vector<std::function<void(bool)>> asked;
  RewardedVideoRequester() = [&](const std::string& tag, std::function<void(bool)> done) {
    EXPECT_EQ(tag, "Tool");
    asked.push_back(std::move(done));
  };
  // Five slots, because start-up tests video locks only in a phase of that size.
  WriteLevels(Record(1, "5", "1,2,3,4,5"));
  std::string spots, tools, items = R"("GameCanvas/Bar/Inner/Cam")";
  for (int i = 0; i < 5; ++i) {
    std::string l(1, "ABCDE"[i]);
    spots += (i ? "," : "") + Spot("Spot" + l, -300 + 120 * i, 100);
    std::string t = Tool("Hold" + l, 0, 0, R"("allTargetItems": ["GameCanvas/Injuries/Spot)" + l + R"("])");
    if (i == 0) {
      // The press goes through an EventTrigger, since the tool's drag script is disabled while it
      // is locked and does not pick the tool up.
      t.insert(t.find(R"({"type": "Animator")"),
               R"({"type": "EventTrigger", "triggers": [{"event": "PointerDown", "calls": [{"target": "GameCanvas/Menus/PopUps/Offer",
                   "component": "VideoOfferPopup", "method": "OfferFor", "object": "GameCanvas/Bar/Inner/HoldA"}]}]},
                  {"type": "VideoItem", "toolIndex": 7}, )");
    }
    tools += "," + t;
    items += R"(, "GameCanvas/Bar/Inner/Hold)" + l + "\"";
  }
  LoadPlayScene(spots, R"({"name": "Cam", "rect": {}})" + tools,
                R"("allItems": [)" + items + R"(], "showVideoRewardPopup": "GameCanvas/Menus/PopUps/Offer")",
                R"({"name": "Offer", "rect": {}, "active": false, "components": [{"type": "Menu"}, {"type": "VideoOfferPopup"}]})");
  eng::SceneObject* tool = Obj("Inner/HoldA");
  auto* offer = Any("PopUps/Offer")->GetComponent<VideoOfferPopup>();
  ASSERT_FALSE(tool->GetComponent<ItemDragScript>()->enabled());

  Press(ScreenOf(tool));
  Release();
  EXPECT_TRUE(Any("PopUps/Offer")->activeSelf());
  EXPECT_EQ(offer->offeredTool(), tool);
  offer->Watch();
  ASSERT_EQ(asked.size(), 1u);
  asked[0](false);  // refused: still locked
  Advance(0.5);
  EXPECT_FALSE(Any("PopUps/Offer")->activeSelf());
  // A refusal closes the popup but keeps the lock, so the offer can be made again below.
  EXPECT_NE(tool->GetComponent<VideoItem>(), nullptr);

  Advance(1.5);  // past the lock's click pause
  Press(ScreenOf(tool));
  Release();
  Press(ScreenOf(tool));  // a second press within 1.4 s changes nothing
  Release();
  offer->Watch();
  ASSERT_EQ(asked.size(), 2u);
  asked[1](true);
  Step();
  EXPECT_EQ(tool->GetComponent<VideoItem>(), nullptr);
  EXPECT_TRUE(tool->GetComponent<ItemDragScript>()->enabled());
  EXPECT_TRUE(tool->GetComponent<HoldItemOverItem>()->enabled());
  // The key is "Tool" plus the toolIndex 7, and the value is the one that start-up accepts, so the
  // unlock also holds when the level is loaded again.
  EXPECT_EQ(eng::Prefs::GetString("Tool7"), "Raspakovka");
  // The requester is global and its lambda refers to the local list, so it must not outlive this
  // test.
  RewardedVideoRequester() = nullptr;
}

// --- sound hook -----------------------------------------------------------------------------

TEST_F(TreatmentFixture, GameSoundsPlayOnTemporaryObjectsThatGoAwayAfterTheClip) {
  // This write also creates the Sounds folder that copy_file needs below, as it does not create
  // folders itself.
  WriteFile("Sounds/x.txt", "");  // a data folder without the clip: a warning, no object
  eng::LogCapture log;
  PlayGameSound("Sounds/none");
  EXPECT_TRUE(log.Contains("Sounds/none"));
  EXPECT_TRUE(engine->FindAllWithTag("TempSounds").empty());
  // A real clip from the shipped sounds.
  std::filesystem::copy_file(std::string(HC_DEFAULT_DATA_DIR) + "/Sounds/pluck.ogg", dataDir + "/Sounds/pluck.ogg");
  // The clip was added after the first lookup, so cached results from before the copy must be
  // dropped.
  eng::Resources::ClearCache();
  Load(R"({"name": "Anchor"})");
  PlayGameSound("Sounds/pluck");
  EXPECT_EQ(engine->FindAllWithTag("TempSounds").size(), 1u);
  Advance(0.5);  // the clip is 0.14 s long
  EXPECT_TRUE(engine->FindAllWithTag("TempSounds").empty());
}

}  // namespace
}  // namespace hc::test
