#pragma once

#include <cstdint>

namespace Data::Types {

// Saved as its number: the values are part of the save file and never change.
enum class TownType : std::int32_t {
  Town1 = 0,
  Town2 = 1,
};

}  // namespace Data::Types
