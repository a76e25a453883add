#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/nav_mesh_settings.h"

namespace engine {

class NavMeshData;
class NavMeshInput;

enum class NavPathStatus : std::uint8_t {
  None,      // no path: the mesh is not built, or an end is too far from it
  Partial,   // the goal cannot be reached; the path ends at the reachable point nearest to it
  Complete,
};

struct NavMeshRaycastHit {
  glm::vec3 position{0.f};  // where the ray stopped: the target, or the edge that blocked it
  glm::vec3 normal{0.f};    // the blocking edge's normal in the ground plane; zero when not blocked
  float distance = 0.f;     // along the ground, from the start
  bool blocked = false;
};

// A navigation mesh of a scene, built from its ground and obstacles, on Recast/Detour. Queries take
// world points and bring them onto the mesh when they lie within the settings' query extents of it.
// Every area is walkable at the same cost. Queries reuse the mesh's own buffers: main thread only.
class NavMesh {
 public:
  static constexpr int MaxPathPolygons = 256;

  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;
  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;

  // Builds the mesh, replacing the current one. On failure it logs why, returns false and keeps the
  // mesh it had.
  bool Build(const NavMeshInput& input, const NavMeshSettings& settings = {});
  // Takes over a packed tile made before (baked ahead of time), replacing the current mesh; on failure
  // (data Detour refuses) it logs a warning, returns false and keeps the mesh it had; `data` is then
  // still the caller's.
  bool Load(NavMeshData& data, int polygons, const NavMeshSettings& settings = {});
  void Clear();
  bool IsBuilt() const { return _detour != nullptr; }
  int PolygonCount() const { return _polygonCount; }
  const NavMeshSettings& Settings() const { return _settings; }

  // The corners of the shortest path, start and end included (a path on one polygon has two). `corners`
  // is cleared first and keeps its capacity, so a path per frame allocates nothing once it has grown.
  NavPathStatus FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const;

  // Walks a straight line over the mesh from `from` towards `to` and stops at the first edge that
  // blocks it. No result when `from` is not on the mesh.
  std::optional<NavMeshRaycastHit> Raycast(glm::vec3 from, glm::vec3 to) const;

  // The point of the mesh nearest to `point`, when it lies within `maxDistance`.
  std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;

 private:
  struct Detour;

  // Makes the tile the mesh; why not, or nullptr.
  const char* Adopt(NavMeshData& data, int polygons, const NavMeshSettings& settings);

  std::unique_ptr<Detour> _detour;  // null until a build succeeds
  NavMeshSettings _settings;
  int _polygonCount = 0;
};

}  // namespace engine
