#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/models/building_model.h"
#include "data/types/district_type.h"
#include "utils/big_number.h"

namespace Data::Models {

// One opened district. Buildings are held by pointer so a proxy's reference to a building stays valid
// while the list grows.
struct DistrictModel {
  Types::DistrictType districtType = Types::DistrictType::District1;
  std::vector<std::unique_ptr<BuildingModel>> buildingModels;
  BigNumber nextRegionPurchaseDollars;
  std::int32_t incomeUpgradeLevel = 1;
};

}  // namespace Data::Models
