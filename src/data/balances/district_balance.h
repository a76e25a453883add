#pragma once

#include <string>
#include <utility>

#include "data/balances/district_income_balance.h"
#include "utils/big_number.h"

namespace Balances {

// One district: its name (also its analytics name), the price of the region that follows it (the next
// district, or the next town after the last one) and its own income upgrade.
class DistrictBalance {
 public:
  DistrictBalance(std::string name, BigNumber nextRegionUnlockCost, DistrictIncomeBalance districtIncomeBalance)
      : _name(std::move(name)),
        _nextRegionUnlockCost(nextRegionUnlockCost),
        _districtIncomeBalance(std::move(districtIncomeBalance)) {}

  const std::string& Name() const { return _name; }
  const BigNumber& NextRegionUnlockCost() const { return _nextRegionUnlockCost; }
  const DistrictIncomeBalance& GetDistrictIncomeBalance() const { return _districtIncomeBalance; }

 private:
  std::string _name;
  BigNumber _nextRegionUnlockCost;
  DistrictIncomeBalance _districtIncomeBalance;
};

}  // namespace Balances
