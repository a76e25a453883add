/*
 * Turns second counts into short display texts and reads the current UTC time as an Int32. The
 * clock reading and the countdown both go through TruncateToInt32, so a double beyond the Int32
 * range saturates there. The duration text works in whole numbers throughout.
 */
#include "utils/time_text.h"

#include "engine/core/utc_clock.h"
#include "utils/truncate_to_int32.h"

namespace Utils::Utils {

int32_t GetCurrentUtcTime() { return TruncateToInt32(engine::UtcClock().NowSeconds()); }

std::string GenerateTimeText(int timeInSeconds) {
  constexpr int64_t SecondsPerMinute = 60;
  constexpr int64_t SecondsPerHour = 60 * SecondsPerMinute;
  constexpr int64_t SecondsPerDay = 24 * SecondsPerHour;

  const int64_t total = timeInSeconds;
  // The limit is inclusive: 60 gives "60s", and 61 is the first to be split, as "1m 1s".
  if (total >= 0 && total <= SecondsPerMinute) return std::to_string(total) + "s";

  // Split like a duration: each part keeps the sign of the total, so a negative input stays readable
  // rather than wrapping.
  const int64_t days = total / SecondsPerDay;
  const int64_t hours = total / SecondsPerHour % 24;
  const int64_t minutes = total / SecondsPerMinute % 60;
  const int64_t seconds = total % SecondsPerMinute;

  if (hours > 0 && total < SecondsPerDay) {
    if (minutes == 0) return std::to_string(hours) + "h";
    return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
  }
  if (total >= SecondsPerDay) {
    // Zero hours are dropped only together with zero minutes: 86400 gives "1d", 88200 gives "1d 0h
    // 30m".
    if (hours == 0 && minutes == 0) return std::to_string(days) + "d";
    return std::to_string(days) + "d " + std::to_string(hours) + "h " + std::to_string(minutes) + "m";
  }
  if (seconds == 0) return std::to_string(minutes) + "m";
  return std::to_string(minutes) + "m " + std::to_string(seconds) + "s";
}

std::string MinutesSecondsText(double seconds) {
  // The comparison is false for NaN too, so the digit arithmetic below never meets a negative
  // number.
  const int32_t whole = seconds > 0.0 ? TruncateToInt32(seconds) : 0;
  const int32_t secondsPart = whole % 60;
  std::string text = std::to_string(whole / 60);
  text.push_back(':');
  text.push_back(static_cast<char>('0' + secondsPart / 10));
  text.push_back(static_cast<char>('0' + secondsPart % 10));
  return text;
}

}  // namespace Utils::Utils
