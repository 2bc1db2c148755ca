// Whole levels on the shipped data: the demo player plays each patient
// through the real input path, in this process (fast, with the scene state
// at hand) and as the game process a player starts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "app/Autoplay.h"
#include "engine/anim/MotionModule.h"
#include "engine/assets/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "minigames/TapingItem.h"
#include "profile/BrawnManager.h"
#include "e2e/PlaySceneFixture.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "treatment/HoldItemOverItem.h"
#include "treatment/LevelManager.h"
#include "treatment/PhaseGuide.h"

namespace hc::test {
namespace {

using PlaySceneRun = PlaySceneFixture;

TEST_F(PlaySceneRun, EveryLevelLaysOutAllItsItemsWithoutAStall) {
  for (int level = 1; level <= 7; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ResetForLevel();
    // The second argument decides about the demo player; without it nothing plays, and the layout
    // can be inspected just as the level starts.
    LevelManager* lm = Start(level, false);
    ASSERT_NE(lm, nullptr);
    // The level tables name items by their index in this list, so its size and order are part of
    // the data's contract. The two names pin an early and a later place, to catch a shifted list.
    EXPECT_EQ(lm->allItems.size(), 73u);
    EXPECT_EQ(lm->allItems[0]->name(), "CameraButton");
    EXPECT_EQ(lm->allItems[3]->name(), "Item20");
    // Sums the slots of the phases, to be compared with the length of the level's item list. If
    // the layout stopped before the end of the list, the sum would come out smaller.
    size_t placed = 0;
    int tools = 0, quests = 0;
    for (auto& phase : lm->phaseItems) {
      placed += phase.size();
      for (auto& item : phase)
        tools += item && (item->GetComponent<HoldItemOverItem>() || item->GetComponent<TapingItem>()) ? 1 : 0;
    }
    // Quests are counted per phase, so the sum is what the whole level asks for.
    for (int q : lm->phaseQuests) quests += q;
    EXPECT_EQ(placed, lm->thisCharacterItemsIndices.size());  // every listed item found its slot
    EXPECT_GE(tools, 10);
    EXPECT_GE(quests, 10);
    // Every tool has its spots, each with an indicator.
    for (auto& phase : lm->phaseItems)
      for (auto& item : phase)
        if (auto* t = item ? item->GetComponent<HoldItemOverItem>() : nullptr) {
          // The tooth tool's spots come with the open mouth; a dependent tool's with the first tool's start.
          if (item->name() == "Item20" || t->itemNeedsToBeDoneBeforeThisOne) continue;
          // A tool without targets could never be finished, and the level would hang in its phase.
          // The indicators must match the targets in number, one for each spot.
          EXPECT_FALSE(t->targetItems.empty()) << item->name();
          EXPECT_EQ(t->indicatorImagesObjects.size(), t->targetItems.size()) << item->name();
        } else if (auto* tape = item ? item->GetComponent<TapingItem>() : nullptr) {
          EXPECT_FALSE(tape->targetItems.empty()) << item->name();
          EXPECT_EQ(tape->indicatorImagesObjects.size(), tape->targetItems.size()) << item->name();
        }
  }
}

TEST_F(PlaySceneRun, TheDemoPlayerPlaysEveryLevelThroughWithTouchesOnly) {
  for (int level = 1; level <= 7; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ResetForLevel();
    LevelManager* lm = Start(level, true);
    ASSERT_NE(lm, nullptr);
    // The demo may end up leaving the scene, which destroys the controller. The Ref then turns
    // false, so the loop stops instead of reading a dead object.
    eng::Ref<LevelManager> ref(lm);
    int frames = 0;
    // The limit is 14400 frames, 240 s of game time at 60 frames a second. A level that hangs
    // therefore ends the loop with cameraStepShown still false, and the message names the phase it
    // hung in.
    while (ref && !ref->cameraStepShown && frames < 240 * 60) {
      engine->Step(1.0 / 60.0);
      ++frames;
    }
    ASSERT_TRUE(ref) << "the play scene went away";
    EXPECT_TRUE(ref->cameraStepShown) << "after " << frames / 60 << " s: phase " << ref->currentPhase + 1 << ", "
                                      << ref->reportedMissions << " reports";
    // Reaching the camera step alone is not enough: the missions must also have been reported on
    // the way, which shows that the phases were really played.
    EXPECT_GE(ref->reportedMissions, 10);
    std::printf("[ level %d ] played through in %.1f s of game time, %d reports\n", level, frames / 60.0,
                ref->reportedMissions);
  }
}

TEST_F(PlaySceneRun, TheDemoPlayerGoesOnWithTheNextPlaySceneWhenItsLevelIsUnloadedMidPlay) {
  LevelManager* lm = Start(1, true);
  ASSERT_NE(lm, nullptr);
  eng::Ref<LevelManager> first(lm);
  // 360 frames are six seconds of play, enough to be in the middle of the treatment. The two
  // checks after the loop make sure of it, since a level already finished or unloaded would prove
  // nothing.
  for (int i = 0; i < 6 * 60; ++i) engine->Step(1.0 / 60.0);
  ASSERT_TRUE(first) << "still on the first play scene";
  ASSERT_FALSE(first->cameraStepShown);
  // The scene goes away under the demo while it plays (a restart, a long level cut short).
  ASSERT_TRUE(engine->LoadScene("GameScene"));
  engine->Step(1.0 / 60.0);
  ASSERT_FALSE(first) << "the first controller is gone";
  // The static pointer must already name the new scene's controller. The demo player is not
  // started again by the test, so it has to find this controller by itself.
  eng::Ref<LevelManager> second = LevelManager::levelManager;
  ASSERT_TRUE(second);
  int frames = 0;
  while (second && !second->cameraStepShown && frames < 240 * 60) {
    engine->Step(1.0 / 60.0);
    ++frames;
  }
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->cameraStepShown) << "the demo player plays the new scene's level too";
}

// --- the game process --------------------------------------------------------------

std::string TempPrefs(int level) {
  // Level and process id are both in the name, so runs side by side do not share a store. The game
  // may leave -wal and -shm files next to it, the companions of an SQLite database, so callers
  // remove those as well.
  return (std::filesystem::temp_directory_path() / ("hc-level-" + std::to_string(level) + "-" + std::to_string(getpid()) + ".db"))
      .string();
}

// Under the sanitizers a frame costs ~15x more; a level finishes within 55 s
// of game time, so those builds give it 75 s instead of the full 240 s.
#ifdef HC_SANITIZED
constexpr int kPlaySeconds = 75;
#else
// Game time, not wall time: the value goes to --seconds and is the whole budget of a run,
// including what the demo does after its first level.
constexpr int kPlaySeconds = 240;
#endif

// The special tools each patient's treatment finishes ("mini-game done: NAME").
const std::map<int, std::vector<std::string>> kSpecialTools = {
    {1, {"TapingItem"}}, {2, {"DressingItem"}}, {3, {"NeedleControls", "DressingItem"}},
    {4, {"MagicPotionManager", "TapingItem"}}, {5, {"SideTool", "PopupItem"}},
    {6, {"TapingItem", "BonePuzzleManager", "BloodPressureGenerator"}},
    {7, {"SideTool", "ToothPopup", "PopupItem", "ToothFillingGame", "MouthBacteriaItemGameManager"}}};

// Runs each level as a process of its own with its own store, so a level that fails does not keep
// the others from being tried.
class LevelProcessRun : public ::testing::TestWithParam<int> {};

TEST_P(LevelProcessRun, HeadlessAutoplayPlaysTheLevelToItsCompletionLine) {
  int level = GetParam();
  std::string prefs = TempPrefs(level);
  auto t0 = std::chrono::steady_clock::now();
  ProcessResult r = RunGame("--headless --level " + std::to_string(level) + " --autoplay --seconds " +
                            std::to_string(kPlaySeconds) + " --prefs " + prefs);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // The files are removed before the checks, because a failing ASSERT leaves the test at once and
  // would leave them behind.
  std::filesystem::remove(prefs);
  std::filesystem::remove(prefs + "-wal");
  std::filesystem::remove(prefs + "-shm");
  EXPECT_EQ(r.status, 0) << r.output;
  // Searches with the line break included, so only the finished line counts. Its place in the
  // output also marks where the treatment of this patient ends.
  const size_t complete = r.output.find("level " + std::to_string(level) + " complete\n");
  ASSERT_NE(complete, std::string::npos) << r.output;
  // Its special tools were used on the way (the demo goes on to the next patient afterwards).
  const std::string treatment = r.output.substr(0, complete);
  // at() throws for a level without an entry, so a new patient needs a line in the table above as
  // well as a wider range below.
  for (const std::string& kind : kSpecialTools.at(level))
    EXPECT_NE(treatment.find("mini-game done: " + kind + "\n"), std::string::npos) << kind << "\n" << r.output;
  std::printf("[ level %d ] process: %.1f s wall for %d s of game time\n", level, wall, kPlaySeconds);
}

// The end of the range is not included, so this runs levels 1 to 7.
INSTANTIATE_TEST_SUITE_P(EveryPatient, LevelProcessRun, ::testing::Range(1, 8));

TEST(LevelProcessTest, NativeCardsComingDuringPlayWaitForTheChildAndAreClosedWithTheirX) {
  // The host sends a card every 5 s through the bone puzzle patient's treatment.
  nlohmann::json inject = nlohmann::json::array({{{"frame", 2}, {"callback", "ADDetailsShow"}}});
  // Frames 120, 420, 720 and so on up to 3420 make twelve cards, e0 to e11. At 60 frames a second
  // a step of 300 is 5 s, so they come from 2 s to 57 s into the run. The payload is written as a
  // JSON object here, not as text inside a string.
  for (int i = 0, frame = 120; frame < 3700; ++i, frame += 300)
    inject.push_back({{"frame", frame},
                      {"callback", "callNaviteData"},
                      {"payload", {{"code", 200}, {"adList", {{{"adId", "e" + std::to_string(i)}, {"creativeType", 5}}}}}}});
  auto script = std::filesystem::temp_directory_path() / ("hc-ads-" + std::to_string(getpid()) + ".json");
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before the game process opens it.
  std::ofstream(script) << nlohmann::json{{"inject", inject}}.dump();
  std::string prefs = TempPrefs(6);
  ProcessResult r = RunGame("--headless --level 6 --autoplay --seconds " + std::to_string(kPlaySeconds) + " --prefs " + prefs +
                            " --host-script " + script.string());
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(prefs + suffix);
  std::filesystem::remove(script);
  EXPECT_EQ(r.status, 0) << r.output;
  const size_t complete = r.output.find("level 6 complete\n");
  ASSERT_NE(complete, std::string::npos) << r.output;
  // Cards handled after the level's completion line are left out of the counts below.
  const std::string treatment = r.output.substr(0, complete);
  EXPECT_NE(treatment.find("mini-game done: BonePuzzleManager\n"), std::string::npos) << r.output;
  // The two messages are the two halves of one rule: a card that comes while the child is busy is
  // held back, and it is let through later. Finding only the first would mean that cards get
  // stuck.
  EXPECT_NE(treatment.find(" waits (a "), std::string::npos) << "some card came while the child was busy\n" << r.output;
  EXPECT_NE(treatment.find("play lets the card through"), std::string::npos) << r.output;
  auto count = [&](const std::string& needle) {
    int n = 0;
    for (size_t at = treatment.find(needle); at != std::string::npos; at = treatment.find(needle, at + 1)) ++n;
    return n;
  };
  EXPECT_GE(count("Cell: reportAdShow ,"), 3);
  // Each tap on the X has to lead to one close report. Fewer reports would mean taps that closed
  // nothing, more would mean cards that closed without a tap.
  EXPECT_EQ(count("demo player: taps ADCanvasInfo/AdCloseIcon"), count("Cell: reportAdclose ,"));
  EXPECT_EQ(count("Cell: reportAdClick ,"), 0) << "closing an ad never counts as a click";
}

TEST(LevelProcessTest, AHeadlessRunWithoutAnAudioDriverIsSilentAndPlaysOn) {
  // No mixer and no decoding: the sounds keep time from their clips' headers,
  // so the patient is still treated to the end.
  std::string prefs = TempPrefs(7);
  // The environment options take SDL_AUDIODRIVER away instead of setting it to a dummy, so the
  // silence has to come from the headless mode itself. Only the video driver is still named.
  ProcessResult r = RunGameWithEnv(
      "--headless --level 7 --autoplay --seconds " + std::to_string(kPlaySeconds) + " --prefs " + prefs,
      "-u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy");
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(prefs + suffix);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("headless: sound is off"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("level 7 complete\n"), std::string::npos) << r.output;
  // Text from the sound system in the output would show that the run tried to open a device, even
  // if it then played on without one.
  EXPECT_EQ(r.output.find("ALSA"), std::string::npos) << "a sound card was probed for";
}

TEST(LevelProcessTest, AScreenshotOfEachPatientIsWritten) {
  for (int level = 1; level <= 7; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::string prefs = TempPrefs(level);
    std::string png = (std::filesystem::temp_directory_path() /
                       ("hc-level-" + std::to_string(level) + "-" + std::to_string(getpid()) + ".png"))
                          .string();
    // Runs without --autoplay, so after 300 frames the picture shows the patient at the beginning
    // and not some state of the play.
    ProcessResult r = RunGame("--headless --level " + std::to_string(level) + " --frames 300 --screenshot " + png +
                              " --prefs " + prefs);
    EXPECT_EQ(r.status, 0) << r.output;
    // Stops here if the file is missing, since file_size would throw on it.
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_GT(std::filesystem::file_size(png), 50000u);  // a full picture, not a blank one
    std::filesystem::remove(png);
    std::filesystem::remove(prefs);
    std::filesystem::remove(prefs + "-wal");
    std::filesystem::remove(prefs + "-shm");
  }
}

TEST(LevelProcessTest, ValidateDataChecksTheLevelTableAgainstThePlayScene) {
  // The shipped data has to pass first; otherwise the errors expected below could come from the
  // data itself and not from the two edits.
  ProcessResult ok = RunGame("--validate-data");
  EXPECT_EQ(ok.status, 0) << ok.output;
  // A copy of the data whose level table lists an item twice in a row where
  // the slots cannot take it, and an index beyond the item table.
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("hc-broken-levels-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Links everything except Levels.xml. That file has to be a real one, because writing through a
  // link would change the shipped data.
  for (auto& e : fs::directory_iterator(HC_DEFAULT_DATA_DIR))
    if (e.path().filename() != "Levels.xml") fs::create_symlink(e.path(), dir / e.path().filename());
  std::ifstream in(std::string(HC_DEFAULT_DATA_DIR) + "/Levels.xml");
  std::stringstream text;
  text << in.rdbuf();
  std::string xml = text.str();
  // Replaces the first place where the text occurs. The assertion guards the test itself: if the
  // shipped table changes, the strings below have to follow, or the edit would silently do
  // nothing.
  auto swap = [&](const std::string& from, const std::string& to) {
    size_t at = xml.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    xml.replace(at, from.size(), to);
  };
  // Moves index 0, the camera button, before index 21. Nine entries, 12 to 20, come first, then 0
  // as the tenth and 21 as the eleventh, which is why the report speaks of listed item 11.
  swap("<itemsList>12,13,14,15,16,17,18,19,20,21,0</itemsList>", "<itemsList>12,13,14,15,16,17,18,19,20,0,21</itemsList>");
  // The table has 73 entries, so valid indices run from 0 to 72 and 99 lies outside.
  swap("<itemsList>22,23,", "<itemsList>22,99,");
  std::ofstream(dir / "Levels.xml") << xml;
  ProcessResult bad = RunGame("--validate-data --data " + dir.string());
  // Removes the links and not what they point to, so the shipped files stay. It comes before the
  // checks so that nothing is left when they fail.
  fs::remove_all(dir);
  // Bad data ends with 3, while a bad flag ends with 2 in the test below, so a caller can tell
  // them apart. Both faults are reported in one run: the check does not stop at the first.
  EXPECT_EQ(bad.status, 3) << bad.output;
  EXPECT_NE(bad.output.find("level 1: listed item 11 (index 21, \"PlasterBig\") gets no slot"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("level 2: item index 99 is not in the scene's 73-entry item table"), std::string::npos)
      << bad.output;
}

TEST(LevelProcessTest, BadLevelNumbersAreRefusedAsBadFlags) {
  // 0 and 8 lie just outside the seven levels, "x" is no number, and "-1" could be taken for
  // another flag. The single frame keeps the run short should a value be accepted after all.
  for (const char* bad : {"0", "8", "x", "-1"}) {
    ProcessResult r = RunGame(std::string("--headless --level ") + bad + " --frames 1");
    EXPECT_EQ(r.status, 2) << bad << ": " << r.output;
    EXPECT_NE(r.output.find("--level"), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace hc::test
