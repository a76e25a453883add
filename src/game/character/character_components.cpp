/*
 * Ties the type names used in scene files to the character component classes; it must run before a
 * scene that uses those names is loaded.
 */
#include "game/character/character_components.h"

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "game/character/character_view.h"
#include "game/character/first_spawn_point.h"
#include "game/character/movable_person.h"

namespace Game::Character {

void RegisterCharacterComponents(engine::ComponentRegistry& registry) {
  registry.Register<MovablePerson>("MovablePerson");
  registry.Register<CharacterView>("CharacterView");
  registry.Register<FirstSpawnPoint>("FirstSpawnPoint");
}

}  // namespace Game::Character
