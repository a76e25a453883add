/*
 * Makes three character components placeable in scene files, with the readers that fill their
 * references; the quoted names are keys shared with the scene data.
 */
#include "game/character/character_components.h"

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "game/character/character_view.h"
#include "game/character/first_spawn_point.h"
#include "game/character/movable_person.h"

namespace Game::Character {

void RegisterCharacterComponents(engine::ComponentRegistry& registry) {
  registry.Register<MovablePerson>("MovablePerson", [](const engine::SceneReader& reader, MovablePerson& person) {
    reader.GetComponent("animator", person.animator);
  });
  // The animator is read as a component, while the other two are plain transforms.
  registry.Register<CharacterView>("CharacterView", [](const engine::SceneReader& reader, CharacterView& view) {
    reader.GetComponent("animator", view.animator);
    reader.GetTransform("tokensBackpack", view.tokensBackpack);
    reader.GetTransform("dollarsStartPosition", view.dollarsStartPosition);
  });
  // Registered by name alone, as no fields are read for it from the scene.
  registry.Register<FirstSpawnPoint>("FirstSpawnPoint");
}

}  // namespace Game::Character
