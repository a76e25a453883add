#pragma once

#include <array>
#include <vector>

#include "data/balances/building_balance.h"
#include "data/types/district_type.h"
#include "data/types/town_type.h"

namespace Balances {

// The buildings of every district of every town, in the order of the district's saved building list.
class BuildingBalances {
 public:
  BuildingBalances();

  // A town, district or index without an entry is a programming error: std::out_of_range.
  const BuildingBalance& GetBalance(Data::Types::TownType town, Data::Types::DistrictType districtType,
                                    int index) const;
  int GetBuildingsInDistrictCount(Data::Types::TownType town, Data::Types::DistrictType districtType) const;

 private:
  using DistrictBuildings = std::array<std::vector<BuildingBalance>, 3>;

  const std::vector<BuildingBalance>& Buildings(Data::Types::TownType town,
                                                Data::Types::DistrictType districtType) const;

  std::array<DistrictBuildings, 2> _buildingBalances;
};

}  // namespace Balances
