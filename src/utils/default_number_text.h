#pragma once

#include <string>

namespace Utils::Utils {

// The text a number gets when it is written without a format, the way the game's texts were designed:
// the fewest digits that read back as the same value, plain digits while the number has no more
// significant digits than the type holds exactly (15 for a double, 7 for a float), scientific notation
// beyond that or below 0.0001, with a signed exponent of at least two digits.
//   250 → "250", 0.6 → "0.6", 1e16 → "1E+16", 0.000015 → "1.5E-05", 1234567.0f → "1234567",
//   1e7f → "1E+07". Not-a-number is "NaN", infinities "Infinity" and "-Infinity"; negative zero "-0".
std::string DoubleText(double value);
std::string FloatText(float value);

}  // namespace Utils::Utils
