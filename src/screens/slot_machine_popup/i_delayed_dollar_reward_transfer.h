#pragma once

#include <glm/vec3.hpp>

namespace Screens::SlotMachinePopup {

// Pours the dollars withheld while the popup was open into the mini helper's stack, flying from
// startPosition. The town's `MiniHelperPresenter` (a layer above the screens) implements it.
class IDelayedDollarRewardTransfer {
 public:
  virtual ~IDelayedDollarRewardTransfer() = default;

  virtual void TransferDelayedDollarReward(glm::vec3 startPosition) = 0;
};

}  // namespace Screens::SlotMachinePopup
