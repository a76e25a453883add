#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game::Boosters {

// Makes the booster pickup placeable in scene files:
//   "X2TokensBoosterView" no fields; needs a trigger "BoxCollider" on the same object.
void RegisterBoosterComponents(engine::ComponentRegistry& registry);

}  // namespace Game::Boosters
