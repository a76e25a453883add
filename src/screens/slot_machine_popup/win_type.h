#pragma once

#include <cstdint>

namespace Screens::SlotMachinePopup {

// How a spin is celebrated. The values are fixed: the tutorial and the analytics tools read them.
enum class WinType : std::int32_t {
  Good = 0,     // no two reels agree: the base reward, no blink
  BigWin = 1,   // a pair
  Jackpot = 2,  // three alike
};

// From the number of reels that agree (1 when none do).
constexpr WinType WinTypeForMatchCount(int matchCount) {
  if (matchCount >= 3) return WinType::Jackpot;
  if (matchCount == 2) return WinType::BigWin;
  return WinType::Good;
}

// The value's name ("BigWin"), or "WinType(?)" for a value outside the list.
const char* ToString(WinType winType);

}  // namespace Screens::SlotMachinePopup
