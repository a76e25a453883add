#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Input {

// Makes "PlayerMovementPanel" placeable in scene files (it has no fields).
void RegisterInputComponents(engine::ComponentRegistry& registry);

}  // namespace Input
