/*
 * Turns a component's local box into world-space ground or obstacle input, and keeps one shared
 * counter that grows when a source is enabled or disabled.
 */
#include "engine/navigation/nav_mesh_source.h"

#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_input.h"

namespace engine {

namespace {

std::uint64_t& SourceGeneration() {
  static std::uint64_t generation = 0;
  return generation;
}

}  // namespace

std::uint64_t NavMeshSource::Generation() { return SourceGeneration(); }

void NavMeshSource::OnEnable() { ++SourceGeneration(); }

void NavMeshSource::OnDisable() { ++SourceGeneration(); }

void NavMeshSource::AddTo(NavMeshInput& input) const {
  const Transform& transform = GetTransform();
  const glm::vec3 center = transform.TransformPoint(_center);
  // The absolute value undoes a mirroring scale: size 2 at scale -3 gives 3, where AddBox would
  // refuse -3.
  const glm::vec3 halfExtents = glm::abs(_size * 0.5f * transform.LossyScale());
  if (_kind == NavMeshSourceKind::Ground) {
    input.AddGroundBox(center, halfExtents, transform.Rotation());
  } else {
    input.AddObstacleBox(center, halfExtents, transform.Rotation());
  }
}

}  // namespace engine
