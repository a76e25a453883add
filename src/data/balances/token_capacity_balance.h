/*
 * Gives the number of tokens that can be carried at an upgrade level, growing a base capacity
 * exponentially; price and maximum level come from the base class.
 */
#pragma once

#include <cmath>

#include "data/balances/exponential_upgrade_balance.h"
#include "utils/number_extensions.h"

namespace Balances {

class TokenCapacityBalance final : public ExponentialUpgradeBalance {
 public:
  TokenCapacityBalance(int maxLevel, float baseUpgradeCost, BigNumber baseOfCostPower, int baseCapacity,
                       float baseOfCapacityPower)
      : ExponentialUpgradeBalance(maxLevel, baseUpgradeCost, baseOfCostPower),
        _baseCapacity(baseCapacity),
        _baseOfCapacityPower(baseOfCapacityPower) {}

  // Multiplied in single precision, then rounded to the nearest whole token, ties to even.
  int GetTokenCapacity(int level) const {
    const float capacity =
        static_cast<float>(_baseCapacity) * ::Utils::Extensions::Elevate(_baseOfCapacityPower, level - 1);
    // A base of 5 with power 1.5 gives 7.5 at level 2, rounded to 8, while a base of 3 gives 4.5,
    // rounded to 4.
    return static_cast<int>(std::nearbyint(capacity));
  }

 private:
  int _baseCapacity;
  float _baseOfCapacityPower;
};

}  // namespace Balances
