/*
 * Checks the time helpers of QORV::TimeUtils and VelmoUtils::TimeUtils: seconds to clock texts,
 * timestamps to DateTime and back, and readings of the current time. Tests that read the clock set
 * the zone and the instant first, through WallClockFixture. Two counts must be kept apart: unix
 * time, which is the same in every zone, and the count taken on what the local clock reads, which
 * differs from it by the zone's offset.
 */
#include "framework/time/qorv_time_utils.hpp"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "framework/time/date_time.hpp"
#include "framework/time/velmo_time_utils.hpp"
#include "tests/support/wall_clock_fixture.hpp"

namespace {

using QORV::TimeUtils;

TEST(TimeUtilsTest, ClockTexts) {
  enum class Text { Formatted, HHMM, MMSS, HHMMSS };
  // The type matters to the Formatted rows alone; the others leave it as {}.
  struct Case { Text text; long long time; TimeUtils::TIME_FORMAT_TYPE type; const char* expected; };
  // HHMM rounds seconds up to a whole minute without a carry into the hour: 3599 is 0 hours and
  // just under 60 minutes, so "00:60". MMSS lets the minutes run on, 3700 being 61 * 60 + 40, and
  // HHMMSS lets the hours grow to three digits. Negative times read as zero, and the unnamed type
  // 3 is treated as HHMMSS.
  const Case cases[] = {
      {Text::Formatted, 0, TimeUtils::HHMMSS, "00:00:00"},
      {Text::Formatted, -5, TimeUtils::MMSS, "00:00"},
      {Text::Formatted, 0, TimeUtils::HHMM, "00:00"},
      {Text::Formatted, 3599, TimeUtils::HHMM, "00:60"},
      {Text::Formatted, 3700, TimeUtils::MMSS, "61:40"},
      {Text::Formatted, 3661, TimeUtils::HHMMSS, "01:01:01"},
      {Text::Formatted, 3661, static_cast<TimeUtils::TIME_FORMAT_TYPE>(3), "01:01:01"},
      {Text::HHMM, 59, {}, "00:01"},
      {Text::HHMM, 61, {}, "00:02"},
      {Text::HHMM, 3600, {}, "01:00"},
      {Text::HHMM, 3601, {}, "01:01"},
      {Text::HHMM, 86399, {}, "23:60"},
      {Text::HHMM, 36000, {}, "10:00"},
      {Text::HHMM, 3599, {}, "00:60"},
      {Text::HHMM, 600, {}, "00:10"},
      {Text::MMSS, 599, {}, "09:59"},
      {Text::MMSS, 600, {}, "10:00"},
      {Text::MMSS, 5, {}, "00:05"},
      {Text::MMSS, 3700, {}, "61:40"},
      {Text::HHMMSS, 3661, {}, "01:01:01"},
      {Text::HHMMSS, 36000, {}, "10:00:00"},
      {Text::HHMMSS, 360000, {}, "100:00:00"},
      {Text::HHMMSS, 599, {}, "00:09:59"},
      {Text::HHMMSS, 0, {}, "00:00:00"},
      {Text::HHMMSS, -30, {}, "00:00:00"},
  };
  for (const auto& c : cases) {
    std::string text;
    switch (c.text) {
      case Text::Formatted: text = TimeUtils::SecondTimeFormatToString(c.time, c.type); break;
      case Text::HHMM: text = TimeUtils::GetHHMMTimeFormat(c.time); break;
      case Text::MMSS: text = TimeUtils::GetMMSSTimeFormat(c.time); break;
      case Text::HHMMSS: text = TimeUtils::GetHHMMSSTimeFormat(c.time); break;
    }
    EXPECT_EQ(text, c.expected) << "text " << static_cast<int>(c.text) << " of " << c.time << " type " << c.type;
  }
}

TEST(TimeUtilsTest, TimeStampsAreCountedOnTheReadingWhateverItsKind) {
  const DateTime utc = TimeUtils::TimeStampToDateTime(86400 + 3661);
  EXPECT_EQ(utc, (DateTime{1970, 1, 2, 1, 1, 1}));
  EXPECT_EQ(utc.kind, DateTimeKind::Utc);
  // One second before the epoch has to borrow from the day, the month and the year.
  EXPECT_EQ(TimeUtils::TimeStampToDateTime(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
  EXPECT_EQ(TimeUtils::DateTimeToTimeStamp(utc), 86400 + 3661);
  EXPECT_EQ(TimeUtils::DateTimeToTimeStamp(TimeUtils::epochStart), 0);
  EXPECT_EQ(VelmoUtils::TimeUtils::DateTimeToSecondStamp(VelmoUtils::TimeUtils::epochStart), 0);
}

using TimeUtilsClockTest = WallClockFixture;

TEST_F(TimeUtilsClockTest, LocalMidnightStampIsTheSameInEveryZone) {
  struct Case { const char* tz; long long offset; };
  // The sign in these zone names is reversed: "UTC-8" is 28800 seconds ahead of UTC.
  const Case cases[] = {{"UTC-8", 28800}, {"UTC+5", -18000}, {"UTC", 0}};
  for (const auto& c : cases) {
    SetZone(c.tz);
    // The instant the local clock reads 1970-01-02 00:00.
    SetNowMillis((86400 - c.offset) * 1000);
    // For "UTC-8" the instant is 86400 - 28800 = 57600, which is 16:00 UTC on 1 January and local
    // midnight on the 2nd.
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now, (DateTime{1970, 1, 2})) << c.tz;
    EXPECT_EQ(TimeUtils::DateTimeToTimeStamp(now), 86400) << c.tz;
    EXPECT_EQ(VelmoUtils::TimeUtils::DateTimeToSecondStamp(now), 86400) << c.tz;
    EXPECT_EQ(TimeUtils::GetLocalSecondTime(), 86400 - c.offset) << c.tz;
    // The clock stands at local midnight, so the start of the day is the present instant as well.
    EXPECT_EQ(TimeUtils::GetLocalCurrentDateSeconds(), 86400 - c.offset) << c.tz;
  }
}

TEST_F(TimeUtilsClockTest, CurrentReadingsAreUnixTime) {
  SetZone("UTC-8");
  SetNowMillis(1709668800999);  // 2024-03-05 20:00:00.999 UTC, 04:00 on 6 March locally
  // The 999 milliseconds are cut off, not rounded up.
  EXPECT_EQ(TimeUtils::GetLocalSecondTime(), 1709668800);
  EXPECT_EQ(TimeUtils::GetLocalMillisecondTime(), 1709668800999);
  EXPECT_EQ(TimeUtils::GetUTCCurrentMilliSecondsTimeStamp(), 1709668800999);
  EXPECT_EQ(TimeUtils::UTCCurrent(), 1709668800);
  EXPECT_EQ(TimeUtils::GetTimeStampSecond(), 1709668800);
  // The start of the local day as unix time: the clock reads 04:00, so 4 hours go off, 1709668800
  // - 14400.
  EXPECT_EQ(TimeUtils::GetLocalCurrentDateSeconds(), 1709654400);
}

TEST_F(TimeUtilsClockTest, DateTextsUseTheLocalDate) {
  struct Case { const char* tz; std::int64_t now; const char* date; const char* year; int month; };
  // Each instant is read in two zones. 16:30 UTC on 4 March is already 00:30 on the 5th eight
  // hours ahead, and the December instant moves the month and the year as well.
  const Case cases[] = {
      {"UTC-8", 1709569800000, "20240305", "2024", 3},  // 2024-03-04 16:30 UTC
      {"UTC", 1709569800000, "20240304", "2024", 3},
      {"UTC-8", 1704038400000, "20240101", "2024", 1},  // 2023-12-31 16:00 UTC
      {"UTC", 1704038400000, "20231231", "2023", 12},
  };
  for (const auto& c : cases) {
    SetZone(c.tz);
    SetNowMillis(c.now);
    EXPECT_EQ(TimeUtils::GetDateStrVelmo(), c.date) << c.tz << " " << c.now;
    EXPECT_EQ(TimeUtils::GetYearStrVelmo(), c.year) << c.tz << " " << c.now;
    EXPECT_EQ(TimeUtils::GetYearVelmo(), std::stoi(c.year)) << c.tz << " " << c.now;
    EXPECT_EQ(TimeUtils::GetMonthVelmo(), c.month) << c.tz << " " << c.now;
  }
}

} // namespace
