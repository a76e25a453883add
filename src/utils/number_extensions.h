#pragma once

#include <string>

#include "utils/big_number.h"

// The game's extension helpers live in namespace Utils::Extensions, its plain helpers in Utils::Utils.
// Inside namespace Utils the inner name Utils hides the outer one: write ::Utils::... there.
namespace Utils::Extensions {

// Integer powers by repeated squaring; callers pass power >= 0.
BigNumber Elevate(const BigNumber& baseOfPower, int power);
float Elevate(float baseOfPower, int power);

// Cuts (does not round) to `precision` decimals: Round(1.239, 2) = 1.23.
float Round(float number, int precision);
double Round(double number, int precision);

// Same as Utils::Utils::GenerateTimeText(seconds).
std::string ToTimeText(int seconds);

}  // namespace Utils::Extensions
