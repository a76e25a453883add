#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game::SlotMachine {

// Makes "SlotMachineView" (fields interactionAreaView, tokensRoot, arrowView) and "ArrowView" (field
// arrowTransform: the moving child) placeable in scene files.
void RegisterSlotMachineComponents(engine::ComponentRegistry& registry);

}  // namespace Game::SlotMachine
