/*
 * Powers come from one shared template, and cutting to decimals scales by a power of ten, drops
 * the fraction through a 32-bit integer and divides back.
 */
#include "utils/number_extensions.h"

#include "utils/time_text.h"
#include "utils/truncate_to_int32.h"

namespace Utils::Extensions {

namespace {

// The same squaring recursion for every number type, so float and double results agree step by step.
template <class Number>
Number Power(Number baseOfPower, int power) {
  if (power == 0) return Number(1.0);
  if (power == 1) return baseOfPower;
  // For power 5, half is the base squared; squaring it gives the fourth power and the odd step
  // multiplies by the base once more.
  const Number half = Power(baseOfPower, power / 2);
  Number result = half * half;
  if (power % 2 != 0) result = result * baseOfPower;
  return result;
}

}  // namespace

BigNumber Elevate(const BigNumber& baseOfPower, int power) { return Power(baseOfPower, power); }

float Elevate(float baseOfPower, int power) { return Power(baseOfPower, power); }

float Round(float number, int precision) {
  const float factor = Elevate(10.0f, precision);
  return static_cast<float>(TruncateToInt32(number * factor)) / factor;
}

double Round(double number, int precision) {
  // Elevate would pick its float overload here and compute the factor in single precision.
  const double factor = Power(10.0, precision);
  return static_cast<double>(TruncateToInt32(number * factor)) / factor;
}

std::string ToTimeText(int seconds) { return ::Utils::Utils::GenerateTimeText(seconds); }

}  // namespace Utils::Extensions
