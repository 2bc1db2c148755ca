// The ambulance ride as a whole process: the demo player drives it from the
// scene's start to the hospital through the on-screen stick and jump button
// within a minute of game time, and the menu comes back with the hearts
// counted as coins in the saved profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <unistd.h>

#include "engine/storage/Settings.h"
#include "support/Process.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;

TEST(RideRun, TheDemoDrivesTheAmbulanceToTheHospitalAndTheMenuComesBackWithTheCoins) {
  const fs::path dir = fs::temp_directory_path() / ("hc-ride-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ProcessResult r = RunGame("--headless --scene AmbulanceScene --autoplay --seconds 60 --prefs " +
                            (dir / "prefs.db").string() + " --log " + (dir / "run.log").string());
  ASSERT_EQ(r.status, 0) << r.output;
  std::stringstream log;
  log << std::ifstream(dir / "run.log").rdbuf();
  const std::string text = log.str();
  EXPECT_NE(text.find("demo player: drives the ambulance"), std::string::npos);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex("ride: reached the hospital with (\\d+) hearts, (\\d+) coins")))
      << text.substr(0, 4000);
  const int hearts = std::stoi(m[1].str()), coins = std::stoi(m[2].str());
  EXPECT_GE(hearts, 20) << "the driver goes for the hearts (33 on the road, 7 of them high over puddles)";
  EXPECT_EQ(coins, hearts);
  const std::string after = m.suffix().str();
  EXPECT_NE(after.find("scene loaded: LoadHomeScene"), std::string::npos);
  EXPECT_NE(after.find("scene loaded: MenuScene"), std::string::npos);
  eng::SettingsStore profile((dir / "prefs.db").string());
  EXPECT_GE(profile.GetInt("TestCoins", 0), coins);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hc::test
