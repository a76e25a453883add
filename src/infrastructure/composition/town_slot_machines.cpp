/*
 * Connects the slot machines found in a town scene to the popup through which they are played. The
 * controller knows nothing of the navigation system here: it is handed two callbacks, one that
 * shows the popup for a given machine and one that closes it. It is owned by the scope objects and
 * enlisted before it is returned, so where the caller places this call decides its turn among the
 * joined objects.
 */
#include "infrastructure/composition/town_slot_machines.h"

#include <any>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/slot_machine/slot_machine_view.h"
#include "game/slot_machine/slot_machines_controller.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/composition/scene_objects_lookup.h"
#include "screens/navigation/screen_navigation_system.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"

namespace Infrastructure::Composition {

namespace {
using Game::SlotMachine::SlotMachinesController;
using Game::SlotMachine::SlotMachineView;
using Screens::SlotMachinePopup::SlotMachinePopupView;
}  // namespace

SlotMachinesController& MakeSlotMachinesController(ScopeObjects& objects, ApplicationScope& applicationScope,
                                                   engine::Scene& scene,
                                                   Game::Character::CharacterPresenter& characterPresenter,
                                                   Screens::MainScreen::IMainScreenPresenter& mainScreenPresenter) {
  auto& data = applicationScope.Data();
  auto& navigation = applicationScope.GetScreenNavigationSystem();
  // The popup gets the machine that opened it as its extra data: its tokens fly there, its reward from there.
  auto show = [&navigation](Screens::SlotMachinePopup::ISlotMachine* machine) {
    // std::any remembers the exact static type, here ISlotMachine*, so the receiver must cast to
    // that pointer type and not to a derived one.
    navigation.Show<SlotMachinePopupView>(std::any(machine), true, false, false);
  };
  // Both callbacks capture the navigation system itself by reference, not a local copy, so they
  // stay valid after this function returns for as long as the application scope keeps that system.
  auto close = [&navigation] { navigation.Close<SlotMachinePopupView>(); };
  auto& controller = objects.Own<SlotMachinesController>(
      FindAllInScene<SlotMachineView>(scene), show, close, characterPresenter, &mainScreenPresenter,
      data.GetCharacterDataProxy(),
      data.GetTutorialDataProxy(), data.GetDistrictsDataProxy(), applicationScope.Services().GetRuntime().GetScheduler());
  objects.Join(controller);
  return controller;
}

}  // namespace Infrastructure::Composition
