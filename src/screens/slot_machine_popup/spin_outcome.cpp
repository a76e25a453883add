/*
 * Combines the stopped reels with their reward into the plain data that the celebration is shown
 * from.
 */
#include "screens/slot_machine_popup/spin_outcome.h"

#include <cstddef>

namespace Screens::SlotMachinePopup {

SpinOutcome ResolveSpinOutcome(std::span<const Data::Types::SlotType> combination,
                               const Data::DataProxy::SlotMachine::SlotReward& reward) {
  SpinOutcome outcome;
  outcome.reward = reward;
  outcome.winType = WinTypeForMatchCount(reward.matchCount);
  for (std::size_t reel = 0; reel < outcome.combination.size() && reel < combination.size(); ++reel) {
    outcome.combination[reel] = combination[reel];
    // Cherry, Cherry, Banana with a Cherry reward of match count 2 gives true, true, false.
    outcome.blinkingReels[reel] = outcome.winType != WinType::Good && combination[reel] == reward.slotType;
  }
  return outcome;
}

}  // namespace Screens::SlotMachinePopup
