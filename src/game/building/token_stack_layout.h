#pragma once

#include <glm/vec3.hpp>

namespace Game::Building {

// Where waiting token number `index` (from 0) lies on a building's area whose trigger box is centred at
// `boundsCenter` with `boundsSize` (the box's own frame): a layer fills from the +x,+z corner along −x,
// then along −z, and layers stack upward. The area must be at least one token wide and deep.
glm::vec3 GetTokenLocalPosition(glm::vec3 boundsCenter, glm::vec3 boundsSize, glm::vec3 tokenSize, int index);

}  // namespace Game::Building
