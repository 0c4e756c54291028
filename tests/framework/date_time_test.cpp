/*
 * Checks DateTime, a calendar reading with a kind attached, in its conversions to and from
 * milliseconds since 1970, its arithmetic, its comparisons and its view of the current time. The
 * kind is a label that comparisons ignore. Converting a reading applies no zone, while Now takes
 * the reading in the zone that is set.
 */
#include "framework/time/date_time.hpp"

#include <cstdint>

#include <gtest/gtest.h>

#include "tests/support/wall_clock_fixture.hpp"

namespace {

constexpr std::int64_t kMar5At2000Utc = 1709668800123;  // 2024-03-05 20:00:00.123 UTC

TEST(DateTimeTest, ReadingMillisAndCalendarConvertBothWays) {
  struct Case { std::int64_t millis; DateTime date; };
  // Negative values must round down to the day before: -1 is 23:59:59.999 on 31 December 1969, not
  // a negative time on 1 January 1970. 2000 is a leap year, being divisible by 400. The last row
  // is year 1, which a default DateTime also gives.
  const Case cases[] = {
      {0, {1970, 1, 1, 0, 0, 0, 0}},
      {-1, {1969, 12, 31, 23, 59, 59, 999}},
      {kMar5At2000Utc, {2024, 3, 5, 20, 0, 0, 123}},
      {951782400000, {2000, 2, 29, 0, 0, 0, 0}},
      {4107542400000, {2100, 3, 1, 0, 0, 0, 0}},  // 2100 is not a leap year
      {-62135596800000, {1, 1, 1, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const DateTime date = DateTime::FromReadingMillis(c.millis, DateTimeKind::Utc);
    EXPECT_EQ(date.year, c.date.year) << c.millis;
    EXPECT_EQ(date.month, c.date.month) << c.millis;
    EXPECT_EQ(date.day, c.date.day) << c.millis;
    EXPECT_EQ(date.hour, c.date.hour) << c.millis;
    EXPECT_EQ(date.minute, c.date.minute) << c.millis;
    EXPECT_EQ(date.second, c.date.second) << c.millis;
    EXPECT_EQ(date.millisecond, c.date.millisecond) << c.millis;
    EXPECT_EQ(date.kind, DateTimeKind::Utc);
    EXPECT_EQ(c.date.ReadingMillis(), c.millis) << c.date;
  }
  EXPECT_EQ(DateTime{}.ReadingMillis(), -62135596800000);
}

TEST(DateTimeTest, ReadingSecondsTruncateTowardZero) {
  EXPECT_EQ((DateTime{1970, 1, 1, 0, 0, 1, 999}).ReadingSeconds(), 1);
  // This is -0.5 s, which truncates to 0; rounding down would give -1.
  EXPECT_EQ((DateTime{1969, 12, 31, 23, 59, 59, 500}).ReadingSeconds(), 0);
  EXPECT_EQ((DateTime{1969, 12, 31, 23, 59, 58, 0}).ReadingSeconds(), -2);
}

TEST(DateTimeTest, AddingCrossesMonthsAndYears) {
  const DateTime lastOfFebruary{2024, 2, 29, 23, 59, 59, 500, DateTimeKind::Local};
  const DateTime next = lastOfFebruary.AddMilliseconds(500);
  // Equal although next is Local, as == ignores the kind.
  EXPECT_EQ(next, (DateTime{2024, 3, 1}));
  EXPECT_EQ(next.kind, DateTimeKind::Local);
  EXPECT_EQ((DateTime{2023, 12, 31}).AddDays(1), (DateTime{2024, 1, 1}));
  EXPECT_EQ((DateTime{2024, 1, 1}).AddSeconds(-1), (DateTime{2023, 12, 31, 23, 59, 59}));
}

TEST(DateTimeTest, ComparisonsLookAtTheReadingNotTheKind) {
  const DateTime utc{2024, 3, 5, 12, 0, 0, 0, DateTimeKind::Utc};
  const DateTime local{2024, 3, 5, 12, 0, 0, 0, DateTimeKind::Local};
  EXPECT_EQ(utc, local);
  EXPECT_LT(utc, utc.AddMilliseconds(1));
  EXPECT_GT(utc, (DateTime{2024, 3, 4, 23}));
}

using DateTimeNowTest = WallClockFixture;

TEST_F(DateTimeNowTest, NowIsTheLocalReadingOfTheWallClock) {
  SetNowMillis(kMar5At2000Utc);
  // POSIX zone strings count hours west of Greenwich as positive, so UTC-8 is eight hours ahead of
  // UTC and UTC+5 five hours behind.
  SetZone("UTC-8");
  const DateTime local = DateTime::Now();
  EXPECT_EQ(local, (DateTime{2024, 3, 6, 4, 0, 0, 123}));
  EXPECT_EQ(local.kind, DateTimeKind::Local);
  const DateTime utc = DateTime::UtcNow();
  EXPECT_EQ(utc, (DateTime{2024, 3, 5, 20, 0, 0, 123}));
  EXPECT_EQ(utc.kind, DateTimeKind::Utc);
  SetZone("UTC+5");
  EXPECT_EQ(DateTime::Now(), (DateTime{2024, 3, 5, 15, 0, 0, 123}));
}

} // namespace
