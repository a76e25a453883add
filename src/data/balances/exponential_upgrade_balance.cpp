/*
 * Prices an upgrade level as a BigNumber; level 1 has exponent 0 and costs the base price.
 */
#include "data/balances/exponential_upgrade_balance.h"

#include "utils/number_extensions.h"

namespace Balances {

BigNumber ExponentialUpgradeBalance::GetUpgradeCost(int level) const {
  return static_cast<double>(_baseUpgradeCost) * ::Utils::Extensions::Elevate(_baseOfCostPower, level - 1);
}

}  // namespace Balances
