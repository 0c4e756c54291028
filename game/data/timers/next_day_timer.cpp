#include "game/data/timers/next_day_timer.hpp"

#include "framework/time/date_time.hpp"
#include "framework/time/qorv_time_utils.hpp"

namespace Test_Version {

double _NextDayTimer::getSurplusTime() {
  // Both ends on the local wall clock, the clock the daily resets use.
  const DateTime now = DateTime::Now();
  const DateTime tomorrow = DateTime{now.year, now.month, now.day, 0, 0, 0, 0, DateTimeKind::Local}.AddDays(1);
  return static_cast<double>(QORV::TimeUtils::DateTimeToTimeStamp(tomorrow) - QORV::TimeUtils::DateTimeToTimeStamp(now));
}

} // namespace Test_Version
