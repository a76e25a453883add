/*
 * Turns a character's position into a walking direction, one call per frame. Begin resets the plan
 * and the progress clock for a new target; Update then replans when due, sums the way left over
 * the kept corners and picks an outcome. Arrival is tested before lack of progress, so a walker at
 * its goal is not reported stuck.
 */
#include "infrastructure/input_script/walk_to_steering.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/navigation/nav_mesh_surface.h"

namespace Infrastructure::InputScript {

namespace {

glm::vec2 Ground(glm::vec3 point) { return {point.x, point.z}; }

}  // namespace

void WalkToSteering::Begin(glm::vec3 target, double now) {
  _target = target;
  // Infinity makes the first measured length count as progress.
  _shortestLeft = std::numeric_limits<float>::infinity();
  _lastProgressAt = now;
  _planned = false;
}

WalkToSteering::Step WalkToSteering::Update(glm::vec3 position, engine::NavMeshSurface* navigation, double now) {
  Step step;
  const glm::vec2 at = Ground(position);
  // corners[0] is where the character stood when the path was planned; it walks from where it is now.
  const bool nearCorner = _corners.size() > 2 && glm::distance(at, Ground(_corners[1])) < ReplanNearCorner;
  if (!_planned || nearCorner || now - _plannedAt >= ReplanSeconds) {
    bool onPath = false;
    if (navigation != nullptr) {
      onPath = navigation->FindPath(position, _target, _corners) != engine::NavPathStatus::None && !_corners.empty();
    }
    if (!onPath) {
      _corners.clear();
      _corners.push_back(position);
      _corners.push_back(_target);
    }
    _planned = true;
    _plannedAt = now;
  }
  // Gives the first leg zero length, so the loop skips it; the old start would pull the walker
  // back.
  _corners.front() = position;

  // The goal is the path's end: the target, or the reachable point nearest to it.
  const glm::vec2 goal = Ground(_corners.back());
  const float toGoal = glm::distance(at, goal);
  float left = 0.f;
  glm::vec2 from = at;
  glm::vec2 heading{0.f};
  for (const glm::vec3& corner : _corners) {
    const glm::vec2 point = Ground(corner);
    const float length = glm::distance(from, point);
    if (length < CornerReachedDistance) continue;
    if (heading == glm::vec2(0.f)) heading = (point - from) / length;
    left += length;
    from = point;
  }
  step.distanceLeft = left;
  step.goalShortOfTarget = glm::distance(goal, Ground(_target));

  if (toGoal <= ArrivalDistance) {
    step.outcome = Outcome::Arrived;
    return step;
  }
  // Compared with the shortest length, not the last frame's, so small gains add up: from 5.0, 4.95
  // leaves the clock running and 4.85 restarts it.
  if (left < _shortestLeft - ProgressDistance) {
    _shortestLeft = left;
    _lastProgressAt = now;
  } else if (now - _lastProgressAt >= StuckSeconds) {
    step.outcome = Outcome::Stuck;
    return step;
  }
  step.direction = heading;
  const double blocked = now - _lastProgressAt - SidestepAfterSeconds;
  if (blocked >= 0.0 && heading != glm::vec2(0.f)) {
    // After 1.1 s without progress blocked is 0.7, and 0.7 / 0.6 truncates to 1, which is odd: the
    // walker turns right.
    const bool toLeft = static_cast<long>(blocked / SidestepSeconds) % 2 == 0;
    const glm::vec2 aside = toLeft ? glm::vec2(-heading.y, heading.x) : glm::vec2(heading.y, -heading.x);
    step.direction = glm::normalize(heading + aside);
  }
  return step;
}

}  // namespace Infrastructure::InputScript
