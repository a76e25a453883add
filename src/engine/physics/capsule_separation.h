#pragma once

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A capsule: the points within `radius` of the segment from `a` to `b`.
struct Capsule {
  glm::vec3 a{0.f};
  glm::vec3 b{0.f};
  float radius = 0.f;
};

struct OrientedBox {
  glm::vec3 center{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 halfExtents{0.f};
};

// How a capsule stands against another shape, computed exactly rather than by the iterative solvers of
// the collision library, whose normals near a touching contact wobble by degrees: enough to steer a
// slide into a wall.
struct Separation {
  // Between the two surfaces; negative when they overlap (moving the capsule by −distance along
  // `normal` then separates them).
  float distance = 0.f;
  // Unit, from the other shape towards the capsule.
  glm::vec3 normal{0.f, 1.f, 0.f};
  // The surface the capsule rests against: for a box, the most upward of the faces that hold the point
  // of contact (the top at the rim of a ledge); for a round shape, `normal`. Tells ground from wall.
  glm::vec3 surfaceNormal{0.f, 1.f, 0.f};
};

Separation SeparateCapsuleFromBox(const Capsule& capsule, const OrientedBox& box);
Separation SeparateCapsules(const Capsule& capsule, const Capsule& other);

// The first touch of a capsule moving by `motion` (as a fraction of it) and how it stands there.
struct Impact {
  float fraction = 1.f;
  Separation separation;
};

// When the moving capsule first comes within `tolerance` of the other shape. Nothing when it does not
// within the move, or when it touches already but moves along or away from the shape. The distance
// between convex shapes moving apart in a straight line is a convex function of time, so stepping
// along its tangent (conservative advancement with the exact distance) never passes the first touch,
// whatever the speed, and an approach that has turned into a parting never turns back.
std::optional<Impact> SweepCapsuleAgainstBox(const Capsule& capsule, glm::vec3 motion, const OrientedBox& box,
                                             float tolerance);
std::optional<Impact> SweepCapsuleAgainstCapsule(const Capsule& capsule, glm::vec3 motion, const Capsule& other,
                                                 float tolerance);

}  // namespace engine
