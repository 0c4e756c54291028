/*
 * Checks how a player's test group is drawn, stored and read back. Each round resets the process
 * state to imitate a new start, prepares the preferences and then asks for the variant. Order
 * matters: the store and the random seed must be in place before the draw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>

#include "engine/core/game_object.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "framework/services/ab_test_utils.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

class ABTestUtilsTest : public engine::testing::EngineTest {
 protected:
  // Runs one frame between fetching the instance and reading its variant, so that the choice has
  // been made by then.
  static ABTestUtils::Variant Draw() {
    ABTestUtils* utils = ABTestUtils::Instance();
    RunFrames(1);
    return utils->variant();
  }
};

TEST_F(ABTestUtilsTest, FreshStoreDrawsAOrBAndARestartKeepsIt) {
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "ab_test_utils_store.json";
  std::set<ABTestUtils::Variant> drawn;
  // Fixed seeds make the run repeatable, and sixteen of them are enough for both A and B to turn
  // up.
  for (std::uint32_t seed = 1; seed <= 16; ++seed) {
    std::filesystem::remove(file);
    engine::ResetProcessState();
    engine::PlayerPrefs::Open(file);
    engine::Random::InitState(seed);
    ABTestUtils::Variant variant = Draw();
    EXPECT_NE(variant, ABTestUtils::Variant::C);
    // The default of -1 makes a key that was never written fail the comparison.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ABTestUtils::variantName, -1), static_cast<int>(variant));
    drawn.insert(variant);

    // A restart over the same store: the stored variant wins whatever the stream gives.
    engine::ResetProcessState();
    engine::PlayerPrefs::Open(file);
    // A different seed, so a second draw could give another group; only reading the store explains
    // an equal result each time.
    engine::Random::InitState(seed + 100);
    EXPECT_EQ(Draw(), variant);
  }
  std::filesystem::remove(file);
  EXPECT_EQ(drawn.size(), 2u) << "both groups are drawn";
}

TEST_F(ABTestUtilsTest, SavedVariantIsReadBack) {
  struct Case {
    int saved;
    ABTestUtils::Variant expected;
    int errors;
  };
  engine::Log::SetStderrEnabled(false);
  // The saved 7 matches no variant: it falls back to A with one error naming the key, and the 7
  // stays in the store.
  for (Case c : {Case{2, ABTestUtils::Variant::C, 0}, Case{1, ABTestUtils::Variant::B, 0},
                 Case{7, ABTestUtils::Variant::A, 1}}) {
    SCOPED_TRACE(c.saved);
    engine::ResetProcessState();
    engine::Log::SetStderrEnabled(false);
    engine::PlayerPrefs::SetInt(ABTestUtils::variantName, c.saved);
    engine::Log::Capture capture;
    EXPECT_EQ(Draw(), c.expected);
    EXPECT_EQ(capture.Count(engine::Log::Level::Error, "variant_name"), c.errors);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ABTestUtils::variantName), c.saved) << "the stored value is kept";
  }
}

} // namespace
} // namespace framework_test
