#include "game/boosters/booster_landing_point.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/navigation/nav_mesh_surface.h"

namespace Game::Boosters {

glm::vec3 FindBoosterLandingPoint(engine::NavMeshSurface* navMesh, glm::vec3 characterPosition, float angleDegrees) {
  if (navMesh == nullptr) return characterPosition;
  const float angle = glm::radians(angleDegrees);
  const glm::vec3 candidate =
      characterPosition + BoosterLandingDistance * glm::vec3(std::cos(angle), 0.f, -std::sin(angle));
  // A ray along the mesh rather than a nearest-point query: the pickup must never land behind a wall or on
  // a walkable island the character cannot walk to.
  const auto hit = navMesh->Raycast(characterPosition, candidate);
  if (!hit || !std::isfinite(hit->position.x)) return characterPosition;
  return hit->position;
}

}  // namespace Game::Boosters
