/*
 * Looks up a symbol's payout multiplier by its enum value, with the index range-checked.
 */
#include "data/balances/slot_machine_balance.h"

#include <cstddef>

namespace Balances {

float SlotMachineBalance::GetSlotMultiplier(Data::Types::SlotType slotType) const {
  return _slotMultiplier.at(static_cast<std::size_t>(static_cast<int>(slotType)));
}

}  // namespace Balances
