#pragma once

#include <cstdint>

namespace Data::Types {

// The symbols of a slot machine's reels, in declaration order (the draw picks an index into this order).
enum class SlotType : std::int32_t {
  Cherry = 0,
  Banana = 1,
  Coconut = 2,
  GoldenMonkey = 3,
};

inline constexpr int SlotTypeCount = 4;

const char* ToString(SlotType slotType);

}  // namespace Data::Types
