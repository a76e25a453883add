/*
 * Ties the name NightController to its component class in the registry that the caller passes in.
 */
#include "game/town/town_components.h"

#include "engine/core/component_registry.h"
#include "engine/render/light.h"
#include "game/town/night_controller.h"

namespace Game::Town {

void RegisterTownComponents(engine::ComponentRegistry& registry) {
  registry.Register<NightController>("NightController");
}

}  // namespace Game::Town
