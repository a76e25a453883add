/*
 * Reads the marker's position from its transform on every call.
 */
#include "game/character/first_spawn_point.h"

#include "engine/core/transform.h"

namespace Game::Character {

glm::vec3 FirstSpawnPoint::Position() const { return GetTransform().Position(); }

}  // namespace Game::Character
