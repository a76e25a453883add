#pragma once

namespace engine {

class ComponentRegistry;

// Makes "BoxCollider" (center, size, isTrigger) and "CharacterController" (radius, height, center,
// skinWidth, stepOffset, slopeLimit, collideWithCharacters) placeable in scene files.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
