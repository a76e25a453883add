#pragma once

#include "engine/core/scene.h"
#include "infrastructure/composition/scope_objects.h"

namespace Screens::MainScreen {
class IMainScreenPresenter;
}
namespace Screens::SlotMachinePopup {
class IDelayedDollarRewardTransfer;
class SlotMachinePopupPresenter;
}  // namespace Screens::SlotMachinePopup

namespace Infrastructure::Composition {

class ApplicationScope;

// The slot-machine popup's view (found in the scene and registered with the screen navigation system)
// and its presenter, made (Own) without its steps: JoinSlotMachinePopup enlists them at the screens'
// place, so that the tutorial, declared before the screens, can take the presenter. The main screen and the
// mini helper are passed when the town has them; without them the popup still spins and pays (the dollars
// are credited at once and stay withheld).
// Throws std::runtime_error when the scene has no SlotMachinePopupView.
Screens::SlotMachinePopup::SlotMachinePopupPresenter& BindSlotMachinePopup(
    ScopeObjects& objects, const engine::Scene& scene, ApplicationScope& applicationScope,
    Screens::MainScreen::IMainScreenPresenter* mainScreenPresenter = nullptr,
    Screens::SlotMachinePopup::IDelayedDollarRewardTransfer* delayedDollarRewardTransfer = nullptr);
// Its start and end steps, at the caller's place.
void JoinSlotMachinePopup(ScopeObjects& objects, Screens::SlotMachinePopup::SlotMachinePopupPresenter& presenter);

}  // namespace Infrastructure::Composition
