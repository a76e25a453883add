#pragma once

#include <string>

namespace Utils::Utils {

// A count as a short text: 999, 1.23K, 12.3K, 123K, 1.23M, 12.3M. Cut, not rounded, in single precision.
std::string NumberToString(int number);

}  // namespace Utils::Utils
