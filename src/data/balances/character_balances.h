#pragma once

#include "data/balances/collect_speed_balance.h"
#include "data/balances/movement_speed_balance.h"
#include "data/balances/token_capacity_balance.h"

namespace Balances {

// The three character upgrades. Each read builds a fresh balance object with the same constants.
class CharacterBalances {
 public:
  MovementSpeedBalance GetMovementSpeedBalance() const;
  CollectSpeedBalance GetCollectSpeedBalance() const;
  TokenCapacityBalance GetTokenCapacityBalance() const;
};

}  // namespace Balances
