#pragma once

#include <cstdint>
#include <string>

namespace Utils::Utils {

// Whole seconds since 1970-01-01 00:00:00 UTC by the engine's UTC clock, cut toward zero. This is the
// form saved times take.
int32_t GetCurrentUtcTime();

// A duration as the game shows it: 45s, 1m 1s, 2m, 2h 5m, 2h, 3d, 1d 0h 30m.
std::string GenerateTimeText(int timeInSeconds);

}  // namespace Utils::Utils
