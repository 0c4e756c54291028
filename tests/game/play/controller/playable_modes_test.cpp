/*
 * Writes four small levels into a temporary overlay, one for each mode from 0 to 3, loads them
 * through LoadPlayableLevel and reads the outcome back from _ApplicationModel. Levels 0 to 2 open
 * and bring their own mode and step count into the model. Level 3 has no boss file, so its load is
 * refused with one error line, and the classic level loaded just before must still be in the
 * model, steps and all.
 */
#include "game/play/controller/playable_modes.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/resources.hpp"
#include "engine/util/log.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version {
namespace {

namespace fs = std::filesystem;

// Levels 1..4 of an overlay in the modes 0..3, each a row of red bubbles; no boss file.
class PlayableModesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Log::SetStderrEnabled(false);
    // The process id keeps test processes that run side by side out of each other's files.
    dir_ = fs::temp_directory_path() / ("playable_modes_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Data");
    for (int mode = 0; mode < 4; ++mode) {
      nlohmann::json si = nlohmann::json::array();
      for (int col = 0; col < 11; ++col) si.push_back({{"x", col}, {"y", 0}, {"t", 2}, {"c", 1}, {"s", 0}});
      // File names count from 1 and level ids from 0, so id 3 is level4.json, the name in the
      // expected error line. An sc of 10 + mode gives each level its own step count, 12 for id 2.
      std::ofstream(dir_ / "Data" / ("level" + std::to_string(mode + 1) + ".json"))
          << nlohmann::json{{"i", mode}, {"m", mode}, {"d", 0}, {"sc", 10 + mode}, {"cm", 1}, {"si", si}}.dump();
    }
    engine::Resources::AddOverlay(dir_);
  }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(dir_);
  }

  fs::path dir_;
};

TEST_F(PlayableModesTest, EveryModeOpensAndARefusalChangesNothing) {
  ASSERT_TRUE(LoadPlayableLevel(2));
  EXPECT_EQ(_ApplicationModel::CurrGameMode(), GameMode::Soar);
  EXPECT_EQ(_ApplicationModel::TotalStep(), 12);
  ASSERT_TRUE(LoadPlayableLevel(1));
  EXPECT_EQ(_ApplicationModel::CurrGameMode(), GameMode::Rescue);
  EXPECT_EQ(_ApplicationModel::TotalStep(), 11);
  ASSERT_TRUE(LoadPlayableLevel(0));
  const LevelConf classic = _ApplicationModel::CurrLevelConf();
  ASSERT_EQ(_ApplicationModel::TotalStep(), 10);

  struct Case {
    int levelID;
    const char* line;
    bool hasEveryFile;
  };
  for (const Case& c : {// A Boss level plays, but not without its boss file.
                        Case{3, "Data/Boss/level4: missing; level not loaded", false}}) {
    SCOPED_TRACE(c.levelID);
    engine::Log::Capture capture;
    EXPECT_FALSE(LoadPlayableLevel(c.levelID));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, engine::Log::Level::Error);
    EXPECT_EQ(capture.lines()[0].text, c.line);
    EXPECT_EQ(_ApplicationModel::CurrLevelConf(), classic);
    EXPECT_EQ(_ApplicationModel::CurrGameMode(), GameMode::Classic);
    EXPECT_EQ(_ApplicationModel::TotalStep(), 10);
    EXPECT_EQ(_ApplicationModel::SurplusStep(), 10);
    // The model itself still reads every mode.
    EXPECT_EQ(_ApplicationModel::LoadLevelJson(c.levelID), c.hasEveryFile);
    // The direct LoadLevelJson works on the model too, so level 0 is loaded again to give a
    // further case the same start.
    ASSERT_TRUE(LoadPlayableLevel(0));
  }
}

} // namespace
} // namespace Test_Version
