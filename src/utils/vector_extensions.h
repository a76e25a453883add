#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Utils::Extensions {

// `point` turned clockwise about `origin` by `radAngle` radians: ((1, 0) about (0, 0) by π/2 is (0, -1)).
glm::vec2 RotateAroundClockwise(glm::vec2 point, glm::vec2 origin, float radAngle);

// The ground-plane part of a world position: (x, z).
inline glm::vec2 ToXOZ(glm::vec3 vector3) { return glm::vec2(vector3.x, vector3.z); }

}  // namespace Utils::Extensions
