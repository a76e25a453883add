#pragma once

#include "data/balances/exponential_upgrade_balance.h"

namespace Balances {

// The income upgrade of a district: each level adds a fixed percentage to its buildings' production.
class DistrictIncomeBalance final : public ExponentialUpgradeBalance {
 public:
  DistrictIncomeBalance(int maxLevel, float baseUpgradeCost, BigNumber baseOfCostPower, float basePercent,
                        float percentsPerLevel)
      : ExponentialUpgradeBalance(maxLevel, baseUpgradeCost, baseOfCostPower),
        _basePercent(basePercent),
        _percentsPerLevel(percentsPerLevel) {}

  // 1 + (basePercent + percentsPerLevel × (level − 1)) ÷ 100.
  float GetDistrictIncomeMultiplier(int level) const {
    return 1.f + (_basePercent + _percentsPerLevel * static_cast<float>(level - 1)) / 100.f;
  }

 private:
  float _basePercent;
  float _percentsPerLevel;
};

}  // namespace Balances
