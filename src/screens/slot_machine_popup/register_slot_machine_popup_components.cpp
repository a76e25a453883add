/*
 * Ties the popup's component classes to the type names under which scene files place them. Three
 * registrations pass a callback that hands the scene reader to the component's own ReadFields; the
 * others go by name alone or pass a callback that reads nothing. The strings belong to the scene
 * format, not to the code: if a class is renamed, its string has to stay, or existing scenes no
 * longer find the component.
 */
#include "screens/slot_machine_popup/register_slot_machine_popup_components.h"

#include "engine/core/component_registry.h"
#include "screens/slot_machine_popup/hold_activation_button.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"
#include "screens/slot_machine_popup/slot_row_view.h"
#include "screens/slot_machine_popup/slot_view.h"
#include "screens/slot_machine_popup/spin_price_changing_button.h"
#include "screens/slot_machine_popup/win_banner_view.h"

namespace Screens::SlotMachinePopup {

void RegisterSlotMachinePopupComponents(engine::ComponentRegistry& registry) {
  registry.Register<SlotMachinePopupView>(
      "SlotMachinePopupView",
      [](const engine::SceneReader& reader, SlotMachinePopupView& view) { view.ReadFields(reader); });
  registry.Register<SlotView>("SlotView");
  registry.Register<SlotRowView>("SlotRowView",
                                 [](const engine::SceneReader& reader, SlotRowView& view) { view.ReadFields(reader); });
  registry.Register<SpinPriceChangingButton>("SpinPriceChangingButton",
                                             [](const engine::SceneReader&, SpinPriceChangingButton&) {});
  registry.Register<WinBannerView>("WinBannerView");
  registry.Register<HoldActivationButton>(
      "HoldActivationButton",
      [](const engine::SceneReader& reader, HoldActivationButton& button) { button.ReadFields(reader); });
}

}  // namespace Screens::SlotMachinePopup
