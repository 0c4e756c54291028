#pragma once

#include "framework/time/date_time.hpp"

namespace VelmoUtils {

// Second stamps of date-times, by the same rule as QORV::TimeUtils::DateTimeToTimeStamp.
class TimeUtils final {
 public:
  static constexpr DateTime epochStart{1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc};

  TimeUtils() = delete;

  // Seconds from 1970-01-01 00:00 to the reading, its zone ignored.
  static long long DateTimeToSecondStamp(const DateTime& dateTime);
};

} // namespace VelmoUtils
