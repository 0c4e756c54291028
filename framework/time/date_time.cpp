/*
 * Converts between calendar fields and a count of milliseconds from 1970-01-01 00:00.
 * FromReadingMillis and ReadingMillis undo each other for valid dates, and the Add methods go
 * through both: fields to count, add, count back to fields, so carries over months and leap years
 * come from the chrono calendar. The kind is only carried along and never shifts the count.
 */
#include "framework/time/date_time.hpp"

#include <chrono>
#include <cstdio>

#include "engine/time/clock.hpp"

namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;

} // namespace

DateTime DateTime::Now() {
  const std::int64_t millis = engine::WallClock::UnixMillis();
  // Floor, unlike integer division, rounds down for negative values too: -1 ms belongs to second
  // -1, not 0.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(millis)).count();
  const std::int64_t offset = engine::WallClock::LocalOffsetSeconds(seconds);
  // Adding the offset turns Unix time into the local reading: with an offset of 3600, instant 0
  // reads 01:00.
  return FromReadingMillis(millis + offset * 1000, DateTimeKind::Local);
}

DateTime DateTime::UtcNow() { return FromReadingMillis(engine::WallClock::UnixMillis(), DateTimeKind::Utc); }

DateTime DateTime::FromReadingMillis(std::int64_t millis, DateTimeKind kind) {
  using namespace std::chrono;
  const sys_time<milliseconds> instant{milliseconds(millis)};
  // Flooring keeps inDay within 0..86399999 before 1970 as well: -1 ms gives 1969-12-31 and
  // 86399999, which splits into 23:59:59.999.
  const sys_days date = floor<days>(instant);
  const year_month_day ymd{date};
  const std::int64_t inDay = (instant - date).count();
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(inDay / 3'600'000),
          static_cast<int>(inDay / 60'000 % 60),
          static_cast<int>(inDay / 1000 % 60),
          static_cast<int>(inDay % 1000),
          kind};
}

std::int64_t DateTime::ReadingMillis() const {
  using namespace std::chrono;
  const sys_days date{std::chrono::year(year) / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
  const std::int64_t dayCount = date.time_since_epoch().count();
  return dayCount * kMillisPerDay + hour * 3'600'000LL + minute * 60'000LL + second * 1000LL + millisecond;
}

// A reading of -1500 ms gives -1, and one of -500 ms gives 0.
std::int64_t DateTime::ReadingSeconds() const { return ReadingMillis() / 1000; }

DateTime DateTime::AddMilliseconds(std::int64_t millis) const {
  return FromReadingMillis(ReadingMillis() + millis, kind);
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const { return AddMilliseconds(seconds * 1000); }

// A day is a fixed length of reading, so the clock time stays the same even when a local date
// crosses a daylight saving change.
DateTime DateTime::AddDays(std::int64_t days) const { return AddMilliseconds(days * kMillisPerDay); }

std::ostream& operator<<(std::ostream& os, const DateTime& value) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", value.year, value.month, value.day,
                value.hour, value.minute, value.second, value.millisecond);
  const char* kind = value.kind == DateTimeKind::Utc     ? " UTC"
                     : value.kind == DateTimeKind::Local ? " local"
                                                         : "";
  return os << text << kind;
}
