/*
 * Checks wall-clock readings, zone offsets, local midnights and conversions at fixed instants. The
 * fixture's settable clock supplies the time and SetZone the zone, so results do not hang on the
 * machine's own settings; the exception is the test that goes back to the system clock. The final
 * test covers a clock that adds elapsed seconds to a start value and needs no fixture.
 */
#include "engine/time/clock.hpp"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/wall_clock_fixture.hpp"

namespace engine {
namespace {

constexpr std::int64_t kMar5At2000Utc = 1709668800;   // 2024-03-05 20:00:00 UTC
constexpr std::int64_t kMar10At1600Utc = 1710086400;  // 2024-03-10 16:00:00 UTC, noon EDT
// A POSIX rule: five hours behind UTC, with daylight time from the second Sunday in March to the
// first Sunday in November.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

using WallClockTest = WallClockFixture;

TEST_F(WallClockTest, LocalWallSecondsFollowTheZoneSetLast) {
  struct Case { const char* tz; std::int64_t offset; };
  const Case cases[] = {
      {"UTC-8", 28800},  // POSIX signs: eight hours ahead of UTC
      {"UTC+5", -18000},
      {"UTC", 0},
      {kNewYork, -18000},
  };
  // The extra 999 ms must be cut off, not rounded up into the next second.
  clock_->SetUnixMillis(kMar5At2000Utc * 1000 + 999);
  for (const auto& c : cases) {
    // The zone changes on each pass, so an offset remembered from the previous one would fail.
    SetZone(c.tz);
    EXPECT_EQ(WallClock::UnixSeconds(), kMar5At2000Utc) << c.tz;
    // For UTC-8 this is 1709668800 + 28800 = 1709697600.
    EXPECT_EQ(WallClock::LocalWallSeconds(), kMar5At2000Utc + c.offset) << c.tz;
    EXPECT_EQ(WallClock::LocalOffsetSeconds(kMar5At2000Utc), c.offset) << c.tz;
  }
}

TEST_F(WallClockTest, OffsetFollowsDaylightSavingAtTheInstantAsked) {
  SetZone(kNewYork);
  // The offset belongs to the instant passed in, not to the current time. Clocks go forward at
  // 07:00 UTC on 10 March, so the second instant is already in daylight time.
  EXPECT_EQ(WallClock::LocalOffsetSeconds(kMar5At2000Utc), -5 * 3600);
  EXPECT_EQ(WallClock::LocalOffsetSeconds(kMar10At1600Utc), -4 * 3600);
}

TEST_F(WallClockTest, MidnightsAreThoseOfTheLocalDay) {
  // past is the midnight that began the local day, next the one that ends it. For UTC+5 it is
  // 15:00 on 5 March, a day that began at 05:00 UTC: 1709596800 + 18000 = 1709614800.
  struct Case { const char* tz; std::int64_t now, past, next; };
  const Case cases[] = {
      {"UTC", kMar5At2000Utc, 1709596800, 1709683200},
      // 04:00 on 6 March locally, a day later than in UTC
      {"UTC-8", kMar5At2000Utc, 1709654400, 1709740800},
      {"UTC+5", kMar5At2000Utc, 1709614800, 1709701200},
      // the day clocks go forward has 23 hours
      {kNewYork, kMar10At1600Utc, 1710046800, 1710129600},
  };
  for (const auto& c : cases) {
    SetZone(c.tz);
    clock_->SetUnixMillis(c.now * 1000);
    EXPECT_EQ(WallClock::LocalMidnightUnixSeconds(), c.past) << c.tz;
    // In the New York case the two midnights are 82800 seconds apart, so adding 86400 to the first
    // would land an hour late.
    EXPECT_EQ(WallClock::NextLocalMidnightUnixSeconds(), c.next) << c.tz;
  }
}

TEST_F(WallClockTest, MidnightOfALocalDayIsStillTodayAtTheFirstInstant) {
  SetZone("UTC-8");
  // The LL suffix makes the product 64-bit; it would overflow a 32-bit int.
  clock_->SetUnixMillis(1709654400 * 1000LL);  // 00:00:00 on 6 March locally
  EXPECT_EQ(WallClock::LocalMidnightUnixSeconds(), 1709654400);
  // One millisecond earlier it is still 5 March, so the midnight that was "past" becomes "next".
  clock_->AdvanceMillis(-1);
  EXPECT_EQ(WallClock::LocalMidnightUnixSeconds(), 1709654400 - 86400);
  EXPECT_EQ(WallClock::NextLocalMidnightUnixSeconds(), 1709654400);
}

TEST_F(WallClockTest, LocalReadingsRoundTrip) {
  SetZone("UTC-8");
  const LocalDateTime local{2024, 3, 6, 4, 0, 0};
  EXPECT_EQ(WallClock::ToLocal(kMar5At2000Utc), local);
  EXPECT_EQ(WallClock::FromLocal(local), kMar5At2000Utc);
  SetZone(kNewYork);
  // The outer parentheses stop the macro from taking the commas inside the braces as argument
  // separators.
  EXPECT_EQ(WallClock::ToLocal(kMar10At1600Utc), (LocalDateTime{2024, 3, 10, 12, 0, 0}));
}

TEST_F(WallClockTest, ReadingsComeFromTheCurrentClock) {
  // 1500 and 1999 ms both read as second 1; 2000 ms is the first to read as 2.
  clock_->SetUnixMillis(1500);
  EXPECT_EQ(&WallClock::Current(), clock_.get());
  EXPECT_EQ(WallClock::UnixMillis(), 1500);
  EXPECT_EQ(WallClock::UnixSeconds(), 1);
  clock_->AdvanceMillis(499);
  EXPECT_EQ(WallClock::UnixSeconds(), 1);
  clock_->AdvanceMillis(1);
  EXPECT_EQ(WallClock::UnixSeconds(), 2);
  // Plain integer division would turn -1 ms into second 0; times before 1970 must round down
  // instead.
  clock_->SetUnixMillis(-1);
  EXPECT_EQ(WallClock::UnixSeconds(), -1);  // 23:59:59 on the last day of 1969
}

TEST_F(WallClockTest, SettingNullRestoresTheSystemClock) {
  WallClock::Set(nullptr);
  // The pointer form of dynamic_cast gives null for any other clock type, so this checks the type
  // without throwing.
  EXPECT_NE(dynamic_cast<SystemClock*>(&WallClock::Current()), nullptr);
  EXPECT_GT(WallClock::UnixSeconds(), 1577836800);  // later than 2020-01-01
}

TEST(OffsetClockTest, AdvancesWithElapsedSecondsTruncatedToMillis) {
  double elapsed = 0.0;
  // The clock asks the function on each reading, so changing elapsed is enough to move it.
  const OffsetClock clock(1000, [&elapsed] { return elapsed; });
  EXPECT_EQ(clock.UnixMillis(), 1000);
  elapsed = 1.2349;
  // 1000 + 1234.9 is cut to 2234; rounding would give 2235.
  EXPECT_EQ(clock.UnixMillis(), 2234);
  elapsed = 60.0;
  EXPECT_EQ(clock.UnixMillis(), 61000);
}

} // namespace
} // namespace engine
