/*
 * Ties the arrow and slot machine view types to their scene-file names, each with a reader that
 * fills the view's public pointers from named fields.
 */
#include "game/slot_machine/slot_machine_components.h"

#include "engine/core/component_registry.h"
#include "engine/core/scene_reader.h"
#include "game/arrow/arrow_view.h"
#include "game/interaction_area/delayed_interaction_area_view.h"
#include "game/slot_machine/slot_machine_view.h"

namespace Game::SlotMachine {

void RegisterSlotMachineComponents(engine::ComponentRegistry& registry) {
  registry.Register<Arrow::ArrowView>("ArrowView", [](const engine::SceneReader& reader, Arrow::ArrowView& view) {
    reader.GetTransform("arrowTransform", view.arrowTransform);
  });
  // The quoted names must match those written in the scene files; the C++ members they fill need
  // not carry the same names.
  registry.Register<SlotMachineView>("SlotMachineView", [](const engine::SceneReader& reader, SlotMachineView& view) {
    reader.GetComponent("interactionAreaView", view.interactionAreaView);
    reader.GetTransform("tokensRoot", view.tokensRoot);
    reader.GetComponent("arrowView", view.arrowView);
  });
}

}  // namespace Game::SlotMachine
