#pragma once

#include <cstdint>
#include <span>

#include "data/balances/slot_type.h"
#include "data/proxies/slot_machine/slot_reward.h"
#include "engine/reactive/reactive_property.h"

namespace Data::DataProxy::SlotMachine {

// The stake every slot machine shares, the last drawn combination and what it pays.
class ISlotMachineDataProxy {
 public:
  virtual ~ISlotMachineDataProxy() = default;

  // Tokens per spin.
  virtual const engine::ReadOnlyReactiveProperty<std::int32_t>& SpinPrice() const = 0;
  virtual void ResetSpinPrice() = 0;
  virtual void AddToSpinPrice(std::int32_t tokens) = 0;
  // Refused (Utils::InvalidOperation) when the price would end at 0 or below.
  virtual void SubtractFromSpin(std::int32_t tokens) = 0;
  // The next draw is at least a pair.
  virtual void SetNextGenerationBigWinOrJackpot() = 0;
  virtual void GenerateNewSlotCombination() = 0;
  // The live combination, reels 0 to 2; copy it to keep it across a later draw.
  virtual std::span<const Types::SlotType> GetSlotCombination() const = 0;
  virtual SlotReward CalculateReward() const = 0;
};

}  // namespace Data::DataProxy::SlotMachine
