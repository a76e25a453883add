#include "utils/round_to_even.h"

#include <algorithm>
#include <cmath>

namespace Utils::Extensions {

namespace {

// std::nearbyint rounds in the current rounding mode, which the game never changes from the default:
// to nearest, ties to even.
template <class Number>
Number Round(Number value, int decimals, int maxDecimals, Number largest) {
  if (!(std::fabs(value) < largest)) return value;
  Number scale = 1;
  for (int i = std::clamp(decimals, 0, maxDecimals); i > 0; --i) scale *= 10;
  return std::nearbyint(value * scale) / scale;
}

}  // namespace

double RoundToEven(double value, int decimals) { return Round(value, decimals, 15, 1e16); }

float RoundToEven(float value, int decimals) { return Round(value, decimals, 6, 1e8f); }

}  // namespace Utils::Extensions
