#pragma once

#include <glm/vec3.hpp>

namespace engine {
class NavMeshSurface;
}

namespace Game::Boosters {

// How far from the character a booster pickup lands.
inline constexpr float BoosterLandingDistance = 1.f;

// Where a pickup popping out at `characterPosition` lands when it hops off at `angleDegrees` (0 is +x,
// 90 is -z: counter-clockwise seen from above): BoosterLandingDistance away along the ground, or where
// the walkable area ends first, so that the character can always reach it. Without a navigation mesh, or
// when the character stands off it, the pickup stays where the character is.
glm::vec3 FindBoosterLandingPoint(engine::NavMeshSurface* navMesh, glm::vec3 characterPosition, float angleDegrees);

}  // namespace Game::Boosters
