#pragma once

#include <cstdint>
#include <string>

namespace Utils::Utils {

// Whole seconds since 1970-01-01 00:00:00 UTC by the engine's UTC clock, cut toward zero. This is the
// form saved times take.
int32_t GetCurrentUtcTime();

// A duration as the game shows it: 45s, 1m 1s, 2m, 2h 5m, 2h, 3d, 1d 0h 30m.
std::string GenerateTimeText(int timeInSeconds);

// A countdown as minutes and two-digit seconds, "m:ss": 59 s → "0:59", 60 s → "1:00", 61.7 s → "1:01"
// (part seconds are cut, so the text changes when a whole second has passed). Minutes are not wrapped at
// an hour (3600 s → "60:00"); a negative or NaN time reads "0:00".
std::string MinutesSecondsText(double seconds);

}  // namespace Utils::Utils
