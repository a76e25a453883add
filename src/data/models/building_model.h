#pragma once

#include <cstdint>

#include "utils/big_number.h"

namespace Data::Models {

// One building of a district: bought or not, what has been paid towards it, the tokens lying ready.
struct BuildingModel {
  bool isPurchased = false;
  BigNumber dollars;
  std::int32_t tokens = 0;
};

}  // namespace Data::Models
