#pragma once

#include <cstdint>

namespace Data::Types {

// Saved as its number: the values are part of the save file and never change.
enum class DistrictType : std::int32_t {
  District1 = 0,
  District2 = 1,
  District3 = 2,
};

}  // namespace Data::Types
