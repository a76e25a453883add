#pragma once

#include <cstdint>

namespace Data::Models {

// The current stake of a spin, in tokens.
struct SlotMachineModel {
  std::int32_t spinPrice = 0;
};

}  // namespace Data::Models
