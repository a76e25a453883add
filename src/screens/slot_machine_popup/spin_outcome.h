#pragma once

#include <array>
#include <span>

#include "data/balances/slot_type.h"
#include "data/proxies/slot_machine/slot_reward.h"
#include "screens/slot_machine_popup/win_type.h"

namespace Screens::SlotMachinePopup {

inline constexpr int ReelCount = 3;

// What one spin shows once its reels have stopped: the reward, how it is celebrated and which reels
// blink. Plain data, worked out without touching the view, so the spin's logic can be measured alone.
struct SpinOutcome {
  Data::DataProxy::SlotMachine::SlotReward reward;
  WinType winType = WinType::Good;
  std::array<Data::Types::SlotType, ReelCount> combination{};
  // The reels showing the winning symbol; none for a Good win, which has nothing to celebrate.
  std::array<bool, ReelCount> blinkingReels{};
};

// `combination` holds the reels in order (only the first ReelCount entries are read; missing ones count
// as not matching).
SpinOutcome ResolveSpinOutcome(std::span<const Data::Types::SlotType> combination,
                               const Data::DataProxy::SlotMachine::SlotReward& reward);

}  // namespace Screens::SlotMachinePopup
