// The developer record of level play: the newest entries kept, and counts that outlast them.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/static_reset.hpp"
#include "game/play/controller/play_event_log.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version::testing {
namespace {

class PlayEventLogTest : public engine::testing::EngineTest {};

TEST_F(PlayEventLogTest, CountsEveryEntryOfANameEvenPastWhatTheLogKeeps) {
  // A long run: far more shots than the log keeps, with landings between them.
  constexpr std::uint64_t kShots = PlayEventLog::kCapacity + 5;
  for (std::uint64_t i = 0; i < kShots; ++i) {
    PlayEventLog::Record("shot", {{"row", 0}, {"col", 1}});
    PlayEventLog::Record("landed");
  }
  EXPECT_EQ(PlayEventLog::Dump().size(), PlayEventLog::kCapacity);
  EXPECT_EQ(PlayEventLog::Count("shot"), kShots);
  EXPECT_EQ(PlayEventLog::Count("landed"), kShots);
  EXPECT_EQ(PlayEventLog::Count("fall"), 0u);

  PlayEventLog::Clear();
  EXPECT_EQ(PlayEventLog::Count("shot"), 0u);
  PlayEventLog::Record("shot");
  EXPECT_EQ(PlayEventLog::Count("shot"), 1u);
  engine::ResetProcessState();
  EXPECT_EQ(PlayEventLog::Count("shot"), 0u);
  EXPECT_TRUE(PlayEventLog::Dump().empty());
}

} // namespace
} // namespace Test_Version::testing
