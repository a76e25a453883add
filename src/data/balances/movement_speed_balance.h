/*
 * Gives the movement speed multiplier of an upgrade level, while the base class supplies price and
 * maximum level.
 */
#pragma once

#include "data/balances/exponential_upgrade_balance.h"
#include "utils/number_extensions.h"

namespace Balances {

class MovementSpeedBalance final : public ExponentialUpgradeBalance {
 public:
  MovementSpeedBalance(int maxLevel, float baseUpgradeCost, BigNumber baseOfCostPower,
                       float baseOfMovementSpeedPower)
      : ExponentialUpgradeBalance(maxLevel, baseUpgradeCost, baseOfCostPower),
        _baseOfMovementSpeedPower(baseOfMovementSpeedPower) {}

  float GetMovementSpeedMultiplier(int level) const {
    // Level 1 gives 1, the unchanged speed; a power of 1.1 gives 1.21 at level 3.
    return ::Utils::Extensions::Elevate(_baseOfMovementSpeedPower, level - 1);
  }

 private:
  float _baseOfMovementSpeedPower;
};

}  // namespace Balances
