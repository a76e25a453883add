#pragma once

#include <cstdint>
#include <optional>

namespace Data::Models {

// The player character. X and Z stay empty until a position has been saved once.
struct CharacterModel {
  std::optional<float> X;
  std::optional<float> Z;
  std::int32_t movementSpeedLevel = 0;
  std::int32_t collectSpeedLevel = 0;
  std::int32_t tokenCapacityLevel = 0;
};

}  // namespace Data::Models
