#include "engine/time/clock.hpp"

#include <chrono>
#include <ctime>
#include <mutex>
#include <utility>

#include "engine/util/process_static.hpp"

namespace engine {

std::int64_t SystemClock::UnixMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

OffsetClock::OffsetClock(std::int64_t startUnixMillis, std::function<double()> elapsedSeconds)
    : start_(startUnixMillis), elapsed_(std::move(elapsedSeconds)) {}

std::int64_t OffsetClock::UnixMillis() const {
  if (!elapsed_) return start_;
  return start_ + static_cast<std::int64_t>(elapsed_() * 1000.0);
}

namespace WallClock {
namespace {

struct CurrentClock {
  std::mutex mutex;
  std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
};

CurrentClock& Holder() {
  return ProcessStatic<CurrentClock>(ResetStep::WallClock, [] { Set(nullptr); });
}

std::shared_ptr<Clock> Snapshot() {
  auto& holder = Holder();
  std::lock_guard lock(holder.mutex);
  return holder.clock;
}

// TZ is read again on every call: tests and scripts change it while the process runs.
std::tm LocalTm(std::int64_t unixSeconds) {
  tzset();
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// Unix seconds of 00:00 on the given local day; mktime resolves day overflow and DST, and a
// midnight skipped by a DST jump resolves to the moment the day begins.
std::int64_t LocalDayStart(int year, int month, int day) {
  tzset();
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm));
}

} // namespace

Clock& Current() {
  auto& holder = Holder();
  std::lock_guard lock(holder.mutex);
  return *holder.clock;
}

void Set(std::shared_ptr<Clock> clock) {
  if (!clock) clock = std::make_shared<SystemClock>();
  auto& holder = Holder();
  std::lock_guard lock(holder.mutex);
  holder.clock = std::move(clock);
}

std::int64_t UnixMillis() { return Snapshot()->UnixMillis(); }

std::int64_t UnixSeconds() {
  // Floor, so an instant just before 1970 belongs to the second before it.
  const std::int64_t millis = UnixMillis();
  return millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
}

std::int64_t LocalWallSeconds() {
  const std::int64_t now = UnixSeconds();
  return now + LocalOffsetSeconds(now);
}

std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds) {
  return static_cast<std::int64_t>(LocalTm(unixSeconds).tm_gmtoff);
}

LocalDateTime ToLocal(std::int64_t unixSeconds) {
  const std::tm tm = LocalTm(unixSeconds);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::int64_t FromLocal(const LocalDateTime& local) {
  tzset();
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm));
}

std::int64_t LocalMidnightUnixSeconds() {
  const LocalDateTime today = ToLocal(UnixSeconds());
  return LocalDayStart(today.year, today.month, today.day);
}

std::int64_t NextLocalMidnightUnixSeconds() {
  const LocalDateTime today = ToLocal(UnixSeconds());
  return LocalDayStart(today.year, today.month, today.day + 1);
}

} // namespace WallClock

} // namespace engine
