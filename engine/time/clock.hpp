#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Source of the wall-clock time. The game reads the date only through the current clock,
// so tests and scripts can set and advance it.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since 1970-01-01 00:00 UTC.
  virtual std::int64_t UnixMillis() const = 0;
};

// The machine's real clock.
class SystemClock final : public Clock {
 public:
  std::int64_t UnixMillis() const override;
};

// A clock that only moves when told to.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t unixMillis = 0) : millis_(unixMillis) {}
  std::int64_t UnixMillis() const override { return millis_; }
  void SetUnixMillis(std::int64_t unixMillis) { millis_ = unixMillis; }
  void AdvanceMillis(std::int64_t delta) { millis_ += delta; }

 private:
  std::int64_t millis_;
};

// Starts at a given instant and advances with an elapsed-seconds source (game time for --clock).
class OffsetClock final : public Clock {
 public:
  OffsetClock(std::int64_t startUnixMillis, std::function<double()> elapsedSeconds);
  std::int64_t UnixMillis() const override;

 private:
  std::int64_t start_;
  std::function<double()> elapsed_;
};

// Another clock moved forward by a total shift: how scripts move the date without losing
// the base clock's own pace.
class ShiftedClock final : public Clock {
 public:
  explicit ShiftedClock(std::shared_ptr<Clock> base) : base_(std::move(base)) {}
  std::int64_t UnixMillis() const override { return base_->UnixMillis() + shift_; }
  void ShiftMillis(std::int64_t delta) { shift_ += delta; }

 private:
  std::shared_ptr<Clock> base_;
  std::int64_t shift_ = 0;
};

// A local calendar reading (in the zone from TZ).
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// The process-wide current clock and the readings derived from it. The time zone is the
// process's, taken from TZ.
namespace WallClock {

// 9999-12-31T23:59:59Z: the last second a date of four-digit years can name. A clock set or
// moved past it is refused where it is asked for (the command line, scripts); far beyond it
// the milliseconds overflow.
inline constexpr std::int64_t kLatestUnixSeconds = 253402300799;

Clock& Current();
// Replaces the current clock; nullptr restores the system clock.
void Set(std::shared_ptr<Clock> clock);

std::int64_t UnixMillis();
std::int64_t UnixSeconds();
// The local clock reading counted from 1970-01-01 00:00 as if it were UTC:
// 28800 more than UnixSeconds() in a zone 8 hours ahead.
std::int64_t LocalWallSeconds();
// Offset of the local zone from UTC in seconds at the given instant.
std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds);
// Local calendar reading of an instant, and back (the latter as mktime resolves it).
LocalDateTime ToLocal(std::int64_t unixSeconds);
std::int64_t FromLocal(const LocalDateTime& local);
// Unix seconds of the past and of the next local midnight, seen from now.
std::int64_t LocalMidnightUnixSeconds();
std::int64_t NextLocalMidnightUnixSeconds();

} // namespace WallClock

} // namespace engine
