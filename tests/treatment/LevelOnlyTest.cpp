// Objects that belong to some patients only show for those.
#include "treatment/LevelOnly.h"

#include <gtest/gtest.h>

#include "treatment/TreatmentTestSupport.h"

namespace hc::test {
namespace {

// An object stays when its levels list contains the current patient's number. With level 1 loaded,
// [2] hides ForTwo and [1, 2] keeps ForOneAndTwo, so one match in a longer list is enough.
TEST_F(TreatmentFixture, AnObjectOfOtherPatientsHidesAndOneOfThisPatientStays) {
  WriteLevels(Record(1, "1", "1"));
  LoadPlayScene(Spot("SpotA", 0, 100), Tool("Swab", 0, -240, R"("allTargetItems": ["GameCanvas/Injuries/SpotA"])"),
                R"("allItems": ["GameCanvas/Cam", "GameCanvas/Bar/Inner/Swab"])", "",
                R"({"name": "Cam", "rect": {}},
                   {"name": "ForTwo", "rect": {}, "components": [{"type": "LevelOnly", "levels": [2]}]},
                   {"name": "ForOneAndTwo", "rect": {}, "components": [{"type": "LevelOnly", "levels": [1, 2]}]})");
  ASSERT_NE(Controller(), nullptr);
  // Looked up with Any because the object is inactive by now.
  EXPECT_FALSE(Any("GameCanvas/ForTwo")->activeSelf());
  EXPECT_TRUE(Any("GameCanvas/ForOneAndTwo")->activeSelf());
}

}  // namespace
}  // namespace hc::test
