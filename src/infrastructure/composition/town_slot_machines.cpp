#include "infrastructure/composition/town_slot_machines.h"

#include <string>

#include "data/proxies/districts/type_names.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/slot_machine/slot_machine_view.h"
#include "game/slot_machine/slot_machines_controller.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/composition/scene_objects_lookup.h"
#include "infrastructure/composition/scope_steps.h"
#include "screens/navigation/screen_navigation_system.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"

namespace Infrastructure::Composition {

namespace {
using Game::SlotMachine::SlotMachinePresenter;
using Game::SlotMachine::SlotMachinesController;
using Game::SlotMachine::SlotMachineView;

// "District1 Building0": the machine's district and the building it stands by.
std::string PlaceOf(const SlotMachineView& view) {
  const engine::Transform* building = view.GetTransform().Parent();
  return std::string(Data::DataProxy::Districts::DistrictTypeName(view.DistrictType())) + " " +
         (building != nullptr ? building->GetGameObject().Name() : view.GetGameObject().Name());
}
}  // namespace

SlotMachinesController& MakeSlotMachinesController(ScopeObjects& objects, ApplicationScope& applicationScope,
                                                   engine::Scene& scene,
                                                   Game::Character::CharacterPresenter& characterPresenter) {
  auto& data = applicationScope.Data();
  auto& navigation = applicationScope.GetScreenNavigationSystem();
  auto show = [&navigation](Screens::SlotMachinePopup::ISlotMachine* machine) {
    const auto* presenter = dynamic_cast<const SlotMachinePresenter*>(machine);
    engine::Log::Info("Slot machine popup requested at " +
                      (presenter != nullptr ? PlaceOf(presenter->View()) : std::string("an unknown machine")));
    navigation.Show<Screens::SlotMachinePopup::SlotMachinePopupView>(machine);
  };
  auto close = [&navigation] {
    engine::Log::Info("Slot machine popup closed");
    navigation.Close<Screens::SlotMachinePopup::SlotMachinePopupView>();
  };
  // The main screen presenter joins when the main screen is part of the town; until then no "-N" cue.
  auto& controller = objects.Own<SlotMachinesController>(
      FindAllInScene<SlotMachineView>(scene), show, close, characterPresenter, nullptr, data.GetCharacterDataProxy(),
      data.GetTutorialDataProxy(), data.GetDistrictsDataProxy(), engine::Runtime::Current().GetScheduler());
  objects.Make<InitializeAndDisposeStep<SlotMachinesController>>(controller);
  return controller;
}

}  // namespace Infrastructure::Composition
