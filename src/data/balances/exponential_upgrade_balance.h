#pragma once

#include "data/balances/i_upgrade_balance.h"
#include "utils/big_number.h"

namespace Balances {

// Prices that grow by a constant factor a level: baseUpgradeCost × baseOfCostPower^(level − 1).
class ExponentialUpgradeBalance : public IUpgradeBalance {
 public:
  ExponentialUpgradeBalance(int maxLevel, float baseUpgradeCost, BigNumber baseOfCostPower)
      : _maxLevel(maxLevel), _baseUpgradeCost(baseUpgradeCost), _baseOfCostPower(baseOfCostPower) {}

  BigNumber GetUpgradeCost(int level) const override;
  int GetMaxLevel() const override { return _maxLevel; }

 private:
  int _maxLevel;
  float _baseUpgradeCost;
  BigNumber _baseOfCostPower;
};

}  // namespace Balances
