#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class NavMeshSurface;
}

namespace Infrastructure::InputScript {

// Which way to walk, frame by frame, to reach a point: along the navigation path, planned again from where
// the character is every tenth of a second and at every corner (so a bump or a slide along a wall is
// taken into account at once, without a path search in every frame of a long straight walk).
// Distances are on the ground (x and z).
//
// Arrived: within ArrivalDistance of the target or, when the mesh cannot reach the target, of the
// reachable point nearest to it. Stuck: the way left has not become ProgressDistance shorter than its
// shortest so far for StuckSeconds. Without a mesh (or off it) the way is the straight line.
//
// Some solids stand on the mesh without cutting it (the slot machines, which come and go with purchases):
// the path then runs into them. A walker that has made no progress for SidestepAfterSeconds heads half
// aside, left then right by turns of SidestepSeconds, sliding along the solid's face until it clears the
// edge and the way shortens again.
class WalkToSteering {
 public:
  static constexpr float ArrivalDistance = 0.3f;
  static constexpr double StuckSeconds = 3.0;
  static constexpr float ProgressDistance = 0.1f;
  // The path is planned again at least this often, and every frame within ReplanNearCorner of its next
  // corner (where the heading changes); in between, the walker heads for the planned corners.
  static constexpr double ReplanSeconds = 0.1;
  static constexpr float ReplanNearCorner = 1.f;
  static constexpr double SidestepAfterSeconds = 0.4;
  static constexpr double SidestepSeconds = 0.6;
  // Path corners nearer than this are where the character already is: it heads for the next one.
  static constexpr float CornerReachedDistance = 0.05f;

  enum class Outcome { Walking, Arrived, Stuck };
  struct Step {
    Outcome outcome = Outcome::Walking;
    glm::vec2 direction{0.f};  // on the ground (x, z), unit length while walking
    float distanceLeft = 0.f;  // along the path to the goal
    // How far the goal is from the target: 0 when the path reaches it, more when the mesh cannot.
    float goalShortOfTarget = 0.f;
  };

  void Begin(glm::vec3 target, double now);
  // `navigation` may be null.
  Step Update(glm::vec3 position, engine::NavMeshSurface* navigation, double now);

  glm::vec3 Target() const { return _target; }

 private:
  // The path's corners are kept between frames so planning allocates nothing once they have grown.
  std::vector<glm::vec3> _corners;
  glm::vec3 _target{0.f};
  double _plannedAt = 0.0;
  bool _planned = false;
  float _shortestLeft = 0.f;
  double _lastProgressAt = 0.0;
};

}  // namespace Infrastructure::InputScript
