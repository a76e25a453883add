#pragma once

#include "data/balances/slot_type.h"
#include "utils/big_number.h"

namespace Data::DataProxy::SlotMachine {

// What the current combination pays: how many reels agree (1 = none), on which symbol (Cherry when
// none), and the dollars.
struct SlotReward {
  int matchCount = 1;
  Types::SlotType slotType = Types::SlotType::Cherry;
  BigNumber reward;
};

}  // namespace Data::DataProxy::SlotMachine
