#pragma once

#include <string>

#include "framework/time/date_time.hpp"

namespace QORV {

// Readings of the wall clock and the clock texts the screens show. Two clocks are in play:
// Unix time, and local wall-clock seconds (the local reading counted from 1970 as if UTC).
class TimeUtils final {
 public:
  enum TIME_FORMAT_TYPE { HHMMSS = 0, MMSS = 1, HHMM = 2 };

  static constexpr DateTime epochStart{1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc};

  TimeUtils() = delete;

  // Unix seconds and milliseconds, despite the names.
  static long long GetLocalSecondTime();
  static long long GetLocalMillisecondTime();
  // Unix seconds of the past local midnight.
  static long long GetLocalCurrentDateSeconds();
  static long long GetUTCCurrentMilliSecondsTimeStamp();
  static long long UTCCurrent();
  static long long GetTimeStampSecond();

  // Current local date: "yyyyMMdd", "yyyy", month 1..12, year.
  static std::string GetDateStrVelmo();
  static std::string GetYearStrVelmo();
  static int GetMonthVelmo();
  static int GetYearVelmo();

  static DateTime TimeStampToDateTime(long long totalSeconds);
  // Seconds from 1970-01-01 00:00 to the reading, its zone ignored: a local date-time gives
  // local wall-clock seconds, not Unix time.
  static long long DateTimeToTimeStamp(const DateTime& dateTime);

  // Zero or less gives "00:00:00" for HHMMSS and "00:00" otherwise.
  static std::string SecondTimeFormatToString(long long time, TIME_FORMAT_TYPE formatype);
  // Minutes are rounded up, so 3599 gives "00:60": stored layouts and screens rely on it.
  static std::string GetHHMMTimeFormat(long long time);
  // Minutes do not wrap at 60: 3700 gives "61:40".
  static std::string GetMMSSTimeFormat(long long time);
  // Hours do not wrap: 360000 gives "100:00:00".
  static std::string GetHHMMSSTimeFormat(long long time);
};

} // namespace QORV
