/*
 * Reads the wall clock as stamps or local date parts, and turns second counts into clock texts.
 * The UTC stamps chain down to GetUTCCurrentMilliSecondsTimeStamp, while the date getters start
 * from DateTime::Now. SecondTimeFormatToString answers zero and negative times itself, then picks
 * one of the three formatters, which split the count by division and remainder.
 */
#include "framework/time/qorv_time_utils.hpp"

#include <cstdio>

#include "engine/time/clock.hpp"

namespace QORV {
namespace {

// A "0" goes in front only when the caller's condition holds, not by digit count.
std::string Padded(long long value, bool pad) {
  // The condition must hold only for one-digit values: 5 becomes "05", but 12 would become "012".
  std::string text = std::to_string(value);
  if (pad) text.insert(text.begin(), '0');
  return text;
}

std::string Digits(int value, int width) {
  char text[16];
  // The width is a minimum: 7 at width 2 gives "07", and a longer number is not cut.
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

} // namespace

long long TimeUtils::GetLocalSecondTime() { return engine::WallClock::UnixSeconds(); }

long long TimeUtils::GetLocalMillisecondTime() { return engine::WallClock::UnixMillis(); }

long long TimeUtils::GetLocalCurrentDateSeconds() { return engine::WallClock::LocalMidnightUnixSeconds(); }

long long TimeUtils::GetUTCCurrentMilliSecondsTimeStamp() {
  // epochStart reads as 0, so the difference equals the UTC reading itself.
  return DateTime::UtcNow().ReadingMillis() - epochStart.ReadingMillis();
}

long long TimeUtils::UTCCurrent() { return GetUTCCurrentMilliSecondsTimeStamp() / 1000; }

long long TimeUtils::GetTimeStampSecond() { return UTCCurrent(); }

std::string TimeUtils::GetDateStrVelmo() {
  // One reading supplies all three parts, so they agree even when midnight passes during the call.
  const DateTime now = DateTime::Now();
  return Digits(now.year, 4) + Digits(now.month, 2) + Digits(now.day, 2);
}

std::string TimeUtils::GetYearStrVelmo() { return Digits(DateTime::Now().year, 4); }

int TimeUtils::GetMonthVelmo() { return DateTime::Now().month; }

int TimeUtils::GetYearVelmo() { return DateTime::Now().year; }

// The result takes the Utc kind from epochStart: 86400 gives 1970-01-02 00:00 UTC.
DateTime TimeUtils::TimeStampToDateTime(long long totalSeconds) { return epochStart.AddSeconds(totalSeconds); }

long long TimeUtils::DateTimeToTimeStamp(const DateTime& dateTime) { return dateTime.ReadingSeconds(); }

std::string TimeUtils::SecondTimeFormatToString(long long time, TIME_FORMAT_TYPE formatype) {
  if (time <= 0) return formatype == HHMMSS ? "00:00:00" : "00:00";
  switch (formatype) {
    case HHMM:
      return GetHHMMTimeFormat(time);
    case MMSS:
      return GetMMSSTimeFormat(time);
    default:
      return GetHHMMSSTimeFormat(time);
  }
}

std::string TimeUtils::GetHHMMTimeFormat(long long time) {
  const long long hours = time / 3600;
  const long long rest = time % 3600;
  // A started minute counts as a whole one and does not carry into the hours: 3661 leaves rest 61,
  // so 2 minutes and "01:02".
  const long long minutes = rest / 60 + (rest % 60 > 0 ? 1 : 0);
  return Padded(hours, time < 36000) + ":" + Padded(minutes, minutes <= 9);
}

std::string TimeUtils::GetMMSSTimeFormat(long long time) {
  const long long minutes = time / 60;
  const long long seconds = time % 60;
  return Padded(minutes, time < 600) + ":" + Padded(seconds, seconds < 10);
}

std::string TimeUtils::GetHHMMSSTimeFormat(long long time) {
  if (time <= 0) return "00:00:00";
  const long long hours = time / 3600;
  const long long rest = time % 3600;
  const long long minutes = rest / 60;
  const long long seconds = rest % 60;
  // Both limits are in seconds: 36000 is ten hours and 600 is ten minutes. For 3725, rest is 125,
  // which gives "01:02:05".
  return Padded(hours, time < 36000) + ":" + Padded(minutes, rest < 600) + ":" + Padded(seconds, seconds < 10);
}

} // namespace QORV
