#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class NavMeshInput;

enum class NavMeshSourceKind : std::uint8_t { Ground, Obstacle };

// Marks a box of its object (`Center` and `Size` in the object's space) as walkable ground or as an
// obstacle for the navigation mesh. Switching one on or off (a district opened, scenery cleared away)
// makes the surfaces rebuild before their next query.
class NavMeshSource final : public ComponentOf<NavMeshSource> {
 public:
  NavMeshSourceKind Kind() const { return _kind; }
  void SetKind(NavMeshSourceKind kind) { _kind = kind; }
  glm::vec3 Center() const { return _center; }
  void SetCenter(glm::vec3 center) { _center = center; }
  glm::vec3 Size() const { return _size; }
  void SetSize(glm::vec3 size) { _size = size; }

  // Adds the box, placed in the world, to a build's input.
  void AddTo(NavMeshInput& input) const;

  // Changes whenever any source is switched on or off.
  static std::uint64_t Generation();

  void OnEnable() override;
  void OnDisable() override;

 private:
  NavMeshSourceKind _kind = NavMeshSourceKind::Ground;
  glm::vec3 _center{0.f};
  glm::vec3 _size{1.f};
};

}  // namespace engine
