#pragma once

#include <array>

#include "data/balances/slot_type.h"
#include "utils/big_number.h"

namespace Balances {

// What a spin pays: BaseReward per token of stake, multiplied for a pair or a triple by the symbol.
class SlotMachineBalance {
 public:
  static constexpr double JackpotMultiplier = 2.0;

  const BigNumber BaseReward = BigNumber(100.0);

  // A value that is not a symbol is a programming error: std::out_of_range.
  float GetSlotMultiplier(Data::Types::SlotType slotType) const;

 private:
  // Indexed by SlotType: Cherry, Banana, Coconut, GoldenMonkey.
  std::array<float, Data::Types::SlotTypeCount> _slotMultiplier = {2.f, 3.f, 5.f, 10.f};
};

}  // namespace Balances
