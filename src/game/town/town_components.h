#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game::Town {

// Makes "NightController" (field generalLight: a reference to the town's main Light; beside a trigger
// BoxCollider) placeable in scene files.
void RegisterTownComponents(engine::ComponentRegistry& registry);

}  // namespace Game::Town
