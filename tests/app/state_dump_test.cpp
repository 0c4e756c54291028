#include "app/state_dump.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/audio/audio.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

class StateDumpSoundsTest : public engine::testing::EngineTest {};

TEST_F(StateDumpSoundsTest, KeepsTheLastFiftyRequestsOldestFirstAfterTheModel) {
  for (int i = 0; i < 53; ++i) engine::Audio::PlaySound("sound " + std::to_string(i), 0.5f + i, 1.5f);
  LogRing log;
  const nlohmann::ordered_json dump = BuildDump(log);

  const nlohmann::ordered_json& sounds = dump["sounds"];
  ASSERT_EQ(sounds.size(), 50u);
  EXPECT_EQ(sounds.front()["name"], "sound 3");
  EXPECT_FLOAT_EQ(sounds.front()["volume"].get<float>(), 3.5f);
  EXPECT_FLOAT_EQ(sounds.front()["pitch"].get<float>(), 1.5f);
  EXPECT_EQ(sounds.back()["name"], "sound 52");

  auto model = dump.find("model");
  ASSERT_NE(model, dump.end());
  EXPECT_EQ(std::next(model).key(), "sounds");
  // Reading changes nothing.
  EXPECT_EQ(BuildDump(log)["sounds"], sounds);
}

TEST_F(StateDumpSoundsTest, EmptyBeforeAnySound) {
  LogRing log;
  EXPECT_EQ(BuildDump(log)["sounds"], nlohmann::ordered_json::array());
}

} // namespace
} // namespace app
