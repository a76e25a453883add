/*
 * Publishes an upgrade's level before the cost of its next step, so a Level subscriber may still
 * read the old price.
 */
#include "data/proxies/character/upgrade_data_proxy.h"

#include "utils/invalid_operation.h"

namespace Data::DataProxy::Upgrades {

void UpgradeDataProxy::UpdateLevel(std::int32_t level) {
  if (level > _upgradeBalance.GetMaxLevel()) throw ::Utils::InvalidOperation();
  _level.SetValueAndForceNotify(level);
  _upgradeCost.SetValueAndForceNotify(_upgradeBalance.GetUpgradeCost(level));
}

}  // namespace Data::DataProxy::Upgrades
