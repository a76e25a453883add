#pragma once

#include <glm/vec3.hpp>

namespace Screens::SlotMachinePopup {

// The machine in the town that opened the slot-machine popup, as the popup sees it. The town's
// `SlotMachinePresenter` (a layer above the screens) implements it and passes itself as the popup's extra
// data.
class ISlotMachine {
 public:
  virtual ~ISlotMachine() = default;

  // Takes that many tokens from the character (its data and the carried views) and flies them into the
  // machine.
  virtual void TakeTokens(int tokensCount) = 0;
  // The machine's token entry point in world space.
  virtual glm::vec3 TokenRootPosition() const = 0;
};

}  // namespace Screens::SlotMachinePopup
