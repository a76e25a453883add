/*
 * Ties component classes to the names under which scene files refer to them, registering two
 * directly and handing the registry on to the game screen and slot machine popup functions for
 * theirs.
 */
#include "screens/screen_components.h"

#include "engine/core/component_registry.h"
#include "screens/game_screen_components.h"
#include "screens/loading_screen/loading_screen_view.h"
#include "screens/navigation/screen_presenter.h"
#include "screens/slot_machine_popup/register_slot_machine_popup_components.h"

namespace Screens {

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
  registry.Register<ScreenPresenter>("ScreenPresenter");
  registry.Register<LoadingScreen::LoadingScreenView>("LoadingScreenView");
  RegisterGameScreenComponents(registry);
  SlotMachinePopup::RegisterSlotMachinePopupComponents(registry);
}

}  // namespace Screens
