/*
 * Checks the process-wide random generator: that a seed fixes its sequence, and where its integer
 * and float ranges begin and end. The generator is shared state, so the fixture resets it before
 * and after each test. Every draw moves the sequence on, so tests that compare sequences set the
 * seed again first.
 */
#include "engine/util/random.hpp"

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::Reset(); }
  void TearDown() override { Random::Reset(); }
};

// The wide range makes it very unlikely that two different sequences agree by chance.
std::vector<int> Draw(int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) {
    values.push_back(Random::Range(0, 1000000));
  }
  return values;
}

TEST_F(RandomTest, SeedFixesTheSequence) {
  Random::InitState(7);
  EXPECT_EQ(Random::seed(), 7u);
  std::vector<int> first = Draw(50);
  Random::InitState(8);
  std::vector<int> other = Draw(50);
  Random::InitState(7);
  EXPECT_EQ(Draw(50), first);
  EXPECT_NE(other, first);
}

// Scripted runs replay with --seed on any machine: the stream must never change.
TEST_F(RandomTest, SequenceForSeedIsFixedEverywhere) {
  Random::InitState(42);
  // Pinned numbers: a change to the generator or to how Range maps its output breaks this, even if
  // seeding still works.
  EXPECT_EQ(Draw(6), (std::vector<int>{161783, 313097, 475824, 639955, 226955, 331566}));
}

TEST_F(RandomTest, ResetStartsOverFromSeedZero) {
  Random::InitState(0);
  std::vector<int> fromZero = Draw(10);
  Random::InitState(99);
  Draw(3);
  Random::Reset();
  EXPECT_EQ(Random::seed(), 0u);
  EXPECT_EQ(Draw(10), fromZero);
}

TEST_F(RandomTest, IntegerRangeExcludesTopAndCoversEveryValue) {
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    int v = Random::Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  // The values -3 to 3 make seven; 4 is never drawn.
  EXPECT_EQ(seen.size(), 7u);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(Random::Range(10, 11), 10);
  }
}

TEST_F(RandomTest, IntegerRangeSpanningAllInts) {
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 200; ++i) {
    // The width, 4294967295, does not fit an int, so computing it in int would overflow.
    int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative = negative || v < 0;
    positive = positive || v > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST_F(RandomTest, DegenerateRangesAnswerTheLowEnd) {
  struct Case { int min, max; };
  // A reversed integer range is not swapped: 5..2 answers 5.
  for (const auto& c : {Case{5, 5}, Case{5, 2}, Case{INT_MAX, INT_MIN}, Case{0, 0}}) {
    EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ".." << c.max;
  }
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomTest, FloatRangeStaysWithinBothEnds) {
  struct Case { float a, b; };
  // Unlike integers, reversed float ends are swapped: 3 and -2 draw from -2 to 3. The top end is
  // allowed.
  for (const auto& c : {Case{-1.0f, 1.0f}, Case{0.0f, 1e-6f}, Case{3.0f, -2.0f}, Case{100.0f, 100.5f}}) {
    float lo = std::min(c.a, c.b);
    float hi = std::max(c.a, c.b);
    float least = hi;
    float most = lo;
    for (int i = 0; i < 5000; ++i) {
      float v = Random::Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      least = std::min(least, v);
      most = std::max(most, v);
    }
    // Spread over the whole interval, not stuck in part of it.
    EXPECT_LT(least, lo + (hi - lo) * 0.01f) << c.a << ".." << c.b;
    // For -1..1 the draws must go below -0.98 and above 0.98.
    EXPECT_GT(most, hi - (hi - lo) * 0.01f) << c.a << ".." << c.b;
  }
}

TEST_F(RandomTest, ValueIsInUnitInterval) {
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  // The mean of 10000 even draws strays by about 0.003, so 0.02 leaves ample room.
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

} // namespace
} // namespace engine
