/*
 * Turns a date-time into whole seconds by delegating to DateTime::ReadingSeconds.
 */
#include "framework/time/velmo_time_utils.hpp"

namespace VelmoUtils {

long long TimeUtils::DateTimeToSecondStamp(const DateTime& dateTime) { return dateTime.ReadingSeconds(); }

} // namespace VelmoUtils
