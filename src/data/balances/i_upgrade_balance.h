#pragma once

#include "utils/big_number.h"

namespace Balances {

// The price curve of an upgrade that is bought level by level.
class IUpgradeBalance {
 public:
  virtual ~IUpgradeBalance() = default;
  // The price of the step from `level` to `level + 1`.
  virtual BigNumber GetUpgradeCost(int level) const = 0;
  virtual int GetMaxLevel() const = 0;
};

}  // namespace Balances
