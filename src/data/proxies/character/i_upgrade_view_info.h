#pragma once

#include <cstdint>

#include "engine/reactive/reactive_property.h"
#include "utils/big_number.h"

namespace Data::DataProxy::Upgrades {

// What the upgrades popup shows of one upgrade: its level, the price of the next step and the top level.
class IUpgradeViewInfo {
 public:
  virtual ~IUpgradeViewInfo() = default;

  virtual const engine::ReadOnlyReactiveProperty<std::int32_t>& Level() const = 0;
  virtual const engine::ReadOnlyReactiveProperty<BigNumber>& UpgradeCost() const = 0;
  virtual std::int32_t MaxLevel() const = 0;
};

}  // namespace Data::DataProxy::Upgrades
