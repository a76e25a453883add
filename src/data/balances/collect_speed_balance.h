/*
 * Works out how long a token collect and a dollar transfer take at an upgrade level, dividing each
 * base duration by its own power raised to level − 1. Price and maximum level come from the base
 * class, and the level passed in is not clamped to that maximum.
 */
#pragma once

#include "data/balances/exponential_upgrade_balance.h"
#include "utils/number_extensions.h"

namespace Balances {

// Collecting faster shortens both the token hand-over and the dollar transfer.
class CollectSpeedBalance final : public ExponentialUpgradeBalance {
 public:
  CollectSpeedBalance(int maxLevel, float baseUpgradeCost, BigNumber baseOfCostPower,
                      float baseOfTokenCollectDuration, float baseOfTokenCollectDurationPower,
                      float baseOfDollarTransferDuration, float baseOfDollarTransferDurationPower)
      : ExponentialUpgradeBalance(maxLevel, baseUpgradeCost, baseOfCostPower),
        _baseOfTokenCollectDuration(baseOfTokenCollectDuration),
        _baseOfTokenCollectDurationPower(baseOfTokenCollectDurationPower),
        _baseOfDollarTransferDuration(baseOfDollarTransferDuration),
        _baseOfDollarTransferDurationPower(baseOfDollarTransferDurationPower) {}

  // Seconds.
  float GetTokenCollectDuration(int level) const {
    // Level 1 has exponent 0 and so gives the base duration; a base of 2 s with power 1.25 gives 2
    // ÷ 1.5625 = 1.28 s at level 3.
    return _baseOfTokenCollectDuration / ::Utils::Extensions::Elevate(_baseOfTokenCollectDurationPower, level - 1);
  }
  // Seconds.
  float GetDollarTransferDuration(int level) const {
    return _baseOfDollarTransferDuration /
           ::Utils::Extensions::Elevate(_baseOfDollarTransferDurationPower, level - 1);
  }

 private:
  float _baseOfTokenCollectDuration;
  float _baseOfTokenCollectDurationPower;
  float _baseOfDollarTransferDuration;
  float _baseOfDollarTransferDurationPower;
};

}  // namespace Balances
