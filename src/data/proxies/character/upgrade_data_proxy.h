#pragma once

#include <cstdint>

#include "data/balances/i_upgrade_balance.h"
#include "data/proxies/character/i_upgrade_view_info.h"
#include "engine/reactive/reactive_property.h"
#include "utils/big_number.h"

namespace Data::DataProxy::Upgrades {

// The level and next price of one upgrade (a character upgrade or a district's income), moved on by its
// owner's push.
class UpgradeDataProxy final : public IUpgradeViewInfo {
 public:
  // The balance is not owned and must outlive this proxy.
  explicit UpgradeDataProxy(const Balances::IUpgradeBalance& upgradeBalance) : _upgradeBalance(upgradeBalance) {}
  UpgradeDataProxy(const UpgradeDataProxy&) = delete;
  UpgradeDataProxy& operator=(const UpgradeDataProxy&) = delete;

  const engine::ReadOnlyReactiveProperty<std::int32_t>& Level() const override { return _level; }
  const engine::ReadOnlyReactiveProperty<BigNumber>& UpgradeCost() const override { return _upgradeCost; }
  std::int32_t MaxLevel() const override { return _upgradeBalance.GetMaxLevel(); }

  // Sets Level and UpgradeCost (the price of the step from `level`), both notifying even when unchanged.
  // A level above the maximum is refused with Utils::InvalidOperation and changes nothing.
  void UpdateLevel(std::int32_t level);

  // The upgrade can still be bought from the current level.
  bool CanUpgrade() const { return _level.Value() < MaxLevel(); }

 private:
  const Balances::IUpgradeBalance& _upgradeBalance;
  engine::ReactiveProperty<std::int32_t> _level;
  engine::ReactiveProperty<BigNumber> _upgradeCost;
};

}  // namespace Data::DataProxy::Upgrades
