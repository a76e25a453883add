/*
 * Ties the scene-file name to NightController, with a reader that fills its one scene-set field;
 * the character is not read here but arrives through Construct.
 */
#include "game/town/town_components.h"

#include "engine/core/component_registry.h"
#include "engine/render/light.h"
#include "game/town/night_controller.h"

namespace Game::Town {

void RegisterTownComponents(engine::ComponentRegistry& registry) {
  registry.Register<NightController>("NightController",
                                     [](const engine::SceneReader& reader, NightController& controller) {
                                       reader.GetComponent("generalLight", controller.generalLight);
                                     });
}

}  // namespace Game::Town
