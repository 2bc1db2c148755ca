// The blood-pressure cuff through the real input path: a taping tool on the
// wrist whose first pump starts the readings (upper, lower and pulse, new
// ones every 0.1 s) and whose last pump stops them 0.7 s later, the last
// readings left on the display. Presses before it sits on the arm start nothing.
#include "minigames/BloodPressureGenerator.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/ui/Graphic.h"
#include "minigames/MiniGameTestSupport.h"
#include "minigames/TapingItem.h"

namespace hc::test {
namespace {

class BloodPressureTest : public MiniGameFixture, public ::testing::WithParamInterface<int> {
 public:
  void LoadCuff(int taps) {
    std::string cuff = TapeTool({"Wrist"}, taps);
    cuff.insert(cuff.find(R"({"type": "Animator")"), R"({"type": "BloodPressureGenerator",
        "bloodPressureText": "GameCanvas/Monitor/Readings", "displayHolder": "GameCanvas/Monitor", "readySound": ""}, )");
    WriteLevels(Record(1, "1", "1"));
    LoadPlayScene(Spot("Wrist", -200, 100), cuff, R"("allItems": ["GameCanvas/Cam", "GameCanvas/Bar/Inner/Tape"])", "",
                  R"({"name": "Cam", "rect": {}}, )" + HintCard() + R"(, {"name": "Monitor", "rect": {}, "active": false,
                    "children": [{"name": "Readings", "rect": {}, "components": [{"type": "Text", "text": "-"}]}]})");
    ASSERT_NE(Controller(), nullptr);
    Controller()->injuriesHolder->SetActive(true);
    tape = Obj("Inner/Tape")->GetComponent<TapingItem>();
    cuff_ = tape->GetComponent<BloodPressureGenerator>();
    Step();
  }
  std::string Display() { return Any("Monitor/Readings")->GetComponent<eng::Text>()->text; }
  /// The three numbers on the display, checked against their ranges.
  void ExpectReadingsInRange() {
    std::istringstream in(Display());
    int upper = 0, lower = 0, pulse = 0;
    in >> upper >> lower >> pulse;
    EXPECT_TRUE(upper >= 100 && upper <= 138) << Display();
    EXPECT_TRUE(lower >= 65 && lower <= 94) << Display();
    EXPECT_TRUE(pulse >= 55 && pulse <= 89) << Display();
    EXPECT_EQ(upper, cuff_->upperPressure);
  }
  TapingItem* tape = nullptr;
  BloodPressureGenerator* cuff_ = nullptr;
};

TEST_P(BloodPressureTest, TheFirstPumpOnTheArmStartsTheReadingsAndTheLastStopsThem) {
  const int taps = GetParam();
  LoadCuff(taps);
  // A press in the tool bar (not on the arm yet) starts nothing.
  Tap(ScreenOf(tape->gameObject()));
  Advance(0.5);
  EXPECT_FALSE(cuff_->reading());
  EXPECT_FALSE(Any("GameCanvas/Monitor")->activeSelf());

  Press(ScreenOf(tape->gameObject()));
  MoveTo(ScreenOf(Obj("Injuries/Wrist")), 12);
  Hold(2);
  Release();
  Advance(1.0);
  ASSERT_TRUE(tape->readyForTapping);
  Tap(ScreenOf(tape->gameObject()));
  EXPECT_TRUE(cuff_->reading());
  EXPECT_TRUE(Any("GameCanvas/Monitor")->activeSelf());
  std::set<std::string> seen;
  double sinceLastPump = 0;
  for (int i = 0; i < 5; ++i, sinceLastPump += 0.1) {
    Advance(0.1);
    ExpectReadingsInRange();
    seen.insert(Display());
  }
  EXPECT_GE(seen.size(), 3u) << "the readings flicker";
  for (int pump = 1; pump < taps; ++pump, sinceLastPump = 0) {
    Advance(0.8);
    Tap(ScreenOf(tape->gameObject()));
  }
  Advance(0.6 - sinceLastPump);
  EXPECT_TRUE(cuff_->reading()) << "the last pump stops them 0.7 s later";
  Advance(0.2);
  EXPECT_FALSE(cuff_->reading());
  const std::string last = Display();
  Advance(1.0);
  EXPECT_EQ(Display(), last) << "the last readings stay";
  ExpectReadingsInRange();
  EXPECT_EQ(DoneLines("BloodPressureGenerator"), 1);
}

INSTANTIATE_TEST_SUITE_P(Pumps, BloodPressureTest, ::testing::Values(1, 3),
                         [](const auto& info) { return std::to_string(info.param) + "Pumps"; });

}  // namespace
}  // namespace hc::test
