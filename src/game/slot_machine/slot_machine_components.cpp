/*
 * Binds scene-file type names to the component classes; the names must match those the scenes use,
 * so renaming one breaks the scenes naming it.
 */
#include "game/slot_machine/slot_machine_components.h"

#include "engine/core/component_registry.h"
#include "engine/core/scene_reader.h"
#include "game/arrow/arrow_view.h"
#include "game/interaction_area/delayed_interaction_area_view.h"
#include "game/slot_machine/slot_machine_view.h"

namespace Game::SlotMachine {

void RegisterSlotMachineComponents(engine::ComponentRegistry& registry) {
  registry.Register<Arrow::ArrowView>("ArrowView");
  registry.Register<SlotMachineView>("SlotMachineView");
}

}  // namespace Game::SlotMachine
