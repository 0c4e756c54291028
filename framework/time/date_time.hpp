#pragma once

#include <compare>
#include <cstdint>
#include <ostream>

// Which zone a date-time's reading is in; it never takes part in comparisons.
enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date with a clock reading to the millisecond. The default, 0001-01-01 00:00,
// is the earliest date-time. Fields are expected to form a valid date.
struct DateTime {
  int year = 1;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  // Local and UTC now, both read from engine::WallClock.
  static DateTime Now();
  static DateTime UtcNow();

  // The reading that many milliseconds after 1970-01-01 00:00 (before it when negative).
  static DateTime FromReadingMillis(std::int64_t millis, DateTimeKind kind);
  // Milliseconds from 1970-01-01 00:00 to this reading, the kind ignored: Unix time for a UTC
  // date-time, local wall-clock time for a local one.
  std::int64_t ReadingMillis() const;
  // The same in whole seconds, truncated toward zero.
  std::int64_t ReadingSeconds() const;

  DateTime AddMilliseconds(std::int64_t millis) const;
  DateTime AddSeconds(std::int64_t seconds) const;
  DateTime AddDays(std::int64_t days) const;

  // Compare the readings only, as two date-times of different kinds are still two readings.
  bool operator==(const DateTime& other) const { return ReadingMillis() == other.ReadingMillis(); }
  std::strong_ordering operator<=>(const DateTime& other) const {
    return ReadingMillis() <=> other.ReadingMillis();
  }
};

// "yyyy-MM-dd HH:mm:ss.fff" and the kind, for test messages and logs.
std::ostream& operator<<(std::ostream& os, const DateTime& value);
