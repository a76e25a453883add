/*
 * Registers the movement panel under its scene-file name, with no field reader.
 */
#include "input/input_components.h"

#include "engine/core/component_registry.h"
#include "input/player_movement_panel.h"

namespace Input {

void RegisterInputComponents(engine::ComponentRegistry& registry) {
  registry.Register<PlayerMovementPanel>("PlayerMovementPanel");
}

}  // namespace Input
