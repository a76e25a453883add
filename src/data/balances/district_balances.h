#pragma once

#include <array>
#include <optional>

#include "data/balances/district_balance.h"
#include "data/types/district_type.h"
#include "data/types/town_type.h"

namespace Balances {

class DistrictBalances {
 public:
  DistrictBalances();

  // A town or district without an entry is a programming error: std::out_of_range.
  const DistrictBalance& GetBalance(Data::Types::TownType town, Data::Types::DistrictType type) const;

 private:
  // Optional only so the table can be filled row by row; every entry is set by the constructor.
  std::array<std::array<std::optional<DistrictBalance>, 3>, 2> _districtBalances;
};

}  // namespace Balances
