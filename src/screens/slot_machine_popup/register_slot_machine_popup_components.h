#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Screens::SlotMachinePopup {

// Makes the popup's components placeable in scene files: "SlotMachinePopupView", "SlotView",
// "SlotRowView", "SpinPriceChangingButton" and "HoldActivationButton" (fields beside each class's
// field table, or its ReadFields).
void RegisterSlotMachinePopupComponents(engine::ComponentRegistry& registry);

}  // namespace Screens::SlotMachinePopup
