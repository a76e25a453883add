#pragma once

#include <cstdint>

namespace Utils {

// A number cut toward zero to an Int32, as the game's whole-second times and cut decimals need. A plain
// cast is undefined outside the Int32 range; here such values saturate and NaN reads as 0.
constexpr int32_t TruncateToInt32(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace Utils
