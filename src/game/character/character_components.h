#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game::Character {

// Makes the walking pieces placeable in scene files:
//   "MovablePerson"   animator (reference to an object with an Animator);
//   "CharacterView"   animator, tokensBackpack, dollarsStartPosition (references to objects);
//   "FirstSpawnPoint" no fields.
// Both walkers need a "CharacterController" on the same object.
void RegisterCharacterComponents(engine::ComponentRegistry& registry);

}  // namespace Game::Character
