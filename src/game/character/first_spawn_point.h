#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace Game::Character {

// Where a new game (or a new town) puts the character: a marker in the town scene.
class FirstSpawnPoint final : public engine::ComponentOf<FirstSpawnPoint> {
 public:
  glm::vec3 Position() const;
};

}  // namespace Game::Character
