/*
 * Builds the balance of each character upgrade from fixed numbers, a new object by value on every
 * call, so nothing is shared.
 */
#include "data/balances/character_balances.h"

namespace Balances {

MovementSpeedBalance CharacterBalances::GetMovementSpeedBalance() const {
  return MovementSpeedBalance(/*maxLevel=*/20, /*baseUpgradeCost=*/1800.f, /*baseOfCostPower=*/BigNumber(1.3),
                              /*baseOfMovementSpeedPower=*/1.03f);
}

CollectSpeedBalance CharacterBalances::GetCollectSpeedBalance() const {
  // Argument names are comments the compiler ignores: keep the token pair before the dollar pair.
  return CollectSpeedBalance(/*maxLevel=*/20, /*baseUpgradeCost=*/1700.f, /*baseOfCostPower=*/BigNumber(1.3),
                             /*baseOfTokenCollectDuration=*/3.f, /*baseOfTokenCollectDurationPower=*/1.02f,
                             /*baseOfDollarTransferDuration=*/3.5f, /*baseOfDollarTransferDurationPower=*/1.02f);
}

TokenCapacityBalance CharacterBalances::GetTokenCapacityBalance() const {
  // Starts dearer than both speed upgrades (4000 against 1800 and 1700), with a smaller cost base,
  // 1.255 against 1.3.
  return TokenCapacityBalance(/*maxLevel=*/20, /*baseUpgradeCost=*/4000.f, /*baseOfCostPower=*/BigNumber(1.255),
                              /*baseCapacity=*/20, /*baseOfCapacityPower=*/1.0709f);
}

}  // namespace Balances
