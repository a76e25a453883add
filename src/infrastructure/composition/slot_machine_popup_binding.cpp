/*
 * Wires the slot-machine popup into a scope in two phases. The first finds the view in the scene,
 * supplies it and its spin button, and has the scope own a presenter built on them; the second
 * enlists that presenter's steps. Between the two the presenter can already be handed to other
 * objects, but the second must run before the scope's Initialize(), which checks that every owned
 * object was enlisted.
 */
#include "infrastructure/composition/slot_machine_popup_binding.h"

#include "engine/core/runtime.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/composition/scene_objects_lookup.h"
#include "screens/slot_machine_popup/slot_machine_popup_presenter.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"

namespace Infrastructure::Composition {

using Screens::SlotMachinePopup::HoldActivationButton;
using Screens::SlotMachinePopup::SlotMachinePopupPresenter;
using Screens::SlotMachinePopup::SlotMachinePopupView;

SlotMachinePopupPresenter& BindSlotMachinePopup(ScopeObjects& objects, const engine::Scene& scene,
                                                ApplicationScope& applicationScope,
                                                Screens::MainScreen::IMainScreenPresenter* mainScreenPresenter,
                                                Screens::SlotMachinePopup::IDelayedDollarRewardTransfer* delayedDollarRewardTransfer) {
  auto& data = applicationScope.Data();
  // A scene without the view throws here, before the scope owns anything of the popup.
  SlotMachinePopupView& view = FindInScene<SlotMachinePopupView>(scene, "SlotMachinePopupView");
  view.Construct(applicationScope.GetScreenNavigationSystem());
  engine::Scheduler& scheduler = applicationScope.Services().GetRuntime().GetScheduler();
  // The button is optional: a null one is skipped and the presenter is still made.
  if (HoldActivationButton* spin = view.SpinButton()) spin->Construct(scheduler);
  auto& presenter = objects.Own<SlotMachinePopupPresenter>(
      view, data.GetSlotMachineDataProxy(), data.GetCharacterDataProxy(), data.GetDollarWalletDataProxy(),
      mainScreenPresenter, delayedDollarRewardTransfer, data.GetMiniHelperDataProxy(), applicationScope.GetSoundsManager(),
      applicationScope.GetVibrationManager(), applicationScope.GetAnalyticsManager(),
      scheduler);
  return presenter;
}

void JoinSlotMachinePopup(ScopeObjects& objects, SlotMachinePopupPresenter& presenter) {
  // Call once per presenter: Join() appends the steps each time, so a second call would enlist
  // them twice.
  objects.Join(presenter);
}

}  // namespace Infrastructure::Composition
